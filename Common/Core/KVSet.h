#pragma once
// KVSet: a persistent list of upper-case names, each with an active flag.

#include <cstdint>
#include <vector>

#include "Common/Core/KVSetMember.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Strings/KVString.h"

// Members keep their insertion order and no two share a name. Every name given to an operation is
// first converted to upper case (KVString::ToUpper); names then compare byte for byte. Used for
// example by the voice preferences and the screenplay text's stored data. Stream form: one nested
// record holding the members as a stream-object vector ("VectorSize", then each member as a
// record); reading replaces the members with what the stream holds, names as stored.
class KVSet : public KVStreamObject {
public:
    using Members = std::vector<KVSetMember>;

    KVSet() = default;
    KVSet(const KVSet&) = default;
    KVSet& operator=(const KVSet&) = default;
    ~KVSet() override;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Appends an active member with the name unless one with that name exists.
    void Add(const KVString& name);
    // Add, then the member's active flag.
    bool AddAndIsActive(const KVString& name);
    // True when a member with the name exists and is active.
    bool IsActive(const KVString& name) const;
    bool Contains(const KVString& name) const;
    // Add, then sets the member's flag.
    void SetActive(const KVString& name, bool active);
    void Activate(const KVString& name) { SetActive(name, true); }
    void Deactivate(const KVString& name) { SetActive(name, false); }

    std::int32_t GetCount() const { return static_cast<std::int32_t>(mMembers.size()); }
    Members::const_iterator begin() const { return mMembers.begin(); }
    Members::const_iterator end() const { return mMembers.end(); }

private:
    static KVString Normalize(const KVString& name);
    // The member with the (already upper-case) name, or null.
    KVSetMember* Find(const KVString& upperName);
    const KVSetMember* Find(const KVString& upperName) const;
    // Adds the (already upper-case) name if missing; the member with that name.
    KVSetMember& FindOrAdd(const KVString& upperName);

    Members mMembers;
};
