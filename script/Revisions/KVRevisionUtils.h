#pragma once
// KVRevisionUtils: the revision sets that lie on a screenplay text and govern its pages.

#include "Common/Text/KVGenericRange.h"

class KVSPText;

// The revision queries that the screenplay text's pages, colours and header fields share. A page
// is governed by the latest revision set (the highest index in the order of the sets) whose
// marks or deleted text lie on it; the revision subsystem adds the rules of locked pages and of
// full revisions.
namespace KVRevisionUtils {

// The highest index among the revision sets whose marks (the characters' custom style) or deleted
// text lie in the range (UTF-16 offsets, end excluded); -1 when none does.
int GetHighestRevisionIndex(KVSPText& text, KVGenericRange<int> range);
// The index of the revision set that governs the page (from 0); -1 when none does and for a page
// the text does not have (as laid out).
int GetPageRevisionIndex(KVSPText& text, int page);

}  // namespace KVRevisionUtils
