// Case mapping, comparison, collated search, quotes, word ranges and replace-all of KVString.
// The process locale stays "C", so the byte classes are those of ASCII.
#include "Common/Strings/KVString.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- quotes -----------------------------------------------------------------------------------------

struct QuoteCase {
    const char* input;
    const char* smart;
};

TEST(KVStringCaseTest, MakeSmartQuotesOpensAfterWhiteSpaceAndClosesElsewhere) {
    const QuoteCase cases[] = {
        {"\"Don't go\"", "\u201CDon\u2019t go\u201D"},
        {"'tis", "\u2018tis"},
        {"say \"hi\"", "say \u201Chi\u201D"},
        {"(\"a\")", "(\u201Da\u201D)"},  // after an opening parenthesis: closing forms
        {"a ''b", "a \u2018\u2019b"},    // a quote after a quote closes
        {"x\t\"y", "x\t\u201Cy"},
        {"line\n'y", "line\n\u2018y"},
        {"5'11\"", "5\u201911\u201D"},
        {"no quotes", "no quotes"},
    };
    for (const QuoteCase& c : cases) {
        KVString text(c.input);
        text.MakeSmartQuotes();
        EXPECT_EQ(text, c.smart) << c.input;
    }
}

TEST(KVStringCaseTest, StraightenThenSmartAfterParenthesisGivesClosingForms) {
    KVString text("(\u201Cyes\u201D and \u2018no\u2019)");
    text.StraightenQuotes();
    EXPECT_EQ(text, "(\"yes\" and 'no')");
    text.MakeSmartQuotes();
    EXPECT_EQ(text, "(\u201Dyes\u201D and \u2018no\u2019)");
}

// Straightened where it stands, the text is what the road through UTF-16 gives it: curly quotes
// one byte each, other characters kept, bytes that are no UTF-8 replaced as that road replaces them.
TEST(KVStringCaseTest, StraightenedQuotesEqualTheRoadThroughUTF16) {
    const auto throughUTF16 = [](const std::string& bytes) {
        std::u16string units = KVString(bytes).ToUTF16();
        for (char16_t& unit : units) {
            if (unit == u'\u2018' || unit == u'\u2019') unit = u'\'';
            if (unit == u'\u201C' || unit == u'\u201D') unit = u'"';
        }
        return KVString::FromUTF16(units).StdString();
    };
    const std::vector<std::string> cases{
        "",
        "plain ASCII with 'straight' \"quotes\"",
        "\u2018single\u2019 and \u201Cdouble\u201D",
        "caf\u00E9 \u2013 \u201A\u201E\u2039 \u20AC \U0001F600",
        "\xE2\x80",
        "cut \xE2\x80\x9C then \xE2\x80",
        "bad \xFF\xFE bytes \u201C",
        "surrogate \xED\xA0\x80 \u2019",
        "overlong \xC0\xAF \u2018",
        std::string("nul \0 \u201D", 9),
    };
    for (const std::string& bytes : cases) {
        KVString text(bytes);
        text.StraightenQuotes();
        EXPECT_EQ(throughUTF16(bytes), text.StdString()) << bytes;
    }
}

// ---- the byte-range walker ----------------------------------------------------------------------------

struct WalkCase {
    const char* input;
    int start;
    int end;
    const char* title;
};

TEST(KVStringCaseTest, TitleCaseWalker) {
    const WalkCase cases[] = {
        {"don't stop", 0, -1, "Don't Stop"},    // the letter after the apostrophe stays lower
        {"hello world", 2, -1, "heLlo World"},  // bytes before the range are not looked at
        {"mary-jane o'neil", 0, -1, "Mary-Jane O'neil"},
        {"SHOUTING text", 0, -1, "Shouting Text"},
        {"x2y 3d", 0, -1, "X2y 3d"},  // a digit continues a word
        {"abc def", 0, 5, "Abc Def"},
        {"abc def", 0, 4, "Abc def"},
        {"'quoted' word", 0, -1, "'Quoted' Word"},
        {"caf\xC3\xA9 bar", 0, -1, "Caf\xC3\xA9 Bar"},  // bytes of 128 and more are left alone
        {"abc", 5, -1, "abc"},
    };
    for (const WalkCase& c : cases) {
        KVString text(c.input);
        text.ToTitleCase(c.start, c.end);
        EXPECT_EQ(text, c.title) << c.input << " [" << c.start << ", " << c.end << ")";
    }
}

