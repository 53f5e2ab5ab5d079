#include "app/platform/Commands/KMCommandValidation.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVValidationPass.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Commands/KMCommandFocus.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Commands/KMValidatedToolbarItem.h"

namespace {

constexpr const char* kWatchedProperty = "korvelValidated";

const char* const kRefreshingNotifications[] = {
    KVFolioText::kSelectionChanged,
    KVDocument::kMarkedDirtyNotification,
    KMCommandValidation::kActiveDocumentChanged,
};

bool IsCommandItem(const QAction& action) {
    return !action.isSeparator() && !action.menu() && action.data().isValid();
}

}  // namespace

KMCommandValidation::KMCommandValidation(QObject* parent) : QObject(parent) {
    mRefresh.setSingleShot(true);
    mRefresh.setInterval(0);
    connect(&mRefresh, &QTimer::timeout, this, &KMCommandValidation::RefreshToolbars);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &KMCommandValidation::RequestRefresh);
    KMCommandFocus::Follow();
    for (const char* name : kRefreshingNotifications)
        KVNotificationCenter::GetInstance().AddObserver(this, name);
}

KMCommandValidation::~KMCommandValidation() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMCommandValidation::WatchMenu(QMenu& menu) {
    if (menu.property(kWatchedProperty).toBool()) return;
    menu.setProperty(kWatchedProperty, true);
    QMenu* watched = &menu;
    connect(watched, &QMenu::aboutToShow, this, [this, watched] { ValidateMenu(*watched); });
}

void KMCommandValidation::WatchToolbar(QToolBar& toolbar) {
    mToolbars.append(QPointer<QToolBar>(&toolbar));
    ValidateToolbar(toolbar);
}

void KMCommandValidation::ValidateToolbar(QToolBar& toolbar) {
    for (QAction* action : toolbar.actions()) {
        if (auto* item = dynamic_cast<KMValidatedToolbarItem*>(action))
            ValidateOwnItem(*item);
        else if (IsCommandItem(*action))
            Validate(*action, KMCommandUtils::ItemKind::kToolbarItem);
    }
}

void KMCommandValidation::ValidateOwnItem(KMValidatedToolbarItem& item) {
    try {
        item.Validate();
    } catch (const KVException& e) {
        qWarning("Command validation failed: %s", e.GetMessage().c_str());
    } catch (const std::exception& e) {
        qWarning("Command validation failed: %s", e.what());
    }
}

void KMCommandValidation::WatchMenuBar(QMenuBar& bar) {
    mMenuBars.append(QPointer<QMenuBar>(&bar));
    ValidateMenuBar(bar);
}

void KMCommandValidation::ValidateMenuBar(QMenuBar& bar) {
    const KVValidationPass pass;
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu()) ValidateMenuTree(*menu);
}

bool KMCommandValidation::ValidateItem(QAction& action) {
    const KVValidationPass pass;
    Validate(action, KMCommandUtils::ItemKind::kMenuItem);
    return action.isEnabled();
}

void KMCommandValidation::ValidateMenuTree(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            ValidateMenuTree(*submenu);
        else if (IsCommandItem(*action))
            Validate(*action, KMCommandUtils::ItemKind::kMenuItem);
    }
}

void KMCommandValidation::RequestRefresh() {
    if (!mRefresh.isActive()) mRefresh.start();
}

void KMCommandValidation::RefreshToolbars() {
    const KVValidationPass pass;
    mRefresh.stop();
    ++mRefreshCount;
    mToolbars.removeAll(QPointer<QToolBar>());
    for (const QPointer<QToolBar>& toolbar : mToolbars) ValidateToolbar(*toolbar);
    mMenuBars.removeAll(QPointer<QMenuBar>());
    for (const QPointer<QMenuBar>& bar : mMenuBars) ValidateMenuBar(*bar);
}

KMCommandValidator* KMCommandValidation::CurrentValidator() const {
    // A menu bar opened from the keyboard holds the focus: the items are still the focused text's.
    for (QWidget* widget = KMCommandFocus::Widget(); widget; widget = widget->parentWidget())
        if (auto* validator = dynamic_cast<KMCommandValidator*>(widget)) return validator;
    return mApplicationValidator;
}

void KMCommandValidation::ValidateMenu(QMenu& menu) {
    const KVValidationPass pass;
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) WatchMenu(*submenu);
        if (IsCommandItem(*action)) Validate(*action, KMCommandUtils::ItemKind::kMenuItem);
    }
}

void KMCommandValidation::Validate(QAction& action, KMCommandUtils::ItemKind kind) {
    KMCommandValidator* validator = CurrentValidator();
    bool enabled = false;
    try {
        enabled = validator && KMCommandUtils::ValidateUserInterfaceItem(&action, *validator, kind);
    } catch (const KVException& e) {
        // Validation runs from Qt's signals, which an exception must not unwind through; an item
        // whose validation failed stays disabled.
        qWarning("Command validation failed: %s", e.GetMessage().c_str());
    } catch (const std::exception& e) {
        qWarning("Command validation failed: %s", e.what());
    }
    action.setEnabled(enabled);
}

void KMCommandValidation::Notify(const KVNotification&) {
    RequestRefresh();
}
