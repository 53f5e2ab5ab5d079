#pragma once
// KMPlacardHost: a window whose status bar shows placards of the view it holds.

class KMStatusBarDelegate;

// The top-level widget of a text view's window implements it; the view's controller asks it to
// refresh its placards whenever what they show may have changed.
class KMPlacardHost {
public:
    virtual ~KMPlacardHost() = default;

    // Hands the window's status-bar controls to the provider (see KMStatusBarDelegate).
    virtual void UpdatePlacards(KMStatusBarDelegate& provider) = 0;

protected:
    KMPlacardHost() = default;
    KMPlacardHost(const KMPlacardHost&) = default;
    KMPlacardHost& operator=(const KMPlacardHost&) = default;
};