TEST(KVStringCaseTest, UpperAndLowerWalkersChangeOnlyTheRange) {
    KVString text("abcdef");
    text.ToUpper(1, 3);
    EXPECT_EQ(text, "aBCdef");
    text.ToUpper(4, -1);
    EXPECT_EQ(text, "aBCdEF");
    text.ToLower(0, 2);
    EXPECT_EQ(text, "abCdEF");
}

struct CharCase {
    char c;
    int mode;
    bool wordStart;
    bool sentenceStart;
    char expected;
};

TEST(KVStringCaseTest, ChangeCharCaseModes) {
    const CharCase cases[] = {
        {'a', 0, true, false, 'A'},  {'A', 0, false, false, 'a'},     {'A', 1, true, true, 'a'},
        {'a', 2, false, false, 'A'}, {'a', 3, false, true, 'A'},      {'A', 3, true, false, 'a'},
        {'a', 7, false, false, 'A'}, {'A', 7, false, false, 'a'},     {'1', 2, true, true, '1'},
        {'-', 0, true, true, '-'},   {'\xE9', 2, true, true, '\xE9'},
    };
    for (const CharCase& c : cases) {
        EXPECT_EQ(KVString::ChangeCharCase(c.c, c.mode, c.wordStart, c.sentenceStart), c.expected)
            << "byte " << int(static_cast<unsigned char>(c.c)) << " mode " << c.mode;
    }
}

// ---- ICU case mapping ------------------------------------------------------------------------------

TEST(KVStringCaseTest, FullCaseMappingMayChangeTheLength) {
    KVString text(
        "stra\xC3\x9F"
        "e");
    text.ToUpper();
    EXPECT_EQ(text, "STRASSE");
    text.ToLower();
    EXPECT_EQ(text, "strasse");
    KVString turkish("i");
    turkish.ToUpper("tr", "TR");
    EXPECT_EQ(turkish, "\xC4\xB0");  // dotted capital I
    KVString capital("I");
    capital.ToLower("tr", "TR");
    EXPECT_EQ(capital, "\xC4\xB1");  // dotless small i
}

// Restores ICU's default locale when a test that changed it ends.
class DefaultLocaleKeeper {
public:
    DefaultLocaleKeeper() : mLocale(icu::Locale::getDefault()) {}
    ~DefaultLocaleKeeper() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mLocale, status);
    }
    DefaultLocaleKeeper(const DefaultLocaleKeeper&) = delete;
    DefaultLocaleKeeper& operator=(const DefaultLocaleKeeper&) = delete;

private:
    icu::Locale mLocale;
};

// Seeded ASCII texts (every byte below 128) upper-case as ICU upper-cases them in the default
// locale, the Turkish and Azeri ones with their dotted capital I included; so do texts with a
// non-ASCII character.
TEST(KVStringCaseTest, UpperCaseOfASCIITextsAgreesWithICUInEveryDefaultLocale) {
    const DefaultLocaleKeeper keeper;
    std::mt19937 random(1231);
    for (const char* locale : {"en_US", "", "tr_TR", "az", "lt", "el", "de_DE"}) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        ASSERT_TRUE(U_SUCCESS(status)) << locale;
        for (int round = 0; round < 2000; ++round) {
            std::string text(random() % 12, ' ');
            for (char& c : text) c = static_cast<char>(random() % 128);
            if (round % 10 == 0) text += "\xC3\xA9i";  // e acute, then i
            std::string expected;
            icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
                .toUpper()
                .toUTF8String(expected);
            KVString upper(text);
            upper.ToUpper();
            ASSERT_EQ(upper.StdString(), expected) << locale << ": " << text;
        }
    }
}

