#pragma once
// The timer side of a periodic action: the platform invoker calls Fire at each timer fire, and
// Fire lets the call through only when the user is not typing. Deleting the invoker stops the
// calls; the caller of the factory owns it.

class KVPeriodicAction;

class KVPeriodicActionInvoker {
public:
    explicit KVPeriodicActionInvoker(KVPeriodicAction& action) : mAction(action) {}
    KVPeriodicActionInvoker(const KVPeriodicActionInvoker&) = delete;
    KVPeriodicActionInvoker& operator=(const KVPeriodicActionInvoker&) = delete;
    virtual ~KVPeriodicActionInvoker() = default;

    // One timer fire: performs the action unless the gating holds it back. Returns whether the
    // action was performed.
    bool Fire();

    // The gating rule: true when the action is urgent, or when the user does not count as
    // typing and no key is held down in a text view. After a key event it evaluates the idle
    // test, which adds to the idle counter.
    static bool ShouldPerform(KVPeriodicAction& action);

    KVPeriodicAction& GetAction() const { return mAction; }

private:
    KVPeriodicAction& mAction;
};
