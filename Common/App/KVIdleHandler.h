#pragma once
// Base of objects that want a call on every idle pass. A handler registers itself when it is
// made and leaves when it is destroyed; handlers run in registration order. Handlers made or
// destroyed during a pass are added or removed when the pass ends.

class KVIdleHandler {
public:
    KVIdleHandler();
    KVIdleHandler(const KVIdleHandler&) = delete;
    KVIdleHandler& operator=(const KVIdleHandler&) = delete;
    virtual ~KVIdleHandler();

    // The work of one idle pass.
    virtual void DoIdle() = 0;

    // Calls DoIdle on every registered handler in registration order. True when any is registered.
    static bool RunIdleHandlers();
};
