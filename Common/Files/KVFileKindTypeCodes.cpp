// The file-kind lookups of KVFileSystemFactory that speak in KVClipboardType values.
#include "Common/Files/KVFileSystemFactory.h"

#include "Common/Files/KVFileKind.h"
#include "Common/Files/KVFileKindTable.h"
#include "Common/UI/KVClipboardType.h"

KVClipboardType KVFileSystemFactory::GetTypeCode(int kind) {
    const KVFileKindTable& table = KVFileKindTable::Get();
    // GetTypeCodeText answers "" for an absent kind, so absence is tested first and the value is
    // built from kUnknown instead.
    if (!table.HasTypeCode(kind)) return KVClipboardType(KVFileKind::kUnknown);
    return KVClipboardType(table.GetTypeCodeText(kind));
}

int KVFileSystemFactory::GetFileKindForType(const KVClipboardType& type) {
    return KVFileKindTable::Get().GetKindForTypeCode(type.GetTypeCode());
}

std::string KVFileSystemFactory::GetExtensionForType(const KVClipboardType& type) {
    // A code the table lacks goes on as kind 30, and the table then decides what extension that
    // gives.
    return GetExtension(GetFileKindForType(type));
}
