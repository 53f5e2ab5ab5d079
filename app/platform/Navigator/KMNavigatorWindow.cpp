/*
 * Puts the navigator on the screen as a tool window and swaps the contents of its two halves when
 * the tab changes. The palette holds the Qt widgets and passes clicks, keys and typed text to
 * KMNavigatorWindow, which keeps the current upper and lower panel and stores the preferences.
 * BuildPanel is the centre: it carries the filter and splitter position over from the old panels,
 * exchanges the views, connects the new lower pane and then loads both halves. Panels own their
 * views while the splitter only shows them, so views are detached and panels destroyed in a fixed
 * order.
 */
#include "app/platform/Navigator/KMNavigatorWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/UI/KVWindowPlacement.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Colors/KMNightPalette.h"
#include "app/platform/Colors/KMThemeObserver.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "app/platform/Navigator/KMNavCharactersPanel.h"
#include "app/platform/Navigator/KMNavPanelController.h"
#include "app/platform/Navigator/KMNavScenePanel.h"
#include "app/platform/Navigator/KMNavScriptNotePanels.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMNavTagsPanels.h"
#include "app/platform/Navigator/KMNavigatorTestState.h"
#include "app/platform/Tagging/KMNavTagsPane.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Panes/KVNavBottomPaneObserver.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "platform/UI/KMClearButtonOnFirstText.h"
#include "platform/UI/KMDialogPlacement.h"
#include "platform/UI/KMNSWindowNoContextMenuDelegate.h"
#include "tagging/Model/KVTagMode.h"

