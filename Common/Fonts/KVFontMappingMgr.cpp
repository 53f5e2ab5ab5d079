#include "Common/Fonts/KVFontMappingMgr.h"

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"

namespace {

// The vector of the list that notes whether its data was there to read at all.
class MappingVector : public KVStreamObjectVector<KVFontMapObject> {
public:
    using KVStreamObjectVector<KVFontMapObject>::KVStreamObjectVector;

    void Read(KVIStream& stream) override {
        KVStreamObjectVector<KVFontMapObject>::Read(stream);
        mWasRead = true;
    }
    bool WasRead() const { return mWasRead; }

private:
    bool mWasRead = false;
};

// The manager's record over a list that is not the manager's own, so that a stored list can be
// read aside and taken only when it was read completely.
class MappingListRecord : public KVStreamObject {
public:
    explicit MappingListRecord(std::vector<KVFontMapObject>& mappings) : mMappings(mappings) {}

    void Read(KVIStream& stream) override {
        MappingVector vector(mMappings);
        stream.ReadObject(vector);
        mComplete = vector.WasRead();
    }
    void Write(KVOStream& stream) override {
        KVStreamObjectVector<KVFontMapObject> vector(mMappings);
        stream.WriteObject(vector);
    }
    // True once a list record was read (a record too short to hold one leaves it false).
    bool IsComplete() const { return mComplete; }

private:
    std::vector<KVFontMapObject>& mMappings;
    bool mComplete = false;
};

}  // namespace

KVFontMappingMgr::KVFontMappingMgr() {
    SetDefaults();
}

KVFontMappingMgr::KVFontMappingMgr(const KVFontTable& table) : mTable(&table) {
    SetDefaults();
}

std::unique_ptr<KVFontMappingMgr> KVFontMappingMgr::Create() {
    return std::make_unique<KVFontMappingMgr>();
}

void KVFontMappingMgr::Read(KVIStream& stream) {
    std::vector<KVFontMapObject> read;
    MappingListRecord record(read);
    record.Read(stream);
    if (record.IsComplete()) mMappings = std::move(read);
}

void KVFontMappingMgr::Write(KVOStream& stream) {
    MappingListRecord(mMappings).Write(stream);
}

std::string KVFontMappingMgr::GetFontName(const std::string& name) {
    if (GetTable().Contains(name)) return name;
    std::string substitute = name;
    if (FindSubstitute(substitute)) return substitute;
    return kFallbackFamily;
}

std::string KVFontMappingMgr::MappedFamily(const std::string& name) {
    KVFontMappingMgr* mapping = TryGetInstance();
    if (!mapping || !mapping->GetTable().ListsInstalledFamilies()) return name;
    try {
        return mapping->GetFontName(name);
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        return name;
    }
}

bool KVFontMappingMgr::FindSubstitute(std::string& name) const {
    const KVFontTable& table = GetTable();
    for (const KVFontMapObject& mapping : mMappings) {
        if (mapping.GetFontName() != name) continue;
        // A substitute this machine lacks is passed over but kept: the list is the user's and
        // goes back to the preferences as it came.
        if (!table.Contains(mapping.GetSubstituteName())) continue;
        name = mapping.GetSubstituteName();
        return true;
    }
    return false;
}

void KVFontMappingMgr::SetDefaults() {
    mMappings = {
        {"Courier New", kFallbackFamily},
        {"Courier BC", kFallbackFamily},
        {"System", kFallbackFamily},
        {"Korvel Heavy", kFallbackFamily},
        {"VTScreenplayCourier", kFallbackFamily},
    };
}

void KVFontMappingMgr::LoadPreferences() {
    std::vector<KVFontMapObject> stored;
    MappingListRecord record(stored);
    // A damaged or cut-short record: the current list stays.
    if (KVPrefsDataStore::LoadInstalled(record, kPrefsKey) == KVPrefsDataStore::Loaded::kRecord &&
        record.IsComplete())
        mMappings = std::move(stored);
}

void KVFontMappingMgr::SavePreferences() {
    KVPrefsDataStore::SaveInstalled(*this, kPrefsKey);
}

const KVFontTable& KVFontMappingMgr::GetTable() const {
    return mTable ? *mTable : KVFontTable::GetInstance();
}
