#pragma once
// KMDocumentWindowController: the controller of one document window.

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "platform/UI/KMDialogControls.h"

class KMDictationButton;
class KMDocument;
class KMDocumentWindow;
class KMKorvelDocumentWindow;
class KMStatusBarDelegate;
class KVObserver;

// Owns the document's Qt window and tells the rest of the program when it becomes the active
// window: "document window activated" with the window object's subject as sender (no sender
// while the document has no window object). A close request of the window is put to the close
// handler the application document sets. The Mac document is not owned; a revert or refresh
// hands the controller to the new one.
//
// The window's status bar holds the placards (page button, zoom pop-up, zoom slider, night-mode
// and dictation buttons): hidden until a view's controller fills them through
// KMStatusBarDelegate, emptied again when the window shows no such view. The window follows the
// colour theme: every "Theme changed" gives it the night or the file palette. Main thread only.
class KMDocumentWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kActivatedNotification = KVNotificationNames::kDocumentWindowActivated;
    // What the default frame leaves above the window for the menu bar, and its width and origin.
    static constexpr int kMenuBarHeight = 22;
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultLeft = 2;
    // How far down and right a new window is set from the one shown before it.
    static constexpr int kCascadeStep = 22;
    // Answers whether the window may close now.
    using CloseHandler = std::function<bool()>;

    KMDocumentWindowController(KMDocument* macDocument, std::unique_ptr<KMKorvelDocumentWindow> window);
    ~KMDocumentWindowController() override;

    KMKorvelDocumentWindow* GetWindow() const { return mWindow.get(); }
    KMDocument* GetMacDocument() const { return mMacDocument; }
    // The Mac document's window object; null without one.
    KMDocumentWindow* GetMacDocumentWindow() const;
    // Takes the new Mac document of a revert or refresh (not owned).
    virtual void ResetMacDocument(KMDocument* macDocument);

    void SetCloseHandler(CloseHandler handler) { mCloseHandler = std::move(handler); }
    // The window title is the document's display name, marked while the document is modified.
    void SynchronizeWindowTitle(const std::string& displayName);
    // Shows the window and makes it the active one. A window shown for the first time with no
    // position of its own (none read from its document) is cascaded from the document window
    // shown before it, so that it does not hide that one. The shown window is the front document
    // window at once, whichever window the display server gives the keyboard to first (a palette
    // shown beside it may take it and keep it).
    void ShowWindow();

    // Set once the window has begun to close; never cleared.
    bool IsClosing() const;
    // Between entering and leaving full-screen presentation.
    bool IsFullScreen() const { return mPresentingFullScreen; }
    void SetPresentingFullScreen(bool on) { mPresentingFullScreen = on; }

    // The frame a window takes by default on a screen of that geometry: at (2, 0), 800 wide, as
    // high as the screen less the menu bar.
    static QRect DefaultFrame(const QRect& screen);
    // Gives the window the default frame of its screen.
    void SetToDefaultFrame();
    // Where a window whose frame has `size` goes after the one whose frame is `previous`, on a
    // screen whose usable area is `area`: one step down and right, or back to the area's top left
    // corner when the window would leave the area there. Along an axis in which the window cannot
    // fit at all it keeps to the area's edge.
    static QPoint CascadedOrigin(const QRect& previous, const QSize& size, const QRect& area);
    // The font of the placards.
    static QFont PlacardFont();

    // Fills the placards through the provider, or (null) hides, disables and disconnects them;
    // the night-mode button then shows whether night mode is on.
    virtual void UpdatePlacards(KMStatusBarDelegate* provider);
    // The window's palette follows the colour theme.
    void RefreshTheme();
    // Whether the window shows the night palette.
    bool IsNightAppearance() const { return mNightAppearance; }
    // The night-mode button's action: switches the colour theme of every window.
    void ToggleNightMode();

    QPushButton& GetPageButton() const { return *mPageButton; }
    QComboBox& GetZoomPopup() const { return *mZoomPopup; }
    QSlider& GetZoomSlider() const { return *mZoomSlider; }
    QPushButton& GetNightModeButton() const { return *mNightModeButton; }
    KMDictationButton& GetDictationButton() const { return *mDictationButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window became or stopped being the active window.
    virtual void WindowDidBecomeKey();
    virtual void WindowDidResignKey() {}
    virtual void WindowWillClose() {}

private:
    void MakeStatusBar();
    // Moves the window to its cascaded place after the document window shown last, if any.
    void Cascade();

    KMDocument* mMacDocument;
    CloseHandler mCloseHandler;
    std::unique_ptr<KMKorvelDocumentWindow> mWindow;
    QPushButton* mPageButton = nullptr;  // children of the window's status bar
    QComboBox* mZoomPopup = nullptr;
    QSlider* mZoomSlider = nullptr;
    QPushButton* mNightModeButton = nullptr;
    KMDictationButton* mDictationButton = nullptr;
    // The provider the dictation button was last read for (compared only).
    const KMStatusBarDelegate* mDictationProvider = nullptr;
    std::unique_ptr<KVObserver> mThemeObserver;
    bool mPresentingFullScreen = false;
    bool mNightAppearance = false;
};
