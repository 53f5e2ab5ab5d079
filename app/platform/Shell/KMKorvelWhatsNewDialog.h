#pragma once
// KMKorvelWhatsNewDialog: the What's New window of the application.

#include <QPointer>

class QDialog;

// Tells what this version brings, with a link to the learning resources. Shown from the Help
// menu whenever asked, and at launch once the reopening of documents has finished only while the
// preference "DoNotShowWhatsNewDialog" is not set; that check sets it in every case, so the
// window comes by itself at the first launch only. The window is application-modal without
// holding the caller: Done or closing it ends it. Main thread only.
class KMKorvelWhatsNewDialog {
public:
    static constexpr const char* kWindowTitle = "What's New";

    KMKorvelWhatsNewDialog() = default;
    ~KMKorvelWhatsNewDialog();
    KMKorvelWhatsNewDialog(const KMKorvelWhatsNewDialog&) = delete;
    KMKorvelWhatsNewDialog& operator=(const KMKorvelWhatsNewDialog&) = delete;

    // The one controller of the process, made on first use.
    static KMKorvelWhatsNewDialog& GetShared();
    // How many controllers were made in this process (0 or 1).
    static int GetMadeCount();
    // What this version brings, as the window shows it.
    static const char* GetNews();

    // Shows the window unless the user has seen it, and remembers that they have; while a launch
    // question (usage consent, crash report) is open the window waits until it is answered.
    void ShowWhatsNewIfNeeded();
    // Shows the window whatever the user has seen.
    void Show();
    // How many times the check ran, and how many times the window waited for a launch question.
    int GetCheckCount() const { return mChecks; }
    int GetWaitCount() const { return mWaits; }
    // The window while it is shown; null otherwise.
    QDialog* GetWindow() const;

private:
    void ShowAfterTheLaunchQuestions();

    int mChecks = 0;
    int mWaits = 0;
    QPointer<QDialog> mWindow;
};
