/*
 * Keeps a checkable button in step with the dictation item of a set of menus. Clicks and the
 * delayed read after a mode change both go through Menus(), which picks the set given to SetMenus
 * or else the window's own menu bar. Update stores whether dictation is offered, and setVisible
 * holds later callers to that answer.
 */
#include "app/platform/Windows/KMDictationButton.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "Common/Notify/KVNotificationCenter.h"
#include "aids/dictation/KVDictationButton.h"
#include "app/platform/Menus/KMMenuUtilities.h"

namespace {

// The menu bar of the button's window.
class KMWindowDictationMenus : public KVDictationMenus {
public:
    explicit KMWindowDictationMenus(QWidget& widget) : mWidget(&widget) {}

    std::optional<std::vector<Item>> GetMenuItems(int tag) override {
        QMenu* menu = Menu(tag);
        if (!menu) return std::nullopt;
        std::vector<Item> items;
        for (QAction* action : menu->actions())
            items.push_back({action->text().toStdString(), action->isEnabled()});
        return items;
    }
    void PerformItem(int tag, int index) override {
        QMenu* menu = Menu(tag);
        // The index is checked again because the menu may have changed since GetMenuItems listed
        // it.
        if (!menu || index < 0 || index >= menu->actions().size()) return;
        menu->actions().at(index)->trigger();
    }

private:
    // The window is looked up at each call, so the button may be made before it is placed in one.
    QMenu* Menu(int tag) const {
        auto* window = mWidget ? qobject_cast<QMainWindow*>(mWidget->window()) : nullptr;
        QMenuBar* bar = window ? window->menuBar() : nullptr;
        return bar ? KMMenuUtilities::MenuWithTag(*bar, tag) : nullptr;
    }

    QPointer<QWidget> mWidget;
};

}  // namespace

KMDictationButton::KMDictationButton(QWidget* parent)
    : QPushButton(QStringLiteral("Dictation"), parent),
      mWindowMenus(std::make_unique<KMWindowDictationMenus>(*this)) {
    setCheckable(true);
    connect(this, &QPushButton::clicked, this, [this] { ToggleDictation(); });
    KVNotificationCenter::GetInstance().AddObserver(this, KVDictationButton::kModeChanged);
}

KMDictationButton::~KMDictationButton() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMDictationButton::SetMenus(std::unique_ptr<KVDictationMenus> menus) {
    mMenus = std::move(menus);
}

KVDictationMenus& KMDictationButton::Menus() {
    return mMenus ? *mMenus : *mWindowMenus;
}

void KMDictationButton::Update() {
    // Stored before setVisible, whose override reads it.
    mOffered = KVDictationButton::IsOffered(Menus());
    setVisible(mOffered);
    SyncStateWithMenuItem();
    setEnabled(true);
}

void KMDictationButton::setVisible(bool visible) {
    QPushButton::setVisible(visible && mOffered);
}

// After a click on an unchecked button isChecked() is already true, so 0, the state before the
// click, is passed.
void KMDictationButton::ToggleDictation() {
    // The click has flipped the check already; the item's title decides.
    setChecked(KVDictationButton::Toggle(Menus(), isChecked() ? 0 : 1) != 0);
}

// setChecked does not emit clicked, so following the menus here does not perform the item.
void KMDictationButton::SyncStateWithMenuItem() {
    setChecked(KVDictationButton::GetDictationState(Menus()) != 0);
}

void KMDictationButton::Notify(const KVNotification&) {
    QPointer<KMDictationButton> self(this);
    QTimer::singleShot(KVDictationButton::kResyncDelay, this, [self] {
        if (self) self->SyncStateWithMenuItem();
    });
}
