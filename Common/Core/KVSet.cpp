#include "Common/Core/KVSet.h"

#include <algorithm>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"

KVSet::~KVSet() = default;

void KVSet::Read(KVIStream& stream) {
    // Read into a fresh vector so that damaged data leaves the members as they were.
    Members members;
    KVStreamObjectVector<KVSetMember> vector(members);
    stream.ReadObject(vector);
    mMembers = std::move(members);
}

void KVSet::Write(KVOStream& stream) {
    KVStreamObjectVector<KVSetMember> vector(mMembers);
    stream.WriteObject(vector);
}

void KVSet::Add(const KVString& name) {
    FindOrAdd(Normalize(name));
}

bool KVSet::AddAndIsActive(const KVString& name) {
    return FindOrAdd(Normalize(name)).IsActive();
}

bool KVSet::IsActive(const KVString& name) const {
    const KVSetMember* member = Find(Normalize(name));
    return member != nullptr && member->IsActive();
}

bool KVSet::Contains(const KVString& name) const {
    return Find(Normalize(name)) != nullptr;
}

void KVSet::SetActive(const KVString& name, bool active) {
    FindOrAdd(Normalize(name)).SetActive(active);
}

KVString KVSet::Normalize(const KVString& name) {
    KVString upper = name;
    upper.ToUpper();
    return upper;
}

KVSetMember* KVSet::Find(const KVString& upperName) {
    return const_cast<KVSetMember*>(std::as_const(*this).Find(upperName));
}

const KVSetMember* KVSet::Find(const KVString& upperName) const {
    const auto it = std::find_if(mMembers.begin(), mMembers.end(), [&](const KVSetMember& member) {
        return member.GetName().StdString() == upperName.StdString();
    });
    return it == mMembers.end() ? nullptr : &*it;
}

KVSetMember& KVSet::FindOrAdd(const KVString& upperName) {
    if (KVSetMember* member = Find(upperName)) return *member;
    return mMembers.emplace_back(upperName, true);
}
