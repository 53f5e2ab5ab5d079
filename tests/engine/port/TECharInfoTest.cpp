/*
 * Pins down the class bits CharInfo returns for one unit of a text under a mask of asked bits,
 * together with the category and case helpers. A fixture wires a document, a style and a font into
 * a run walker; a test changes one of them and then asks through Info, so the walker must keep
 * pointing at the objects being changed. The tests go from the simple path to the Unicode path and
 * the ends of style runs, and finish with the shortcuts that answer from the text alone and must
 * agree with CharInfo.
 */
#include "engine/port/detail/TECharInfo.h"

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/detail/TEMeasure.h"

#include <gtest/gtest.h>

#include <string>

namespace TextEngine {
namespace {

// The walker holds plain pointers to the other members, so an edit to mDoc, mStyle or mFont shows
// in the next Info call. gtest builds a new fixture for each test, so no edit outlives its test.
class CharInfoTest : public ::testing::Test {
protected:
    CharInfoTest() {
        mWalker.doc = &mDoc;
        mWalker.style = &mStyle;
        mWalker.font = &mFont;
    }

    // textOffset is the document offset of the text's first unit, and -1 means it is unknown.
    // index counts from the start of the text, not of the document: offset 100 with index 1 asks
    // about document offset 101.
    std::uint32_t Info(const std::u16string& text, std::int64_t index, std::uint32_t mask,
                       std::int64_t textOffset = -1) {
        return CharInfo(&mDoc, &mWalker, text.data(), textOffset, static_cast<std::int64_t>(text.size()),
                        index, mask);
    }

