#include "xml/Nodes/KVXMLSpellCheckIgnoreListRangeReader.h"

#include <algorithm>

#include "xml/Cursor/KVXML.h"

void KVXMLSpellCheckIgnoreListRangeReader::ReadItem() {
    const int start = GetDocument().GetIntAttribute("Start");
    const int end = std::min(GetDocument().GetIntAttribute("End"), mTextLength);
    if (start < 0 || start >= end) return;
    mRanges.push_back({start, end});
}
