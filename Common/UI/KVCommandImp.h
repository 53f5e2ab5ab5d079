#pragma once
// KVCommandImp: abstract base of every command that a menu item, toolbar item, control or context
// menu can trigger.

class KVCommandUIObject;

// A command knows whether it can run, runs, and brings the item that shows it up to date. It is
// handed around in a KVCommand, which shares ownership of it.
class KVCommandImp {
public:
    virtual ~KVCommandImp() = default;

    // Whether the command can run now.
    virtual bool CanExecute() { return true; }
    // Performs the command; answers whether it ran.
    virtual bool Execute() = 0;
    // Sets the title, enabled state and check state of the item that shows the command; answers
    // true when it handled the item.
    virtual bool UpdateUI(KVCommandUIObject& item) = 0;

protected:
    KVCommandImp() = default;
    KVCommandImp(const KVCommandImp&) = default;
    KVCommandImp& operator=(const KVCommandImp&) = default;
};
