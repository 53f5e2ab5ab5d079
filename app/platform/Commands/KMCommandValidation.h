#pragma once
// KMCommandValidation: runs command validation where Qt gives no validation protocol of its own:
// every command item of a menu just before the menu shows, the command items of toolbars on a
// cheap refresh.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "Common/Notify/KVObserver.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Commands/KMCommandUtils.h"

class KMCommandValidator;
class KMValidatedToolbarItem;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// A command item is an action whose data is its command id; other actions (separators,
// submenus) are left alone. Each item's enabled state is the validation's answer, so an item
// that no validator enables stays disabled. Toolbars are refreshed on the next event-loop turn
// after a focus change, a selection change ("Selection Changed") or a document change (the
// front document changed or was marked dirty); requests before it make one pass. Main thread
// only.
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
    // Validates the command items of the bar's menus and their submenus on every refresh, and
    // once now, so that the shortcuts of the items follow the validation too.
    void WatchMenuBar(QMenuBar& bar);
    // Validates the command items of the bar's menus and their submenus now.
    void ValidateMenuBar(QMenuBar& bar);
    // Validates one menu item now and answers whether it is enabled.
    bool ValidateItem(QAction& action);

    // A refresh of the watched toolbars on the next event-loop turn.
    void RequestRefresh();
    // Validates the watched toolbars and menu bars now.
    void RefreshToolbars();
    // The number of refresh passes run so far.
    int GetRefreshCount() const { return mRefreshCount; }

    // The responder answering now: the focused widget or its nearest ancestor that validates,
    // else the application's; null when there is none.
    KMCommandValidator* CurrentValidator() const;

private:
    void ValidateMenu(QMenu& menu);
    void ValidateMenuTree(QMenu& menu);
    void Validate(QAction& action, KMCommandUtils::ItemKind kind);
    void ValidateOwnItem(KMValidatedToolbarItem& item);
    void Notify(const KVNotification& notification) override;

    KMCommandValidator* mApplicationValidator = nullptr;
    QList<QPointer<QToolBar>> mToolbars;
    QList<QPointer<QMenuBar>> mMenuBars;
    QTimer mRefresh;
    int mRefreshCount = 0;
};
