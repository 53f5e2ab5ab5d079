/*
 * Ties registrations with the global item registry and the global notification center to the
 * lifetime of a test's scope objects.
 */
#include "tests/script/support/SCListTesting.h"

#include <memory>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemRegistry.h"
#include "script/Messages/KVDidUpdateItem.h"

namespace ScriptTesting {

namespace {

constexpr int kKindCount = 8;

}  // namespace

SCItemKindsScope::SCItemKindsScope() {
    for (int kind = 0; kind < kKindCount; ++kind) {
        const std::string name = KVItemRegistry::GetClassName(kind);
        if (name.empty()) continue;
        // The factory captures this scope and writes to its list, so it must not be called after
        // the scope ends; the destructor unregisters the same range of kinds.
        KVItemRegistry::GetInstance().DefineItem(name, [this, name] {
            made.push_back(name);
            return std::make_shared<KVItem>();
        });
    }
}

SCItemKindsScope::~SCItemKindsScope() {
    for (int kind = 0; kind < kKindCount; ++kind)
        KVItemRegistry::GetInstance().Unregister(KVItemRegistry::GetClassName(kind));
}

SCItemUpdates::SCItemUpdates() {
    KVNotificationCenter::GetInstance().AddObserver(this, KVDidUpdateItem::kName);
}

SCItemUpdates::~SCItemUpdates() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

void SCItemUpdates::Notify(const KVNotification& notification) {
    const auto* update = dynamic_cast<const KVDidUpdateItem*>(notification.GetMessage());
    if (!update) return;
    // Both lists grow together, so items[i] and boards[i] come from the same message.
    items.push_back(update->GetItemID());
    boards.push_back(update->GetBoardID());
}

}  // namespace ScriptTesting