namespace {

constexpr const char* kUpdateFilter = KVNotificationNames::kNavigatorUpdateFilter;

struct TabButton {
    const char* tab;
    const char* title;
};
// The order is part of the contract: the index is the button's id, the segment ChooseTab takes,
// the place of the tab's key in kTabKeys and the digit an older session stored. Index 2, for
// example, is Characters in all of these.
constexpr std::array<TabButton, 4> kTabButtons = {{{KVNavigatorWindow::kScenesTab, "Scenes"},
                                                   {KVNavigatorWindow::kScriptNotesTab, "Script Notes"},
                                                   {KVNavigatorWindow::kCharactersTab, "Characters"},
                                                   {KVNavigatorWindow::kTagsTab, "Tags"}}};

// A half of the splitter for which the tab has no panel.
QWidget* MakePlaceholderView() {
    auto* view = new QWidget;
    // ReleaseView tells a placeholder from a panel's view by this name alone, so no panel may give
    // it to its own view.
    view->setObjectName("PlaceholderView");
    return view;
}

// A replaced half: a placeholder goes, a panel's view stays with its panel, which deletes it.
void ReleaseView(QWidget* view) {
    if (!view) return;
    if (view->objectName() == "PlaceholderView") {
        delete view;
        return;
    }
    view->hide();
    view->setParent(nullptr);
}

// A null widget, as when nothing has the focus, answers false, because qobject_cast passes null
// through.
bool IsTextEditor(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

// Whether the front document is the document of the running collaboration session.
bool IsSessionDocumentInFront() {
    // Without a collaboration factory or an application object the answer is false, so the buttons
    // that depend on it are not held back.
    const KVCollabFactory* collab = KVCollabFactory::TryGetInstance();
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    return collab && app && collab->IsSessionDocument(app->GetActiveDocumentPtr());
}

// After a scene is gone to from a lower pane, the panes show where the script pane now is.
class NavigationObserver : public KVNavBottomPaneObserver {
public:
    explicit NavigationObserver(KMNavigatorWindow& window) : mWindow(window) {}
    void NavigateScene(const KVNotification& notification) override {
        // The base class handles the notification first; the pane and the table are then reloaded
        // from the position this leaves.
        KVNavBottomPaneObserver::NavigateScene(notification);
        if (KVNavBottomPaneController* pane = mWindow.GetBottomPaneController()) {
            pane->ScriptChanged();
            pane->RefreshData();
        }
        if (KVDynamic* dynamic = mWindow.GetDynamic()) dynamic->UpdateFromActivePane();
    }

private:
    KMNavigatorWindow& mWindow;
};

}  // namespace

// The palette window: tab buttons, search field and buttons above the splitter.
class KMNavigatorPalette : public QWidget, public KVFloatingPaletteImp {
public:
    // Runs from the initialiser list of KMNavigatorWindow's constructor, so the window is not
    // complete yet. The reference is only stored here and used by the connected handlers later; a
    // call on the window from this constructor would meet unfinished members.
    explicit KMNavigatorPalette(KMNavigatorWindow& window) : mWindow(window) {
        setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle("Navigator");
        setObjectName("Navigator");
        // Its fields (the search field, the tables' cell editors) show no context menu.
        new KMNSWindowNoContextMenuDelegate(*this);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        auto* bar = new QHBoxLayout;
        mTabs = new QButtonGroup(this);
        mTabs->setExclusive(true);
        for (std::size_t index = 0; index < kTabButtons.size(); ++index) {
            auto* button = new QToolButton(this);
            button->setText(kTabButtons[index].title);
            button->setCheckable(true);
            button->setObjectName(QString("tab:") + kTabButtons[index].tab);
            mTabs->addButton(button, static_cast<int>(index));
            bar->addWidget(button);
        }
        bar->addStretch(1);
        mAuxiliary = new QToolButton(this);
        mAuxiliary->setObjectName("auxiliary");
        mContext = new QToolButton(this);
        mContext->setObjectName("context");
        mContext->setText("\u2699");
        mContext->setToolTip("Table options");
        mTopmost = new QToolButton(this);
        mTopmost->setObjectName("topmost");
        mTopmost->setText("On Top");
        mTopmost->setToolTip("Keep the navigator in front of other windows");
        mTopmost->setCheckable(true);
        bar->addWidget(mAuxiliary);
        bar->addWidget(mContext);
        bar->addWidget(mTopmost);
        layout->addLayout(bar);

        mSearch = new QLineEdit(this);
        mSearch->setObjectName("search");
        mSearch->setPlaceholderText("Filter");
        KMClearButtonOnFirstText::Install(*mSearch);
        layout->addWidget(mSearch);

        mSplitter = new QSplitter(Qt::Vertical, this);
        mSplitter->setChildrenCollapsible(false);
        mSplitter->addWidget(MakePlaceholderView());
        mSplitter->addWidget(MakePlaceholderView());
        // The upper half takes the height gained or lost when the window is resized; the lower one
        // keeps its size as far as it can.
        mSplitter->setStretchFactor(0, 1);
        layout->addWidget(mSplitter, 1);

        // idClicked comes from clicks only, not from setChecked, so UpdateTabButtons can check a
        // button without choosing the tab a second time.
        connect(mTabs, &QButtonGroup::idClicked, this, [this](int id) { mWindow.ChooseTab(id); });
        // The View menu's keys reach the navigator while it has the focus too.
        connect(new QShortcut(QKeySequence(KMNavigatorWindow::kToggleKey), this), &QShortcut::activated, this,
                [this] { mWindow.Hide(); });
        for (std::size_t index = 0; index < KMNavigatorWindow::kTabKeys.size(); ++index)
            connect(new QShortcut(QKeySequence(KMNavigatorWindow::kTabKeys[index]), this),
                    &QShortcut::activated, this,
                    [this, index] { mWindow.ChooseTab(static_cast<int>(index)); });
        connect(mAuxiliary, &QToolButton::clicked, this, [this] { mWindow.PerformAuxiliaryAction(); });
        connect(mContext, &QToolButton::clicked, this, [this] { mWindow.ShowContextMenu(); });
        // Unlike the clicks above, toggled also fires when code changes the check, so checking the
        // button in the window's constructor already calls SetTopmost.
        connect(mTopmost, &QToolButton::toggled, this, [this](bool on) { mWindow.SetTopmost(on); });
        // textChanged also reports changes made by code, which is how clearing the field with
        // Escape resets the table's filter.
        connect(mSearch, &QLineEdit::textChanged, this,
                [this](const QString& text) { mWindow.SetFilterText(text.toStdString()); });
        // Comes when the handle is dragged. Sizes set through setSizes do not pass here, so
        // BuildPanel stores the position itself.
        connect(mSplitter, &QSplitter::splitterMoved, this, [this] {
            mWindow.GetPreferences().SetInt(KVNavigatorPreferences::kSplitterPosition,
                                            mWindow.GetSplitterPosition());
        });
        setMinimumSize(KMNavigatorWindow::kMinimumWidth, KMNavigatorWindow::kMinimumHeight);
        // The palette first opens wide enough for its buttons' whole titles.
        mButtonsWidth =
            bar->sizeHint().width() + layout->contentsMargins().left() + layout->contentsMargins().right();
        // Needs mButtonsWidth from the line above, and that needs the bar with its buttons already
        // added.
        const Rect initial = GetInitialFrame();
        setGeometry(initial.x, initial.y, initial.width, initial.height);
        mThemeObserver = std::make_unique<KMThemeObserver>([this] { RefreshTheme(); });
        RefreshTheme();
    }

