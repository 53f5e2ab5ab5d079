#include "app/platform/Menus/KMRecentCountRecord.h"

#include <algorithm>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "app/platform/Documents/KMRecentDocuments.h"

namespace {

std::int32_t Clamped(std::int32_t count) {
    return std::clamp<std::int32_t>(count, 0, KMRecentDocuments::kMaximumCount);
}

}  // namespace

std::int32_t KMRecentCountRecord::Load() {
    KMRecentCountRecord record;
    if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance()) {
        try {
            store->Load(record, kRecordKey);
        } catch (const KVAssert&) {
            throw;
        } catch (const KVException&) {
            // A damaged record leaves the default maximum.
            record.count = kDefaultMaxCount;
        }
    }
    return record.count;
}

void KMRecentCountRecord::Store(std::int32_t count) {
    KMRecentCountRecord record;
    record.count = Clamped(count);
    KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance();
    if (!store) return;
    try {
        store->Save(record, kRecordKey);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // An unwritable preferences file: the new maximum holds for this session.
    }
}

void KMRecentCountRecord::Read(KVIStream& stream) {
    std::int32_t stored = kDefaultMaxCount;
    stream >> stored;
    count = Clamped(stored);
}

void KMRecentCountRecord::Write(KVOStream& stream) {
    stream << count;
}
