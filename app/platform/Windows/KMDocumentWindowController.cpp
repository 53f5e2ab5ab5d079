/*
 * Runs one Qt document window: it watches the window's events, guards its close, fills its status
 * bar and keeps its palette in step with the colour theme. The constructor hooks the controller
 * into the window through an event filter and two handlers, and the destructor takes them out
 * again before the window is destroyed. Activation leaves as a notification, sent both by
 * ShowWindow and by the window's own activation event. The placard controls start hidden;
 * UpdatePlacards hands them to a provider or empties them.
 */
#include "app/platform/Windows/KMDocumentWindowController.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QString>

#include "Common/Notify/KVNotificationCenter.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Colors/KMNightPalette.h"
#include "app/platform/Colors/KMThemeObserver.h"
#include "app/platform/Views/KMStatusBarDelegate.h"
#include "app/platform/Windows/KMDictationButton.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMDocumentWindow.h"

namespace {

QPushButton* MakeButton(QStatusBar& bar, const QString& title, bool checkable) {
    auto* button = new QPushButton(title, &bar);
    button->setFlat(true);
    button->setCheckable(checkable);
    // Without a focus policy a click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    bar.addPermanentWidget(button);
    return button;
}

}  // namespace

KMDocumentWindowController::KMDocumentWindowController(KMDocument* macDocument,
                                                       std::unique_ptr<KMKorvelDocumentWindow> window)
    : mMacDocument(macDocument), mWindow(std::move(window)) {
    mWindow->installEventFilter(this);
    mWindow->SetCloseGuard([this] {
        // The close handler may destroy this controller, so WindowWillClose is called only while
        // the pointer still holds. No handler means the window may close; a refusal skips
        // WindowWillClose.
        const QPointer<KMDocumentWindowController> self(this);
        const bool closes = !mCloseHandler || mCloseHandler();
        if (closes && self) WindowWillClose();
        return closes;
    });
    mWindow->SetPlacardHandler([this](KMStatusBarDelegate& provider) { UpdatePlacards(&provider); });
    // The status bar comes before the theme, because RefreshTheme sets the check of the night-mode
    // button.
    MakeStatusBar();
    mThemeObserver = std::make_unique<KMThemeObserver>([this] { RefreshTheme(); });
    RefreshTheme();
}

KMDocumentWindowController::~KMDocumentWindowController() {
    // The theme observer goes first, since its callback uses the window and the night-mode button.
    // The window itself is destroyed with the members after this body, and its last events must
    // not call back into the controller.
    mThemeObserver.reset();
    mWindow->removeEventFilter(this);
    mWindow->SetCloseGuard({});
    mWindow->SetPlacardHandler({});
}

void KMDocumentWindowController::MakeStatusBar() {
    // Permanent widgets line up in the order they are added: page, zoom pop-up, zoom slider,
    // dictation, night mode. The bar is their parent and deletes them.
    QStatusBar& bar = *mWindow->statusBar();
    bar.setSizeGripEnabled(false);
    mPageButton = MakeButton(bar, {}, false);
    mPageButton->setFont(PlacardFont());
    mZoomPopup = new QComboBox(&bar);
    mZoomPopup->setFont(PlacardFont());
    mZoomPopup->setFocusPolicy(Qt::NoFocus);
    mZoomPopup->hide();
    bar.addPermanentWidget(mZoomPopup);
    mZoomSlider = new QSlider(Qt::Horizontal, &bar);
    mZoomSlider->setFocusPolicy(Qt::NoFocus);
    mZoomSlider->setMaximumWidth(120);
    mZoomSlider->hide();
    bar.addPermanentWidget(mZoomSlider);
    mDictationButton = new KMDictationButton(&bar);
    mDictationButton->setFlat(true);
    mDictationButton->setFocusPolicy(Qt::NoFocus);
    mDictationButton->hide();
    bar.addPermanentWidget(mDictationButton);
    mNightModeButton = MakeButton(bar, QStringLiteral("Night"), true);
    connect(mNightModeButton, &QPushButton::clicked, this, &KMDocumentWindowController::ToggleNightMode);
    mNightModeButton->setChecked(KVAppPrefs::IsNightMode());
}

