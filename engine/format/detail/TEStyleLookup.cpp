#include "engine/format/detail/TEStyleLookup.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEFormatBatch.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERecordRemoval.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace TextEngine {

namespace {

constexpr std::size_t kFirstSlots = 64;

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::size_t SlotOf(std::uint64_t hash, std::size_t slots) {
    // The hash's high bits mixed down: the low bits of neighbouring tags' hashes differ little.
    return static_cast<std::size_t>((hash ^ (hash >> 29)) * kMultiplier >> 32) & (slots - 1);
}

}  // namespace

std::uint64_t StyleLookup::KeyOf(const StyleRecord& style) {
    const auto tag = static_cast<std::uint16_t>(style.Slot(kSlotTagNumber));
    if (tag == 0) return HashStyle(style);
    // Fields of the comparison set that tell a tag number's formats apart (the drawing bits are
    // the style slots in use); the records of a key are told apart by comparing them.
    const auto bits = [](const Color& color) {
        std::uint64_t value = 0;
        std::memcpy(&value, &color, sizeof color);
        return value;
    };
    std::uint64_t key = tag;
    for (const std::uint64_t field :
         {static_cast<std::uint64_t>(static_cast<std::uint16_t>(style.fontIndex)),
          static_cast<std::uint64_t>(style.pointSize), static_cast<std::uint64_t>(style.namedStyleId),
          static_cast<std::uint64_t>(style.drawingStyleBits), bits(style.textColor), bits(style.backColor)})
        key = (std::rotl(key, 23) ^ field) * kMultiplier;
    return key;
}

std::int64_t StyleLookup::Find(MemoryRef table, const StyleRecord& style) {
    if (table != mTable || GetRecordCount(table) != mCount) Rebuild(table);
    const std::uint64_t hash = KeyOf(style);
    mAsked = &style;
    mAskedHash = hash;
    const std::int32_t first = FirstOf(hash);
    if (first < 0) return -1;
    MemoryLock lock(table);
    const StyleRecord* records = lock.As<StyleRecord>();
    for (std::int64_t i = first; i < mCount; ++i) {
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
        // Comparing the bytes costs less than hashing them again; a tagged record's key costs
        // less still.
        const bool tagged = record.Slot(kSlotTagNumber) != 0;
        const bool askedLast = !tagged && asked && asked == mAsked && EqualStyles(record, *asked);
        mHashes.push_back(askedLast ? mAskedHash : KeyOf(record));
    }
    Index(mHashes.back(), static_cast<std::int32_t>(index));
    mCount = index + 1;
}

void StyleLookup::Removed(const RecordRemoval& removal) {
    if (removal.IsEmpty() || mCount < 0) return;
    if (removal.IsTrailing() && static_cast<std::int64_t>(mHashes.size()) == mCount) {
        // The kept records keep their indexes: a hash whose first record went names an index at
        // or past the count, which Find passes over and the next record of the hash replaces.
        mHashes.resize(static_cast<std::size_t>(std::max<std::int64_t>(removal.NewCount(), 0)));
        mCount = removal.NewCount();
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mHashes.size(); ++i) {
        if (!removal.IsRemoved(static_cast<std::int64_t>(i))) mHashes[kept++] = mHashes[i];
    }
    mHashes.resize(kept);
    mCount = removal.NewCount();
    Reindex();
}

void StyleLookup::Rebuild(MemoryRef table) {
    mHashes.clear();
    mTable = table;
    mCount = GetRecordCount(table);
    MemoryLock lock(table);
    const StyleRecord* records = lock.As<StyleRecord>();
    mHashes.reserve(static_cast<std::size_t>(mCount));
    for (std::int64_t i = 0; i < mCount; ++i) mHashes.push_back(KeyOf(records[i]));
    Reindex();
}

void StyleLookup::Reindex() {
    std::size_t slots = kFirstSlots;
    while (slots < 2 * (mHashes.size() + 1)) slots *= 2;
    mSlots.assign(slots, Slot{});
    mUsed = 0;
    for (std::size_t i = 0; i < mHashes.size(); ++i) Index(mHashes[i], static_cast<std::int32_t>(i));
}

void StyleLookup::Index(std::uint64_t hash, std::int32_t index) {
    if (2 * (mUsed + 1) > mSlots.size()) {
        // Reindex notes every hash, this one's too.
        Reindex();
        return;
    }
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t at = SlotOf(hash, mSlots.size());; at = (at + 1) & mask) {
        Slot& slot = mSlots[at];
        if (slot.first < 0) {
            slot = Slot{hash, index};
            ++mUsed;
            return;
        }
        if (slot.hash == hash) {
            slot.first = std::min(slot.first, index);
            return;
        }
    }
}

std::int32_t StyleLookup::FirstOf(std::uint64_t hash) const {
    if (mSlots.empty()) return -1;
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t at = SlotOf(hash, mSlots.size());; at = (at + 1) & mask) {
        const Slot& slot = mSlots[at];
        if (slot.first < 0) return -1;
        if (slot.hash == hash) return slot.first;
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