TEST(KVStringCaseTest, TitleCaseByWordBreaks) {
    KVString text("hello wORLD, it's me");
    text.ToTitleCase(1);
    EXPECT_EQ(text, "Hello World, It's Me");
    KVString unknownKind("hello world");
    unknownKind.ToTitleCase(99);
    EXPECT_EQ(unknownKind, "hello world");
    KVString dutch("ijssel");
    dutch.ToTitleCase("nl", "NL", 1);
    EXPECT_EQ(dutch, "IJssel");
}

// Each title case opened ICU's break iterator anew, some forty times the work of the mapping: the
// iterator is now kept, and one word's text must never leak into the next.
TEST(KVStringCaseTest, TitleCasesInARowEachSeeOnlyTheirOwnText) {
    struct Case {
        const char* input;
        int kind;
        const char* language;  // empty: no locale of its own
        const char* title;
    };
    const std::vector<Case> cases = {
        {"hello wORLD, it's me", 1, "", "Hello World, It's Me"},
        {"a", 1, "", "A"},
        {"mary-jane o'neil", 1, "", "Mary-Jane O'neil"},
        {"", 1, "", ""},
        {"ijssel", 1, "nl", "IJssel"},
        {"a much longer line of words than the one before it", 1, "",
         "A Much Longer Line Of Words Than The One Before It"},
        {"x", 1, "", "X"},
        {"one. two", 3, "", "One. two"},
        {"caf\xC3\xA9 ol\xC3\xA9", 1, "", "Caf\xC3\xA9 Ol\xC3\xA9"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            KVString text(c.input);
            if (*c.language) {
                text.ToTitleCase(c.language, "", c.kind);
            } else {
                text.ToTitleCase(c.kind);
            }
            EXPECT_EQ(text, c.title) << c.input << " (round " << round << ")";
        }
    }
}

TEST(KVStringCaseTest, UnicodeRangesCountUTF16Units) {
    KVString text(
        "a\xF0\x9F\x98\x80"
        "bc");  // a, an emoji (two units), b, c
    text.ToUpperUnicodeRange(3, 4);
    EXPECT_EQ(text,
              "a\xF0\x9F\x98\x80"
              "Bc");
    KVString german(
        "stra\xC3\x9F"
        "e");
    german.ToUpperUnicodeRange(4, 5);
    EXPECT_EQ(german, "straSSe");
    german.ToLowerUnicodeRange(0, -1);
    EXPECT_EQ(german, "strasse");
}

TEST(KVStringCaseTest, CharacterCaseTests) {
    EXPECT_EQ(KVString::ToUpperChar(0x00DF), u'S');
    EXPECT_EQ(KVString::ToUpperChar(u'a'), u'A');
    EXPECT_EQ(KVString::ToLowerChar(u'\u00C9'), u'\u00E9');
    EXPECT_TRUE(KVString::IsUpperCaseChar(u'A'));
    EXPECT_FALSE(KVString::IsUpperCaseChar(u'a'));
    EXPECT_FALSE(KVString::IsUpperCaseChar(0x00DF));
    EXPECT_TRUE(KVString::IsUpperCaseChar(u'1'));
    EXPECT_TRUE(KVString("1234").IsUpperCase());
    EXPECT_TRUE(KVString("").IsUpperCase());
    EXPECT_TRUE(KVString("INT. HOUSE - DAY").IsUpperCase());
    EXPECT_FALSE(KVString("INT. House").IsUpperCase());
    EXPECT_TRUE(KVString("I").IsUpperCase("tr", "TR"));
    EXPECT_FALSE(KVString("i").IsUpperCase("tr", "TR"));
}

// ---- comparison ----------------------------------------------------------------------------------

TEST(KVStringCaseTest, KelvinSignComparesEqualButIsNotEqualInLength) {
    const KVString kelvin(
        "\xE2\x84\xAA"
        "elvin");  // KELVIN SIGN, three bytes
    const KVString plain("kelvin");
    EXPECT_EQ(kelvin.CompareNoCase(plain), 0);
    EXPECT_FALSE(kelvin.EqualsNoCase(plain));
    EXPECT_TRUE(kelvin.MatchesNoCase(plain.StdString()));
}

