/*
 * Checks the conversion between UTF-8 and the engine's UTF-16 units, and the mapping of case
 * within those units. Converting a whole string gives an empty result when the input is malformed,
 * while appending a single unit encodes even half of a surrogate pair. Case is mapped in place and
 * unit by unit, so the length of a string stays the same.
 */
#include "FolioText/Utils/KVFolioStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KVFolioStrings, UTF8BecomesEngineUnits) {
    // Some literals are split after an escape, because a hex escape takes in every hex digit that
    // follows: the "e" after \x9F would become part of it.
    const struct {
        std::string bytes;
        KVFolioString units;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"stra\xC3\x9F"
         "e",
         u"stra\u00DFe"},
        // Outside the basic plane: a surrogate pair.
        {"\xF0\x9F\x8E\xAC", u"\U0001F3AC"},
        // Up to the first zero byte.
        {std::string("a\0b", 3), u"a"},
        // Not valid UTF-8: nothing.
        {"a\xC3", u""},
        {"\xFF"
         "abc",
         u""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.units, ToFolioString(KVString(c.bytes))) << c.bytes;
}

TEST(KVFolioStrings, EngineUnitsBecomeUTF8) {
    const struct {
        KVFolioString units;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
        {u"\U0001F3AC", "\xF0\x9F\x8E\xAC"},
        // The result ends before the first U+0000.
        {KVFolioString(u"a\0b", 3), "a"},
        // An unpaired surrogate cannot be converted.
        {KVFolioString(1, char16_t(0xD83C)), ""},
        {u"ab" + KVFolioString(1, char16_t(0xDF00)), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.bytes, FromFolioString(c.units)) << c.bytes;
}

TEST(KVFolioStrings, CaseModesMapEachUnitToOne) {
    // Title case starts a new word after a blank or a hyphen but not after an apostrophe. The
    // sharp s stays in upper case, since its capital form SS would take two units. Mode 7 is none
    // of the named modes and toggles the case.
    const struct {
        int mode;
        KVFolioString in;
        KVFolioString out;
    } cases[] = {
        {kTitleCase, u"o'neil and co.", u"O'neil And Co."},
        {kTitleCase, u"THE dark-knight", u"The Dark-Knight"},
        {kLowerCase, u"MiXeD 42", u"mixed 42"},
        {kUpperCase, u"stra\u00DFe", u"STRA\u00DFE"},
        {kSentenceCase, u"one. two", u"One. Two"},
        {kSentenceCase, u"WHAT? no! yes", u"What? No! Yes"},
        {kSentenceCase, u"a 1st try", u"A 1st try"},
        {kToggleCase, u"Hello World", u"hELLO wORLD"},
        {7, u"aB", u"Ab"},
        // Surrogate halves are not alphabetic one by one and stay.
        {kUpperCase, u"\U00010428x", u"\U00010428X"},
        {kUpperCase, u"\u00E9l\u00E8ve", u"\u00C9L\u00C8VE"},
    };
    for (const auto& c : cases) {
        KVFolioString units = c.in;
        // Takes a pointer to the first unit and one past the last, so it can rewrite units but not
        // add or remove them.
        MapCase(c.mode, units.data(), units.data() + units.size());
        EXPECT_EQ(c.out, units) << c.mode;
        EXPECT_EQ(c.in.size(), units.size());
    }
}

TEST(KVFolioStrings, UpperAndLowerCaseTakeAnIndexRange) {
    // The end is exclusive, and -1 means the end of the string. Limits outside the string are
    // clipped: 3 to 99 changes the last two letters, -2 to 1 only the first. An empty or reversed
    // range changes nothing.
    const struct {
        int first;
        int end;
        KVFolioString upper;
    } cases[] = {
        {0, -1, u"HELLO"}, {1, 3, u"hELlo"}, {2, 2, u"hello"},
        {3, 99, u"helLO"}, {4, 1, u"hello"}, {-2, 1, u"Hello"},
    };
    for (const auto& c : cases) {
        KVFolioString units = u"hello";
        UpperCaseFolioString(units, c.first, c.end);
        EXPECT_EQ(c.upper, units) << c.first << "," << c.end;
    }
    KVFolioString units = u"HELLO";
    LowerCaseFolioString(units, 3);
    EXPECT_EQ(u"HELlo", units);
}

// Upper and lower case map every unit as the case pass of MapCase maps it, ASCII or not.
TEST(KVFolioStrings, UpperAndLowerCaseMapEveryUnitAsMapCaseDoes) {
    KVFolioString all;
    // The counter is wider than a unit, because a 16-bit one would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (char32_t unit = 1; unit <= 0xFFFF; ++unit) all += static_cast<char16_t>(unit);
    for (const int mode : {kUpperCase, kLowerCase}) {
        KVFolioString mapped = all;
        if (mode == kUpperCase)
            UpperCaseFolioString(mapped, 0);
        else
            LowerCaseFolioString(mapped, 0);
        KVFolioString expected = all;
        MapCase(mode, expected.data(), expected.data() + expected.size());
        EXPECT_EQ(expected, mapped) << mode;
    }
}

TEST(KVFolioStrings, AUnitIsAppendedAsItsOwnCodePoint) {
    // The cases include the last unit that fits one byte, 0x7F, and the last that fits two, 0x7FF.
    // For 0xE9 the upper bits give 0xC0 + 3 and the lower six give 0x80 + 0x29, that is C3 A9.
    const struct {
        char16_t unit;
        std::string bytes;
    } cases[] = {
        {u'a', "a"},
        {char16_t(0x7F), "\x7F"},
        {char16_t(0xE9), "\xC3\xA9"},
        {char16_t(0x7FF), "\xDF\xBF"},
        {char16_t(0x20AC), "\xE2\x82\xAC"},
        {char16_t(0xD83C), "\xED\xA0\xBC"},
    };
    for (const auto& c : cases) {
        // The text already there shows that the unit is added behind it and does not replace it.
        std::string bytes = "<";
        AppendUTF8(bytes, c.unit);
        EXPECT_EQ("<" + c.bytes, bytes) << int(c.unit);
    }
}

}  // namespace
