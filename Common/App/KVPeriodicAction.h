#pragma once
// Background work that a platform timer runs again and again (deferred notifications, text
// processing, automatic saving). The action holds no timer: its owner asks the periodic-action
// factory for an invoker bound to it and deletes the invoker to stop the calls.

class KVPeriodicAction {
public:
    virtual ~KVPeriodicAction() = default;

    // One cycle of the work.
    virtual void Perform() = 0;
    // An urgent action runs also while the user types.
    virtual bool IsUrgent() { return false; }
    // Whether the action has work waiting.
    virtual bool IsReady() { return true; }
};
