#pragma once
// Where a line may break in UTF-16 text by Unicode's line-breaking rules (ICU's line break
// iterator): the port's answer to the line computation's break procedure for the characters the
// port classifies, so that a line never ends between the hyphens of "--", before a closing
// quote or inside a number with its unit.

#include <cstdint>

struct UBreakIterator;

namespace TextEngine {
namespace detail {

// The plain cases of Unicode's line-breaking rules, answered without ICU's iterator (which sets
// out from a safe point some way back and looks several breaks ahead for each question): they
// hold whatever comes before or after, and a test compares them with ICU for every pair of
// these characters in context. The rest is the iterator's to answer.
enum class PlainLineBreak { kNone, kBreak, kAskUnicode };

constexpr bool IsAsciiAlnum(char16_t unit) {
    return static_cast<char16_t>((unit | 0x20) - u'a') < 26 || static_cast<char16_t>(unit - u'0') < 10;
}

// PlainBreakBefore beyond the inside of a word: spaces, quotes, punctuation and numbers.
PlainLineBreak PlainBreakBeside(const char16_t* chars, std::int64_t index);

// Whether a line may break before chars[index] (0 < index), if that is a plain case.
inline PlainLineBreak PlainBreakBefore(const char16_t* chars, std::int64_t index) {
    // Most questions are asked inside a word.
    if (IsAsciiAlnum(chars[index - 1]) && IsAsciiAlnum(chars[index])) return PlainLineBreak::kNone;
    return PlainBreakBeside(chars, index);
}

}  // namespace detail

// The line-break opportunities of one text, for a break procedure that scans a line from its end
// backwards: asked in that order each answer costs little; asked in any order it is still right.
// The plain cases are answered at once; the others by the thread's one line break iterator (an
// instance living while another uses it gets a copy of its own), reading only the stretch of
// text around the question that Unicode's rules look at, so that a question costs as little in
// a long block as in a short one. The answers are the iterator's reading the whole text. Not
// copyable.
class LineBreakOpportunities {
public:
    // The text is chars[0, count); it must stay unchanged while this lives.
    LineBreakOpportunities(const char16_t* chars, std::int64_t count);
    ~LineBreakOpportunities();
    LineBreakOpportunities(const LineBreakOpportunities&) = delete;
    LineBreakOpportunities& operator=(const LineBreakOpportunities&) = delete;

    // Whether a line may break before the unit at index (0 < index <= count; the end of the text
    // is always one). Never inside a surrogate pair, before a combining mark or a space.
    bool BreaksBefore(std::int64_t index);

private:
    bool UnicodeBreaksBefore(std::int64_t index);

    // The stretch [start, end) of the text the iterator reads: it answers for the indexes after
    // start up to last as it would reading the whole text.
    struct Window {
        std::int64_t start = 0;
        std::int64_t end = 0;  // 0: none
        std::int64_t last = 0;
        // The iterator's last answer: the last boundary at or before askedAt (in the text).
        std::int64_t boundary = -1;
        std::int64_t askedAt = -1;
    };
    // How far from a question the stretch may reach each way before it takes the text's start
    // or end.
    static constexpr std::int64_t kWindowReach = 64;

    // The iterator's answer; -1 when ICU cannot read the text.
    int UnicodeAnswer(std::int64_t index);
    bool OpenIterator();
    bool OpenWindow(std::int64_t index);

    const char16_t* mChars;
    std::int64_t mCount;
    UBreakIterator* mIterator = nullptr;  // the thread's or a clone, once opened
    bool mOwnIterator = false;            // a clone, because the thread's one was in use
    bool mOpened = false;
    Window mWindow;
};

inline bool LineBreakOpportunities::BreaksBefore(std::int64_t index) {
    if (!mChars || index <= 0 || index > mCount) return false;
    if (index == mCount) return true;
    const detail::PlainLineBreak plain = detail::PlainBreakBefore(mChars, index);
    if (plain != detail::PlainLineBreak::kAskUnicode) return plain == detail::PlainLineBreak::kBreak;
    return UnicodeBreaksBefore(index);
}

}  // namespace TextEngine
