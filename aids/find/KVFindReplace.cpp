/*
 * Runs finds and replacements over UTF-16 offsets. FindNext calls Search in a loop: a candidate
 * that AcceptMatch turns down moves mPosition on, an accepted one is selected and shown.
 * mPosition, mEndBound and mPassBounds carry over between calls, so Reset belongs before a new
 * run. After a failed pass ReachedBound picks a hook by comparing mPassBounds with the text, and a
 * wrap requested there starts one more pass. The replacing methods shift the stored offsets by the
 * change in length.
 */
#include "aids/find/KVFindReplace.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"

namespace {

char16_t StraightenQuote(char16_t unit) {
    switch (unit) {
        case u'\u2018':
        case u'\u2019':
            return u'\'';
        case u'\u201C':
        case u'\u201D':
            return u'"';
        default:
            return unit;
    }
}

char16_t UpperCase(char16_t unit) {
    // The common units need no case service: ASCII upper-cases as every locale's rules do.
    if (unit < 0x80) return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - 0x20) : unit;
    return static_cast<char16_t>(KVString::ToUpperChar(unit));
}

}  // namespace

// Pattern and text units must both pass through here with the same matchCase, or equal text would
// compare unequal. Quotes are straightened even when case matters.
char16_t KVFindReplace::Fold(char16_t unit, Case matchCase) {
    const char16_t straight = StraightenQuote(unit);
    return matchCase == Case::kMatch ? straight : UpperCase(straight);
}

// Folded unit by unit as the text's units are, so that the pattern keeps its length and a
// candidate covers exactly the find text's units.
std::u16string KVFindReplace::FoldPattern(const KVString& pattern, Case matchCase) {
    std::u16string units = pattern.ToUTF16();
    for (char16_t& unit : units) unit = Fold(unit, matchCase);
    return units;
}

// ---- Skip table ---------------------------------------------------------------------------------

void KVFindReplace::SkipTable::Build(const std::u16string& foldedPattern) {
    mLength = static_cast<int>(foldedPattern.size());
    mLow.fill(mLength);
    mHigh.clear();
    // Going left to right lets a later occurrence overwrite an earlier one, so the smallest
    // distance stays and no match is jumped over. "DOOR" gives D 3, O 1, R 0, and 4 for units it
    // lacks.
    for (int i = 0; i < mLength; ++i) {
        const char16_t unit = foldedPattern[static_cast<std::size_t>(i)];
        const int distance = mLength - 1 - i;
        if (unit < mLow.size()) {
            mLow[unit] = distance;
            continue;
        }
        auto at = std::lower_bound(
            mHigh.begin(), mHigh.end(), unit,
            [](const std::pair<char16_t, int>& entry, char16_t u) { return entry.first < u; });
        if (at != mHigh.end() && at->first == unit)
            at->second = distance;
        else
            mHigh.insert(at, {unit, distance});
    }
}

int KVFindReplace::SkipTable::Distance(char16_t folded) const {
    if (folded < mLow.size()) return mLow[folded];
    auto at =
        std::lower_bound(mHigh.begin(), mHigh.end(), folded,
                         [](const std::pair<char16_t, int>& entry, char16_t u) { return entry.first < u; });
    return (at != mHigh.end() && at->first == folded) ? at->second : mLength;
}

// ---- Runs of finds ------------------------------------------------------------------------------

void KVFindReplace::Reset() {
    mPosition = GetSelectionRange().end;
    mEndBound = GetTextRange().end;
    mWrapRequested = false;
    mShift = 0;
    mCount = 0;
}

bool KVFindReplace::FindNext(const KVString& find, Case matchCase, Words words, Direction direction,
                             Wrap wrap) {
    if (find.IsEmpty()) return false;
    const int length = find.GetUnicodeLength();
    bool wrapped = false;
    if (mWrapRequested) {
        WrapAround(direction);
        wrapped = true;
    }
    for (;;) {
        const int hit = Search(find, matchCase, direction);
        mPosition = hit;
        if (hit < 0) break;
        if (direction == Direction::kForward) mPosition = hit + length;
        if (!AcceptMatch(words, {hit, hit + length})) continue;
        SetSelection(KVRangeSpec(hit, hit + length));
        ShowSelection();
        return true;
    }
    // A pass that has already wrapped ends here, which limits the recursion below to one extra
    // pass. With Wrap::kNever the hooks are not called, so ReplaceAll raises no question.
    if (wrap == Wrap::kNever || wrapped || mWrapRequested) return false;
    ReachedBound(direction);
    if (!mWrapRequested) return false;
    return FindNext(find, matchCase, words, direction, Wrap::kAllowed);
}

void KVFindReplace::ReachedBound(Direction direction) {
    const KVGenericRange<int> text = GetTextRange();
    if (direction == Direction::kBackward) {
        if (mPassBounds.start == text.start)
            OnReachedTextStart();
        else
            OnReachedRangeStart();
    } else if (mPassBounds.end == text.end) {
        OnReachedTextEnd();
    } else {
        OnReachedRangeEnd();
    }
}