    // Night mode darkens the whole palette window, its tables and panes with it.
    void RefreshTheme() {
        const bool night = KVAppPrefs::IsNightMode();
        if (night == mNight) return;
        mNight = night;
        setPalette(night ? KMNightPalette::Get() : QPalette());
    }
    bool IsNight() const { return mNight; }

    // ---- KVFloatingPaletteImp ----
    bool IsVisible() const override { return isVisible(); }
    Rect GetFrame() const override {
        const QRect frame = geometry();
        return Rect(frame.x(), frame.y(), frame.width(), frame.height());
    }
    void SetFrame(const Rect& frame) override {
        // A frame set from outside counts as placed, so neither Show nor the first script window
        // moves the palette afterwards.
        mPlaced = true;
        setGeometry(frame.x, frame.y, frame.width, frame.height);
    }
    // Beside the front script window, right of it where the screen has room, else at the right
    // edge of the screen; wholly on the screen.
    Rect GetInitialFrame() const override {
        const int width = std::max(360, mButtonsWidth);
        constexpr int kHeight = 640;
        constexpr int kGap = 8;
        const QWidget* front = FrontScriptWindow();
        const QRect area = KMDialogPlacement::AvailableArea(front);
        if (area.isEmpty()) return Rect(40, 80, width, kHeight);
        // Leaves 24 pixels above and 24 below on a low screen: an available height of 500 gives
        // 452, as long as the minimum height is not larger.
        const int height = std::min(kHeight, std::max(KMNavigatorWindow::kMinimumHeight, area.height() - 48));
        Rect frame(std::max(area.x(), area.x() + area.width() - width - 4), area.y() + 24, width, height);
        if (front) {
            const QRect beside = front->frameGeometry();
            // QRect::right is the last pixel inside, hence the 1 added. On an area 1920 wide from
            // 0, with a palette of 360 and a script window ending at pixel 1299, 1299 + 8 + 360 is
            // 1667 and fits within 1919, so x becomes 1308. Without that room x stays at 1920 -
            // 360 - 4 = 1556.
            if (beside.right() + kGap + width <= area.right()) frame.x = beside.right() + 1 + kGap;
            frame.y = std::max(area.y(), beside.y());
        }
        return KVWindowPlacement::KeepInside(frame, {area.x(), area.y(), area.width(), area.height()});
    }
    // The active script window, else the first one shown; null before any is shown.
    static const QWidget* FrontScriptWindow() {
        if (const auto* active = qobject_cast<const QMainWindow*>(QApplication::activeWindow()))
            return active;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<const QMainWindow*>(window)) return window;
        return nullptr;
    }
    // Made (and shown, at launch) before any script window, the palette is placed beside the
    // front one when it first shows, or when the first script window shows after it, unless a
    // saved frame placed it.
    void Show() override {
        // A palette already on the screen is only raised, so a repeated Show does not undo a move
        // by the user.
        if (!mPlaced && !isVisible()) PlaceBesideFrontWindow();
        show();
        raise();
    }
    // Without a script window to stand beside, the place is provisional: mPlaced stays false and
    // the palette watches the whole application for the first main window to show. Installing the
    // same filter again leaves a single one in place.
    void PlaceBesideFrontWindow() {
        const Rect initial = GetInitialFrame();
        setGeometry(initial.x, initial.y, initial.width, initial.height);
        mPlaced = FrontScriptWindow() != nullptr;
        if (!mPlaced) qApp->installEventFilter(this);
    }
    // Qt marks a window visible before it sends the show event, so FrontScriptWindow already finds
    // the new window here. The filter serves once and is then removed; the event itself goes on to
    // its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMainWindow*>(watched)) {
            qApp->removeEventFilter(this);
            if (!mPlaced) PlaceBesideFrontWindow();
            // Set even if a frame arrived in the meantime, so later script windows leave the
            // palette where it is.
            mPlaced = true;
        }
        return QWidget::eventFilter(watched, event);
    }
    void Hide() override { hide(); }
    void MakeKey() override {
        raise();
        activateWindow();
    }
    bool IsKey() const override { return isActiveWindow(); }
    // Goes by the top left corner of the frame. A corner on no screen falls back to the primary
    // screen, and with no screen at all the frame comes back unchanged.
    Rect GetScreenFrame(const Rect& frame) const override {
        QScreen* screen = QGuiApplication::screenAt(QPoint(frame.x, frame.y));
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return frame;
        const QRect area = screen->availableGeometry();
        return Rect(area.x(), area.y(), area.width(), area.height());
    }

    QButtonGroup* mTabs = nullptr;
    QToolButton* mAuxiliary = nullptr;
    QToolButton* mContext = nullptr;
    QToolButton* mTopmost = nullptr;
    int mButtonsWidth = 0;
    bool mPlaced = false;
    QLineEdit* mSearch = nullptr;
    QSplitter* mSplitter = nullptr;
    std::unique_ptr<KMThemeObserver> mThemeObserver;
    bool mNight = false;

