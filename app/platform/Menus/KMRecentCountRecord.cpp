/*
 * Keeps the Open Recent maximum as a stream object that the preferences store fills and saves
 * through Read and Write. Load and Store each wrap a short-lived record around that exchange, and
 * the count is clamped both when read and when stored.
 */
#include "app/platform/Menus/KMRecentCountRecord.h"

#include <algorithm>

#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "app/platform/Documents/KMRecentDocuments.h"

namespace {

// A count of -3 becomes 0, and one above kMaximumCount becomes kMaximumCount.
std::int32_t Clamped(std::int32_t count) {
    return std::clamp<std::int32_t>(count, 0, KMRecentDocuments::kMaximumCount);
}

}  // namespace

std::int32_t KMRecentCountRecord::Load() {
    KMRecentCountRecord record;
    // A damaged record leaves the default maximum.
    if (KVPrefsDataStore::LoadInstalled(record, kRecordKey) == KVPrefsDataStore::Loaded::kDamaged)
        record.count = kDefaultMaxCount;
    return record.count;
}

void KMRecentCountRecord::Store(std::int32_t count) {
    KMRecentCountRecord record;
    record.count = Clamped(count);
    // An unwritable preferences file: the new maximum holds for this session.
    KVPrefsDataStore::SaveInstalled(record, kRecordKey);
}

void KMRecentCountRecord::Read(KVIStream& stream) {
    std::int32_t stored = kDefaultMaxCount;
    stream >> stored;
    count = Clamped(stored);
}

void KMRecentCountRecord::Write(KVOStream& stream) {
    stream << count;
}