// The wrapped forward pass runs to the end of the text, not only to where the first one started.
void KVFindReplace::WrapAround(Direction direction) {
    mWrapRequested = false;
    const KVGenericRange<int> text = GetTextRange();
    if (direction == Direction::kBackward) {
        // Reads the old start before the next line overwrites it. In a text of 0 to 100, a failed
        // pass over 0 to 40 gives an end of 100, and the search resumes from there.
        mPassBounds.end = mPassBounds.start == text.start ? text.end : mPassBounds.start;
        mPassBounds.start = text.start;
        mPosition = mPassBounds.end;
        return;
    }
    if (mPassBounds.end == text.end) {
        mPassBounds = text;
        mPosition = text.start;
    } else {
        mPassBounds = {mPassBounds.end, text.end};
        mPosition = mPassBounds.start;
    }
}

int KVFindReplace::Search(const KVString& pattern, Case matchCase, Direction direction) {
    ForgetUnits();
    const std::u16string folded = FoldPattern(pattern, matchCase);
    if (folded.empty()) return -1;
    if (direction == Direction::kBackward) return SearchBackward(folded, matchCase);
    mSkipTable.Build(folded);
    return SearchForward(folded, matchCase);
}

// Bad-character Boyer-Moore: the window is compared from its end; a mismatch moves it on by the
// distance of the text unit's last occurrence in the pattern (the whole pattern when it has none).
int KVFindReplace::SearchForward(const std::u16string& pattern, Case matchCase) {
    const int n = static_cast<int>(pattern.size());
    const KVGenericRange<int> selection = GetSelectionRange();
    // Without this step a search starting at the selection would find the selected match again
    // instead of the next one.
    if (mPosition == selection.start) mPosition = selection.end;
    // A run that failed left the position at -1: the next pass starts at the start of the text,
    // never before it.
    const KVGenericRange<int> text = GetTextRange();
    if (text.IsUnresolved()) return -1;
    mPosition = std::max(mPosition, text.start);
    mPassBounds = {mPosition, mEndBound};
    int window = mPosition + n - 1;
    int k = window;
    int j = n - 1;
    while (k < text.end) {
        const char16_t unit = Fold(GetCharAt(k), matchCase);
        if (unit == pattern[static_cast<std::size_t>(j)]) {
            if (j == 0) return k;
            --k;
            --j;
            continue;
        }
        // The table measures from the pattern's end, so the units already matched are taken off;
        // at least 1 keeps the window moving when that gives zero or less. Finding "DOG" in "good
        // dog", ignoring case, the window's end goes from 2 to 3 (O, distance 1), to 5 and to 7
        // (D, distance 2 twice), where the match at 5 is found.
        const int shift = std::max(1, mSkipTable.Distance(unit) - (n - 1 - j));
        window += shift;
        k = window;
        j = n - 1;
    }
    return -1;
}

int KVFindReplace::SearchBackward(const std::u16string& pattern, Case matchCase) {
    const int n = static_cast<int>(pattern.size());
    const KVGenericRange<int> selection = GetSelectionRange();
    if (mPosition == selection.end) mPosition = selection.start;
    mPassBounds = {0, mPosition};
    // Candidates end at or before mPosition, and the lower limit keeps their start from falling
    // below 0: with position 8 and three units, the first one tried covers 5 to 8.
    for (int end = mPosition - 1; end >= n - 1; --end) {
        int i = 0;
        while (i < n && Fold(GetCharAt(end - i), matchCase) == pattern[static_cast<std::size_t>(n - 1 - i)])
            ++i;
        if (i == n) return end - n + 1;
    }
    return -1;
}

// ---- Replacing ----------------------------------------------------------------------------------

bool KVFindReplace::Replace(const KVString& find, const KVString& replacement) {
    if (find.IsEmpty()) return false;
    mCount = 0;
    if (RefuseEdits()) return false;
    const int endBefore = GetTextRange().end;
    const bool replaced = ReplaceSelection(replacement, find);
    ForgetUnits();
    // Measured on the text itself, so a declined replacement yields 0. Moving mEndBound along
    // keeps it equal to the text's end if it was before; otherwise the next failed pass would call
    // the range hook instead.
    const int delta = GetTextRange().end - endBefore;
    mPosition += delta;
    mEndBound += delta;
    // Only a replacement that happened counts.
    mCount = replaced ? 1 : 0;
    return replaced;
}

int KVFindReplace::ReplaceAll(const KVString& find, const KVString& replacement, Case matchCase,
                              Words words) {
    if (find.IsEmpty()) return 0;
    if (RefuseEdits()) return 0;
    BeginReplaceAll();
    const int delta = replacement.GetUnicodeLength() - find.GetUnicodeLength();
    // The caret to restore. mShift is not cleared here, so Reset has to run first.
    const int start = mPosition;
    const KVGenericRange<int> savedBounds = mPassBounds;
    mPosition = 0;
    mCount = 0;
    mPassBounds = GetTextRange();
    // A selection starting at 0 would make SearchForward begin at its end and miss a match inside
    // it.
    SetSelection(KVRangeSpec(0));
    while (FindNext(find, matchCase, words, Direction::kForward, Wrap::kNever)) {
        const bool replaced = ReplaceSelection(replacement, find);
        ForgetUnits();
        if (!replaced) continue;
        // A replacement that ends at or before the starting caret moves it.
        if (mPosition <= start + mShift) mShift += delta;
        // Steps past the inserted text, so replacing "a" by "aa" does not find its own result and
        // ends.
        mPosition += delta;
        ++mCount;
    }
    mPosition = std::max(0, start + mShift);
    mPassBounds = savedBounds;
    EndReplaceAll();
    SetSelection(KVRangeSpec(mPosition));
    ShowSelection();
    return mCount;
}
