/*
 * Stores, reads and writes one page start as four named values, and compares two starts by those
 * same values.
 */
#include "script/Pages/KVPageRun.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

KVPageRun::KVPageRun(std::int32_t offset, std::int32_t index, std::int32_t level, std::string label)
    : mOffset(offset), mLevel(level), mIndex(index), mLabel(std::move(label)) {}

void KVPageRun::Read(KVIStream& stream) {
    // Same order as in Write, not that of the members. The folded count and revision set keep
    // whatever they held.
    stream >> KVNamedValue(mOffset, "Offset") >> KVNamedValue(mIndex, "Index") >>
        KVNamedValue(mLevel, "Level") >> KVNamedValue(mLabel, "Label");
}

void KVPageRun::Write(KVOStream& stream) {
    stream << KVNamedValue(mOffset, "Offset") << KVNamedValue(mIndex, "Index")
           << KVNamedValue(mLevel, "Level") << KVNamedValue(mLabel, "Label");
}

// Runs that differ only in folded count, say 0 and 3, still compare equal.
bool KVPageRun::HasSameRecord(const KVPageRun& other) const {
    return mOffset == other.mOffset && mIndex == other.mIndex && mLevel == other.mLevel &&
           mLabel == other.mLabel;
}
