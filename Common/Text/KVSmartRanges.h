#pragma once
// A streamable list of ranges with a flag, the base of the range sets.

#include <algorithm>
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
// (sorting, merging) through the protected list and RemoveEmptyRanges. The flag says how ranges
// follow the edits of their text: off, a range edited inside grows or shrinks with the edit; on,
// a range the edit touches is dropped (the text it marked is no longer what was marked).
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

    // Inserts the range after every range that starts at or before it, then RemoveEmptyRanges.
    void Add(const R& range);
    // Follows `length` units inserted at `offset` (UTF-16 offsets) in a list sorted by start.
    // Flag off: the first range that holds the offset (at its start, inside or at its end) grows
    // by the length. Flag on: every such range is dropped. Ranges after it move by the length.
    void AdjustForInsertion(int offset, int length);
    // Follows the deletion of the units of `deleted` in a list sorted by start. Flag off: a range
    // overlapping it loses the deleted part. Flag on: a range overlapping it is dropped. Ranges
    // after it move back by its length; RemoveEmptyRanges runs at the end.
    void AdjustForDeletion(const R& deleted);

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

    void GrowForInsertion(int offset, int length);
    void DropForInsertion(int offset, int length);
    void ShrinkForDeletion(int start, int end);
    void DropForDeletion(int start, int end);

    Ranges mRanges;
    bool mFlag;
};

template <class R>
void KVSmartRanges<R>::Read(KVIStream& in) {
    bool flag = mFlag;
    std::int32_t count = 0;
    in >> flag >> count;
    // Checked against what the enclosing record still holds, not the whole data.
    if (count > 0) in.CheckCount(count, kBytesPerRange);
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

template <class R>
void KVSmartRanges<R>::Add(const R& range) {
    const auto after = std::upper_bound(mRanges.begin(), mRanges.end(), range.start,
                                        [](int start, const R& r) { return start < r.start; });
    mRanges.insert(after, range);
    RemoveEmptyRanges();
}

template <class R>
void KVSmartRanges<R>::AdjustForInsertion(int offset, int length) {
    if (length <= 0) return;
    if (mFlag) {
        DropForInsertion(offset, length);
    } else {
        GrowForInsertion(offset, length);
    }
}

template <class R>
void KVSmartRanges<R>::GrowForInsertion(int offset, int length) {
    bool grown = false;
    for (R& range : mRanges) {
        if (!grown && range.start <= offset && range.end >= offset) {
            range.end += length;
            grown = true;
        } else if (grown || range.start > offset) {
            range.start += length;
            range.end += length;
        }
    }
}

template <class R>
void KVSmartRanges<R>::DropForInsertion(int offset, int length) {
    for (R& range : mRanges) {
        if (range.start > offset) {
            range.start += length;
            range.end += length;
        } else if (range.end >= offset) {
            range.end = range.start;
        }
    }
    RemoveEmptyRanges();
}

template <class R>
void KVSmartRanges<R>::AdjustForDeletion(const R& deleted) {
    if (deleted.end > deleted.start) {
        if (mFlag) {
            DropForDeletion(deleted.start, deleted.end);
        } else {
            ShrinkForDeletion(deleted.start, deleted.end);
        }
    }
    RemoveEmptyRanges();
}

template <class R>
void KVSmartRanges<R>::ShrinkForDeletion(int a, int b) {
    const int count = b - a;
    for (R& range : mRanges) {
        if (range.end < a) continue;
        if (range.start <= a) {
            range.end -= std::min(count, range.end - a);
        } else if (range.end <= b) {
            range = {a, a};
        } else if (range.start <= b) {
            range = {a, range.end - count};
        } else {
            range.start -= count;
            range.end -= count;
        }
    }
}

template <class R>
void KVSmartRanges<R>::DropForDeletion(int a, int b) {
    const int count = b - a;
    for (R& range : mRanges) {
        if (range.start >= b) {
            range.start -= count;
            range.end -= count;
        } else if (range.end > a) {
            range.end = range.start;
        }
    }
}
