#include "engine/port/detail/TELineBreaks.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace TextEngine {
namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// The thread's line break iterator, opened on first use (opening one loads the rules); null when
// ICU cannot open one. The root locale's rules: layout must not depend on the user's settings.
struct ThreadIterator {
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator;
    bool inUse = false;
};

ThreadIterator& TheThreadIterator() {
    thread_local ThreadIterator thread = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        ThreadIterator made;
        made.iterator.reset(U_SUCCESS(status) ? opened : nullptr);
        return made;
    }();
    return thread;
}

// Whether no rule of Unicode's looks across index, where a letter or digit follows a space:
// whether a line may break after it depends on nothing before it, and whether one may break
// before it on nothing after it. The iterator reads from one such place to the next.
bool StartsAfresh(const char16_t* chars, std::int64_t index) {
    return chars[index - 1] == u' ' && detail::IsAsciiAlnum(chars[index]);
}

}  // namespace

LineBreakOpportunities::LineBreakOpportunities(const char16_t* chars, std::int64_t count)
    : mChars(chars), mCount(std::clamp<std::int64_t>(count, 0, INT32_MAX)) {}

LineBreakOpportunities::~LineBreakOpportunities() {
    if (!mIterator) return;
    if (mOwnIterator) {
        ubrk_close(mIterator);
    } else {
        TheThreadIterator().inUse = false;
    }
}

bool LineBreakOpportunities::OpenIterator() {
    mOpened = true;
    ThreadIterator& thread = TheThreadIterator();
    if (!mChars || mCount <= 0 || !thread.iterator) return false;
    if (thread.inUse) {
        UErrorCode status = U_ZERO_ERROR;
        mIterator = ubrk_clone(thread.iterator.get(), &status);
        if (U_FAILURE(status)) {
            mIterator = nullptr;
            return false;
        }
        mOwnIterator = true;
    } else {
        mIterator = thread.iterator.get();
        thread.inUse = true;
    }
    return true;
}