protected:
    // Closing does not destroy the palette, which the window owns and can show again; the window's
    // Hide is called so that closing and hiding take the same path.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        mWindow.Hide();
    }
    // Escape in the filter field clears the filter; in a pane's editor it hides the window; a
    // table's cell editor keeps Escape for itself.
    void keyPressEvent(QKeyEvent* event) override {
        // The search field is a QLineEdit too, so it has to be tested before the general editor
        // test below, or Escape in it would hide the window. Keys reach this method only when the
        // focused child has not used them.
        if (event->key() == Qt::Key_Escape && QApplication::focusWidget() == mSearch) {
            mSearch->clear();
            return;
        }
        if (event->key() == Qt::Key_Escape && IsTextEditor(QApplication::focusWidget())) {
            mWindow.Hide();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    KMNavigatorWindow& mWindow;
};

KMNavigatorWindow::KMNavigatorWindow()
    : mPalette(std::make_unique<KMNavigatorPalette>(*this)),
      mNavigation(std::make_unique<NavigationObserver>(*this)) {
    mNavigation->Subscribe();
    KMNavigatorTestState::CreateIfWanted(*this, mPalette.get());
    bool topmost = false;
    GetPreferences().GetBool(kTopmostPreference, topmost);
    mPalette->mTopmost->setChecked(topmost);
    // Called directly as well, because setChecked sends no signal when the button already has that
    // state, as with a preference of false.
    SetTopmost(topmost);
    // An older session kept the tab's number.
    std::string tab = GetStoredTab();
    // A stored "2" becomes the Characters tab through the table's index; a longer string is taken
    // as the tab's name.
    if (tab.size() == 1 && tab[0] >= '0' && tab[0] <= '3')
        tab = kTabButtons[static_cast<std::size_t>(tab[0] - '0')].tab;
    // While this is set BuildPanel does not store a splitter position, which would otherwise
    // overwrite the saved one before it is read below.
    mRestoring = true;
    ShowPanel(tab);
    mRestoring = false;
    std::int32_t position = -1;
    GetPreferences().GetInt(KVNavigatorPreferences::kSplitterPosition, position);
    SetSplitterPosition(position);
}

// Observers stop first, then the panels go, and the palette last. The panels' views are children
// of the splitter: if the palette went first, Qt would delete a table view while its table still
// refers to it.
KMNavigatorWindow::~KMNavigatorWindow() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
    mNavigation.reset();
    if (mBottom)
        if (KVNavBottomPaneController* pane = mBottom->GetBottomPane()) pane->Unsubscribe();
    mBottom.reset();
    mTop.reset();
    mPalette.reset();
}

