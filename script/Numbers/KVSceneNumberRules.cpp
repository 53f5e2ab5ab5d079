/*
 * Forms scene numbers by splitting the neighbours' texts into parts, raising or comparing the
 * digits as decimal strings, and advancing or adding letters. Next needs only the previous number;
 * Suffixed and Prefixed choose a row by which parts the two neighbours have and how long their
 * letters are. Suffixed first tries the rows for a previous number without digits or suffix, and
 * its later rows rely on those cases being gone. Nothing is stored between calls, so a result
 * depends on the arguments alone.
 */
#include "script/Numbers/KVSceneNumberRules.h"

#include <cstddef>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lower-case "a" characters: the marker of a number placed before its letters.
std::string RunOfA(int count) {
    return std::string(static_cast<std::size_t>(count), 'a');
}

// An a-run one longer than the one in `text`, then "A": sorts before the letters of `text`.
std::string BeforeLetters(const std::string& text) {
    // A gives aA and aA gives aaA, so there is room for another number in front each time.
    return RunOfA(KVSceneNumberRules::CountTrailingA(text) + 1) + "A";
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsLastLetter(char c) {
    return c == 'Z' || c == 'z';
}

char FirstLetterLike(char c) {
    return c == 'z' ? 'a' : 'A';
}

// The split parts with the numeric values of both digit parts.
struct Neighbours {
    KVSceneNumberRules::Parts p;
    KVSceneNumberRules::Parts n;
    bool sameValue;
};

Neighbours SplitNeighbours(const std::string& previous, const std::string& next) {
    Neighbours parts{KVSceneNumberRules::Split(previous), KVSceneNumberRules::Split(next), false};
    // Compared as texts without leading zeros, so 012 and 12 are equal at any length. A part that
    // starts with no digit counts as 0.
    parts.sameValue =
        KVSceneNumberRules::LeadingValue(parts.p.digits) == KVSceneNumberRules::LeadingValue(parts.n.digits);
    return parts;
}

// The rows of the letters-after rule in which the previous number has no digits or no suffix.
bool SuffixedWithoutPreviousSuffix(const std::string& previous, const Neighbours& s, std::string& result) {
    const auto& [p, n, sameValue] = s;
    const bool prefixLengthsDiffer = n.prefix.size() != p.prefix.size();
    // The previous number is empty or has letters alone: A before B gives AA, and an empty one
    // before A gives aA.
    if (p.digits.empty() && p.suffix.empty()) {
        if (n.suffix.empty() && prefixLengthsDiffer)
            result = p.prefix + BeforeLetters(n.prefix);
        else if (!n.suffix.empty() && prefixLengthsDiffer)
            result = p.prefix + BeforeLetters(n.suffix);
        else if (n.suffix.empty())
            result = p.prefix + "A";
        else
            result = KVSceneNumberRules::Next(previous) + "A";
        return true;
    }
    // A suffix without digits comes only from a number that ends at its first dot: 12. gives
    // 12.1A.
    if (p.digits.empty()) {
        result = KVSceneNumberRules::Next(previous) + "A";
        return true;
    }
    if (!p.suffix.empty()) return false;
    if (n.digits.empty()) {
        result = KVSceneNumberRules::Next(previous) + "A";
        return true;
    }
    // The first letter after the previous digits is still free here: 12 before 13, or before 13B,
    // gives 12A.
    if (n.suffix.empty() || !sameValue) {
        result = previous + "A";
        return true;
    }
    if (p.prefix.empty()) return false;  // the rows below for an empty prefix cover it
    // A12 before A12A gives A12aA.
    result = p.prefix + p.digits + BeforeLetters(n.suffix);
    return true;
}

}  // namespace

KVSceneNumberRules::Parts KVSceneNumberRules::Split(const std::string& number) {
    // The first dot decides, so 1.2.3 has the digits part 2.3, which need not be digits alone.
    const std::size_t dot = number.find('.');
    if (dot != std::string::npos)
        return {number.substr(0, dot), number.substr(dot + 1), number.substr(0, dot + 1)};
    const std::size_t first = number.find_first_of("0123456789");
    if (first == std::string::npos) return {number, {}, {}};
    // Letters between digits stay in the middle part: A1B2C gives A, 1B2 and C.
    const std::size_t last = number.find_last_of("0123456789");
    return {number.substr(0, first), number.substr(first, last - first + 1), number.substr(last + 1)};
}

std::string KVSceneNumberRules::LeadingValue(const std::string& digits) {
    std::size_t end = 0;
    while (end < digits.size() && IsDigit(digits[end])) ++end;
    // One zero is kept, so 000 gives 0 and not an empty text.
    std::size_t start = 0;
    while (start + 1 < end && digits[start] == '0') ++start;
    return end == 0 ? std::string("0") : digits.substr(start, end - start);
}

