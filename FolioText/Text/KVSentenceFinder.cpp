/*
 * Sentence bounds come from scanning unit by unit, backwards for the start and forwards for the
 * end. Both scans let Classify tell a real end from an ellipsis, then pass the trailing marks,
 * spaces and line ends, so that one sentence's end is where the next one starts. The forward scan
 * relies on the backward one when it begins on a period or a space.
 */
#include "FolioText/Text/KVSentenceFinder.h"

#include "FolioText/Text/KVSentenceMarks.h"
#include "FolioText/Text/KVSentenceSource.h"

#include <algorithm>

namespace KVSentenceFinder {
namespace {

using namespace KVSentenceMarks;

// What the character at an offset means to the scan.
enum class Stop { kNone, kEllipsis, kSentenceEnd };

struct ScanStep {
    Stop stop = Stop::kNone;
    KVGenericRange<int> periods;  // the period run, for a period
};

ScanStep Classify(const KVSentenceSource& text, int offset) {
    const char16_t c = text.GetCharacterAt(offset);
    if (c == kPeriod) {
        const KVGenericRange<int> run = GetEllipsisRun(text, offset);
        // The run's last offset is inclusive, hence the + 1: periods at 4 to 6 count as 3 and make
        // an ellipsis, while two periods still end the sentence.
        const bool ellipsis = run.end - run.start + 1 >= kEllipsisLength;
        return {ellipsis ? Stop::kEllipsis : Stop::kSentenceEnd, run};
    }
    if (IsLineEnd(c) || c == kExclamation || c == kQuestion) return {Stop::kSentenceEnd, {}};
    return {};
}

int SkipTrail(const KVSentenceSource& text, int offset) {
    const int length = text.GetTextLength();
    while (offset < length && IsSentenceTrail(text.GetCharacterAt(offset))) ++offset;
    return offset;
}

// Answers -1 when every unit down to the start of the text passes the test; FindSentenceStart's
// loop then does not run and the start is 0.
int StepBackWhile(const KVSentenceSource& text, int offset, bool (*test)(char16_t)) {
    while (offset >= 0 && test(text.GetCharacterAt(offset))) --offset;
    return offset;
}

bool IsSpaceOrReturn(char16_t c) {
    return c == kSpace || c == kCarriageReturn;
}

bool IsMark(char16_t c) {
    return IsSentenceMark(c);
}

}  // namespace

KVGenericRange<int> GetEllipsisRun(const KVSentenceSource& text, int position) {
    const int length = text.GetTextLength();
    if (position < 0 || position >= length || text.GetCharacterAt(position) != kPeriod) return {};
    int first = position;
    while (first > 0 && text.GetCharacterAt(first - 1) == kPeriod) --first;
    int last = position;
    while (last + 1 < length && text.GetCharacterAt(last + 1) == kPeriod) ++last;
    return {first, last};
}

int FindSentenceStart(const KVSentenceSource& text, int position) {
    const int length = text.GetTextLength();
    if (length == 0 || position < 0) return 0;
    // A position in the trail belongs to the sentence before it, so spaces, returns and then marks
    // are stepped over first. In "Hi. Yes. " position 8 goes back to 6, the scan stops at the
    // period at 2, and the trail leads to 4.
    int offset = StepBackWhile(text, std::min(position, length - 1), &IsSpaceOrReturn);
    offset = StepBackWhile(text, offset, &IsMark);
    while (offset >= 0) {
        const ScanStep step = Classify(text, offset);
        if (step.stop == Stop::kSentenceEnd) return SkipTrail(text, offset + 1);
        // Every period of an ellipsis classifies alike, so the whole run is passed in one step.
        offset = step.stop == Stop::kEllipsis ? step.periods.start - 1 : offset - 1;
    }
    return 0;
}

int FindSentenceEnd(const KVSentenceSource& text, int position) {
    const int length = text.GetTextLength();
    int offset = std::max(position, 0);
    if (offset < length) {
        const char16_t c = text.GetCharacterAt(offset);
        // Scanning on from a space after a sentence would reach the next sentence's end. In "Hi.
        // Yes." position 3 restarts at 0 and gives 4, not 8.
        if (c == kPeriod || c == kSpace) offset = FindSentenceStart(text, position);
    }
    while (offset < length) {
        const ScanStep step = Classify(text, offset);
        // Further marks count as trail: in "Yes!? No" the scan stops at 3 and the end is 6.
        if (step.stop == Stop::kSentenceEnd) return SkipTrail(text, offset + 1);
        offset = step.stop == Stop::kEllipsis ? step.periods.end + 1 : offset + 1;
    }
    return length;
}

KVSentence GetSentenceAt(const KVSentenceSource& text, int position) {
    const int start = FindSentenceStart(text, position);
    const int end = FindSentenceEnd(text, position);
    // The larger of the two offsets keeps the range from running backwards; at worst it is empty.
    return KVSentence(text.GetPlainText(start, std::max(start, end)), start);
}

}  // namespace KVSentenceFinder