struct CompareCase {
    const char* a;
    const char* b;
    int order;
};

TEST(KVStringCaseTest, CompareNoCaseOrders) {
    const CompareCase cases[] = {
        {"abc", "ABC", 0},
        {"abc", "ABD", -1},
        {"b", "A", 1},
        {"", "a", -1},
        {"stra\xC3\x9F"
         "e",
         "STRASSE", 0},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(KVString(c.a).CompareNoCase(KVString(c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(KVString(c.a).CompareNoCase(std::string(c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(KVString(c.a).IsLessNoCase(KVString(c.b)), c.order == -1) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(KVString("Bob").EqualsNoCase(KVString("BOB")));
}

// ICU's own case-insensitive order of two UTF-8 texts: full default case folding, then UTF-16
// code-unit order.
int ICUOrderNoCase(const std::string& a, const std::string& b) {
    const icu::UnicodeString left =
        icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
    const icu::UnicodeString right =
        icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
    const int8_t order = left.caseCompare(right, U_FOLD_CASE_DEFAULT);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Texts of ASCII pieces in both cases and non-ASCII characters that fold to ASCII letters (Kelvin
// sign, long s, the ff ligature), to several characters (sharp s, dotted capital I), or that differ
// only in case (accented and Greek letters), with a stray invalid byte; the second text is mostly a
// copy of the first with cases swapped and a piece changed, so equal, prefix and near orders are
// all met. Every comparison must give ICU's answer.
TEST(KVStringCaseTest, CaseInsensitiveComparisonsAgreeWithICUOnSeededTexts) {
    const std::array<const char*, 24> pieces = {"a",
                                                "A",
                                                "b",
                                                "Z",
                                                "z",
                                                "k",
                                                "K",
                                                "s",
                                                "S",
                                                "i",
                                                "I",
                                                " ",
                                                "_",
                                                "@",
                                                "[",
                                                "`",
                                                "{",
                                                "0",
                                                "\x01",
                                                "\xE2\x84\xAA" /* Kelvin sign */,
                                                "\xC3\x9F" /* sharp s */,
                                                "\xC3\xA9" /* e acute */,
                                                "\xC3\x89" /* E acute */,
                                                "\xC4\xB0" /* I with dot above */};
    const std::array<const char*, 8> rarePieces = {"\xC5\xBF" /* long s */,
                                                   "\xEF\xAC\x80" /* ff */,
                                                   "\xCE\xA3" /* capital sigma */,
                                                   "\xCF\x82" /* final sigma */,
                                                   "\xC4\xB1" /* dotless i */,
                                                   "\xFF",
                                                   "ss",
                                                   "SS"};
    std::mt19937 random(20261231);
    const auto piece = [&]() -> std::string {
        if (random() % 8 == 0) return rarePieces[random() % rarePieces.size()];
        // Mostly ASCII, as names are.
        const auto draw = random();  // before the range: operand order is the compiler's
        return pieces[draw % (random() % 3 == 0 ? pieces.size() : 19)];
    };
    const auto swapCase = [](std::string text) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    };
    int equal = 0;
    int fallbacks = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string a;
        const int length = static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i) a += piece();
        std::string b;
        switch (random() % 4) {
            case 0:
                for (int i = 0; i < length; ++i) b += piece();
                break;
            case 1:
                b = swapCase(a);
                break;
            case 2:
                b = swapCase(a) + piece();
                break;
            default:
                b = swapCase(a);
                if (!b.empty()) b.replace(random() % b.size(), 1, piece());
                break;
        }
        if (random() % 2 == 0) std::swap(a, b);
        const int expected = ICUOrderNoCase(a, b);
        equal += expected == 0 ? 1 : 0;
        const std::string both = a + b;
        fallbacks += std::any_of(both.begin(), both.end(), [](char c) { return (c & 0x80) != 0; }) ? 1 : 0;
        const KVString left(a);
        ASSERT_EQ(left.CompareNoCase(KVString(b)), expected) << a << " / " << b;
        ASSERT_EQ(left.CompareNoCase(b), expected) << a << " / " << b;
        ASSERT_EQ(left.MatchesNoCase(b), expected == 0) << a << " / " << b;
        ASSERT_EQ(left.IsLessNoCase(KVString(b)), expected == -1) << a << " / " << b;
        ASSERT_EQ(left.EqualsNoCase(KVString(b)), a.size() == b.size() && expected == 0) << a << " / " << b;
    }
    // The seeded texts meet equal pairs and non-ASCII pairs often enough to count.
    EXPECT_GT(equal, 2000);
    EXPECT_GT(fallbacks, 2000);
}

TEST(KVStringCaseTest, FindCollatedGivesUTF16Offsets) {
    const KVString text("\xE6\x97\xA5\xE6\x9C\xAC Bob");  // two CJK characters (6 bytes), space, Bob
    EXPECT_EQ(KVString("Bob").FindCollated(text), 3);
    EXPECT_EQ(KVString("zz").FindCollated(text), -1);
    EXPECT_EQ(KVString("").FindCollated(text), -1);
    EXPECT_EQ(KVString("x").FindCollated(KVString("\xF0\x9F\x98\x80x")), 2);
}

// ---- normalisation ---------------------------------------------------------------------------------

TEST(KVStringCaseTest, RemoveAccentsAndAccentNames) {
    EXPECT_EQ(KVString("\xC3\x89mile na\xC3\xAFve").RemoveAccents(), "Emile naive");
    EXPECT_EQ(KVString("plain").RemoveAccents(), "plain");
    EXPECT_EQ(KVString("\xE8-\xEC-\xE7").ReplaceAccentsWithNames(), "E-UMLAUT-I-UMLAUT-A-ACCENT");
}

// ---- word ranges -----------------------------------------------------------------------------------

struct SeparatorCase {
    char c;
    bool dotInWords;
    bool apostropheInWords;
    bool separator;
};

TEST(KVStringCaseTest, IsWordSeparator) {
    const SeparatorCase cases[] = {
        {' ', false, false, true},  {'\n', false, false, true},    {',', false, false, true},
        {'_', false, false, false}, {'.', false, false, true},     {'.', true, false, false},
        {'\'', false, false, true}, {'\'', false, true, false},    {'a', false, false, false},
        {'7', false, false, false}, {'\xC3', false, false, false},
    };
    for (const SeparatorCase& c : cases) {
        EXPECT_EQ(KVString::IsWordSeparator(c.c, c.dotInWords, c.apostropheInWords), c.separator)
            << "byte " << int(static_cast<unsigned char>(c.c)) << " dot " << c.dotInWords;
    }
}

struct WordCase {
    const char* text;
    int index;
    bool dotInWords;
    KVGenericRange<int> range;
};

TEST(KVStringCaseTest, GetWordRangeAtOrBeforeTheIndex) {
    const WordCase cases[] = {
        {"hello world", 8, false, {6, 11}},
        {"hello world", 3, false, {0, 5}},
        {"hello world", 1, false, {0, 5}},
        {"hello world", 6, false, {6, 11}},  // scan back stops at the space
        {"ab cd.ef", 7, false, {6, 8}},
        {"ab cd.ef", 7, true, {3, 8}},
        {"  (word)", 6, false, {3, 7}},
        {"x \xC3\xA9mile", 5, false, {2, 8}},  // an accented initial starts the word
        {"...", 2, false, {3, 3}},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(KVString(c.text).GetWordRange(c.index, c.dotInWords), c.range) << c.text << " @" << c.index;
    }
}

TEST(KVStringCaseTest, FindWordBoundsAtTheOffset) {
    const WordCase cases[] = {
        {"", 0, false, {0, 0}},
        {"hello world", 11, false, {11, 11}},
        {"hello world", 0, false, {0, 5}},
        {"hello world", 8, false, {6, 11}},
        {"hello world", 6, false, {6, 11}},
        {"hello world", 5, false, {0, 5}},
        {"  hi", 1, false, {2, 4}},
        {"a.b c", 2, false, {2, 3}},
        {"a.b c", 2, true, {0, 3}},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(KVString(c.text).FindWordBounds(c.index, c.dotInWords, false), c.range)
            << c.text << " @" << c.index;
    }
    EXPECT_EQ(KVString("o'neil x").FindWordBounds(3, false, true), KVGenericRange<int>(0, 6));
    EXPECT_EQ(KVString("o'neil x").FindWordBounds(3, false, false), KVGenericRange<int>(2, 6));
}

// ---- replace all -----------------------------------------------------------------------------------

struct ReplaceCase {
    const char* text;
    const char* search;
    const char* replacement;
    bool keepUpperCase;
    bool wholeWords;
    const char* result;
};

TEST(KVStringCaseTest, ReplaceAllCases) {
    const ReplaceCase cases[] = {
        {"Bob met Bobby. BOB said: bob!", "bob", "Tom", true, true, "Tom met Bobby. TOM said: Tom!"},
        {"Bob met Bobby.", "bob", "Tom", false, false, "Tom met Tomby."},
        {"Bobby Bobbins", "bob", "", false, true, "Bobby Bobbins"},
        {"Bob's hat, (bob).", "bob", "Al", false, true, "Bob's hat, (Al)."},
        {"ab ab", "a", "aa", false, false, "aab aab"},  // never searched inside a replacement
        {"no match", "xyz", "q", false, false, "no match"},
        {"anything", "", "q", false, false, "anything"},
        {"BOB BOB", "bob", "", false, true, " "},
        {"\xC3\x89MILE and \xC3\x89mile", "\xC3\xA9mile", "Zo\xC3\xA9", true, true,
         "ZO\xC3\x89 and Zo\xC3\xA9"},  // capitals of any script keep the upper case
        {"x\xFF Bob \xFE", "bob", "Tom", false, true, "x\xFF Tom \xFE"},  // ill-formed bytes are kept
        {"Bob-Bob", "bob", "Al", false, true, "Al-Al"},
    };
    for (const ReplaceCase& c : cases) {
        KVString text(c.text);
        text.ReplaceAll(KVString(c.search), KVString(c.replacement), c.keepUpperCase, c.wholeWords);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.search;
    }
}

// Before: matches were found in the upper-case copy and their offsets used in the text as they
// were, so a character whose upper case has another byte length moved the replacement.
TEST(KVStringCaseTest, ReplaceAllMapsOffsetsWhenUpperCaseChangesLengths) {
    const ReplaceCase cases[] = {
        {"\xC4\xB1n\xC4\xB1z Bob", "bob", "Tom", false, true,
         "\xC4\xB1n\xC4\xB1z Tom"},                                               // dotless i: 2 bytes to 1
        {"\xEF\xAC\x81le Bob", "bob", "Tom", false, true, "\xEF\xAC\x81le Tom"},  // fi ligature: 3 to 2
        {"\xC5\x89 Bob", "bob", "Tom", false, true, "\xC5\x89 Tom"},              // n with apostrophe: 2 to 3
        {"Stra\xC3\x9F"
         "e Bob",
         "strasse", "Weg", false, true, "Weg Bob"},        // sharp s matches SS
        {"\xC3\x9F", "s", "x", false, false, "\xC3\x9F"},  // never half a character
        {"\xC4\xB0stanbul \xC4\xB0"
         "da",
         "\xC4\xB0"
         "da",
         "Ida", false, true, "\xC4\xB0stanbul Ida"},
    };
    for (const ReplaceCase& c : cases) {
        KVString text(c.text);
        text.ReplaceAll(KVString(c.search), KVString(c.replacement), c.keepUpperCase, c.wholeWords);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.search;
    }
}

TEST(KVStringCaseTest, GetMatchedWordRangeSpansTheWordAroundTheMatch) {
    const KVString text("Bobby Bob o'bob.");
    EXPECT_EQ(text.GetMatchedWordRange(KVString("bob"), 0), KVGenericRange<int>(0, 5));
    EXPECT_EQ(text.GetMatchedWordRange(KVString("bob"), 6), KVGenericRange<int>(6, 9));
    EXPECT_EQ(text.GetMatchedWordRange(KVString("bob"), 12), KVGenericRange<int>(10, 15));
}

}  // namespace
