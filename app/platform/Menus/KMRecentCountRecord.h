#pragma once
// KMRecentCountRecord: the stored Open Recent maximum, the preference record "RcnT".

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// One int32 body, 15 when the record is absent or damaged; a count outside 0 to the most the
// recent list holds is brought inside on reading and storing. Main thread only.
class KMRecentCountRecord : public KVStreamObject {
public:
    static constexpr const char* kRecordKey = "RcnT";
    static constexpr std::int32_t kDefaultMaxCount = 15;

    // The stored maximum; the default without a preferences data store.
    static std::int32_t Load();
    // Writes the maximum; an unwritable store keeps it for this session only.
    static void Store(std::int32_t count);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::int32_t count = kDefaultMaxCount;
};
