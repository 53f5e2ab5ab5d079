#pragma once
// Finding the sentence around a position (smart copy and paste, spelling, sentence ranges).
// A sentence ends at '!', '?', a line end, or one or two periods; three or more periods are an
// ellipsis and end nothing. Offsets are UTF-16 units.

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVSentence.h"

#include <climits>

class KVSentenceSource;

namespace KVSentenceFinder {

inline constexpr int kNoRun = INT_MAX;

// The run of consecutive periods holding the period at position, as {first, last}; a run whose
// first is kNoRun when the position is outside the text or not on a period.
KVGenericRange<int> GetEllipsisRun(const KVSentenceSource& text, int position);
// The offset where the sentence around position starts (0 for an empty text or a negative
// position; a position past the end counts as the last character).
int FindSentenceStart(const KVSentenceSource& text, int position);
// The offset after the sentence around position, with the line ends, spaces and sentence marks
// that follow it; never beyond the text length.
int FindSentenceEnd(const KVSentenceSource& text, int position);
// The text of the sentence around position and its start.
KVSentence GetSentenceAt(const KVSentenceSource& text, int position);

}  // namespace KVSentenceFinder
