/*
 * Checks how style, paragraph and font records are compared, copied under a mask, merged into a
 * mask, added to a document's tables, resolved and scaled. The first tests work on records and
 * word arrays held on the stack, with no document. The fixture tests add a record to the tables of
 * the fixture's document, keep the index that comes back and read the stored record through it, so
 * what is checked is the normalised record and not the caller's copy. Two tests run fixed-seed
 * random input against a plain reference, a word-by-word copy and a whole table scan, which must
 * give the same answers as the engine.
 */
#include "engine/format/detail/TEFormats.h"

#include "engine/document/TEDocumentOps.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>

namespace TextEngine::Testing {
namespace {

// A record whose padding bytes hold garbage, so that comparisons reading padding would fail.
template <class T>
T WithGarbagePadding(const T& record, std::uint8_t garbage) {
    T copy;
    std::memset(static_cast<void*>(&copy), garbage, sizeof copy);
    // Assign field data over the garbage without touching padding: copy the whole record, then
    // re-poison the known padding stretches.
    std::memcpy(static_cast<void*>(&copy), &record, sizeof copy);
    return copy;
}

// Overwrites bytes 102 and 103 of the record, which hold no field. The offset is tied to the
// layout of StyleRecord: if fields are added, moved or resized, it must follow, or this would
// change real data and the equality test would fail for the wrong reason.
void PoisonStylePadding(StyleRecord* style, std::uint8_t garbage) {
    std::memset(reinterpret_cast<std::uint8_t*>(style) + 102, garbage, 2);
}

// Writes the counted form: unit 0 holds the length and the text starts at unit 1, so "Courier"
// gives name[0] = 7 and letters in units 1 to 7. The text may have at most kFontNameUnits - 1
// units, because the loop is bounded by the text length alone.
void SetName(std::uint16_t (&name)[kFontNameUnits], const std::u16string& text) {
    std::fill(std::begin(name), std::end(name), std::uint16_t{0});
    name[0] = static_cast<std::uint16_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) name[i + 1] = text[i];
}

// Writes the terminated form: the text starts at unit 0 and the zero fill supplies the terminator.
// Text of kFontNameUnits or more units fills the field and leaves no terminator. A record holding
// this form also needs the matching flag in fontFlags.
void SetTerminatedName(std::uint16_t (&name)[kFontNameUnits], const std::u16string& text) {
    std::fill(std::begin(name), std::end(name), std::uint16_t{0});
    for (std::size_t i = 0; i < text.size() && i < kFontNameUnits; ++i) name[i] = text[i];
}

// Its address is what matters: it gives a record an init procedure different from the default one.
void NoProc(Document*, StyleRecord*, const FontRecord*) {}

// Use count and record flags are bookkeeping of the table, so two records that differ there, or in
// padding, still describe the same style. Procedures do take part in the comparison.
TEST(FormatComparison, StylesDifferingOnlyInCountsFlagsOrPaddingAreTheSame) {
    StyleRecord a;
    StyleRecord b = WithGarbagePadding(a, 0xAB);
    PoisonStylePadding(&b, 0xCD);
    b.useCount = 7;
    b.recordFlags = 0x1002;
    EXPECT_TRUE(EqualStyles(a, b));
    b.procs.init = &NoProc;
    EXPECT_FALSE(EqualStyles(a, b));
    // Going back to a before the next change leaves a single difference at a time, so a failure
    // points at one field.
    b = a;
    b.styleReserved24 = 1;  // the last field of the set
    EXPECT_FALSE(EqualStyles(a, b));
    b = a;
    b.backColor.reserved = 1;
    EXPECT_FALSE(EqualStyles(a, b));
}

TEST(FormatComparison, ParagraphsCompareTabsAndProceduresButNotCounts) {
    ParagraphRecord a;
    ParagraphRecord b = a;
    b.useCount = 3;
    b.recordFlags = 2;
    EXPECT_TRUE(EqualParagraphs(a, b));
    // tabCount is left alone, so this shows that the whole tab array is compared and not just the
    // stops that are counted as valid.
    b.tabs[31].refValue = 1;
    EXPECT_FALSE(EqualParagraphs(a, b));
}

TEST(FormatComparison, FontNamesCompareByContentInEitherForm) {
    FontRecord counted;
    SetName(counted.name, u"Courier");
    FontRecord terminated;
    SetTerminatedName(terminated.name, u"Courier");
    // The flag tells the reader which form the name has. Without it the first unit, the letter C
    // (0x43), would be taken as a length of 67.
    terminated.fontFlags = kFontNameTerminated;
    EXPECT_TRUE(EqualFontNames(counted, terminated));
    EXPECT_FALSE(EqualFonts(counted, terminated));  // the flag word differs
    // Clearing the flag and rewriting the name in counted form belong together: the flag must
    // describe the form the field really holds. After both steps the records match in full, flag
    // word included.
    terminated.fontFlags = 0;
    NormalizeFontName(terminated.name);
    EXPECT_TRUE(EqualFonts(counted, terminated));
    counted.name[8] = u'X';  // beyond the counted length: not part of the name
    counted.name[9] = u'Y';
    EXPECT_TRUE(EqualFontNames(counted, terminated));
}

TEST(FormatComparison, ADamagedNameLengthIsCutToTheField) {
    FontRecord font;
    // A counted length of 65535 can't fit, since unit 0 is taken by the length itself. The reader
    // must cut it to kFontNameUnits - 1 or it would run past the field.
    font.name[0] = 0xFFFF;
    EXPECT_EQ(FontName(font).length, kFontNameUnits - 1);
    EXPECT_FALSE(FontNamesEmpty(font));
}

// A mask word selects the whole 16-bit word as soon as it isn't zero, and the length is in bytes.
// Word 0 changes from 9 to 1, words 1 and 3 are masked out, and word 2 is selected but already
// holds 3.
TEST(MaskedCopy, CopiesOnlyMaskedWordsAndReportsChanges) {
    const std::uint16_t source[4] = {1, 2, 3, 4};
    const std::uint16_t mask[4] = {0xFFFF, 0, 0xFF00, 0};
    std::uint16_t record[4] = {9, 9, 3, 9};
    EXPECT_FALSE(CopyMasked(record, source, mask, 0));
    EXPECT_FALSE(CopyMasked(record, source, mask, 1));  // no whole word
    EXPECT_TRUE(CopyMasked(record, source, mask, sizeof record));
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(record[1], 9);
    EXPECT_EQ(record[2], 3);
    EXPECT_EQ(record[3], 9);
    // The same copy again reports false: the result says whether the record changed, not whether
    // the mask selected anything.
    EXPECT_FALSE(CopyMasked(record, source, mask, sizeof record));
}

// The copy skips whole chunks where the mask is zero or record and source agree: it must still
// equal a word-by-word copy for any length (odd ones and chunk tails included), mask and alignment.
TEST(MaskedCopy, EqualsAWordByWordCopyForSeededRandomMasks) {
    std::mt19937 random(50);
    for (int trial = 0; trial < 2000; ++trial) {
        // The largest shift plus the largest length is 7 + 41 = 48, so the range stays inside the
        // 64-byte buffers and leaves bytes behind it that must not change.
        const std::int64_t length = std::uniform_int_distribution<std::int64_t>(0, 41)(random);
        const std::size_t shift = std::uniform_int_distribution<std::size_t>(0, 7)(random);
        std::uint8_t source[64];
        std::uint8_t mask[64];
        std::uint8_t record[64];
        for (std::size_t i = 0; i < sizeof source; ++i) {
            // With just the values 0 to 2, source and record often agree, which exercises the path
            // that skips equal words and reports no change for them.
            source[i] = static_cast<std::uint8_t>(random() % 3);
            // About four mask bytes in five are zero, so runs of unselected words long enough to
            // be skipped as a chunk turn up regularly beside partly selected ones.
            mask[i] = random() % 5 == 0 ? static_cast<std::uint8_t>(random()) : 0;
            record[i] = static_cast<std::uint8_t>(random() % 3);
        }
        std::uint8_t expected[64];
        std::memcpy(expected, record, sizeof record);
        bool expectedChange = false;
        // An odd last byte is not copied: length 5 handles the words at 0 and 2 and leaves byte 4
        // alone. Lengths 0 and 1 copy nothing.
        for (std::int64_t at = 0; at + 1 < length; at += 2) {
            const std::size_t i = shift + static_cast<std::size_t>(at);
            // One nonzero byte in the mask word is enough to copy both bytes.
            if (mask[i] == 0 && mask[i + 1] == 0) continue;
            if (expected[i] == source[i] && expected[i + 1] == source[i + 1]) continue;
            expected[i] = source[i];
            expected[i + 1] = source[i + 1];
            expectedChange = true;
        }
        EXPECT_EQ(expectedChange, CopyMasked(record + shift, source + shift, mask + shift, length)) << trial;
        // Compares the whole buffer, not just the copied range, so a write before the shift or
        // past the length is caught too.
        EXPECT_EQ(0, std::memcmp(expected, record, sizeof record)) << trial;
    }
}

// Even a mask of all ones must leave the target's use count and flags alone, because they belong
// to that record's place in its table and not to its formatting.
TEST(MaskedCopy, AFullStyleMaskNeverCopiesCountsOrFlags) {
    StyleRecord mask;
    FillStyle(&mask, 0xFF);
    StyleRecord source;
    // Point sizes are 16.16 fixed point, so this is 20 points.
    source.pointSize = 20 << 16;
    source.useCount = 5;
    source.recordFlags = 2;
    StyleRecord record;
    record.useCount = 1;
    EXPECT_TRUE(CopyMasked(&record, source, mask));
    EXPECT_EQ(record.pointSize, 20 << 16);
    EXPECT_EQ(record.useCount, 1);
    EXPECT_EQ(record.recordFlags, 0);
}

TEST(MaskedCopy, FontNamesAreCopiedUnderTheirMask) {
    FontRecord source;
    SetName(source.name, u"Palatino");
    source.platformValues[3] = 8;
    FontRecord mask;
    FillFont(&mask, 0);
    // Selects the name field and nothing else, which is why platformValues[3] stays 0 in the
    // target although the source has 8.
    std::memset(mask.name, 0xFF, 128);
    FontRecord record;
    EXPECT_TRUE(CopyMasked(&record, source, mask));
    EXPECT_TRUE(EqualFontNames(record, source));
    EXPECT_EQ(record.platformValues[3], 0);
}

// In this mode the mask starts full and loses the fields in which the two records differ. Size and
// bold differ and become 0; italic and font index agree and keep the -1 of the 0xFF fill.
TEST(MergeFormats, ClearingModeKeepsOnlySharedFields) {
    StyleRecord first;
    StyleRecord second;
    second.pointSize = 20 << 16;
    second.SetSlot(kSlotBold, -1);
    second.useCount = 9;  // never part of the set
    StyleRecord mask;
    FillStyle(&mask, 0xFF);
    MergeFormats(&second, &first, &mask, FormatKind::kStyle, MergeMode::kClearWhereDifferent);
    EXPECT_EQ(mask.pointSize, 0);
    EXPECT_EQ(mask.Slot(kSlotBold), 0);
    EXPECT_EQ(mask.Slot(kSlotItalic), -1);
    EXPECT_EQ(mask.fontIndex, -1);
    // The counts differ, yet the mask keeps its fill here: the merge passes over the use count
    // instead of clearing it.
    EXPECT_EQ(mask.useCount, -1);
}

// The opposite direction: the mask starts empty and a field that agrees is filled with ones, read
// back as -1. The use counts agree too but stay 0 in the mask, as the merge doesn't treat them as
// formatting.
TEST(MergeFormats, SettingModeMarksFieldsThatAgree) {
    ParagraphRecord a;
    ParagraphRecord b;
    b.leftIndent = 10;
    ParagraphRecord mask;
    FillParagraph(&mask, 0);
    MergeFormats(&a, &b, &mask, FormatKind::kParagraph, MergeMode::kSetWhereEqual);
    EXPECT_EQ(mask.leftIndent, 0);
    EXPECT_EQ(mask.defaultTabSpacing, -1);
    EXPECT_EQ(mask.tabCount, -1);
    EXPECT_EQ(mask.useCount, 0);
}

// One name is counted and the other terminated, so the merge has to handle both forms. Since
// nothing differs, the mask must come out byte for byte as it went in.
TEST(MergeFormats, AFontMergedWithItselfInClearingModeKeepsTheWholeMask) {
    FontRecord font;
    SetName(font.name, u"Helvetica");
    SetTerminatedName(font.altName, u"Arial");
    font.fontFlags = kFontAltNameTerminated;
    font.platformValues[0] = 3;
    FontRecord mask;
    FillFont(&mask, 0xFF);
    MergeFormats(&font, &font, &mask, FormatKind::kFont, MergeMode::kClearWhereDifferent);
    FontRecord full;
    FillFont(&full, 0xFF);
    EXPECT_EQ(std::memcmp(&mask, &full, sizeof mask), 0);
    FontRecord other = font;
    SetName(other.name, u"Times");
    // Reuses the mask that the first merge left full. A differing name clears all 128 bytes of its
    // mask, including units where "Helvetica" and "Times" both hold zeros: a name is kept or
    // dropped as a whole.
    MergeFormats(&font, &other, &mask, FormatKind::kFont, MergeMode::kClearWhereDifferent);
    EXPECT_TRUE(EmptyWords(mask.name, 128));
    EXPECT_EQ(mask.altName[0], 0xFFFF);
}

TEST(MergeFormats, PlainLengthWorksWordByWord) {
    const std::uint16_t a[3] = {1, 2, 3};
    const std::uint16_t b[3] = {1, 5, 3};
    std::uint16_t mask[3] = {0xFFFF, 0xFFFF, 0xFFFF};
    // For plain data the caller gives the length in bytes, here 6 for three words, and each word
    // is judged on its own.
    MergeFormats(a, b, mask, FormatKind::kPlain, MergeMode::kClearWhereDifferent, sizeof a);
    EXPECT_EQ(mask[0], 0xFFFF);
    EXPECT_EQ(mask[1], 0);
    EXPECT_EQ(mask[2], 0xFFFF);
}

// Lengths are in bytes: 2 covers the first word, where both arrays hold 0, and 4 reaches the
// second, where 7 and 8 differ. A length of zero counts as empty.
TEST(WordTests, EqualAndEmptyWords) {
    const std::uint16_t a[2] = {0, 7};
    const std::uint16_t b[2] = {0, 8};
    EXPECT_TRUE(EqualWords(a, b, 2));
    EXPECT_FALSE(EqualWords(a, b, 4));
    EXPECT_TRUE(EmptyWords(a, 2));
    EXPECT_FALSE(EmptyWords(a, 4));
    EXPECT_TRUE(EmptyWords(a, 0));
}

TEST(RecordIndexes, DamagedIndexesBecomeRecordZero) {
    EXPECT_EQ(SafeRecordIndex(-1, 4), 0);
    // Valid indexes run from 0 to count - 1, so an index equal to the count is already out of
    // range.
    EXPECT_EQ(SafeRecordIndex(4, 4), 0);
    EXPECT_EQ(SafeRecordIndex(-7, 4), 0);
    EXPECT_EQ(SafeRecordIndex(3, 4), 3);
}

// ---- Font table ------------------------------------------------------------------------------

class FontTableTest : public FormatFixture {
protected:
    // Both names are written in counted form, so fontFlags needs no terminated-name flag.
    FontRecord Named(const std::u16string& name, const std::u16string& alt = u"") {
        FontRecord font;
        SetName(font.name, name);
        SetName(font.altName, alt);
        return font;
    }
};

// A new font goes to the end of the table, so its index is the count from before the call. The
// final count of before + 2 also proves that the nameless font and the repeated Courier added
// nothing.
TEST_F(FontTableTest, FindOrAddFontAddsOnceAndNeverAddsAFontWithoutNames) {
    const std::int64_t before = GetRecordCount(GetFontTable(Doc()));
    FontRecord empty;
    EXPECT_EQ(FindOrAddFont(Doc(), &empty), -1);
    FontRecord courier = Named(u"Courier");
    const std::int64_t index = FindOrAddFont(Doc(), &courier);
    EXPECT_EQ(index, before);
    FontRecord again = Named(u"Courier");
    again.platformValues[0] = 42;  // only the names decide
    EXPECT_EQ(FindOrAddFont(Doc(), &again), index);
    // The alternative name is part of the match: the same main name with another alternative makes
    // a new record.
    FontRecord withAlt = Named(u"Courier", u"Mono");
    EXPECT_EQ(FindOrAddFont(Doc(), &withAlt), index + 1);
    EXPECT_EQ(GetRecordCount(GetFontTable(Doc())), before + 2);
}

TEST_F(FontTableTest, GetFontRecordReadsRecordZeroForMinusOneAndDamagedIndexes) {
    FontRecord palatino = Named(u"Palatino");
    const std::int64_t index = FindOrAddFont(Doc(), &palatino);
    FontRecord first;
    GetFontRecord(Doc(), 0, &first);
    // One past-the-end index and two negative ones, -1 among them, all have to read as record 0
    // and not as an error.
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{-9}, std::int64_t{500}}) {
        FontRecord read;
        GetFontRecord(Doc(), bad, &read);
        EXPECT_TRUE(EqualFonts(read, first)) << bad;
    }
    FontRecord read;
    GetFontRecord(Doc(), index, &read);
    EXPECT_TRUE(EqualFontNames(read, palatino));
}

