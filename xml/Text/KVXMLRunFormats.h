#pragma once
// KVXMLRunFormats: the character format of each style record, read once for one write of a text.

#include <cstdint>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// The paragraph writers ask the format of every run piece; asked of the text, each question
// finds the range's runs again. A range inside one style run has the format of the run's style
// record alone, so it is read once per record and answered from here after. The text must not
// change while the object lives (one write of the text).
class KVXMLRunFormats {
public:
    // The text is not owned.
    explicit KVXMLRunFormats(KVFolioText& text) : mText(text) {}

    // GetFontDesc of the range, which lies inside the style run of record `styleIndex` (from
    // KVStyleRunIterator::GetStyleIndex; -1 when not known). An empty range, the insertion
    // point's format, and an unknown record are asked of the text.
    KVFontDesc Get(std::int64_t styleIndex, KVGenericRange<int> range);

private:
    struct Known {
        bool read = false;
        KVFontDesc format;
    };

    KVFolioText& mText;
    std::vector<Known> mByRecord;
};
