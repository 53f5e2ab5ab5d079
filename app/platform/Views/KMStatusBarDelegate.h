#pragma once
// KMStatusBarDelegate: what fills the placards of a window's status bar.

class QAbstractButton;
class QComboBox;
class QLabel;
class QObject;
class QSlider;
class QWidget;

// The window hands its status-bar controls to the controller of the view it shows, which shows,
// connects and fills the ones it serves and hides the others. A control taken over by a new
// provider is set up again for it. Each provider fills its zoom pop-up and slider; the other
// controls have the answers of a provider that does not serve them, which it overrides where it
// does.
class KMStatusBarDelegate {
public:
    virtual ~KMStatusBarDelegate() = default;

    // Released: no scene placard.
    virtual void UpdateScenePlacard(QAbstractButton& button);
    // Released: no page placard.
    virtual void UpdatePagePlacard(QAbstractButton& button);
    virtual void UpdateZoomPlacard(QComboBox& popUp) = 0;
    virtual void UpdateZoomSlider(QSlider& slider) = 0;
    // Shown.
    virtual void UpdateDictationButton(QAbstractButton& button);
    // Shown.
    virtual void UpdateNightModeButton(QAbstractButton& button);
    // Hidden: no status text.
    virtual void UpdateStatusText(QLabel& text);

protected:
    // Marks the control as the owner's, shows and enables it; false when it was the owner's
    // already (nothing to set up again).
    static bool TakeOver(QWidget& control, QObject& owner);
    // Hides a button the provider does not serve, disconnects its clicks and forgets its owner.
    static void Release(QAbstractButton& button);

    KMStatusBarDelegate() = default;
    KMStatusBarDelegate(const KMStatusBarDelegate&) = default;
    KMStatusBarDelegate& operator=(const KMStatusBarDelegate&) = default;
};