bool LineBreakOpportunities::OpenWindow(std::int64_t index) {
    mWindow = Window{};
    if (!mOpened) OpenIterator();
    if (!mIterator) return false;
    Window window;
    // From the last fresh start before index, or the text's start when none is near.
    for (std::int64_t k = index - 1; k >= std::max<std::int64_t>(index - kWindowReach, 1); --k) {
        if (!StartsAfresh(mChars, k)) continue;
        window.start = k;
        break;
    }
    // To the first fresh start after index (taking its letter or digit), or the text's end.
    window.end = mCount;
    window.last = mCount;
    for (std::int64_t p = index + 1; p <= std::min(index + kWindowReach, mCount - 1); ++p) {
        if (!StartsAfresh(mChars, p)) continue;
        window.end = p + 1;
        window.last = p - 1;
        break;
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(mIterator, reinterpret_cast<const UChar*>(mChars + window.start),
                 static_cast<std::int32_t>(window.end - window.start), &status);
    if (U_FAILURE(status)) return false;
    mWindow = window;
    return true;
}

int LineBreakOpportunities::UnicodeAnswer(std::int64_t index) {
    const bool inWindow = mWindow.end > 0 && index > mWindow.start && index <= mWindow.last;
    if (!inWindow && !OpenWindow(index)) return -1;
    // The last answer holds for every index between its boundary and where it was asked.
    if (mWindow.askedAt < 0 || index > mWindow.askedAt || index < mWindow.boundary) {
        const auto at = static_cast<std::int32_t>(index - mWindow.start);
        mWindow.boundary = mWindow.start + ubrk_preceding(mIterator, at + 1);
        mWindow.askedAt = index;
    }
    return mWindow.boundary == index ? 1 : 0;
}

bool LineBreakOpportunities::UnicodeBreaksBefore(std::int64_t index) {
    const int answer = UnicodeAnswer(index);
    // Where ICU cannot read the text, a line breaks only after spaces.
    if (answer < 0) return mChars[index - 1] == u' ' && mChars[index] != u' ';
    return answer == 1;
}

namespace detail {
namespace {

constexpr bool IsAsciiDigit(char16_t unit) {
    return static_cast<char16_t>(unit - u'0') < 10;
}
constexpr bool IsAsciiGraphic(char16_t unit) {
    return unit > u' ' && unit < 0x7F;
}
constexpr bool IsStraightQuote(char16_t unit) {
    return unit == u'"' || unit == u'\'';
}
constexpr bool IsOpeningCurlyQuote(char16_t unit) {
    return unit == 0x2018 || unit == 0x201C;
}
constexpr bool IsClosingCurlyQuote(char16_t unit) {
    return unit == 0x2019 || unit == 0x201D;
}
// Hyphen-minus, quotation marks but the opening curly ones, and the closing and separating
// punctuation: no line breaks before them, unless spaces come first.
constexpr bool HoldsToWhatPrecedes(char16_t unit) {
    switch (unit) {
        case u'-':
        case u'"':
        case u'\'':
        case 0x2019:
        case 0x201D:
        case u'.':
        case u',':
        case u';':
        case u':':
        case u'!':
        case u'?':
        case u'/':
        case u')':
        case u']':
        case u'}':
            return true;
        default:
            return false;
    }
}

// Before the letter, digit, hyphen, currency sign or opening curly quote at index, after
// spaces: a break, unless the character before the spaces opens ("( a" holds together) or is
// neither plain ASCII nor a closing curly quote.
PlainLineBreak PlainBreakAfterSpaces(const char16_t* chars, std::int64_t index) {
    std::int64_t k = index - 1;
    while (k >= 0 && chars[k] == u' ') --k;
    if (k < 0) return PlainLineBreak::kAskUnicode;
    const char16_t before = chars[k];
    if (IsClosingCurlyQuote(before)) return PlainLineBreak::kBreak;
    if (!IsAsciiGraphic(before)) return PlainLineBreak::kAskUnicode;
    return before == u'(' || before == u'[' || before == u'{' ? PlainLineBreak::kNone
                                                              : PlainLineBreak::kBreak;
}

// Before a letter or digit that does not follow a space.
PlainLineBreak PlainBreakBeforeAlnum(const char16_t* chars, std::int64_t index) {
    const char16_t before = chars[index - 1];
    const char16_t at = chars[index];
    // A closing quote before a letter ("it’s"), a currency sign before a number and a number's
    // separators between digits ("9:30", "1,200") hold together.
    if (IsAsciiAlnum(before) || IsClosingCurlyQuote(before)) return PlainLineBreak::kNone;
    if (!IsAsciiDigit(at)) return PlainLineBreak::kAskUnicode;
    if (before == u'$') return PlainLineBreak::kNone;
    const bool separator = before == u'.' || before == u',' || before == u':';
    return separator && index >= 2 && IsAsciiDigit(chars[index - 2]) ? PlainLineBreak::kNone
                                                                     : PlainLineBreak::kAskUnicode;
}

}  // namespace

PlainLineBreak PlainBreakBeside(const char16_t* chars, std::int64_t index) {
    const char16_t before = chars[index - 1];
    const char16_t at = chars[index];
    if (before == u' ') {
        if (at == u' ') return PlainLineBreak::kNone;
        const bool plain = IsAsciiAlnum(at) || at == u'-' || at == u'$' || IsOpeningCurlyQuote(at);
        return plain ? PlainBreakAfterSpaces(chars, index) : PlainLineBreak::kAskUnicode;
    }
    // Nothing breaks before a space, or after a straight or opening quote.
    if (at == u' ' || IsStraightQuote(before) || IsOpeningCurlyQuote(before)) return PlainLineBreak::kNone;
    if (IsAsciiAlnum(at)) return PlainBreakBeforeAlnum(chars, index);
    if (at == u'%' && IsAsciiDigit(before)) return PlainLineBreak::kNone;
    if ((IsAsciiGraphic(before) || IsClosingCurlyQuote(before)) && HoldsToWhatPrecedes(at))
        return PlainLineBreak::kNone;
    return PlainLineBreak::kAskUnicode;
}

}  // namespace detail

}  // namespace TextEngine