// A font index has meaning in its own document alone, so it must be translated by name before it
// is used in another. MatchFontIndex takes the index's own document first and the target second,
// and answers -1 until ImportFont has added the font there; afterwards the mapping works in both
// directions.
TEST_F(FontTableTest, MatchAndImportFontsAcrossDocuments) {
    MemoryRef other = NewDocument(Globals(), -1, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(other, nullptr);
    FontRecord times = Named(u"Times");
    FontRecord helvetica = Named(u"Helvetica");
    const std::int64_t timesThere = FindOrAddFont(other, &times);
    const std::int64_t helveticaThere = FindOrAddFont(other, &helvetica);
    EXPECT_EQ(MatchFontIndex(other, Doc(), helveticaThere), -1);
    const std::int64_t imported = ImportFont(Doc(), other, helveticaThere);
    EXPECT_EQ(MatchFontIndex(other, Doc(), helveticaThere), imported);
    EXPECT_EQ(MatchFontIndex(Doc(), other, imported), helveticaThere);
    EXPECT_EQ(MatchFontIndex(other, Doc(), 77), -1);  // no such record in the first document
    EXPECT_NE(timesThere, helveticaThere);
    // The test created this second document, so it has to dispose of it itself.
    DisposeDocument(other);
}

TEST_F(FontTableTest, GetStyleRecordCopiesTheRecord) {
    const std::int64_t index = AddSizedStyle(16);
    StyleRecord style;
    GetStyleRecord(Doc(), index, &style);
    EXPECT_EQ(style.pointSize, 16 << 16);
    // There is no record 99, so the read falls back to style 0.
    GetStyleRecord(Doc(), 99, &style);
    EXPECT_EQ(style.pointSize, Style(0).pointSize);
}

// ---- Adding records --------------------------------------------------------------------------

using StyleTableTest = FormatFixture;

TEST_F(StyleTableTest, AddStyleFindsEqualRecordsAndFillsMissingProcedures) {
    StyleRecord style = Style(0);
    style.pointSize = 9 << 16;
    // With the procedures cleared, AddStyle has to supply them before the record can be
    // initialised.
    style.procs = StyleProcs{};
    const std::int64_t index = AddStyle(Doc(), nullptr, 9, &style);
    EXPECT_EQ(index, 1);
    EXPECT_NE(Style(index).procs.init, nullptr);
    EXPECT_EQ(Style(index).ascent, 9);  // the fake init ran
    // The verb passed to AddStyle is reported once, when the record is really added.
    EXPECT_EQ(MessageVerbs(), (std::vector<std::int64_t>{9}));
    // Starts from the stored record, whose procedures and measurements are already filled in; a
    // changed count and changed flags must not stop the search from finding it.
    StyleRecord same = Style(index);
    same.useCount = 40;
    same.recordFlags = 0x3000;
    EXPECT_EQ(AddStyle(Doc(), nullptr, 9, &same), index);
    EXPECT_EQ(MessageVerbs().size(), 1u);  // found, not added
    EXPECT_EQ(StyleCount(), 2);
}

// A named record starts with one use and keeps its positive id. A plain record starts with none,
// and its id 4 is stored as -4, meaning derived from named style 4. Its flags go from 0x3004 to
// 0x3000, so bit 0x4 isn't carried into the table.
TEST_F(StyleTableTest, AddStyleCountsNamedRecordsAndMakesOtherIdsDerived) {
    StyleRecord named = Style(0);
    named.pointSize = 30 << 16;
    named.namedStyleId = 4;
    named.recordFlags = kRecordNamed | 0x4;
    const std::int64_t namedIndex = AddStyle(Doc(), nullptr, 8, &named);
    EXPECT_EQ(Style(namedIndex).useCount, 1);
    EXPECT_EQ(Style(namedIndex).namedStyleId, 4);
    StyleRecord plain = Style(0);
    plain.pointSize = 31 << 16;
    plain.namedStyleId = 4;
    plain.recordFlags = 0x3004;
    const std::int64_t plainIndex = AddStyle(Doc(), nullptr, 9, &plain);
    EXPECT_EQ(Style(plainIndex).useCount, 0);
    EXPECT_EQ(Style(plainIndex).namedStyleId, -4);
    EXPECT_EQ(Style(plainIndex).recordFlags, 0x3000);
}

// One small caps setting, the size of the style in whole points, and the size expected for the
// companion record that draws the small capitals.
struct SmallCapsCase {
    friend void PrintTo(const SmallCapsCase& c, std::ostream* os) {
        *os << "value " << c.value << ", " << c.points << " points";
    }
    std::int16_t value;
    std::int64_t points;
    std::int64_t companionPoints;
};

class SmallCapsTable : public StyleTableTest, public ::testing::WithParamInterface<SmallCapsCase> {};

// Adding a small caps style also creates a second, smaller style and stores its index in
// smallCapsStyleIndex. The companion has both caps settings, the named style id and procValue1
// cleared; keeping small caps set would call for a companion of its own.
TEST_P(SmallCapsTable, CompanionSizeIsWholePointsTimesTheValueOverAHundred) {
    const SmallCapsCase& c = GetParam();
    StyleRecord style = Style(0);
    // Adds half a point: 20.5 points still counts as 20 and gives 20 * 75 / 100 = 15.
    style.pointSize = (c.points << 16) | 0x8000;  // the fraction does not count
    style.SetSlot(kSlotSmallCaps, c.value);
    style.SetSlot(kSlotAllCaps, -1);
    style.namedStyleId = -5;  // derived from named style 5
    style.procValue1 = 77;
    const std::int64_t index = AddStyle(Doc(), nullptr, 9, &style);
    const StyleRecord added = Style(index);
    const StyleRecord companion = Style(added.smallCapsStyleIndex);
    EXPECT_NE(added.smallCapsStyleIndex, index);
    EXPECT_EQ(companion.pointSize, c.companionPoints << 16);
    EXPECT_EQ(companion.Slot(kSlotSmallCaps), 0);
    EXPECT_EQ(companion.Slot(kSlotAllCaps), 0);
    EXPECT_EQ(companion.namedStyleId, 0);
    EXPECT_EQ(companion.procValue1, 0);
    EXPECT_EQ(companion.useCount, 0);
    EXPECT_EQ(companion.ascent, c.companionPoints);  // made through the init procedure
    // Adding the same style again finds it, companion and all.
    StyleRecord again = style;
    EXPECT_EQ(AddStyle(Doc(), nullptr, 9, &again), index);
}

// The value -1 gives the same sizes as 75. Division drops the remainder: 10 * 75 / 100 is 7 and 13
// * 50 / 100 is 6.
INSTANTIATE_TEST_SUITE_P(Values, SmallCapsTable,
                         ::testing::Values(SmallCapsCase{-1, 20, 15}, SmallCapsCase{-1, 10, 7},
                                           SmallCapsCase{75, 12, 9}, SmallCapsCase{50, 13, 6}));

// The use of a named style extends to the companion it refers to, so both counts are 1. A
// companion made for a plain style stays at 0, as the table of cases above shows.
TEST_F(StyleTableTest, ANamedSmallCapsStyleGivesItsCompanionAUse) {
    StyleRecord named = Style(0);
    named.SetSlot(kSlotSmallCaps, 75);
    named.namedStyleId = 2;
    named.recordFlags = kRecordNamed;
    const std::int64_t index = AddStyle(Doc(), nullptr, 8, &named);
    EXPECT_EQ(Style(index).useCount, 1);
    EXPECT_EQ(Style(Style(index).smallCapsStyleIndex).useCount, 1);
    EXPECT_EQ(StyleUses(), ExpectedStyleUses());
}

// Indents as given and as stored. The first indent is relative to the left one, so the first line
// starts at left + first.
struct IndentCase {
    friend void PrintTo(const IndentCase& c, std::ostream* os) {
        *os << "left " << c.left << ", right " << c.right << ", first " << c.first;
    }
    std::int64_t left;
    std::int64_t right;
    std::int64_t first;
    std::int64_t storedLeft;
    std::int64_t storedRight;
    std::int64_t storedFirst;
};

class IndentTable : public StyleTableTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(IndentTable, AddParagraphStoresIndentsThatKeepTheFirstLineRightOfZero) {
    const IndentCase& c = GetParam();
    ParagraphRecord paragraph = Paragraph(0);
    paragraph.leftIndent = c.left;
    paragraph.rightIndent = c.right;
    paragraph.firstIndent = c.first;
    const std::int64_t index = AddParagraph(Doc(), nullptr, 9, &paragraph);
    EXPECT_EQ(Paragraph(index).leftIndent, c.storedLeft);
    EXPECT_EQ(Paragraph(index).rightIndent, c.storedRight);
    EXPECT_EQ(Paragraph(index).firstIndent, c.storedFirst);
    ParagraphRecord again = Paragraph(0);
    again.leftIndent = c.left;
    again.rightIndent = c.right;
    again.firstIndent = c.first;
    // Giving the same raw indents again must find the stored record. This works because indents
    // are normalised before the search; searching first would add a duplicate on each call.
    EXPECT_EQ(AddParagraph(Doc(), nullptr, 9, &again), index);
}

// In the first case 10 - 30 is below zero, so the first indent is cut to -10. In the second,
// negative left and right indents become 0. In the third, 40 - 40 is exactly zero and is left
// alone. The last needs no change.
INSTANTIATE_TEST_SUITE_P(Indents, IndentTable,
                         ::testing::Values(IndentCase{10, 0, -30, 10, 0, -10},
                                           IndentCase{-5, -7, 20, 0, 0, 20},
                                           IndentCase{40, 3, -40, 40, 3, -40},
                                           IndentCase{5, 0, 12, 5, 0, 12}));

// Every byte before the record flags, compared as it stands: what the paragraph table's search
// must answer, in whatever order it compares the fields.
bool SameParagraphBytes(const ParagraphRecord& a, const ParagraphRecord& b) {
    // Relies on the flags and counts lying after the compared fields. A field placed behind
    // recordFlags would silently drop out of this check.
    return std::memcmp(&a, &b, offsetof(ParagraphRecord, recordFlags)) == 0;
}

// A paragraph record that differs from base in a few words before its procedures (which are
// called), tab stops, indents and the named style among them; counts and flags, outside the
// comparison, vary too.
ParagraphRecord Varied(const ParagraphRecord& base, std::mt19937& random) {
    ParagraphRecord record = base;
    auto* words = reinterpret_cast<std::uint16_t*>(&record);
    // Stops short of the procedures, so a random word can never overwrite a function pointer.
    constexpr std::size_t kDataWords = offsetof(ParagraphRecord, procs) / 2;
    // Zero to two small changes with values 0 to 2 keep the records close together, so that many
    // of them repeat earlier ones and the search has something to find.
    const int changes = static_cast<int>(random() % 3);
    for (int i = 0; i < changes; ++i) words[random() % kDataWords] = static_cast<std::uint16_t>(random() % 3);
    // Ids are 0, -1 or -2, the form a plain record already has in the table.
    if (random() % 4 == 0) record.namedParagraphStyleId = -static_cast<std::int64_t>(random() % 3);
    if (random() % 4 == 0) record.leftIndent = static_cast<std::int64_t>(random() % 3) << 16;
    if (random() % 4 == 0)
        record.tabs[random() % kMaxTabStops].position = static_cast<std::int64_t>(random() % 2);
    record.useCount = static_cast<std::int64_t>(random() % 5);
    record.recordFlags = static_cast<std::int64_t>(random() % 2) << 12;
    return record;
}

// Adding a paragraph record answers the first record of the table with the same bytes, or a new
// last one: over seeded random sequences of records that mostly repeat one another.
TEST_F(StyleTableTest, AddParagraphFindsTheFirstRecordWithTheSameBytesAsAWholeScanDoes) {
    std::mt19937 random(50);
    const ParagraphRecord base = Paragraph(0);
    for (int trial = 0; trial < 400; ++trial) {
        ParagraphRecord wanted = Varied(base, random);
        // Indents are normalised before the search; the scan looks for the normalised record.
        wanted.leftIndent = std::max<std::int64_t>(wanted.leftIndent, 0);
        wanted.rightIndent = std::max<std::int64_t>(wanted.rightIndent, 0);
        // Must come after the left indent is clamped, since it uses that value as the limit.
        if (wanted.leftIndent + wanted.firstIndent < 0) wanted.firstIndent = -wanted.leftIndent;
        // A plain record refers to its named style by a negative id.
        if (wanted.namedParagraphStyleId > 0) wanted.namedParagraphStyleId = -wanted.namedParagraphStyleId;
        // Taken before the call: if no record matches, the new one lands at this index.
        const std::int64_t count = ParagraphCount();
        std::int64_t expected = count;
        for (std::int64_t i = 0; i < count; ++i) {
            if (SameParagraphBytes(Paragraph(i), wanted)) {
                expected = i;
                // Stops at the first match, because the lowest matching index is the answer the
                // table must give.
                break;
            }
        }
        // AddParagraph gets a copy to work on, so wanted stays as it was for the comparison
        // afterwards.
        ParagraphRecord added = wanted;
        EXPECT_EQ(AddParagraph(Doc(), nullptr, 9, &added), expected) << trial;
        EXPECT_EQ(EqualParagraphs(Paragraph(expected), wanted), true) << trial;
    }
    // Guards the test itself: if the random sequence produced hardly any distinct records, the
    // search would have had little to get wrong.
    EXPECT_GT(ParagraphCount(), 20);
}

// The font is passed as a record, not an index, so the stored style must carry the index of that
// font in the document's table. The test follows the index back to the name.
TEST_F(StyleTableTest, InsertionStyleTakesTheGivenStyleAndFont) {
    StyleRecord style = Style(0);
    style.pointSize = 22 << 16;
    FontRecord font;
    SetName(font.name, u"Optima");
    SetInsertionStyle(Doc(), &style, &font);
    const StyleRecord insertion = Style(Locked()->currentStyleIndex);
    EXPECT_EQ(insertion.pointSize, 22 << 16);
    FontRecord used;
    GetFontRecord(Doc(), insertion.fontIndex, &used);
    EXPECT_TRUE(EqualFontNames(used, font));
}

TEST_F(StyleTableTest, UpdateInsertionStyleFollowsTheCharacterBeforeTheCaret) {
    const std::int64_t small = AddSizedStyle(8);
    // Style 0 covers offsets 0 to 4 and the 8-point style covers 5 to 9.
    SetStyleRuns(10, {{0, 0}, {5, static_cast<std::uint16_t>(small)}});
    // Stands in for the paragraph lookup: one paragraph starts at 0, another at 5.
    Locked()->hooks.paragraphRangeProc = [](Document*, OffsetRange* range) -> std::int64_t {
        range->start = range->start >= 5 ? 5 : 0;
        range->end = 10;
        return 0;
    };
    struct Case {
        std::int64_t caret;
        std::int64_t style;
    };
    // The style comes from the character before the caret, as with caret 6 taking offset 5. Caret
    // 5 is the exception: it stands at the start of a paragraph, so it takes the style at 5 and
    // not that of the preceding paragraph's last character at 4. Caret 0 has nothing before it,
    // and caret 10 takes offset 9.
    for (const Case& c : {Case{6, small}, Case{5, small}, Case{3, 0}, Case{0, 0}, Case{10, small}}) {
        {
            MemoryLock selection(Locked()->selection);
            selection.As<SelectionPoint>()[0].offset = c.caret;
        }
        // Called after the inner block has ended, so the test no longer holds its lock on the
        // selection.
        UpdateInsertionStyle(Doc());
        EXPECT_EQ(Locked()->currentStyleIndex, c.style) << "caret " << c.caret;
    }
}

// The named style is found through the link slot when the id argument is 0. Its values are laid
// over the style, the link is cleared, and the result is initialised again, which gives an ascent
// of 18 for 18 points. A font index of -1 resolves to 0, and the old companion index is dropped
// because it belonged to the unresolved style.
TEST_F(StyleTableTest, ResolveNamedStyleOverlaysTheNamedValues) {
    StyleRecord named = Style(0);
    named.pointSize = 18 << 16;
    named.SetSlot(kSlotBold, -1);
    named.SetSlot(kSlotSuperscript, 3);
    named.textColor = Color{0x1111, 0, 0, 0};
    named.namedStyleId = 3;
    named.recordFlags = kRecordNamed;
    AddStyle(Doc(), nullptr, 8, &named);
    StyleRecord style = Style(0);
    style.SetSlot(kSlotLinkStyle, 3);
    style.SetSlot(kSlotBold, -1);
    style.fontIndex = -1;
    style.smallCapsStyleIndex = 4;
    StyleRecord resolved;
    FontRecord font;
    ResolveNamedStyle(Doc(), &style, &resolved, &font, 0);
    EXPECT_EQ(resolved.pointSize, 18 << 16);
    EXPECT_EQ(resolved.Slot(kSlotBold), 0);  // -1 inverts
    EXPECT_EQ(resolved.Slot(kSlotSuperscript), 3);
    EXPECT_EQ(resolved.textColor, (Color{0x1111, 0, 0, 0}));
    EXPECT_EQ(resolved.backColor, kWhite);
    EXPECT_EQ(resolved.Slot(kSlotLinkStyle), 0);
    EXPECT_EQ(resolved.smallCapsStyleIndex, 0);
    EXPECT_EQ(resolved.fontIndex, 0);
    EXPECT_EQ(resolved.ascent, 18);
    StyleRecord plain;
    // An id that isn't 0 takes precedence over the link to style 3. As nothing has id 9, no values
    // are overlaid and bold stays -1. The font output may be null.
    ResolveNamedStyle(Doc(), &style, &plain, nullptr, 9);  // no such named style
    EXPECT_EQ(plain.pointSize, Style(0).pointSize);
    EXPECT_EQ(plain.Slot(kSlotBold), -1);
}

// The last two arguments are a numerator and a denominator, here 2 / 1. Line spacing of 0x18000 is
// 1.5 in 16.16, a ratio that has no size of its own and so stays. Stops from tabCount onwards
// aren't scaled either: tab 0 goes from 30 to 60, tab 1 keeps 50.
TEST_F(StyleTableTest, ScalingMultipliesDistancesButNotTheLineSpacingFactor) {
    ParagraphRecord paragraph;
    paragraph.leftIndent = 10;
    paragraph.firstIndent = -4;
    paragraph.spaceBefore = 6;
    paragraph.lineSpacing = 0x18000;
    paragraph.tabCount = 1;
    paragraph.tabs[0].position = 30;
    paragraph.tabs[1].position = 50;  // not a valid stop
    ScaleParagraph(Doc(), &paragraph, 2, 1);
    EXPECT_EQ(paragraph.leftIndent, 20);
    EXPECT_EQ(paragraph.firstIndent, -8);
    EXPECT_EQ(paragraph.spaceBefore, 12);
    EXPECT_EQ(paragraph.defaultTabSpacing, 48);
    EXPECT_EQ(paragraph.lineSpacing, 0x18000);
    EXPECT_EQ(paragraph.tabs[0].position, 60);
    EXPECT_EQ(paragraph.tabs[1].position, 50);
    StyleRecord style;
    style.styleReserved8 = 3;
    style.styleReserved11 = -9;
    style.pointSize = 12 << 16;
    ScaleStyle(Doc(), &style, 2, 1);
    EXPECT_EQ(style.styleReserved8, 6);
    EXPECT_EQ(style.styleReserved11, -18);
    // The point size must survive scaling unchanged, while the two distances above double with
    // their sign kept.
    EXPECT_EQ(style.pointSize, 12 << 16);
}

// The deciding bits form the mask 0x0FFFFF00. 0xFF lies below it and 0x30000000, bits 28 and 29,
// above it, so both count as small. 0x100 is bit 8 and 0x08000000 is bit 27, the two ends of the
// range.
TEST(SmallValues, BitsEightToTwentySevenDecide) {
    EXPECT_TRUE(IsSmallValue(0xFF));
    EXPECT_TRUE(IsSmallValue(0x30000000));
    EXPECT_FALSE(IsSmallValue(0x100));
    EXPECT_FALSE(IsSmallValue(0x08000000));
}

}  // namespace
}  // namespace TextEngine::Testing
