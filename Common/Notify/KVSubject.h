#pragma once
// Base of objects that announce their own destruction.

// Name of the notification a subject posts, with itself as sender, when it is destroyed.
inline constexpr const char* kKVSubjectWasDestroyed = "Subject was destroyed";

// On destruction posts "Subject was destroyed" through the process-wide notification centre with
// the address of this KVSubject part as sender. The derived parts are gone by then, so receivers
// only compare the sender pointer and never call into it.
class KVSubject {
public:
    KVSubject() = default;
    KVSubject(const KVSubject&) = default;
    KVSubject& operator=(const KVSubject&) = default;
    virtual ~KVSubject();

    // The sender value this subject posts with (the address of its KVSubject part).
    const void* GetSubjectSender() const { return this; }
};