std::string KVSceneNumberRules::Increment(const std::string& digits) {
    std::string value = LeadingValue(digits);
    // The carry runs from the last digit: 129 gives 130, while 999 becomes 000 and then gets a 1
    // in front.
    for (std::size_t i = value.size(); i-- > 0;) {
        if (value[i] != '9') {
            ++value[i];
            return value;
        }
        value[i] = '0';
    }
    return "1" + value;
}

std::string KVSceneNumberRules::AdvanceLast(const std::string& text) {
    // An empty text has no last character to read or advance.
    if (text.empty()) return text;
    const char last = text.back();
    if (IsLastLetter(last)) return text + FirstLetterLike(last);
    std::string advanced = text;
    ++advanced.back();
    return advanced;
}

std::string KVSceneNumberRules::AdvanceFirst(const std::string& text) {
    std::string advanced = text;
    for (std::size_t i = 0; i < advanced.size(); ++i) {
        if (!IsLastLetter(advanced[i])) {
            ++advanced[i];
            return advanced;
        }
        advanced[i] = FirstLetterLike(advanced[i]);
        // The carry goes into the letter after; past the last letter it adds one.
        if (i + 1 == advanced.size() || !IsLetter(advanced[i + 1]))
            return advanced.insert(i + 1, 1, advanced[i]);
    }
    // Reached only for an empty text, since with characters the loop returns at the last one at
    // the latest.
    return advanced;
}

int KVSceneNumberRules::CountTrailingA(const std::string& text) {
    // The run need not end the text: aaB counts 2, so the marker in front of upper-case letters is
    // found.
    std::size_t end = text.find_last_of('a');
    if (end == std::string::npos) return 0;
    std::size_t start = end;
    while (start > 0 && text[start - 1] == 'a') --start;
    return static_cast<int>(end - start + 1);
}

std::string KVSceneNumberRules::Next(const std::string& previous) {
    const Parts p = Split(previous);
    const std::string n = Increment(p.digits);
    if (p.suffix.empty()) return p.prefix + n;
    // For a dotted number the suffix is the text through the dot, so it goes in front: 12.3 gives
    // 12.4.
    if (p.digits.empty() || !p.prefix.empty()) return p.suffix + n;
    return n + p.suffix;
}

std::string KVSceneNumberRules::Suffixed(const std::string& previous, const std::string& next) {
    const Neighbours s = SplitNeighbours(previous, next);
    std::string result;
    if (SuffixedWithoutPreviousSuffix(previous, s, result)) return result;
    const auto& [p, n, sameValue] = s;
    // From here on the previous number has digits and either a suffix or, as with 12 before 12A,
    // no letters at all.
    if (n.digits.empty()) return Next(previous);
    if (n.suffix.empty()) return p.prefix + p.digits + AdvanceLast(p.suffix);
    const std::size_t nLength = n.suffix.size();
    const std::size_t pLength = p.suffix.size();
    if (!p.prefix.empty()) {
        // Digits that differ leave room after the previous number whatever the suffixes are.
        if (!sameValue || nLength == pLength) return previous + "A";
        if (nLength < pLength) return p.prefix + p.digits + AdvanceLast(p.suffix);
        // A longer next suffix: the previous letters stay and the new ones sort before the next's.
        return previous + BeforeLetters(n.suffix);
    }
    // 12AA before 12B gives 12AB. At equal lengths a letter is added instead, so 12A before 12B
    // gives 12AA.
    if (nLength < pLength) return p.digits + AdvanceLast(p.suffix);
    if (nLength == pLength) return previous + "A";
    // Differing digits let the previous letters advance: 12A before 13AA gives 12BaA. With equal
    // digits they stay: 12A before 12AB gives 12AaA, and 12 before 12A gives 12aA.
    const std::string kept = !sameValue && !p.suffix.empty() ? AdvanceLast(p.suffix) : p.suffix;
    return p.digits + kept + BeforeLetters(n.suffix);
}

std::string KVSceneNumberRules::Prefixed(const std::string& previous, const std::string& next) {
    const Parts p = Split(previous);
    const Parts n = Split(next);
    if (n.digits.empty()) return Next(previous);
    // Digits and suffix are taken from the next number, whose scene the letters lead up to: A13
    // before 13 gives B13.
    const std::string advanced = AdvanceFirst(p.prefix) + n.digits + n.suffix;
    if (p.prefix.empty()) return "A" + next;
    if (n.prefix.empty()) return advanced;
    if (p.prefix.size() <= n.prefix.size()) return "A" + next;
    // The next prefix may stand anywhere in the longer previous one: AB13 before B13 gives BB13.
    if (p.prefix.rfind(n.prefix) != std::string::npos) return advanced;
    return "A" + next;
}
