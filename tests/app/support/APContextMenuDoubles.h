#pragma once
// A context-menu factory for tests: the menus it makes record what they were shown and answer a
// chosen command id without showing anything.

#include <functional>
#include <memory>
#include <vector>

#include "Common/UI/KVContextMenuFactory.h"
#include "Common/UI/KVContextMenuImp.h"

namespace apptest {

struct ShownMenu {
    KVContextMenuItem::ItemList items;
    KVGenericPoint<int> point;
    bool flag = false;
};

// Installed for the fixture's life: every menu shown is recorded, and the menu answers the first
// item, sub-entries included, whose command id is `answer` (the empty item when none has it, as
// a dismissed menu).
class ContextMenuRecorder {
public:
    ContextMenuRecorder() { KVContextMenuFactory::SetInstance(std::make_unique<Factory>(*this)); }
    ~ContextMenuRecorder() { KVContextMenuFactory::Reset(); }
    ContextMenuRecorder(const ContextMenuRecorder&) = delete;
    ContextMenuRecorder& operator=(const ContextMenuRecorder&) = delete;

    std::int32_t answer = 0;
    std::vector<ShownMenu> shown;

private:
    class Imp : public KVContextMenuImp {
    public:
        explicit Imp(ContextMenuRecorder& owner) : mOwner(owner) {}
        KVContextMenuItem Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                               bool flag) override {
            mOwner.shown.push_back({items, point, flag});
            if (const KVContextMenuItem* found = Find(items, mOwner.answer)) return *found;
            return KVContextMenuItem();
        }
        // Through the entries and their sub-entries, as a platform menu searches the chosen id.
        static const KVContextMenuItem* Find(const KVContextMenuItem::ItemList& items, std::int32_t answer) {
            if (answer == 0) return nullptr;
            for (const auto& item : items) {
                if (!item) continue;
                if (item->commandID == answer) return item.get();
                if (const KVContextMenuItem* inner = Find(item->subItems, answer)) return inner;
            }
            return nullptr;
        }

    private:
        ContextMenuRecorder& mOwner;
    };
    class Factory : public KVContextMenuFactory {
    public:
        explicit Factory(ContextMenuRecorder& owner) : mOwner(owner) {}
        std::unique_ptr<KVContextMenuImp> CreateContextMenuImp() override {
            return std::make_unique<Imp>(mOwner);
        }

    private:
        ContextMenuRecorder& mOwner;
    };
};

}  // namespace apptest
