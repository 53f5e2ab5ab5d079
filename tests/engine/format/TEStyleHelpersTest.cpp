/*
 * Checks the format helpers in four groups: wide string copies and font names, text stored as
 * bytes, values of style records, and helpers that need a document. The first three groups work on
 * local buffers and records. The last takes its document and memory from FormatFixture, and two of
 * its tests swap a run walker's character classifier for a small one defined here, so the expected
 * runs follow from the literal text alone. Table cases carry a name that serves both as the test's
 * name and as its printed form.
 */
#include "engine/format/detail/TEStyleHelpers.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Takes an exact count instead of looking for a terminator, so a comparison also covers zeros
// inside the text and buffers that have no terminator.
std::u16string Units(const char16_t* chars, std::int64_t count) {
    return std::u16string(chars, static_cast<std::size_t>(count));
}

// ---- Wide strings ----------------------------------------------------------------------------

struct BoundedCase {
    std::string name;
    // Room in the destination in units, with the terminator counted in: size 4 leaves space for
    // three characters.
    std::int64_t size;
    std::u16string source;  // may hold a 0
    std::int64_t count;
    std::u16string expected;  // up to and including the terminator
};

// Lets a failing case print as its name.
std::ostream& operator<<(std::ostream& out, const BoundedCase& c) {
    return out << c.name;
}

class CopyBoundedTable : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(CopyBoundedTable, CopiesWithinTheSizeAndTerminates) {
    const BoundedCase& c = GetParam();
    char16_t destination[16];
    // The filler shows which units were written. Every expected string is at most four units long,
    // so the unit just past it still lies inside the sixteen.
    std::fill(std::begin(destination), std::end(destination), u'#');
    EXPECT_EQ(CopyWideStringBounded(destination, c.size, c.source.c_str(), c.count), destination);
    EXPECT_EQ(Units(destination, static_cast<std::int64_t>(c.expected.size())), c.expected);
    // For the two cases that do nothing, the expected string is empty and this looks at unit 0,
    // which proves that not even a terminator was stored.
    EXPECT_EQ(destination[c.expected.size()], u'#');  // nothing written beyond
}

// The explicit lengths keep the trailing zero in the expected strings, which the plain constructor
// would drop. With size 4, "abcdef" gives three letters and the terminator, four units in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyBoundedTable,
    ::testing::Values(
        BoundedCase{"SizeOneStoresOnlyTheTerminator", 1, u"abc", 3, std::u16string(1, u'\0')},
        BoundedCase{"LongSourceIsCutAndTerminated", 4, u"abcdef", 6, std::u16string(u"abc\0", 4)},
        BoundedCase{"CountLimits", 10, u"abcdef", 2, std::u16string(u"ab\0", 3)},
        BoundedCase{"StopsAfterACopiedZero", 10, std::u16string(u"ab\0cd", 5), 5, std::u16string(u"ab\0", 3)},
        BoundedCase{"ZeroSizeDoesNothing", 0, u"abc", 3, u""},
        BoundedCase{"ZeroCountDoesNothing", 5, u"abc", 0, u""}),
    [](const ::testing::TestParamInfo<BoundedCase>& info) { return info.param.name; });

TEST(WideStrings, NullPointersDoNothing) {
    char16_t destination[2] = {u'x', u'y'};
    // A null source leaves the destination as it was, without a terminator, and the destination
    // pointer still comes back.
    EXPECT_EQ(CopyWideStringBounded(destination, 2, nullptr, 3), destination);
    EXPECT_EQ(destination[0], u'x');
    EXPECT_EQ(CopyWideStringBounded(nullptr, 2, u"a", 1), nullptr);
}

TEST(WideStrings, Lengths) {
    EXPECT_EQ(WideStringLength(u"Korvel"), 6);
    EXPECT_EQ(WideStringLengthOrZero(nullptr), 0);
    // The byte length leaves the terminator out: three units of two bytes are 6.
    EXPECT_EQ(WideStringByteLength(u"abc"), 6);
}