    Document mDoc;
    StyleRecord mStyle;
    FontRecord mFont;
    RunWalker mWalker;
};

// ---- The simple path -----------------------------------------------------------------------

struct SimpleCase {
    // gtest finds this by argument-dependent lookup when it prints a parameter. The cast makes the
    // character print as a number, and std::dec undoes std::hex, which would otherwise stay set on
    // the caller's stream.
    friend void PrintTo(const SimpleCase& c, std::ostream* os) {
        *os << "character " << static_cast<int>(c.character) << ", mask 0x" << std::hex << c.mask << std::dec;
    }
    char16_t character;
    std::uint32_t mask;
    std::uint32_t expected;
};

// CharInfoTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SimplePathTest : public CharInfoTest, public ::testing::WithParamInterface<SimpleCase> {};

// The text is one unit without neighbours or a known offset, so the expected bits follow from the
// character and the mask under a default style and font.
TEST_P(SimplePathTest, ClassesOfOneCharacter) {
    const SimpleCase& c = GetParam();
    EXPECT_EQ(Info(std::u16string(1, c.character), 0, c.mask), c.expected)
        << "character " << static_cast<int>(c.character) << " mask " << std::hex << c.mask;
}

// The mask is more than a filter on a fixed answer: 13 gives 0x0147 under 0xFFFF but 0x0046 under
// 0x7F, losing 0x1 although it is asked, and 0x1 under 0x1 alone. The quote bits combine:
// 0x4000000 for straight, 0x8000000 for single, 0x10000000 for opening and 0x20000000 for closing,
// so 0x2019 answers 0x28000000, closing and single. The plain bit 0x200000 gives way to them, as
// the apostrophe under 0x3C200000 shows.
INSTANTIATE_TEST_SUITE_P(
    Characters, SimplePathTest,
    ::testing::Values(
        // Blank test alone.
        SimpleCase{u' ', 0x1, 0x1}, SimpleCase{u'A', 0x1, 0x0}, SimpleCase{13, 0x1, 0x1},
        // Spaces, controls (with and without the control bits asked), delete.
        SimpleCase{u' ', 0xFFFF, 0x0007}, SimpleCase{13, 0xFFFF, 0x0147}, SimpleCase{10, 0xFFFF, 0x0247},
        SimpleCase{9, 0xFFFF, 0x0447}, SimpleCase{14, 0xFFFF, 0x4047}, SimpleCase{12, 0xFFFF, 0x8047},
        SimpleCase{31, 0xFFFF, 0x00F9}, SimpleCase{5, 0xFFFF, 0x00C6}, SimpleCase{13, 0x7F, 0x0046},
        SimpleCase{31, 0x7F, 0x0079}, SimpleCase{127, 0xFFFF, 0x0080},
        // Word and punctuation classes.
        SimpleCase{u'a', 0xFFFF, 0x0030}, SimpleCase{u'Z', 0xFFFF, 0x0030}, SimpleCase{u'5', 0xFFFF, 0x0030},
        SimpleCase{u'\'', 0xFFFF, 0x0030}, SimpleCase{u'-', 0xFFFF, 0x0032}, SimpleCase{u'.', 0xFFFF, 0x0014},
        SimpleCase{u':', 0xFFFF, 0x0014}, SimpleCase{u'@', 0xFFFF, 0x0014}, SimpleCase{u'!', 0xFFFF, 0x0014},
        SimpleCase{0x201C, 0xFFFF, 0x0014}, SimpleCase{u'a', 0x40, 0x0000},
        // Masks within 0x1800 answer 0 at once.
        SimpleCase{u' ', 0x1800, 0x0}, SimpleCase{u' ', 0x800, 0x0},
        // Decimal point, upper case, quote kinds, the plain bit.
        SimpleCase{u'.', 0x80000, 0x80000}, SimpleCase{u'A', 0x100000, 0x100000},
        SimpleCase{u'a', 0x100000, 0}, SimpleCase{u'\'', 0x3C000000, 0xC000000},
        SimpleCase{u'"', 0x3C000000, 0x4000000}, SimpleCase{0x2018, 0x3C000000, 0x18000000},
        SimpleCase{0x2019, 0x3C000000, 0x28000000}, SimpleCase{0x201C, 0x3C000000, 0x10000000},
        SimpleCase{0x201D, 0x3C000000, 0x20000000}, SimpleCase{u'a', 0x200000, 0x200000},
        SimpleCase{u'\'', 0x3C200000, 0xC000000}));

// Hiding takes both settings: with the style's hidden slot alone a space keeps its 0x0007, and the
// answer drops to 0 once the document has kAttrHideHidden too.
TEST_F(CharInfoTest, HiddenTextHasNoClass) {
    mStyle.SetSlot(kSlotHidden, 1);
    EXPECT_EQ(Info(u" ", 0, 0xFFFF), 0x0007u);
    mDoc.attributes = kAttrHideHidden;
    EXPECT_EQ(Info(u" ", 0, 0xFFFF), 0u);
}

// An index equal to the count is outside just as -1 is; both answer 0 instead of failing.
TEST_F(CharInfoTest, IndexOutsideTheCharactersHasNoClass) {
    EXPECT_EQ(Info(u"ab", 2, 0xFFFF), 0u);
    EXPECT_EQ(Info(u"ab", -1, 0xFFFF), 0u);
}

TEST_F(CharInfoTest, UnitsOfMultiUnitCharactersByTheirPlace) {
    // A value of 2 means three units to a character. The first unit gets 0x800, the middle one
    // 0x2000 and the last 0x1000, with 0x2000000 on all three; index 3 starts the next character
    // and answers as index 0 does.
    mStyle.charUnitsMinusOne = 2;
    const std::uint32_t mask = 0x03003FFF;
    EXPECT_EQ(Info(u"abcabc", 0, mask), 0x2000806u);
    EXPECT_EQ(Info(u"abcabc", 1, mask), 0x2002000u);
    EXPECT_EQ(Info(u"abcabc", 2, mask), 0x2001036u);
    EXPECT_EQ(Info(u"abcabc", 3, mask), 0x2000806u);
    mStyle.charUnitsMinusOne = 0;
    // Back at one unit per character, this flag alone gives the letter the answer of a first unit,
    // 0x2000806, without the 0x0030 it has in the simple table.
    mStyle.classFlags = 0x100;
    EXPECT_EQ(Info(u"a", 0, mask), 0x2000806u);
}

TEST_F(CharInfoTest, TheDocumentsTransformHasTheLastWord) {
    // What the hook returns replaces the bits passed in: the letter arrives with 0x30 and leaves
    // with 0x10030. units is 1 because the default style has single-unit characters.
    mDoc.hooks.charTransformProc = [](Document*, std::uint32_t character, std::int64_t units,
                                      const StyleRecord*, const FontRecord*,
                                      std::uint32_t charClass) -> std::uint32_t {
        return character == u'a' && units == 1 ? charClass | 0x10000 : charClass;
    };
    EXPECT_EQ(Info(u"a", 0, 0x10036), 0x10030u);
    EXPECT_EQ(Info(u"a", 0, 0x00030), 0x00030u);  // asks none of 0x30006: not called
}

// ---- The Unicode path ----------------------------------------------------------------------

TEST_F(CharInfoTest, UnicodePathForFontsWithValue4) {
    // Classes differ from the simple path: a full stop gives 0x30 here and 0x14 there. Bit 0x4
    // depends on the following character, so "a" before "b" lacks it and "a" before "." has it.
    mFont.fontValue4 = 1;
    EXPECT_EQ(Info(u"ab", 0, 0x01000036), 0x1000030u);
    EXPECT_EQ(Info(u"a.", 0, 0x01000036), 0x1000034u);  // a break after: the next kind differs
    EXPECT_EQ(Info(u".a", 0, 0x01000036), 0x1000034u);
    EXPECT_EQ(Info(u".a", 0, 0x01000032), 0x1000030u);  // no break asked
    EXPECT_EQ(Info(u"A", 0, 0x01100036), 0x1100030u);
    EXPECT_EQ(Info(u"\u00C9", 0, 0x01100036), 0x1100030u);
    // Within 0x700 the simple path answers.
    EXPECT_EQ(Info(u" ", 0, 0x0700), 0x0u);
    // The same 0x0100 is part of the 0x0147 that the simple table lists for this character.
    EXPECT_EQ(Info(u"\r", 0, 0x0700), 0x0100u);
}

TEST_F(CharInfoTest, CombiningMarksOfTheApplicationsDevanagariFace) {
    // fontValue4 keeps its default, so 0x88 in this field is enough to choose the Unicode path. A
    // mark there answers 0x2000, spacing or not, and the letter it joins answers 0.
    mFont.fontValue6 = 0x88;
    const std::u16string ki = u"\u0915\u093F";  // KA and the vowel sign I (a spacing mark)
    EXPECT_EQ(Info(ki, 1, 0x3000), 0x2000u);
    EXPECT_EQ(Info(ki, 0, 0x3000), 0x0u);
    EXPECT_EQ(Info(u"\u0915\u0901", 1, 0x3000), 0x2000u);  // candrabindu, a non-spacing mark
    mFont.fontValue6 = 0x86;
    EXPECT_EQ(Info(ki, 1, 0x3000), 0x0u);  // not the Unicode path: the simple path has no marks
}

// A style run that ends after "ab", followed by a run in a font of another kind.
class FontChangeTest : public CharInfoTest {
protected:
    void SetUp() override {
        InitMemoryManager(&mMemory, 0);
        mDoc.styles = NewMemory(&mMemory, sizeof(StyleRecord), 2, 1, ClearMode::kClear);
        mDoc.fonts = NewMemory(&mMemory, sizeof(FontRecord), 2, 1, ClearMode::kClear);
        // The walker keeps these raw pointers for the whole test, so both blocks stay locked until
        // TearDown.
        StyleRecord* styles = Lock<StyleRecord>(mDoc.styles);
        FontRecord* fonts = Lock<FontRecord>(mDoc.fonts);
        // Style 0 keeps the cleared fontIndex 0, so run 0 uses a font with fontValue4 0 and run 1
        // a font with 3.
        styles[1].fontIndex = 1;
        fonts[1].fontValue4 = 3;
        mWalker.styles = styles;
        mWalker.fonts = fonts;
        mWalker.style = &styles[0];
        mWalker.font = &fonts[0];
        // Run 0 covers document offsets 100 and 101, so the text "ab" at offset 100 fills it
        // exactly.
        mRuns[0] = {100, 0};
        mRuns[1] = {102, 1};
        mWalker.styleRun = &mRuns[0];
        mWalker.nextStyleRun = &mRuns[1];
        // The walker stores the run starts beside the run pointers, and the two must agree. The
        // test below edits only recordIndex, so these copies stay right.
        mWalker.styleRunStart = mRuns[0].offset;
        mWalker.nextStyleRunStart = mRuns[1].offset;
    }
    // The blocks are unlocked while their manager still exists; shutting it down first would leave
    // the unlock calls with nothing to work on.
    void TearDown() override {
        UnlockMemory(mDoc.styles);
        UnlockMemory(mDoc.fonts);
        ShutdownMemoryManager(&mMemory);
    }