KMDocumentWindow* KMDocumentWindowController::GetMacDocumentWindow() const {
    return mMacDocument ? mMacDocument->GetDocumentWindow() : nullptr;
}

void KMDocumentWindowController::ResetMacDocument(KMDocument* macDocument) {
    // The window's handlers capture the controller and not the document, so they need no change
    // here.
    mMacDocument = macDocument;
}

void KMDocumentWindowController::SynchronizeWindowTitle(const std::string& displayName) {
    // Qt shows the modified mark in place of the placeholder.
    mWindow->setWindowTitle(QString::fromStdString(displayName) + QStringLiteral("[*]"));
}

namespace {

// The document window shown for the first time most recently.
QPointer<QWidget>& LastShownWindow() {
    // Shared by the controllers of all windows; the pointer becomes null by itself when that
    // window is destroyed.
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

// Example: in an area of 1000 by 800 at (0, 0), a window of 800 by 600 can start at (200, 200) at
// the furthest. After one at (100, 100) it goes to (122, 122). After one at (190, 50) the step
// gives (212, 72), and 212 is past 200, so both axes return to (0, 0).
QPoint KMDocumentWindowController::CascadedOrigin(const QRect& previous, const QSize& size,
                                                  const QRect& area) {
    // The furthest origin at which the window still lies inside the area, per axis.
    const int lastX = std::max(area.left(), area.right() + 1 - size.width());
    const int lastY = std::max(area.top(), area.bottom() + 1 - size.height());
    // A window exactly as wide as the area counts as not fitting too: it has no room to step, so
    // it keeps to the left edge while its vertical step still applies.
    const bool fitsAcross = lastX > area.left();
    const bool fitsDown = lastY > area.top();
    QPoint origin = previous.topLeft() + QPoint(kCascadeStep, kCascadeStep);
    const bool leaves = (fitsAcross && (origin.x() > lastX || origin.x() < area.left())) ||
                        (fitsDown && (origin.y() > lastY || origin.y() < area.top()));
    if (leaves) origin = area.topLeft();
    if (!fitsAcross) origin.setX(area.left());
    if (!fitsDown) origin.setY(area.top());
    return origin;
}

void KMDocumentWindowController::Cascade() {
    QWidget* previous = LastShownWindow();
    if (!previous || previous == mWindow.get() || !previous->isVisible()) return;
    const QScreen* screen = previous->screen();
    if (!screen) return;
    // The new window's frame is as thick as the previous one's.
    const QSize frame = mWindow->size() + (previous->frameGeometry().size() - previous->size());
    // move() places the corner of the frame, not of the contents, so the frame's size is what has
    // to fit the screen's available area.
    mWindow->move(CascadedOrigin(previous->frameGeometry(), frame, screen->availableGeometry()));
}

void KMDocumentWindowController::ShowWindow() {
    // Qt sets this attribute at the first explicit show or hide, so a window that was hidden and
    // is shown again keeps its place.
    if (!mWindow->isVisible() && !mWindow->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        if (!mWindow->testAttribute(Qt::WA_Moved)) Cascade();
        // Recorded after Cascade, which would otherwise find this window as its own predecessor.
        LastShownWindow() = mWindow.get();
    }
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    if (KMDocumentWindow* window = GetMacDocumentWindow())
        KVNotificationCenter::GetInstance().PostNotification(kActivatedNotification,
                                                             window->GetSubjectSender());
}

bool KMDocumentWindowController::IsClosing() const {
    return mWindow->IsClosing();
}

QRect KMDocumentWindowController::DefaultFrame(const QRect& screen) {
    // A screen 1080 high gives a height of 1080 - 22 = 1058.
    return {kDefaultLeft, 0, kDefaultWidth, screen.height() - kMenuBarHeight};
}

void KMDocumentWindowController::SetToDefaultFrame() {
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen) return;
    mWindow->setGeometry(DefaultFrame(screen->geometry()));
}

QFont KMDocumentWindowController::PlacardFont() {
    QFont font(QStringLiteral("Geneva"));
    font.setPointSizeF(9.0);
    return font;
}

void KMDocumentWindowController::UpdatePlacards(KMStatusBarDelegate* provider) {
    if (provider) {
        provider->UpdatePagePlacard(*mPageButton);
        provider->UpdateZoomPlacard(*mZoomPopup);
        provider->UpdateZoomSlider(*mZoomSlider);
        provider->UpdateDictationButton(*mDictationButton);
        // Shown only while the menus offer dictation: read again for a new provider, and between
        // providers followed by the button itself as dictation changes, not at every key.
        if (provider != mDictationProvider) mDictationButton->Update();
        mDictationProvider = provider;
        provider->UpdateNightModeButton(*mNightModeButton);
    } else {
        for (QWidget* control : std::initializer_list<QWidget*>{mPageButton, mZoomPopup, mZoomSlider}) {
            control->setEnabled(false);
            control->hide();
            // A provider that takes the control again sets it up anew.
            control->setProperty("KMPlacardOwner", QVariant());
        }
        // With the provider forgotten, the next one reads the menus afresh, even if it is the same
        // one.
        mDictationButton->hide();
        mDictationProvider = nullptr;
        mNightModeButton->hide();
        // The provider's connections are not known here, so every receiver of these three signals
        // is dropped. The night-mode and dictation buttons keep theirs, which lead to this
        // controller and to the dictation button itself.
        disconnect(mPageButton, &QPushButton::clicked, nullptr, nullptr);
        disconnect(mZoomPopup, &QComboBox::activated, nullptr, nullptr);
        disconnect(mZoomSlider, &QSlider::valueChanged, nullptr, nullptr);
    }
    mNightModeButton->setChecked(KVAppPrefs::IsNightMode());
}

// mNightAppearance still holds the previous state when the palette is chosen. Going from night to
// file sets an empty palette, so the window inherits the application's again; staying with the
// file theme leaves the palette untouched.
void KMDocumentWindowController::RefreshTheme() {
    const bool night = KVAppPrefs::IsNightMode();
    // The file theme is the application's own palette, which the window inherits.
    if (night)
        mWindow->setPalette(KMNightPalette::Get());
    else if (mNightAppearance)
        mWindow->setPalette(QPalette());
    mNightAppearance = night;
    mNightModeButton->setChecked(mNightAppearance);
}

void KMDocumentWindowController::ToggleNightMode() {
    // The new value is taken from the preference and not from the button, whose check the click
    // has already flipped.
    KVAppPrefs::SetNightMode(!KVAppPrefs::IsNightMode());
}

// Without a window object this still posts, with a null sender, and KMDisplayMgr then clears its
// front window; ShowWindow posts nothing in that case.
void KMDocumentWindowController::WindowDidBecomeKey() {
    KMDocumentWindow* window = GetMacDocumentWindow();
    KVNotificationCenter::GetInstance().PostNotification(kActivatedNotification,
                                                         window ? window->GetSubjectSender() : nullptr);
}

bool KMDocumentWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mWindow.get()) {
        switch (event->type()) {
            case QEvent::WindowActivate:
                WindowDidBecomeKey();
                break;
            case QEvent::WindowDeactivate:
                WindowDidResignKey();
                break;
            case QEvent::WindowStateChange:
                // Qt sends this event after the state has changed, so the flag takes the new state
                // and replaces what SetPresentingFullScreen set.
                mPresentingFullScreen = mWindow->isFullScreen();
                break;
            default:
                break;
        }
    }
    // Events are observed, not consumed: the base answers false and the window handles them as
    // usual.
    return QObject::eventFilter(watched, event);
}