TEST(WideStrings, CopyWideCharacterCopiesUpToTwoOrThreeUnits) {
    struct Case {
        std::u16string source;
        std::int64_t size;
        std::int64_t copied;
    };
    // The count is limited by the size and by three units, so size 9 still copies 3. A zero as the
    // second unit ends the copy at two, as the last case shows.
    for (const Case& c : {Case{u"abcd", 1, 1}, Case{u"abcd", 2, 2}, Case{u"abcd", 3, 3}, Case{u"abcd", 9, 3},
                          Case{std::u16string(u"a\0c", 3), 9, 2}}) {
        char16_t out[4] = {};
        EXPECT_EQ(CopyWideCharacter(c.source.c_str(), out, c.size), c.copied) << "size " << c.size;
        EXPECT_EQ(Units(out, c.copied), c.source.substr(0, static_cast<std::size_t>(c.copied)));
    }
    // Without an output the characters are only counted, here 3 although the size allows 5, and
    // the source keeps its text.
    char16_t inPlace[] = u"xyz";
    EXPECT_EQ(CopyWideCharacter(inPlace, nullptr, 5), 3);
    EXPECT_EQ(std::u16string(inPlace), u"xyz");
}

TEST(WideStrings, LengthPrefixedRoundTripInPlace) {
    char16_t buffer[8] = u"Times";
    // Source and destination are the same buffer, so the letters must move up one unit without
    // overwriting each other before the count goes into unit 0. The way back moves them down
    // again.
    MakeLengthPrefixed(buffer, buffer);
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(Units(buffer + 1, 5), u"Times");
    MakeZeroTerminated(buffer, buffer);
    EXPECT_EQ(std::u16string(buffer), u"Times");
}

TEST(FontNames, FixFontNamesCountsTerminatedNamesAndCutsThemTo62) {
    FontRecord font;
    // Fills the whole array, so no terminator ends the name and only the limit of 62 can.
    for (int i = 0; i < kFontNameUnits; ++i) font.name[i] = static_cast<std::uint16_t>(u'a' + i % 26);
    const char16_t alt[] = u"Mono";
    std::copy(alt, alt + 4, font.altName);
    font.fontFlags = kFontNameTerminated | kFontAltNameTerminated | kFontPrepared;
    FixFontNames(&font);
    // Both terminated flags are gone while the unrelated flag stays. The flags tell which form a
    // name has, so they have to change together with the names.
    EXPECT_EQ(font.fontFlags, kFontPrepared);
    EXPECT_EQ(font.name[0], 62);
    EXPECT_EQ(font.name[1], u'a');
    // Unit 0 holds the count, so unit 62 holds the letter that was at index 61: 61 % 26 is 9, a
    // 'j'.
    EXPECT_EQ(font.name[62], u'a' + 61 % 26);
    EXPECT_EQ(font.name[63], 0);
    EXPECT_EQ(font.name[64], 0);
    EXPECT_EQ(font.altName[0], 4);
    EXPECT_EQ(font.altName[4], u'o');
    EXPECT_EQ(font.altName[5], 0);
    FontRecord counted = font;
    // Counting a second time would take the count unit for a letter, so the cleared flags must
    // stop it.
    FixFontNames(&counted);  // counted names are left alone
    EXPECT_EQ(std::memcmp(&counted, &font, sizeof font), 0);
}

// ---- Stored text -----------------------------------------------------------------------------

FontRecord FontWithCharset(std::int64_t charset) {
    FontRecord font;
    // The conversion from bytes picks its encoding by this value.
    font.platformValues[0] = charset;
    return font;
}

TEST(StoredText, AnOddByteCountIsNeverUTF16) {
    // The first two bytes look like a byte order mark, but three bytes cannot be whole 16-bit
    // units, so each byte becomes one character.
    const std::uint8_t bytes[] = {0xFE, 0xFF, 0x41};
    char16_t out[3] = {};
    EXPECT_EQ(BytesToChars(bytes, out, 3, nullptr), 3);
    EXPECT_EQ(Units(out, 3), (std::u16string{0xFE, 0xFF, u'A'}));
}

