#include "app/platform/Commands/KMCommandValidation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotification.h"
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

QPointer<KMCommandValidation>& WindowsValidation() {
    static QPointer<KMCommandValidation> validation;
    return validation;
}

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Whether the key's character depends on the keyboard layout: a symbol (shifted or not) or a
// letter of another script. Qt matches such a key also against the keys the same key gives at
// another level or in another layout, which a key event does not tell.
bool IsLayoutDependent(int key) {
    const bool latin = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return key < Qt::Key_Escape && !latin;
}

// Whether Qt may match the key to the item's key: the same Ctrl, Alt and Meta, and the same key
// or, for a key that depends on the layout, any key (so a key typed without Ctrl, Alt or Meta
// names only an item of that very key).
bool MayName(const QAction& item, const QKeyEvent& key) {
    const Qt::KeyboardModifiers pressed = key.modifiers() & kCommandModifiers;
    for (const QKeySequence& shortcut : item.shortcuts()) {
        if (shortcut.isEmpty()) continue;
        const QKeyCombination first = shortcut[0];
        if ((first.keyboardModifiers() & kCommandModifiers) != pressed) continue;
        if (first.key() == key.key()) return true;
        if (pressed != Qt::NoModifier && IsLayoutDependent(key.key())) return true;
    }
    return false;
}

void CollectKeyedItems(const QMenu& menu, std::vector<QPointer<QAction>>& items) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            CollectKeyedItems(*submenu, items);
        else if (IsCommandItem(*action) && !action->shortcut().isEmpty())
            items.emplace_back(action);
    }
}

}  // namespace

KMCommandValidation::KMCommandValidation(QObject* parent) : QObject(parent) {
    mRefresh.setSingleShot(true);
    mRefresh.setInterval(0);
    connect(&mRefresh, &QTimer::timeout, this, &KMCommandValidation::RefreshChangedToolbars);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &KMCommandValidation::RequestRefresh);
    KMCommandFocus::Follow();
    // The keys of menu items are seen (as shortcut overrides) before Qt matches them.
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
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
    KMCommandValidator* validator = ValidatorOf(toolbar.window());
    std::erase_if(mValidatedWith, [&](const auto& entry) { return !entry.first || entry.first == &toolbar; });
    mValidatedWith.emplace_back(QPointer<QToolBar>(&toolbar), validator);
    if (validator) validator->NoteSelectionInputsValidated();
    for (QAction* action : toolbar.actions()) {
        if (auto* item = dynamic_cast<KMValidatedToolbarItem*>(action))
            ValidateOwnItem(*item);
        else if (IsCommandItem(*action))
            Validate(*action, KMCommandUtils::ItemKind::kToolbarItem, toolbar.window());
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
    mMenuBars.push_back({QPointer<QMenuBar>(&bar), {}});
    mKeyedItemsStale = true;
    ValidateMenuBar(bar);
}

void KMCommandValidation::ValidateMenuBar(QMenuBar& bar) {
    const KVValidationPass pass;
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu()) ValidateMenuTree(*menu, bar.window());
}

int KMCommandValidation::ValidateKeyItems(const QKeyEvent& key, const QWidget& receiver) {
    if (mKeyedItemsStale) {
        std::erase_if(mMenuBars, [](const WatchedBar& watched) { return !watched.bar; });
        for (WatchedBar& watched : mMenuBars) {
            watched.keyed.clear();
            for (QAction* action : watched.bar->actions())
                if (QMenu* menu = action->menu()) CollectKeyedItems(*menu, watched.keyed);
        }
        mKeyedItemsStale = false;
    }
    const QWidget* window = receiver.window();
    std::optional<KVValidationPass> pass;
    int validated = 0;
    for (const WatchedBar& watched : mMenuBars) {
        if (!watched.bar || watched.bar->window() != window) continue;
        for (const QPointer<QAction>& item : watched.keyed) {
            if (!item || !MayName(*item, key)) continue;
            if (!pass) pass.emplace();
            Validate(*item, KMCommandUtils::ItemKind::kMenuItem, window);
            ++validated;
        }
    }
    return validated;
}

bool KMCommandValidation::ValidateItem(QAction& action) {
    const KVValidationPass pass;
    const QMenu* menu = nullptr;
    for (QObject* object : action.associatedObjects())
        if ((menu = qobject_cast<QMenu*>(object))) break;
    Validate(action, KMCommandUtils::ItemKind::kMenuItem, menu ? WindowOf(*menu) : nullptr);
    return action.isEnabled();
}

