#include "Common/Prefs/KVPrefsDataStore.h"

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
