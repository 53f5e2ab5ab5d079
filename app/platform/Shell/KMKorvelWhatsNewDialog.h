#pragma once
// KMKorvelWhatsNewDialog: the What's New window of the application.

// Shows what changed in this version once a new version has started. The program has no What's
// New page yet, so there is never anything new to show: the check shows nothing and only counts
// that it ran. Main thread only.
class KMKorvelWhatsNewDialog {
public:
    KMKorvelWhatsNewDialog() = default;
    KMKorvelWhatsNewDialog(const KMKorvelWhatsNewDialog&) = delete;
    KMKorvelWhatsNewDialog& operator=(const KMKorvelWhatsNewDialog&) = delete;

    // The one window of the process, made on first use.
    static KMKorvelWhatsNewDialog& GetShared();
    // How many windows were made in this process (0 or 1).
    static int GetMadeCount();

    // Shows the window when this version has news the user has not seen.
    void ShowWhatsNewIfNeeded();
    // Shows the window whatever the user has seen.
    void Show();
    // How many times the check ran.
    int GetCheckCount() const { return mChecks; }

private:
    int mChecks = 0;
};