void KMCommandValidation::ValidateMenuTree(QMenu& menu, const QWidget* window) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            ValidateMenuTree(*submenu, window);
        else if (IsCommandItem(*action))
            Validate(*action, KMCommandUtils::ItemKind::kMenuItem, window);
    }
}

void KMCommandValidation::RequestRefresh() {
    mRefreshAll = true;
    if (!mRefresh.isActive()) mRefresh.start();
}

void KMCommandValidation::RefreshToolbars() {
    const KVValidationPass pass;
    mRefresh.stop();
    mRefreshAll = false;
    ++mRefreshCount;
    mToolbars.removeAll(QPointer<QToolBar>());
    for (const QPointer<QToolBar>& toolbar : mToolbars) ValidateToolbar(*toolbar);
}

void KMCommandValidation::RefreshChangedToolbars() {
    if (mRefreshAll) return RefreshToolbars();
    const KVValidationPass pass;
    ++mRefreshCount;
    mToolbars.removeAll(QPointer<QToolBar>());
    for (const QPointer<QToolBar>& toolbar : mToolbars) {
        KMCommandValidator* validator = ValidatorOf(toolbar->window());
        const auto last = std::find_if(mValidatedWith.begin(), mValidatedWith.end(),
                                       [&](const auto& entry) { return entry.first == toolbar; });
        const bool same = validator && last != mValidatedWith.end() && last->second == validator &&
                          validator->AreSelectionInputsAsValidated();
        if (!same) ValidateToolbar(*toolbar);
    }
}

KMCommandValidation* KMCommandValidation::GetWindowsValidation() {
    return WindowsValidation();
}

void KMCommandValidation::MakeWindowsValidation() {
    WindowsValidation() = this;
}

KMCommandValidator* KMCommandValidation::CurrentValidator() const {
    // A menu bar opened from the keyboard holds the focus: the items are still the focused text's.
    for (QWidget* widget = KMCommandFocus::Widget(); widget; widget = widget->parentWidget())
        if (auto* validator = dynamic_cast<KMCommandValidator*>(widget)) return validator;
    return mApplicationValidator;
}

KMCommandValidator* KMCommandValidation::ValidatorOf(const QWidget* window) const {
    for (QWidget* widget = KMCommandFocus::WidgetOf(window); widget; widget = widget->parentWidget())
        if (auto* validator = dynamic_cast<KMCommandValidator*>(widget)) return validator;
    return mApplicationValidator;
}

QWidget* KMCommandValidation::WindowOf(const QMenu& menu) {
    // A menu is a window of its own; its place is the menu bar or the menu its item is in.
    const QMenu* level = &menu;
    for (int depth = 0; level && depth < 16; ++depth) {
        const QMenu* outer = nullptr;
        for (QObject* object : level->menuAction()->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(object)) return bar->window();
            if (auto* inMenu = qobject_cast<QMenu*>(object)) outer = inMenu;
        }
        level = outer;
    }
    return nullptr;
}

void KMCommandValidation::ValidateMenu(QMenu& menu) {
    const KVValidationPass pass;
    const QWidget* window = WindowOf(menu);
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) WatchMenu(*submenu);
        if (IsCommandItem(*action)) Validate(*action, KMCommandUtils::ItemKind::kMenuItem, window);
    }
}

void KMCommandValidation::Validate(QAction& action, KMCommandUtils::ItemKind kind, const QWidget* window) {
    if (kind == KMCommandUtils::ItemKind::kMenuItem) ++mMenuItemValidations;
    KMCommandValidator* validator = ValidatorOf(window);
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

void KMCommandValidation::Notify(const KVNotification& notification) {
    // A selection moved or a document edited: the responders' inputs tell whether that changed
    // what their items answer (an edit there changes the caret's inputs or the undo state).
    const std::string name = notification.GetName();
    const bool atCaret =
        name == KVFolioText::kSelectionChanged || name == KVDocument::kMarkedDirtyNotification;
    if (!atCaret) mRefreshAll = true;
    if (!mRefresh.isActive()) mRefresh.start();
}

bool KMCommandValidation::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Seen by the focused widget first, then by its ancestors: the items are validated once.
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* focus = QApplication::focusWidget();
            if (widget && (focus ? widget == focus : widget->isWindow()) && !mMenuBars.empty())
                ValidateKeyItems(*static_cast<QKeyEvent*>(event), *widget);
            break;
        }
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            // An item added, removed or given another key: the keyed items are gathered again.
            if (qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched)) mKeyedItemsStale = true;
            break;
        default:
            break;
    }
    return false;
}
