#include "engine/format/detail/TEStyleLookup.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEFormatBatch.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERecordRemoval.h"

namespace TextEngine {

std::int64_t StyleLookup::Find(MemoryRef table, const StyleRecord& style) {
    if (table != mTable || GetRecordCount(table) != mCount) Rebuild(table);
    const std::uint64_t hash = HashStyle(style);
    mAsked = &style;
    mAskedHash = hash;
    if (!mCounts.contains(hash)) return -1;
    MemoryLock lock(table);
    const StyleRecord* records = lock.As<StyleRecord>();
    for (std::int64_t i = 0; i < mCount; ++i) {
        if (mHashes[static_cast<std::size_t>(i)] == hash && EqualStyles(records[i], style)) return i;
    }
    return -1;
}

void StyleLookup::Appended(MemoryRef table, std::int64_t index, const StyleRecord* asked) {
    if (table != mTable || index != mCount || index != GetRecordCount(table) - 1) {
        mCount = -1;
        return;
    }
    {
        MemoryLock lock(table);
        const StyleRecord& record = lock.As<StyleRecord>()[index];
        // Comparing the bytes costs less than hashing them again.
        const bool askedLast = asked && asked == mAsked && EqualStyles(record, *asked);
        mHashes.push_back(askedLast ? mAskedHash : HashStyle(record));
    }
    ++mCounts[mHashes.back()];
    mCount = index + 1;
}

void StyleLookup::Removed(const RecordRemoval& removal) {
    if (removal.IsEmpty() || mCount < 0) return;
    if (removal.IsTrailing() && static_cast<std::int64_t>(mHashes.size()) == mCount) {
        while (static_cast<std::int64_t>(mHashes.size()) > removal.NewCount()) {
            const auto count = mCounts.find(mHashes.back());
            if (--count->second == 0) mCounts.erase(count);
            mHashes.pop_back();
        }
        mCount = removal.NewCount();
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mHashes.size(); ++i) {
        if (!removal.IsRemoved(static_cast<std::int64_t>(i))) {
            mHashes[kept++] = mHashes[i];
            continue;
        }
        const auto count = mCounts.find(mHashes[i]);
        if (--count->second == 0) mCounts.erase(count);
    }
    mHashes.resize(kept);
    mCount = removal.NewCount();
}

void StyleLookup::Rebuild(MemoryRef table) {
    mCounts.clear();
    mHashes.clear();
    mTable = table;
    mCount = GetRecordCount(table);
    MemoryLock lock(table);
    const StyleRecord* records = lock.As<StyleRecord>();
    for (std::int64_t i = 0; i < mCount; ++i) {
        mHashes.push_back(HashStyle(records[i]));
        ++mCounts[mHashes.back()];
    }
}

FormatBatch::FormatBatch(MemoryRef document) : mDocument(document) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (doc->styleLookup) return;
    mLookup = std::make_unique<StyleLookup>();
    doc->styleLookup = mLookup.get();
}

FormatBatch::~FormatBatch() {
    if (!mLookup) return;
    MemoryLock lock(mDocument);
    lock.As<Document>()->styleLookup = nullptr;
}

}  // namespace TextEngine
