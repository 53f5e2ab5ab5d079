#pragma once
// KVSetMember: one named entry of a KVSet with its active flag.

#include "Common/Streams/KVStreamObject.h"
#include "Common/Strings/KVString.h"

// A name (upper case when it was added through a set) and whether it is active. Stream form: the
// name (int32 byte count and bytes), then the flag as an int16.
class KVSetMember : public KVStreamObject {
public:
    KVSetMember() = default;
    KVSetMember(KVString name, bool active) : mName(std::move(name)), mActive(active) {}
    KVSetMember(const KVSetMember&) = default;
    KVSetMember& operator=(const KVSetMember&) = default;
    ~KVSetMember() override;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const KVString& GetName() const { return mName; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }

private:
    KVString mName;
    bool mActive = false;
};
