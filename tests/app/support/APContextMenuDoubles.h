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
// item whose command id is `answer` (the empty item when none has it, as a dismissed menu).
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
            for (const auto& item : items)
                if (item && mOwner.answer != 0 && item->commandID == mOwner.answer) return *item;
            return KVContextMenuItem();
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
