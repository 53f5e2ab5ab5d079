#pragma once
// KVValueBaseDelegate: the receiver of an observable value's change reports.

class KVValueBase;

// Name of the notification the default delegate posts, with the changed value as sender.
inline constexpr const char* kKVAttributeValueChangeNotification = "KVAttributeValueChangeNotification";

// Told by a value after it changed. The default behaviour announces the change through the
// process-wide notification centre, so every handler registered for that value runs before the
// change returns. A value holds its delegate weakly; a replacement delegate may add its own
// behaviour. Main thread only.
class KVValueBaseDelegate {
public:
    KVValueBaseDelegate() = default;
    KVValueBaseDelegate(const KVValueBaseDelegate&) = delete;
    KVValueBaseDelegate& operator=(const KVValueBaseDelegate&) = delete;
    virtual ~KVValueBaseDelegate();

    // Posts "KVAttributeValueChangeNotification" with the value's subject part as sender; does
    // nothing once the process-wide centre is gone (at exit).
    virtual void ValueChanged(KVValueBase& value);
};
