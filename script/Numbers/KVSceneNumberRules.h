#pragma once
// KVSceneNumberRules: how scene numbers are formed from their neighbours.

#include <string>

// The rules that make a scene number from the numbers around it, on number texts alone: the next
// number after a previous one, and the number of a scene inserted between two numbered scenes,
// with letters after the digits (12A) or before them (A12). Suffix letters order like a
// dictionary (12A < 12AA < 12AB < 12B) and a run of lower-case "a" marks a number that sorts
// before its upper-case letters (12 < 12aA < 12A). Letters never advance past "Z" into other
// characters: a last letter "Z" gains an "A" after it (12Z then 12ZA, which keeps that order),
// and a first letter "Z" carries into the letter after it (Z13 then AA13, ZB13 then AC13).
class KVSceneNumberRules {
public:
    // A number split as prefix, digits and suffix. With a ".", the text before it, the text
    // after it, and the text before it with the "."; without digits, the whole text as prefix;
    // else the text before the first digit, the first through the last digit and the rest. An
    // empty number has three empty parts.
    struct Parts {
        std::string prefix;
        std::string digits;
        std::string suffix;
        bool operator==(const Parts& other) const = default;
    };
    static Parts Split(const std::string& number);

    // The number after previous (an empty previous counts as having no parts: 1).
    static std::string Next(const std::string& previous);
    // The number of a scene between the numbered scenes previous and next, letters after.
    static std::string Suffixed(const std::string& previous, const std::string& next);
    // The same with letters before the digits.
    static std::string Prefixed(const std::string& previous, const std::string& next);

    // The decimal value of the leading digits of a digits part, written without leading zeros
    // ("0" when it starts with no digit); any length, so no number overflows.
    static std::string LeadingValue(const std::string& digits);
    // That value plus one.
    static std::string Increment(const std::string& digits);
    // The last and the first letter advanced, as described above; any other character advances
    // to the next character code.
    static std::string AdvanceLast(const std::string& text);
    static std::string AdvanceFirst(const std::string& text);
    // The length of the last run of lower-case "a" in the text (0 when it has none).
    static int CountTrailingA(const std::string& text);
};