void KMNavigatorWindow::Install() {
    // Only registers the maker; the window is made when the singleton calls it.
    KVNavigatorSingleton::SetWindowMaker([] { return std::make_unique<KMNavigatorWindow>(); });
    // A double click on a scene in a scene pane shows the scene in the other half of the split
    // front window, which becomes the active half.
    KVNavBottomPaneObserver::SetOtherPaneSource([]() -> KVDisplayPane* {
        const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
        KVSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
        // Null tells the caller that there is no other half to use: no split view, a window that
        // is not split, a half without a pane, or one that could not be activated.
        if (!split || !split->IsSplit()) return nullptr;
        KVView* other = split->GetInactiveView();
        KVDisplayPane* pane = other ? other->GetDisplayPane() : nullptr;
        if (!pane || !split->ActivateView(other)) return nullptr;
        return pane;
    });
}

KVFloatingPaletteImp* KMNavigatorWindow::GetImp() const {
    return mPalette.get();
}

QWidget& KMNavigatorWindow::GetWidget() const {
    return *mPalette;
}

QWidget* KMNavigatorWindow::GetUpperView() const {
    return mPalette->mSplitter->widget(0);
}

QWidget* KMNavigatorWindow::GetLowerView() const {
    return mPalette->mSplitter->widget(1);
}

void KMNavigatorWindow::BringToFront() {
    if (!mPalette->isVisible()) return;
    mPalette->raise();
    mPalette->activateWindow();
}

// Counts from the top to the lower edge of the handle: an upper half of 300 and a handle of 5 give
// 305. While the lower half is hidden the splitter's sizes say nothing useful, so the held
// position is answered; -1 means there are no sizes.
int KMNavigatorWindow::GetSplitterPosition() const {
    if (mLowerHidden) return mHeldSplitterPosition;
    const QList<int> sizes = mPalette->mSplitter->sizes();
    if (sizes.isEmpty()) return -1;
    return sizes.front() + mPalette->mSplitter->handleWidth();
}

// The inverse of GetSplitterPosition: 305 with a handle of 5 gives an upper half of 300, and of a
// total of 500 the lower gets 200, or its minimum if that is more. A negative position, the sign
// for nothing stored, changes nothing; with the lower half hidden the value is kept for later.
void KMNavigatorWindow::SetSplitterPosition(int position) {
    if (position < 0) return;
    if (mLowerHidden) {
        mHeldSplitterPosition = position;
        return;
    }
    QSplitter& splitter = *mPalette->mSplitter;
    const QList<int> sizes = splitter.sizes();
    int total = 0;
    for (int size : sizes) total += size;
    // Before the first layout the sizes may add up to zero; the splitter's height, or failing that
    // the position plus the lower minimum, stands in for them.
    if (total <= 0) total = splitter.height() > 0 ? splitter.height() : position + kMinimumLowerHeight;
    const int upper = std::max(0, position - splitter.handleWidth());
    splitter.setSizes({upper, std::max(kMinimumLowerHeight, total - upper)});
}

KVDynamic* KMNavigatorWindow::GetDynamic() const {
    return mTop ? mTop->GetDynamic() : nullptr;
}

KVNavBottomPaneController* KMNavigatorWindow::GetBottomPaneController() const {
    return mBottom ? mBottom->GetBottomPane() : nullptr;
}

void KMNavigatorWindow::RedrawActiveScriptText() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != mPalette.get() && widget->isVisible()) widget->update();
}

// Must run while mTop is still the old panel, whose table saves its state here. The new table
// applies its saved sort as it is constructed, so saving later would come too late when the same
// tab is rebuilt. An unlisted tab gives null and so a placeholder.
std::unique_ptr<KMNavPanelController> KMNavigatorWindow::MakeTopPanel(const std::string& tab) {
    if (KVDynamic* dynamic = GetDynamic()) dynamic->GetTable()->SaveState();
    if (tab == kScenesTab) return std::make_unique<KMNavSceneDynamicController>();
    if (tab == kScriptNotesTab) return std::make_unique<KMNavScriptNoteNavigatorController>();
    if (tab == kCharactersTab) return std::make_unique<KMNavCharactersNavigatorController>();
    if (tab == kTagsTab) return std::make_unique<KMNavTagsDynamicController>();
    return nullptr;
}

// kNotesTab gets the note pane here but has no upper panel in MakeTopPanel, so its upper half is a
// placeholder.
std::unique_ptr<KMNavPanelController> KMNavigatorWindow::MakeBottomPanel(const std::string& tab) {
    if (tab == kScenesTab) return std::make_unique<KMNavScenePropertiesController>();
    if (tab == kScriptNotesTab || tab == kNotesTab) return std::make_unique<KMNavScriptNoteController>();
    if (tab == kCharactersTab) return std::make_unique<KMNavCharactersController>();
    // The tags pane, refreshed as every lower pane and following the front script itself.
    if (tab == kTagsTab) return std::make_unique<KMNavTagsPanePanel>();
    return nullptr;
}

