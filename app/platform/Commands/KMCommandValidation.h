#pragma once
// KMCommandValidation: runs command validation where Qt gives no validation protocol of its own:
// every command item of a menu just before the menu shows, the one item a key names just before
// the key is matched, the command items of toolbars on a cheap refresh.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

#include "Common/Notify/KVObserver.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Commands/KMCommandUtils.h"

class KMCommandValidator;
class KMValidatedToolbarItem;
class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// A command item is an action whose data is its command id; other actions (separators,
// submenus) are left alone. Each item's enabled state is the validation's answer, so an item
// that no validator enables stays disabled. A menu's items are validated only as it shows (by a
// click, its letter, F10 or the arrow keys alike), never after a key or a change; what a shown
// menu showed is what a fresh validation would. Qt matches an item's key only while the item is
// enabled, so before a key is matched the items of the focused window's menu bar that the key may
// name are validated, and only those: an item disabled for the state does not run from its key,
// an item enabled since its menu last showed does. Toolbars are refreshed on the next event-loop
// turn after a focus change, a selection change ("Selection Changed") or a document change (the
// front document changed or was marked dirty); requests before it make one pass, and a control
// is set only where its state changed, so a refresh that changes nothing repaints nothing. A
// refresh asked for by selection changes and edits alone leaves a toolbar as it is while its responder says
// the inputs of its answers are as they were validated (a letter typed in a paragraph). Main
// thread only.
class KMCommandValidation : public QObject, private KVObserver {
    Q_OBJECT

public:
    static constexpr const char* kActiveDocumentChanged = KVDisplayMgr::kActiveDocumentChanged;

    explicit KMCommandValidation(QObject* parent = nullptr);
    ~KMCommandValidation() override;
    KMCommandValidation(const KMCommandValidation&) = delete;
    KMCommandValidation& operator=(const KMCommandValidation&) = delete;

    // The responder of last resort (the application's), asked when neither the focused widget
    // nor one of its ancestors validates; not owned, may be null.
    void SetApplicationValidator(KMCommandValidator* validator) { mApplicationValidator = validator; }

    // Validates the menu's command items each time it is about to show; its submenus are
    // watched as they show.
    void WatchMenu(QMenu& menu);
    // Validates the toolbar's command items on every refresh, and once now; an item that
    // validates its own controls (KMValidatedToolbarItem) is asked to.
    void WatchToolbar(QToolBar& toolbar);
    // Validates the toolbar's items now.
    void ValidateToolbar(QToolBar& toolbar);
    // Validates the command items of the bar's menus and their submenus once now, and from then
    // on the items a key may name just before Qt matches the key to an item.
    void WatchMenuBar(QMenuBar& bar);
    // Validates the command items of the bar's menus and their submenus now (a fresh validation).
    void ValidateMenuBar(QMenuBar& bar);
    // Validates one menu item now and answers whether it is enabled.
    bool ValidateItem(QAction& action);
    // Validates the items of the watched menu bars of the widget's window whose key may be the
    // key event's; answers how many were validated.
    int ValidateKeyItems(const QKeyEvent& key, const QWidget& receiver);

    // A refresh of the watched toolbars on the next event-loop turn.
    void RequestRefresh();
    // Validates the watched toolbars now.
    void RefreshToolbars();
    // The number of refresh passes run so far.
    int GetRefreshCount() const { return mRefreshCount; }
    // The number of menu items validated so far, by menus showing, keys and fresh validations.
    int GetMenuItemValidationCount() const { return mMenuItemValidations; }

    // The validation the document windows' menus and toolbars are watched by: the application's,
    // once it made its own so (MakeWindowsValidation); null before. A destroyed validation is
    // forgotten.
    static KMCommandValidation* GetWindowsValidation();
    void MakeWindowsValidation();

    // The responder answering now: the focused widget or its nearest ancestor that validates,
    // else the application's; null when there is none.
    KMCommandValidator* CurrentValidator() const;
    // The responder for the items of a window's menu bar or toolbar: as CurrentValidator, but
    // while no window is active (a dialog has just closed, as after printing) the window's own
    // focus widget answers, so that its items are not shown disabled until it is active again.
    KMCommandValidator* ValidatorOf(const QWidget* window) const;
    // The window whose menu bar the menu is in (or a submenu of its menus); null when none.
    static QWidget* WindowOf(const QMenu& menu);

private:
    void ValidateMenu(QMenu& menu);
    void ValidateMenuTree(QMenu& menu, const QWidget* window);
    void Validate(QAction& action, KMCommandUtils::ItemKind kind, const QWidget* window);
    void ValidateOwnItem(KMValidatedToolbarItem& item);
    // The refresh the timer runs: none where only selections changed and the toolbar's responder
    // says its selection's inputs are as they were validated.
    void RefreshChangedToolbars();
    void Notify(const KVNotification& notification) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    KMCommandValidator* mApplicationValidator = nullptr;
    QList<QPointer<QToolBar>> mToolbars;
    // A watched menu bar and its command items that have a key.
    struct WatchedBar {
        QPointer<QMenuBar> bar;
        std::vector<QPointer<QAction>> keyed;
    };
    std::vector<WatchedBar> mMenuBars;
    bool mKeyedItemsStale = true;
    QTimer mRefresh;
    // Whether something other than a selection change or an edit asked for the pending refresh.
    bool mRefreshAll = true;
    // The responder each toolbar was last validated with (compared, never followed).
    std::vector<std::pair<QPointer<QToolBar>, const KMCommandValidator*>> mValidatedWith;
    int mRefreshCount = 0;
    int mMenuItemValidations = 0;
};
