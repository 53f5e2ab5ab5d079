#pragma once
// KVCommandUIObject: value handle of the platform item that shows a command; copies share it.

#include <cstdint>
#include <memory>
#include <string>

class KVCommandUIObjectImp;

// Always has an implementation: constructing it from null throws KVException.
class KVCommandUIObject {
public:
    // Takes ownership of `imp`.
    explicit KVCommandUIObject(KVCommandUIObjectImp* imp);
    // Shares `imp` (a unique_ptr converts).
    explicit KVCommandUIObject(std::shared_ptr<KVCommandUIObjectImp> imp);

    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    void SetEnabled(bool enabled);
    // KVCommandUIObjectImp::kStateOff, kStateOn or kStateMixed.
    void SetState(int state);
    void SetMarked(bool marked);
    std::int32_t GetTag() const;
    bool IsToolbarItem() const;

    KVCommandUIObjectImp& GetImp() const { return *mImp; }

private:
    std::shared_ptr<KVCommandUIObjectImp> mImp;
};