TEST(StoredText, TextWithAByteOrderMarkIsCopiedAsUTF16) {
    // Both orders of the mark are recognised, yet the units are copied exactly as stored, mark
    // included. Putting them in order is the separate step of NormalizeStoredChars.
    for (char16_t mark : {kByteOrderMark, kSwappedByteOrderMark}) {
        const char16_t units[] = {mark, u'H', u'i'};
        std::uint8_t bytes[sizeof units];
        std::memcpy(bytes, units, sizeof units);
        char16_t out[3] = {};
        EXPECT_EQ(BytesToChars(bytes, out, sizeof bytes, nullptr), 3);
        EXPECT_EQ(Units(out, 3), Units(units, 3));
        // A null output still gives the number of units for marked text, while the 8-bit text
        // below gives 0.
        EXPECT_EQ(BytesToChars(bytes, nullptr, sizeof bytes, nullptr), 3);
    }
    const std::uint8_t plain[] = {'a', 'b'};
    EXPECT_EQ(BytesToChars(plain, nullptr, 2, nullptr), 0);  // 8-bit text without output
}

struct VariantCase {
    std::string name;
    // When false, a null font is passed and the charset of the case plays no part.
    bool withFont;
    std::int64_t charset;
    std::uint8_t byte;
    char16_t expected;
};

std::ostream& operator<<(std::ostream& out, const VariantCase& c) {
    return out << c.name;
}

class ByteVariantTable : public ::testing::TestWithParam<VariantCase> {};

TEST_P(ByteVariantTable, TheFontsEncodingChoosesTheConversion) {
    const VariantCase& c = GetParam();
    const FontRecord font = FontWithCharset(c.charset);
    char16_t out = 0;
    EXPECT_EQ(BytesToChars(&c.byte, &out, 1, c.withFont ? &font : nullptr), 1);
    EXPECT_EQ(out, c.expected);
}

