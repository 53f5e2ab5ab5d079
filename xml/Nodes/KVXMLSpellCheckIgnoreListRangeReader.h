#pragma once
// KVXMLSpellCheckIgnoreListRangeReader: collects the ignored ranges of the "Range" children.

#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "xml/Readers/KVXMLCollectionReader.h"

// Each "Range" with 0 <= "Start" < "End" gives {Start, End}, its end cut to the text's length; a
// range that starts at or past that length, or has a missing or unreadable value, is dropped.
class KVXMLSpellCheckIgnoreListRangeReader : public KVXMLCollectionReader {
public:
    // `textLength` in UTF-16 units.
    KVXMLSpellCheckIgnoreListRangeReader(KVXML& document, int textLength)
        : KVXMLCollectionReader(document), mTextLength(textLength) {}

    const std::vector<KVGenericRange<int>>& GetRanges() const { return mRanges; }

protected:
    void ReadItem() override;

private:
    std::vector<KVGenericRange<int>> mRanges;
    int mTextLength;
};
