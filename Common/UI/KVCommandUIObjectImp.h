#pragma once
// KVCommandUIObjectImp: the platform item (menu item, toolbar item, segmented control, Boolean
// answer, empty object) that shows a command, seen by the validation code of the core.

#include <cstdint>
#include <string>

// Implemented by the platform layer. Validation code sets titles, enabled state and check marks
// through it without knowing the platform.
class KVCommandUIObjectImp {
public:
    // Check states of SetState.
    static constexpr int kStateMixed = -1;
    static constexpr int kStateOff = 0;
    static constexpr int kStateOn = 1;

    virtual ~KVCommandUIObjectImp() = default;

    // The visible title of the item.
    virtual void SetTitle(const std::string& title) = 0;
    // The item's current title; empty when it has none.
    virtual std::string GetTitle() const = 0;
    // The validation answer: whether the item can be chosen.
    virtual void SetEnabled(bool enabled) = 0;
    // The check state: kStateOff, kStateOn or kStateMixed.
    virtual void SetState(int state) = 0;
    // Check mark on or off; only menu items act on it.
    virtual void SetMarked(bool marked) = 0;
    // The item's tag: the command id of the command it shows.
    virtual std::int32_t GetTag() const = 0;
    // True only for toolbar items.
    virtual bool IsToolbarItem() const { return false; }

protected:
    KVCommandUIObjectImp() = default;
    KVCommandUIObjectImp(const KVCommandUIObjectImp&) = default;
    KVCommandUIObjectImp& operator=(const KVCommandUIObjectImp&) = default;
};