// The same byte 0x80 shows the choice: 0x00C4 as Mac Roman, 0x20AC as Windows-1252 and 0x80 as
// Latin-1. Windows-1252 assigns no character to 0x81, so that byte gets the substitute 0x25AF.
INSTANTIATE_TEST_SUITE_P(
    Variants, ByteVariantTable,
    ::testing::Values(VariantCase{"NoFontIsLatin1", false, 0, 0x80, 0x80},
                      VariantCase{"DefaultCharsetIsMacRoman", true, 3, 0x80, 0x00C4},
                      VariantCase{"OldFileCharsetIsMacRoman", true, 0x10000001, 0xA5, 0x2022},
                      VariantCase{"Code0x100IsWindows1252", true, 0x100, 0x80, 0x20AC},
                      VariantCase{"Windows1252GapBecomesU25AF", true, 0x100, 0x81, 0x25AF},
                      VariantCase{"Windows1252KeepsLatin1Above9F", true, 0x100, 0xE9, 0xE9},
                      VariantCase{"OtherCodesAreLatin1", true, 0x500, 0x80, 0x80},
                      VariantCase{"NegativeCharsetMeansNoFont", true, -1, 0x80, 0x80}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

TEST(StoredText, EightBitTextConvertsInPlace) {
    char16_t buffer[4] = {};
    // Three bytes grow to six in the same memory. Storing unit 0 covers bytes 0 and 1, so byte 1
    // must be read before that.
    std::memcpy(buffer, "ab\xE9", 3);
    EXPECT_EQ(BytesToChars(reinterpret_cast<const std::uint8_t*>(buffer), buffer, 3, nullptr), 3);
    EXPECT_EQ(Units(buffer, 3), (std::u16string{u'a', u'b', 0xE9}));
}

TEST(StoredText, ReversedMarkGivesOrderedCharactersWithoutTheMark) {
    // Behind this mark the characters have their bytes reversed: 0x4100 stands for 0x0041, 'A'.
    // They are swapped and moved down over the mark, and the unit freed at the end becomes 0.
    char16_t units[] = {kByteOrderMark, 0x4100, 0x4200};
    EXPECT_EQ(NormalizeStoredChars(units, 3, SwapBytes::kNo), 2);
    EXPECT_EQ(Units(units, 3), (std::u16string{u'A', u'B', 0}));
    // With the other mark the characters are already in order, so only the mark is removed.
    char16_t native[] = {kSwappedByteOrderMark, u'A'};
    EXPECT_EQ(NormalizeStoredChars(native, 2, SwapBytes::kNo), 1);
    EXPECT_EQ(native[0], u'A');
    // Without a mark the caller's argument decides about swapping.
    char16_t asked[] = {0x4100};
    EXPECT_EQ(NormalizeStoredChars(asked, 1, SwapBytes::kYes), 1);
    EXPECT_EQ(asked[0], u'A');
    char16_t onlyMark[] = {kSwappedByteOrderMark};
    EXPECT_EQ(NormalizeStoredChars(onlyMark, 1, SwapBytes::kNo), 0);
    EXPECT_EQ(NormalizeStoredChars(nullptr, 0, SwapBytes::kNo), 0);
}

TEST(StoredText, CharsToBytesSkipsTheMarkAndTakesTheMeantByte) {
    std::uint8_t out[4] = {};
    // The meant byte depends on the mark: after this one it is the high byte, 0x41 of 0x4100. In
    // the unmarked text below it is the low byte, so 0x1E9 is cut to 0xE9.
    const char16_t swapped[] = {kByteOrderMark, 0x4100, 0x4200};
    EXPECT_EQ(CharsToBytes(swapped, out, 3), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), "AB");
    const char16_t plain[] = {u'x', 0x1E9};
    EXPECT_EQ(CharsToBytes(plain, out, 2), 2);
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(out[1], 0xE9);
}

// ---- Style values ----------------------------------------------------------------------------

TEST(StyleValues, StyleBitsAndMaskRoundTrip) {
    StyleRecord style;
    // Slot n maps to bit n - 1, and any value other than 0 sets it, whether -1, 75 or 1.
    style.SetSlot(1, -1);
    style.SetSlot(kSlotSmallCaps, 75);
    style.SetSlot(32, 1);
    const std::uint32_t mask = StyleBitsToMask(&style);
    EXPECT_EQ(mask, (1u << 0) | (1u << 17) | (1u << 31));
    StyleRecord back;
    MaskToStyleBits(mask, back.styleValues);
    EXPECT_EQ(back.Slot(1), -1);
    // A mask cannot carry the 75, so a set bit comes back as -1. The round trip holds for the
    // mask, not for the slot values.
    EXPECT_EQ(back.Slot(kSlotSmallCaps), -1);
    EXPECT_EQ(back.Slot(2), 0);
    EXPECT_EQ(StyleBitsToMask(&back), mask);
}

TEST(StyleValues, DecorationKinds) {
    struct Case {
        std::vector<int> slots;
        bool classBit;
        std::int64_t kind;
    };
    // Kinds add up: A gives 1, C gives 2 and B gives 4, together 7. With the class bit, B alone or
    // the plain underline gives 8, but D with A gives 17, with no 8 in it. The class bit without
    // any slot gives 0.
    for (const Case& c :
         {Case{{}, false, 0}, Case{{kSlotUnderline}, false, 0}, Case{{kSlotUnderlineKindA}, false, 1},
          Case{{kSlotUnderlineKindC}, false, 2}, Case{{kSlotUnderlineKindB}, false, 4},
          Case{{kSlotUnderlineKindB}, true, 8}, Case{{kSlotUnderline}, true, 8}, Case{{}, true, 0},
          Case{{kSlotUnderlineKindD, kSlotUnderlineKindA}, true, 17},
          Case{{kSlotUnderlineKindA, kSlotUnderlineKindB, kSlotUnderlineKindC}, false, 7}}) {
        StyleRecord style;
        for (int slot : c.slots) style.SetSlot(slot, -1);
        if (c.classBit) style.classFlags |= kClassDecoration;
        EXPECT_EQ(DecorationKind(&style), c.kind) << "slots " << c.slots.size() << " class " << c.classBit;
    }
}

TEST(StyleValues, EffectivePointSize) {
    struct Case {
        std::int64_t pointSize;
        std::int16_t relative;
        bool slot24;
        std::int64_t points;
    };
    // The size is 16.16 fixed point and the relative slot counts twelfths: 10 points with 24 give
    // 10 * 24 / 12 = 20. A relative value of 0 keeps the size, a size of 0 counts as 12 points,
    // and the fraction is dropped, so 10.5 gives 10.
    for (const Case& c : {Case{12 << 16, 6, false, 6}, Case{0, 0, false, 12}, Case{0, 6, false, 6},
                          Case{10 << 16, 24, false, 20}, Case{(10 << 16) | 0x8000, 0, false, 10},
                          Case{9 << 16, 0, true, 9}, Case{20 << 16, 3, true, 5}}) {
        StyleRecord style;
        style.pointSize = c.pointSize;
        style.SetSlot(kSlotRelativeSize, c.relative);
        if (c.slot24) style.SetSlot(kSlotRelativeSizeB, -1);
        EXPECT_EQ(EffectivePointSize(nullptr, &style), c.points) << c.pointSize << " r " << c.relative;
    }
}

TEST(StyleValues, RecordDefaults) {
    StyleRecord style;
    // The fields start away from their defaults, so the checks show that the call stores them.
    // 0x000C0000 is 12 points in 16.16.
    style.backColor = Color{1, 2, 3, 4};
    style.pointSize = 0;
    style.drawingStyleBits = 9;
    SetStyleDefaults(nullptr, &style);
    EXPECT_EQ(style.backColor, kWhite);
    EXPECT_EQ(style.pointSize, 0x000C0000);
    EXPECT_EQ(style.drawingStyleBits, 0);
    EngineGlobals globals;
    globals.defaultTabSpacing = 36;
    ParagraphRecord paragraph;
    SetParagraphDefaults(&globals, &paragraph);
    EXPECT_EQ(paragraph.defaultTabSpacing, 36);
}

// ---- With a document -------------------------------------------------------------------------

std::uint32_t UpperCaseClass(Document*, RunWalker*, const char16_t* chars, std::int64_t, std::int64_t,
                             std::int64_t index, std::uint32_t mask) {
    const char16_t c = chars[index];
    // One bit for A to Z and none for the rest, so a run of one class is a stretch of capitals or
    // of anything else.
    return (c >= u'A' && c <= u'Z' ? 0x100000u : 0u) & mask;
}

// The port's simple classes for letters, blanks and returns.
std::uint32_t SimpleClass(Document*, RunWalker*, const char16_t* chars, std::int64_t, std::int64_t,
                          std::int64_t index, std::uint32_t mask) {
    const char16_t c = chars[index];
    // The classes overlap in their bits: a return has all three bits of a blank, and the hyphen
    // shares one bit with blanks and one with letters.
    std::uint32_t cls = 0x0030;
    if (c == u' ') cls = 0x0007;
    if (c == u'\r') cls = 0x0147;
    if (c == u'-') cls = 0x0014;
    return cls & mask;
}

using HelpersWithDocument = FormatFixture;

TEST_F(HelpersWithDocument, CaseTransformedTextUsesTheConversionBuffer) {
    StyleRecord style;
    const std::u16string text = u"Mixed Case";
    // Null means that there is nothing to transform and the caller's own text serves.
    EXPECT_EQ(CaseTransformedText(Doc(), &style, text.data(), 10), nullptr);
    style.SetSlot(kSlotAllCaps, -1);
    MemoryRef upper = CaseTransformedText(Doc(), &style, text.data(), 10);
    // The result is the document's shared buffer, not new memory: it is not disposed of here, and
    // the next transformation overwrites it.
    ASSERT_EQ(upper, Locked()->values16);
    {
        MemoryLock lock(upper);
        EXPECT_EQ(Units(lock.As<char16_t>(), GetRecordCount(upper)), u"MIXED CASE");
    }
    style.SetSlot(kSlotAllCaps, 0);
    style.SetSlot(kSlotAllLower, -1);
    MemoryRef lower = CaseTransformedText(Doc(), &style, text.data(), 5);
    {
        MemoryLock lock(lower);
        EXPECT_EQ(Units(lock.As<char16_t>(), GetRecordCount(lower)), u"mixed");
    }
    // This class flag wins over the lower case slot, which is still set.
    style.classFlags |= kClassNoCaseMapping;
    EXPECT_EQ(CaseTransformedText(Doc(), &style, text.data(), 10), nullptr);
}

TEST_F(HelpersWithDocument, CountCharInBlockCountsOnlyTheBlocksText) {
    const std::u16string text = u"a\rb\rc\r";
    TextBlock block;
    // The block covers 14 - 10 = 4 of the six units, "a\rb\r", so two of the three returns count.
    block.text = NewMemoryFromBytes(Memory(), text.data(), 2, static_cast<std::int64_t>(text.size()));
    block.begin = 10;
    block.end = 14;  // the last return is beyond the block
    EXPECT_EQ(CountCharInBlock(&block, u'\r'), 2);
    EXPECT_EQ(CountCharInBlock(&block, u'z'), 0);
    DisposeMemory(block.text);
    // The offsets still span four characters, so the missing text alone must give 0.
    block.text = nullptr;
    EXPECT_EQ(CountCharInBlock(&block, u'\r'), 0);
}

TEST_F(HelpersWithDocument, SameClassRunLengthStopsAtTheFirstOtherClass) {
    RunWalker walker;
    OpenRunWalker(Doc(), 0, &walker, WalkerParagraphs::kWithout);
    walker.style->procs.charInfo = &UpperCaseClass;
    std::uint32_t first = 0;
    // The run ends at 'c', and the later 'D' does not join it although its class is that of the
    // first character.
    EXPECT_EQ(SameClassRunLength(Locked(), &walker, u"ABcD", 4, &first), 2);
    EXPECT_EQ(first, 0x100000u);
    EXPECT_EQ(SameClassRunLength(Locked(), &walker, u"abc", 3, &first), 3);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(SameClassRunLength(Locked(), &walker, u"", 0, &first), 0);
    CloseRunWalker(&walker);
}

TEST_F(HelpersWithDocument, WordSegmentsLeaveOutTheBlanksBetweenWords) {
    RunWalker walker;
    OpenRunWalker(Doc(), 0, &walker, WalkerParagraphs::kWithout);
    walker.style->procs.charInfo = &SimpleClass;
    std::vector<std::pair<std::int64_t, std::int64_t>> words;
    // Captures nothing and gets the vector through the context pointer, as a plain callback does.
    auto collect = [](void* context, std::int64_t first, std::int64_t last) {
        static_cast<std::vector<std::pair<std::int64_t, std::int64_t>>*>(context)->push_back({first, last});
    };
    // The blanks at 0, 1, 4, 5 and 10 belong to no segment, nor does the hyphen at 11. The return
    // at 8 stays with "cd", giving 6 to 9, and "x" starts a new segment right behind it.
    const std::u16string text = u"  ab  cd\rx -y";
    ForEachWordSegment(Locked(), &walker, text.data(), 0, static_cast<std::int64_t>(text.size()), collect,
                       &words);
    EXPECT_EQ(words, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 4}, {6, 9}, {9, 10}, {12, 13}}));
    CloseRunWalker(&walker);
}

}  // namespace
}  // namespace TextEngine::Testing
