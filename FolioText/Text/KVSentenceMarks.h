#pragma once
// The characters that end and follow sentences.

namespace KVSentenceMarks {

inline constexpr char16_t kExclamation = u'!';
inline constexpr char16_t kPeriod = u'.';
inline constexpr char16_t kQuestion = u'?';
inline constexpr char16_t kCarriageReturn = u'\r';
inline constexpr char16_t kLineFeed = u'\n';
inline constexpr char16_t kSpace = u' ';
// A run of this many periods or more is an ellipsis, not a sentence end.
inline constexpr int kEllipsisLength = 3;

constexpr bool IsSentenceMark(char16_t c) {
    return c == kExclamation || c == kPeriod || c == kQuestion;
}

constexpr bool IsLineEnd(char16_t c) {
    return c == kCarriageReturn || c == kLineFeed;
}

// What a sentence takes after its end: line ends, spaces and further sentence marks.
constexpr bool IsSentenceTrail(char16_t c) {
    return IsLineEnd(c) || c == kSpace || IsSentenceMark(c);
}

}  // namespace KVSentenceMarks
