#pragma once
// Test helpers of document headers: a header of any kind and versions, and a data file that holds
// only a header.

#include <cstdint>

#include "script/Document/KVDocumentHeader.h"

class KVMemObject;

namespace ScriptTesting {

// A header record of any kind and versions, for streams this build must refuse.
class ForeignHeader : public KVDocumentHeader {
public:
    ForeignHeader(std::int32_t kind, std::int32_t version, std::int32_t oldest)
        : mKind(kind), mVersion(version), mOldest(oldest) {}
    void SetDefaults() override { SetValues("Korvel", mKind, mVersion, mOldest); }

private:
    std::int32_t mKind, mVersion, mOldest;
};

// Writes a data file into block that holds only the header.
void WriteHeaderOnly(KVDocumentHeader& header, KVMemObject& block);

}  // namespace ScriptTesting
