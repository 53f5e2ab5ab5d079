#pragma once
// KVFormatReads: the formats a text read during the open validation pass, answered again for the
// same range within that pass.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVValidationPass.h"

// Within one validation pass the text does not change: a range read again is answered from the
// first read (the engine's walk over a long selection is the cost of every item). The reads are
// dropped when the pass ends, when the engine's change count moves (an undo or redo) and when
// the text is edited or reformatted (Clear). Outside a pass nothing is kept.
template <class Desc>
class KVFormatReads {
public:
    // The desc of the range: remembered, or read with `read(range)` and remembered.
    template <class Read>
    Desc Get(const KVGenericRange<int>& range, std::int64_t changeCount, Read&& read) {
        const std::uint64_t pass = KVValidationPass::Current();
        if (pass == 0) return read(range);
        std::erase_if(mReads,
                      [&](const Entry& entry) { return entry.pass != pass || entry.changes != changeCount; });
        for (const Entry& entry : mReads)
            if (entry.range == range) return entry.desc;
        Desc desc = read(range);
        if (mReads.size() < kKept) mReads.push_back({pass, changeCount, range, desc});
        return desc;
    }
    void Clear() { mReads.clear(); }

private:
    static constexpr std::size_t kKept = 4;
    struct Entry {
        std::uint64_t pass;
        std::int64_t changes;
        KVGenericRange<int> range;
        Desc desc;
    };
    std::vector<Entry> mReads;
};
