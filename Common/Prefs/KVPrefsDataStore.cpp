#include "Common/Prefs/KVPrefsDataStore.h"

#include "Common/Core/KVException.h"
#include "Common/Streams/KVByteVectorStreamIMP.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"

bool KVPrefsDataStore::Load(KVStreamObject& object, const std::string& groupKey) {
    Bytes data;
    if (!GetData(groupKey, data) || data.empty()) return false;
    KVByteVectorStreamIMP imp(data);
    KVIStream stream(&imp);
    stream.ReadObject(object);
    return true;
}

void KVPrefsDataStore::Save(KVStreamObject& object, const std::string& groupKey) {
    Bytes data;
    {
        KVByteVectorStreamIMP imp(data);
        KVOStream stream(&imp);
        stream.WriteObject(object);
    }
    SetData(groupKey, data);
}

KVPrefsDataStore::Loaded KVPrefsDataStore::LoadInstalled(KVStreamObject& object,
                                                         const std::string& groupKey) {
    KVPrefsDataStore* store = TryGetInstance();
    if (!store) return Loaded::kNothing;
    try {
        return store->Load(object, groupKey) ? Loaded::kRecord : Loaded::kNothing;
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        return Loaded::kDamaged;
    }
}

void KVPrefsDataStore::SaveInstalled(KVStreamObject& object, const std::string& groupKey) {
    KVPrefsDataStore* store = TryGetInstance();
    if (!store) return;
    try {
        store->Save(object, groupKey);
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        // Preferences that cannot be written keep their previous record.
    }
}