void KMNavigatorWindow::BuildPanel(const std::string& tab) {
    // Makes Update return at once while the halves are being exchanged, so that no control is
    // refreshed from a half-built state.
    mBuilding = true;
    const int position = GetSplitterPosition();
    std::string filter;
    // Read before the old table goes and handed to the new one below; the Tags table ignores it.
    if (KVDynamic* dynamic = GetDynamic()) filter = dynamic->GetTable()->GetFilter();
    QSplitter& splitter = *mPalette->mSplitter;
    // The editor loses the focus while its panel still exists, so whatever handles the end of
    // editing still has its objects.
    if (QWidget* focus = QApplication::focusWidget(); focus && mPalette->isAncestorOf(focus))
        focus->clearFocus();

    // The old panels go before the new ones are made, so that one table and one pane observe.
    std::unique_ptr<KMNavPanelController> top = MakeTopPanel(tab);
    QWidget* upper = top ? top->GetView() : MakePlaceholderView();
    ReleaseView(splitter.replaceWidget(0, upper));
    // Destroys the old panel and with it its view, which ReleaseView has already taken out of the
    // splitter.
    mTop = std::move(top);

    // The old pane stops observing before its successor is made, so the two never answer the same
    // notification.
    if (mBottom)
        if (KVNavBottomPaneController* pane = mBottom->GetBottomPane()) pane->Unsubscribe();
    std::unique_ptr<KMNavPanelController> bottom = MakeBottomPanel(tab);
    QWidget* lower = bottom ? bottom->GetView() : MakePlaceholderView();
    lower->setMinimumHeight(kMinimumLowerHeight);
    ReleaseView(splitter.replaceWidget(1, lower));
    mBottom = std::move(bottom);
    mLowerHidden = !mBottom;
    mHeldSplitterPosition = position;
    // replaceWidget passes the visibility of the old widget on to the new one, so after a tab
    // without a lower panel the new view would stay hidden without this.
    lower->setVisible(!mLowerHidden);
    splitter.refresh();
    // Reads mBottom, so it has to follow the assignment above.
    if (KVNavBottomPaneController* pane = GetBottomPaneController()) {
        pane->Subscribe();
        pane->AttachMessageHandler(GetMessageHandler());
    }

    ConfigureAuxiliaryButton(tab);
    if (mTop) {
        // The filter is set before the refresh, so the first filling of the table already respects
        // it.
        mTop->SetFilterText(filter);
        if (KVDynamic* dynamic = GetDynamic()) dynamic->Refresh();
    }
    if (KVNavBottomPaneController* pane = GetBottomPaneController()) {
        pane->ScriptChanged();
        pane->RefreshData();
    }
    if (mBottom) mBottom->MakeFirstResponderIn(mPalette.get());
    SetSplitterPosition(position);
    if (!mRestoring)
        GetPreferences().SetInt(KVNavigatorPreferences::kSplitterPosition, GetSplitterPosition());
    // Has to be cleared before Update, which otherwise does nothing.
    mBuilding = false;
    Update();
}

void KMNavigatorWindow::UpdateTabButtons() {
    QAbstractButton* button = mPalette->mTabs->button(GetTabSegment(GetCurrentTab()));
    if (button) button->setChecked(true);
}

void KMNavigatorWindow::ChooseTab(int segment) {
    if (segment < 0 || segment >= static_cast<int>(kTabButtons.size())) return;
    const std::string tab = kTabButtons[static_cast<std::size_t>(segment)].tab;
    if (tab != GetCurrentTab()) ShowPanel(tab);
    // Stored by name, and also when the tab was already showing.
    GetPreferences().SetString(KVNavigatorPreferences::kOpenTab, tab);
}

void KMNavigatorWindow::Update() {
    if (mBuilding) return;
    if (mTop) mTop->UpdateControls();
    if (mBottom) mBottom->UpdateControls();
    UpdateAuxiliaryButton();
    // The table's options need a table, and they are off while the front document is the one in
    // the collaboration session.
    mPalette->mContext->setEnabled(!IsSessionDocumentInFront() && GetDynamic());
}

