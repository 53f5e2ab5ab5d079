#pragma once
// A streamable list of ranges with a flag, the base of the range sets.

#include <cstdint>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"

// A list of ranges kept in a given order, plus a flag fixed at construction, that streams itself
// as the flag (bool), an int32 count and the ranges. Derived sets keep their own invariants
// (sorting, merging) through the protected list and RemoveEmptyRanges.
template <class R>
class KVSmartRanges : public KVStreamObject {
public:
    using Ranges = std::vector<R>;
    using const_iterator = typename Ranges::const_iterator;

    explicit KVSmartRanges(bool flag) : mFlag(flag) {}
    KVSmartRanges(const Ranges& ranges, bool flag) : mRanges(ranges), mFlag(flag) {}
    ~KVSmartRanges() override = default;

    // Replaces flag and ranges with the stored ones. A count that the stream cannot hold throws
    // KVException "Corrupted file" and leaves this object unchanged; a negative count reads none.
    void Read(KVIStream& in) override;
    void Write(KVOStream& out) override;
    // Removes every range whose end is not after its start; the others keep their order.
    virtual void RemoveEmptyRanges();

    bool GetFlag() const { return mFlag; }
    const Ranges& GetRanges() const { return mRanges; }
    const_iterator begin() const { return mRanges.begin(); }
    const_iterator end() const { return mRanges.end(); }
    std::size_t size() const { return mRanges.size(); }
    bool empty() const { return mRanges.empty(); }
    const R& operator[](std::size_t i) const { return mRanges[i]; }
    void Clear() { mRanges.clear(); }

protected:
    Ranges& MutableRanges() { return mRanges; }

private:
    static constexpr std::int32_t kBytesPerRange = 8;

    Ranges mRanges;
    bool mFlag;
};

template <class R>
void KVSmartRanges<R>::Read(KVIStream& in) {
    bool flag = mFlag;
    std::int32_t count = 0;
    in >> flag >> count;
    const std::int64_t remaining = std::int64_t(in.GetSize()) - in.GetPosition();
    if (std::int64_t(count) * kBytesPerRange > remaining) throw KVException("Corrupted file", 0);
    Ranges ranges;
    if (count > 0) ranges.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        R range;
        in.ReadPair(range);
        ranges.push_back(range);
    }
    mFlag = flag;
    mRanges = std::move(ranges);
}

template <class R>
void KVSmartRanges<R>::Write(KVOStream& out) {
    out << mFlag << static_cast<std::int32_t>(mRanges.size());
    for (const R& range : mRanges) out.WritePair(range);
}

template <class R>
void KVSmartRanges<R>::RemoveEmptyRanges() {
    std::erase_if(mRanges, [](const R& range) { return range.end <= range.start; });
}
