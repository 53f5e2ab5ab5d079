#pragma once
// KVShownCase: the case styles of a text's style runs, as the text shows its units.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Utils/KVFolioStrings.h"
#include "FolioText/Utils/KVStyleRun.h"

// What GetUnicodeText applies to the units it copies as shown, for it and for readers that copy
// them window by window.
class KVShownCase {
public:
    static constexpr std::uint32_t kCaseBits = KVStyleRun::kUpperCaseBit | KVStyleRun::kLowerCaseBit;

    // Walks the iterator's runs to their end; with mapCase, calls span(start, end, bits) for each
    // run whose style shows its units in another case (bits of kCaseBits; end held to the range
    // end, start as the run has it). Whether a run of an embedded object was passed.
    template <typename Span>
    static bool Walk(KVStyleRunIterator& runs, bool mapCase, Span&& span) {
        bool sawEmbedded = false;
        // A whole script is tens of thousands of runs over a few style records: each record's
        // case bits are read once (by record index; 0 for a record not read yet).
        std::vector<std::uint32_t> caseBits;
        constexpr std::uint32_t kRead = 0x1;
        KVStyleRunIterator::Span run;
        while (runs.NextSpan(&run)) {
            sawEmbedded = sawEmbedded || run.embedded;
            if (!mapCase) continue;
            std::uint32_t bits = 0;
            if (run.styleIndex >= 0) {
                const auto index = static_cast<std::size_t>(run.styleIndex);
                if (index >= caseBits.size()) caseBits.resize(index + 1, 0);
                if (!caseBits[index]) caseBits[index] = (runs.GetSpanStyleBits() & kCaseBits) | kRead;
                bits = caseBits[index];
            } else {
                bits = runs.GetSpanStyleBits();
            }
            if (bits & kCaseBits) span(run.start, run.end, bits & kCaseBits);
        }
        return sawEmbedded;
    }

    // Maps the units [from, to) as the bits say: to upper case, then to lower case.
    static void Apply(std::uint32_t bits, KVFolioString& units, int from, int to) {
        if (bits & KVStyleRun::kUpperCaseBit) UpperCaseFolioString(units, from, to);
        if (bits & KVStyleRun::kLowerCaseBit) LowerCaseFolioString(units, from, to);
    }
};