    MemoryGlobals mMemory{};
    FormatRun mRuns[2];
};

// Index 1 is document offset 101, the last before run 1 at 102, so it gains 0x6 and 0x30 becomes
// 0x36. Index 0 is followed by a unit of its own run and gains nothing.
TEST_F(FontChangeTest, LastCharacterBeforeAnotherFontKindBreaks) {
    EXPECT_EQ(Info(u"ab", 1, 0x36, 100), 0x36u);
    EXPECT_EQ(Info(u"ab", 0, 0x36, 100), 0x30u);
    EXPECT_EQ(Info(u"ab", 1, 0x36, -1), 0x30u);  // offset unknown
    mRuns[1].recordIndex = 7;                    // names no record: no change
    EXPECT_EQ(Info(u"ab", 1, 0x36, 100), 0x30u);
    // Run 1 now leads through style 0 to font 0, the current font, which shows that a run boundary
    // by itself adds no break bits.
    mRuns[1].recordIndex = 0;  // the same font kind
    EXPECT_EQ(Info(u"ab", 1, 0x36, 100), 0x30u);
}

// ---- Categories and case -------------------------------------------------------------------

TEST(GeneralCategoryTest, TableOfTheTwentyTwoCategories) {
    // A number that is no category is accepted: 99 gives 0x0001, as 0 and 4 do. Categories 20, 25
    // and 26, those of "-", "." and "+" in the next test, give 0.
    const struct {
        int category;
        std::uint16_t value;
    } cases[] = {{0, 0x0001},  {4, 0x0001},  {5, 0x0900},  {6, 0x0800},  {7, 0x0800},  {8, 0x0001},
                 {11, 0x0001}, {13, 0x0001}, {14, 0x4001}, {15, 0x0001}, {18, 0x0001}, {19, 0x0001},
                 {20, 0x0000}, {25, 0x0000}, {26, 0x0000}, {27, 0x0001}, {29, 0x0001}, {99, 0x0001}};
    for (const auto& c : cases)
        EXPECT_EQ(GeneralCategoryClass(c.category), c.value) << "category " << c.category;
}

TEST(GeneralCategoryTest, CategoriesOfCharacters) {
    // These numbers are what GeneralCategoryClass takes, so the two tables must change together:
    // U+0301 is category 5, which maps to 0x0900, and U+093F is 6, which maps to 0x0800. char32_t
    // is needed for 0x1F600, which does not fit one UTF-16 unit.
    const struct {
        char32_t character;
        int category;
    } cases[] = {{U'A', 14},   {U'a', 15},   {U' ', 11},    {U'0', 8},   {U'.', 25},   {U'+', 26},
                 {U'$', 27},   {U'_', 19},   {U'-', 20},    {U'(', 21},  {U')', 22},   {0x00AB, 23},
                 {0x00BB, 24}, {0x0301, 5},  {0x093F, 6},   {0x20DD, 7}, {0x2028, 12}, {0x2029, 13},
                 {0x01C5, 16}, {0x02B0, 17}, {0x05D0, 18},  {0x2160, 9}, {0x00B2, 10}, {13, 1},
                 {0x200B, 2},  {0xE000, 4},  {0x1F600, 29}, {0x02C2, 28}};
    for (const auto& c : cases)
        EXPECT_EQ(GeneralCategory(c.character), c.category)
            << "U+" << std::hex << static_cast<int>(c.character);
}

TEST(CaseTest, OneCharacterForms) {
    EXPECT_EQ(UpperCaseChar(u'a'), u'A');
    EXPECT_EQ(UpperCaseChar(u'1'), u'1');
    // A result of one unit has no room for a longer mapping, so its first unit is kept.
    EXPECT_EQ(UpperCaseChar(u'\u00DF'), u'S');  // sharp s upper-cases to "SS"
    EXPECT_EQ(LowerCaseChar(u'\u00C9'), u'\u00E9');
}

TEST(CaseTest, ConvertCaseKeepsTheCount) {
    // The full upper case, STRASSE, has seven units. The output gets as many as the input, six, so
    // the final E is dropped and a buffer of the input's size is enough.
    const std::u16string text = u"stra\u00DFe";
    std::u16string out(text.size(), u'?');
    ConvertCase(text.data(), static_cast<std::int64_t>(text.size()), out.data(), CaseForm::kUpper);
    EXPECT_EQ(out, u"STRASS");
    std::u16string inPlace = u"\u00C0B c";
    // Source and destination may be the same buffer.
    ConvertCase(inPlace.data(), static_cast<std::int64_t>(inPlace.size()), inPlace.data(), CaseForm::kLower);
    EXPECT_EQ(inPlace, u"\u00E0b c");
}

// Basic Latin text takes a road of its own; a unit outside the block sends the whole string down
// the general mapping, so each unit is compared with what that road gives it.
TEST(CaseTest, BasicLatinUnitsTakeTheGeneralMappingsForm) {
    for (const CaseForm form : {CaseForm::kUpper, CaseForm::kLower}) {
        // Unit 0 is an ordinary character here, because a count and not a terminator bounds the
        // text.
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            std::u16string general = {unit, u'\u00E9'};
            ConvertCase(general.data(), 2, general.data(), form);
            std::u16string alone(1, unit);
            ConvertCase(alone.data(), 1, alone.data(), form);
            EXPECT_EQ(alone[0], general[0]) << static_cast<int>(unit);
            EXPECT_EQ(form == CaseForm::kUpper ? UpperCaseChar(unit) : LowerCaseChar(unit), general[0])
                << static_cast<int>(unit);
        }
    }
    const std::u16string cue = u"DR. halverson (O.S.) 12 - Mara's";
    std::u16string out(cue.size(), u'?');
    ConvertCase(cue.data(), static_cast<std::int64_t>(cue.size()), out.data(), CaseForm::kUpper);
    EXPECT_EQ(out, u"DR. HALVERSON (O.S.) 12 - MARA'S");
    ConvertCase(cue.data(), static_cast<std::int64_t>(cue.size()), out.data(), CaseForm::kLower);
    EXPECT_EQ(out, u"dr. halverson (o.s.) 12 - mara's");
}

// ---- Answers from the text alone -----------------------------------------------------------

class TextOnlyTest : public CharInfoTest {
protected:
    // Both procedures must be these for the style to count as plain; the cases below show that a
    // null in either one turns the answer to false.
    TextOnlyTest() {
        mStyle.procs.charInfo = &CharInfo;
        mStyle.procs.measure = &MeasureRun;
    }
};

TEST_F(TextOnlyTest, APlainStyleNeedsOnlyTheText) {
    EXPECT_TRUE(CharInfoNeedsOnlyText(&mDoc, &mWalker));
}

TEST_F(TextOnlyTest, StylesThatNeedMoreThanTheText) {
    // Each entry starts from the plain style and is enough by itself to refuse the shortcut.
    // "hidden away" sets two things because the slot alone leaves a character's class as it was.
    const struct {
        const char* what;
        void (*change)(Document&, StyleRecord&, FontRecord&);
    } cases[] = {
        {"another procedure", [](Document&, StyleRecord& s, FontRecord&) { s.procs.charInfo = nullptr; }},
        {"another measurer", [](Document&, StyleRecord& s, FontRecord&) { s.procs.measure = nullptr; }},
        {"a Unicode font", [](Document&, StyleRecord&, FontRecord& f) { f.fontValue4 = 1; }},
        {"the Devanagari face", [](Document&, StyleRecord&, FontRecord& f) { f.fontValue6 = 0x88; }},
        {"unit places", [](Document&, StyleRecord& s, FontRecord&) { s.charUnitsMinusOne = 1; }},
        {"hidden class flags", [](Document&, StyleRecord& s, FontRecord&) { s.classFlags |= 0x20; }},
        {"hidden away",
         [](Document& d, StyleRecord& s, FontRecord&) {
             d.attributes |= kAttrHideHidden;
             s.SetSlot(kSlotHidden, 1);
         }},
        {"a transform",
         [](Document& d, StyleRecord&, FontRecord&) {
             d.hooks.charTransformProc = [](Document*, std::uint32_t, std::int64_t, const StyleRecord*,
                                            const FontRecord*, std::uint32_t bits) { return bits; };
         }},
    };
    for (const auto& c : cases) {
        Document doc;
        StyleRecord style = mStyle;
        FontRecord font = mFont;
        // The copied walker still points at the fixture's records, so it is turned to the local
        // ones. Without that the changes below would not reach it, and fresh locals keep one case
        // from leaking into the next.
        RunWalker walker = mWalker;
        walker.doc = &doc;
        walker.style = &style;
        walker.font = &font;
        c.change(doc, style, font);
        EXPECT_FALSE(CharInfoNeedsOnlyText(&doc, &walker)) << c.what;
    }
}

// Within a style run, every unit under the line computation's masks and all bits.
TEST_F(TextOnlyTest, WithinARunTheTextGivesTheProceduresAnswer) {
    const std::uint32_t masks[] = {0x3301B, 0x0449, 0x0001, 0x3000, 0xFFFFFFFF};
    for (const std::uint32_t mask : masks) {
        const std::uint32_t* ascii = AsciiCharInfoWithinRun(&mDoc, mask);
        // unit is 32 bits wide because a char16_t would wrap from 0xFFFF to 0 and the loop would
        // not end. The range takes in lone surrogates too.
        for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
            // A neighbour on both sides keeps the tested unit away from the ends of the text.
            const std::u16string text = {u'a', static_cast<char16_t>(unit), u'b'};
            const std::uint32_t expected = Info(text, 1, mask);
            // A fatal assertion stops at the first mismatch, where five masks times 65536 units
            // could otherwise report 327680 of them.
            ASSERT_EQ(CharInfoWithinRun(&mDoc, text.data(), 3, 1, mask), expected)
                << "unit " << unit << ", mask 0x" << std::hex << mask;
            // The table has entries for the first kAsciiClassCount units only, so larger units
            // must not index it.
            if (unit < kAsciiClassCount) {
                ASSERT_EQ(ascii[unit], expected) << "unit " << unit;
            }
        }
    }
}

}  // namespace
}  // namespace TextEngine
