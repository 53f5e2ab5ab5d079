#pragma once
// KVCommand: value handle of a command implementation; copies share it.

#include <memory>

class KVCommandImp;
class KVCommandUIObject;

// Made for one validation or one execution and dropped afterwards. The default handle is empty
// and answers false to every operation.
class KVCommand {
public:
    KVCommand() = default;
    // Takes ownership of `imp` (may be null: an empty handle).
    explicit KVCommand(KVCommandImp* imp);
    // Shares `imp` (a unique_ptr converts).
    explicit KVCommand(std::shared_ptr<KVCommandImp> imp);

    // The implementation's answer; false for an empty handle.
    bool CanExecute() const;
    // Runs the implementation; false for an empty handle.
    bool Execute() const;
    // Lets the implementation update the item; false for an empty handle (the item is untouched).
    bool UpdateUI(KVCommandUIObject& item) const;

    bool IsEmpty() const { return !mImp; }
    KVCommandImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<KVCommandImp> mImp;
};
