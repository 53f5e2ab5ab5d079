#pragma once
// KVFindReplace: finds a string in a text and replaces one match or all of them.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

class KVRangeSpec;

// The search engine, apart from the text it searches: it keeps the state of a run of finds (where
// the next pass starts, the bounds of the last pass, the replacements made, whether the user asked
// to wrap) and reaches the text only through its virtual operations. Forward passes skip ahead by
// the bad-character distance of the pattern's units; backward passes compare naively. Straight and
// curly quotes match each other (U+0027 = U+2018 = U+2019, U+0022 = U+201C = U+201D). A pass that
// fails calls the concrete class's search-failed operation, which may ask for one wrap-around;
// the plain engine never wraps. All offsets are UTF-16 offsets. Main thread only.
class KVFindReplace {
public:
    enum class Case { kIgnore, kMatch };
    enum class Words { kAnywhere, kWhole };
    enum class Direction { kForward, kBackward };
    enum class Wrap { kAllowed, kNever };

    KVFindReplace() = default;
    KVFindReplace(const KVFindReplace&) = delete;
    KVFindReplace& operator=(const KVFindReplace&) = delete;
    virtual ~KVFindReplace() = default;

    // Starts a run of finds at the end of the selection, to the end of the text; clears the wrap
    // request, the replace-all shift and the count.
    void Reset();
    // Finds the next (or previous) match from the position, selects and shows it. Without a match
    // the concrete class may ask to wrap once (never with Wrap::kNever). False for an empty text.
    bool FindNext(const KVString& find, Case matchCase, Words words, Direction direction, Wrap wrap);
    // One pass from the position: the start of the first candidate, or -1. Candidates are not
    // checked against the whole-word rule or the element filter.
    int Search(const KVString& pattern, Case matchCase, Direction direction);
    // Replaces the selection when it equals the find text ignoring case and quote style, keeping
    // the position and end bound in step with the length change. True (and a count of 1) only
    // when it replaced; a secured text is refused with the beep.
    bool Replace(const KVString& find, const KVString& replacement);
    // Replaces every match from the start of the text to its end, forwards and never wrapping;
    // the caret ends where it was, moved by the length changes before it. The number replaced;
    // 0 for an empty find text and for a secured text (refused with the beep).
    int ReplaceAll(const KVString& find, const KVString& replacement, Case matchCase, Words words);

    int GetPosition() const { return mPosition; }
    int GetEndBound() const { return mEndBound; }
    int GetCount() const { return mCount; }
    KVGenericRange<int> GetPassBounds() const { return mPassBounds; }
    bool IsWrapRequested() const { return mWrapRequested; }

    // The unit with its curly quotes straightened and, ignoring case, upper-cased: two units match
    // when their folded forms are equal.
    static char16_t Fold(char16_t unit, Case matchCase);

protected:
    // Whether a candidate counts as a match.
    virtual bool AcceptMatch(Words words, const KVGenericRange<int>& match) = 0;
    // The range of the whole text; {INT_MAX, 0} without a text.
    virtual KVGenericRange<int> GetTextRange() = 0;
    // The unit at the offset; a space at the end of the text, outside it and without a text.
    virtual char16_t GetCharAt(int offset) = 0;
    virtual KVGenericRange<int> GetSelectionRange() = 0;
    virtual void SetSelection(const KVRangeSpec& range) = 0;
    // Replaces the selection by the replacement when the selection equals the find text; true
    // when it did.
    virtual bool ReplaceSelection(const KVString& replacement, const KVString& find) = 0;
    // The search-failed operations: a forward pass failed at the end of the text or at an end
    // bound before it; a backward pass at the start of the text or at a start bound after it.
    // They may call RequestWrap. Nothing here.
    virtual void OnReachedTextEnd() {}
    virtual void OnReachedTextStart() {}
    virtual void OnReachedRangeEnd() {}
    virtual void OnReachedRangeStart() {}
    virtual void ShowSelection() = 0;
    virtual void BeginReplaceAll() = 0;
    virtual void EndReplaceAll() = 0;
    // True when the text may not be changed (the refusal, such as the beep, is the class's own).
    virtual bool RefuseEdits() { return false; }
    // The text may have changed since the units were last read: a class that keeps units drops
    // them. Called before every pass and after every replacement.
    virtual void ForgetUnits() {}

    void RequestWrap(bool wrap) { mWrapRequested = wrap; }

private:
    class SkipTable {
    public:
        // Each folded pattern unit maps to the distance of its last occurrence from the end.
        void Build(const std::u16string& foldedPattern);
        // The distance of the folded unit; the pattern length when it is not in the pattern.
        int Distance(char16_t folded) const;

    private:
        std::array<int, 256> mLow{};
        std::vector<std::pair<char16_t, int>> mHigh;  // sorted by unit
        int mLength = 0;
    };

    int SearchForward(const std::u16string& pattern, Case matchCase);
    int SearchBackward(const std::u16string& pattern, Case matchCase);
    void WrapAround(Direction direction);
    void ReachedBound(Direction direction);
    static std::u16string FoldPattern(const KVString& pattern, Case matchCase);

    KVGenericRange<int> mPassBounds{-1, -1};
    SkipTable mSkipTable;
    int mPosition = -1;
    int mEndBound = -1;
    int mShift = 0;
    int mCount = 0;
    bool mWrapRequested = false;
};