void KMNavigatorWindow::ConfigureAuxiliaryButton(const std::string& tab) {
    QToolButton& button = *mPalette->mAuxiliary;
    button.setCheckable(tab == kTagsTab);
    button.setVisible(tab == kTagsTab || tab == kCharactersTab || tab == kScenesTab);
    if (tab == kTagsTab) {
        button.setText("Tags Mode");
        button.setToolTip("Turn tags mode on/off");
    } else if (tab == kCharactersTab) {
        button.setText("CSV");
        button.setToolTip("Export character table to CSV");
    } else if (tab == kScenesTab) {
        button.setText("CSV");
        button.setToolTip("Export scenes table to CSV");
    } else {
        button.setText(QString());
        button.setToolTip(QString());
    }
}

void KMNavigatorWindow::UpdateAuxiliaryButton() {
    QToolButton& button = *mPalette->mAuxiliary;
    const std::string& tab = GetCurrentTab();
    button.setEnabled(true);
    if (tab == kCharactersTab || tab == kScenesTab) {
        // Exporting takes both halves: the table supplies the rows and the lower pane does the
        // export, as in PerformAuxiliaryAction.
        button.setEnabled(!IsSessionDocumentInFront() && GetDynamic() && GetBottomPaneController());
    } else if (tab == kTagsTab) {
        // The button follows the mode here and must not announce the change as if the user had
        // made it.
        const QSignalBlocker blocker(button);
        button.setEnabled(KVTagMode::IsAllowed());
        button.setChecked(KVTagMode::IsOn());
    }
}

void KMNavigatorWindow::PerformAuxiliaryAction() {
    const std::string& tab = GetCurrentTab();
    if (tab == kTagsTab) {
        if (KVTagMode::IsAllowed()) KVTagMode::Toggle();
    } else if (KVDynamic* dynamic = GetDynamic()) {
        if (KVNavBottomPaneController* pane = GetBottomPaneController())
            pane->ExportToCSV(*dynamic->GetTable());
    }
    // A click has already flipped the checkable button. This sets it back to the real mode, for
    // instance when tags mode is not allowed and nothing was toggled.
    UpdateAuxiliaryButton();
}

void KMNavigatorWindow::ShowContextMenu() {
    KVDynamic* dynamic = GetDynamic();
    if (!dynamic) return;
    const QToolButton& button = *mPalette->mContext;
    const QPoint corner =
        dynamic->GetTable() ? button.mapTo(mPalette.get(), QPoint(0, button.height())) : QPoint();
    auto* table = dynamic->GetTable().get();
    // The menu opens under the button but is placed in the header's coordinates. A corner at
    // 300,30 in the palette and a header at 6,90 give 294,-60, a point above the header.
    const QPoint inHeader =
        static_cast<KMDynamicTable*>(table)->GetView().horizontalHeader()->mapFrom(mPalette.get(), corner);
    table->ShowHeaderMenu({inHeader.x(), inHeader.y()}, "");
}

void KMNavigatorWindow::SetTopmost(bool topmost) {
    GetPreferences().SetBool(kTopmostPreference, topmost);
    // Read before the flags change, so that a palette that was hidden is not brought up by the
    // change.
    const bool visible = mPalette->isVisible();
    mPalette->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Changing a window's flags hides it.
    if (visible) mPalette->show();
}

bool KMNavigatorWindow::IsNightAppearance() const {
    return mPalette->IsNight();
}

bool KMNavigatorWindow::IsTopmost() const {
    // Answers from the window's actual flags and not from the stored preference.
    return mPalette->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Text typed in the search field travels as a notification, whereas BuildPanel hands a filter to
// the new panel directly. With no table panel on top the sender is null.
void KMNavigatorWindow::SetFilterText(const std::string& text) {
    // The shown table observes the message, filters and refreshes; it is the message's sender, so
    // that the usage of each table's filter is told apart.
    const auto* panel = dynamic_cast<const KMNavTablePanel*>(mTop.get());
    const void* sender = panel ? panel->GetTable().GetSubjectSender() : nullptr;
    KVNotificationCenter::GetInstance().PostNotificationWithData(kUpdateFilter, text, sender);
}
