// Character formats over ranges: applying and reading styles, style bits, fonts, class flags,
// matching and the procedures of styles.

#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEStyleValues.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "tests/engine/support/TEFormatTestSupport.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Slots count from 1 and bits from 0, so slot 1 is bit 0. Slot 0 must not be passed, as the shift
// count would be negative.
std::uint32_t Bit(int slot) {
    return 1u << (slot - 1);
}

class FormatRangesTest : public FormatFixture {
protected:
    // A style like record 0 with the given slots set, added with no uses.
    std::int64_t AddStyleWithSlots(const std::vector<std::pair<int, std::int16_t>>& slots) {
        StyleRecord style = Style(0);
        for (const auto& [slot, value] : slots) style.SetSlot(slot, value);
        return AddStyle(Doc(), nullptr, kVerbApplyFormat, &style);
    }
    // Returns a copy, so a test can hold on to it while later changes rewrite the table.
    StyleRecord StyleAtOffset(std::int64_t offset) {
        return Style(FindStyleRun(Doc(), offset, nullptr).recordIndex);
    }
    // The mask chooses the slots to change and bits gives their new state; a slot whose mask bit
    // is 0 is left as it was.
    void SetBits(std::uint32_t bits, std::uint32_t mask, OffsetRange range) {
        SetStyleBits(Doc(), bits, mask, &range, false);
    }
};

// Bolding 3 to 6 of ten characters gives runs at 0, 3 and 6. The fourth entry is the closing one
// at the end of the text, which StyleRuns() returns too, so counts in these tests are one higher
// than the number of runs.
TEST_F(FormatRangesTest, BoldOverARangeSplitsRunsAtBothEndsAndTidies) {
    SetStyleRuns(10, {{0, 0}});
    SetBits(Bit(kSlotBold), Bit(kSlotBold), {3, 6});
    const std::vector<RunSpec> runs = StyleRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].offset, 3);
    EXPECT_EQ(runs[2].offset, 6);
    EXPECT_EQ(runs[2].index, 0);
    EXPECT_EQ(Style(runs[1].index).Slot(kSlotBold), -1);
    ExpectTidy();

    // Bold over the neighbouring text joins the runs again.
    SetBits(Bit(kSlotBold), Bit(kSlotBold), {6, 10});
    // The entries are plain from 0, bold from 3 and the closing one. No boundary may stay at 6,
    // because both sides now have the same style.
    EXPECT_EQ(StyleRuns().size(), 3u);
    EXPECT_EQ(StyleAtOffset(9).Slot(kSlotBold), -1);
    ExpectTidy();
}

TEST_F(FormatRangesTest, ApplyingRaisesTheChangeCounterOnlyWhenARunChanged) {
    SetStyleRuns(10, {{0, 0}});
    const std::int64_t before = Locked()->changeCount;
    StyleRecord values;
    StyleRecord mask;
    FillStyle(&mask, 0);
    mask.pointSize = -1;
    // The masked value equals what the text already has, so the first call finds nothing to change
    // and must leave the counter alone. Only the second call, with 20 points, may raise it, and by
    // one for the whole call.
    values.pointSize = Style(0).pointSize;
    OffsetRange range{0, 10};
    ApplyStyleChange(Doc(), &range, &values, &mask, 0);
    EXPECT_EQ(Locked()->changeCount, before);
    values.pointSize = 20 << 16;
    ApplyStyleChange(Doc(), &range, &values, &mask, 0);
    EXPECT_EQ(Locked()->changeCount, before + 1);
    EXPECT_EQ(StyleAtOffset(5).pointSize, 20 << 16);
    ExpectTidy();
}

// One starting layout for the toggle test and the bold value wanted afterwards. The real index of
// the bold record is known only once the test has added it, so the test replaces each 1 in
// boldRuns with that index.
struct ToggleCase {
    // GoogleTest finds this function by its name and signature, and prints the case name in
    // failures instead of the raw bytes of the struct.
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::vector<RunSpec> boldRuns;  // index 1 is bold, 0 plain
    std::int16_t expected;
};

class BoldToggleTest : public FormatRangesTest, public ::testing::WithParamInterface<ToggleCase> {};

// Setting bold where the whole range has it clears it; a range with bold in part or nowhere
// becomes bold throughout. In PartlyBold the range 2 to 8 covers plain text up to 5 and bold text
// after it, so the result is -1 at each offset tested.
TEST_P(BoldToggleTest, BoldOnTheWholeRangeTogglesElseSets) {
    const std::int64_t bold = AddStyleWithSlots({{kSlotBold, -1}});
    std::vector<RunSpec> runs = GetParam().boldRuns;
    for (RunSpec& run : runs) run.index = run.index == 1 ? static_cast<std::uint16_t>(bold) : 0;
    SetStyleRuns(10, runs);
    SetBits(Bit(kSlotBold), Bit(kSlotBold), {2, 8});
    // The first character of the range, the one where the bold run may start, and the last one,
    // since the end 8 is not part of the range.
    for (std::int64_t offset : {2, 5, 7})
        EXPECT_EQ(StyleAtOffset(offset).Slot(kSlotBold), GetParam().expected);
    ExpectTidy();
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BoldToggleTest,
                         ::testing::Values(ToggleCase{"AllBold", {{0, 1}}, 0},
                                           ToggleCase{"PartlyBold", {{0, 0}, {5, 1}}, -1},
                                           ToggleCase{"NoneBold", {{0, 0}}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The range 2 to 6 crosses the boundary at 4. The style comes from the run at 2, and the mask has
// all ones where both runs agree and zero where they differ. Only the size differs here, so
// pointSize is masked out while bold and the text colour stay in.
TEST_F(FormatRangesTest, ReadingMixedRunsGivesTheFirstRunAndTheSharedFields) {
    const std::int64_t large = AddSizedStyle(14);
    SetStyleRuns(10, {{0, 0}, {4, static_cast<std::uint16_t>(large)}});
    StyleRecord style;
    StyleRecord mask;
    OffsetRange range{2, 6};
    EXPECT_EQ(GetStyleInfo(Doc(), &range, false, &style, &mask), 2);
    EXPECT_EQ(style.pointSize, Style(0).pointSize);
    EXPECT_EQ(mask.pointSize, 0);
    EXPECT_EQ(mask.Slot(kSlotBold), -1);
    EXPECT_EQ(mask.textColor.red, 0xFFFF);

    // Merging asks which of the caller's fields occur in the range.
    StyleRecord wanted = Style(large);
    EXPECT_EQ(GetStyleInfo(Doc(), &range, true, &wanted, &mask), 2);
    EXPECT_EQ(mask.pointSize, -1);
    // A field passes when one run in the range has the caller's value: 14 points occurred from 4
    // on, which was enough, while 30 points occur in neither run.
    wanted.pointSize = 30 << 16;
    GetStyleInfo(Doc(), &range, true, &wanted, &mask);
    EXPECT_EQ(mask.pointSize, 0);
}

TEST_F(FormatRangesTest, ReadingAtACaretGivesTheInsertionStyle) {
    const std::int64_t large = AddSizedStyle(14);
    SetStyleRuns(10, {{0, 0}, {4, static_cast<std::uint16_t>(large)}});
    // The insertion style is set by hand to differ from the run at offset 0, so the test can tell
    // which of the two was read when no range is given.
    Locked()->currentStyleIndex = large;
    StyleRecord style;
    StyleRecord mask;
    GetStyleInfo(Doc(), nullptr, false, &style, &mask);
    EXPECT_EQ(style.pointSize, 14 << 16);
    // A given empty range reads the run holding its start.
    OffsetRange empty{1, 1};
    EXPECT_EQ(GetStyleInfo(Doc(), &empty, false, &style, &mask), 1);
    EXPECT_EQ(style.pointSize, Style(0).pointSize);
}

TEST_F(FormatRangesTest, OffsetsFromCallersAreClamped) {
    SetStyleRuns(10, {{0, 0}});
    SetBits(Bit(kSlotItalic), Bit(kSlotItalic), {-40, 400});
    const std::vector<RunSpec> runs = StyleRuns();
    // The range -40 to 400 is cut to 0 to 10, so the text keeps one run and its closing entry. A
    // boundary made from an uncut offset would show up here as an extra entry.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Style(runs[0].index).Slot(kSlotItalic), -1);
    ExpectTidy();
}

// The mask names one slot, yet the call must also clear the opposite one, or a record would ask
// for capitals and lower case together. Both directions are tested, since each starts from the
// other setting.
TEST_F(FormatRangesTest, AllCapitalsAndLowerCaseExcludeEachOther) {
    const std::int64_t lower = AddStyleWithSlots({{kSlotAllLower, -1}});
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(lower)}});
    SetBits(Bit(kSlotAllCaps), Bit(kSlotAllCaps), {0, 10});
    EXPECT_EQ(StyleAtOffset(3).Slot(kSlotAllCaps), -1);
    EXPECT_EQ(StyleAtOffset(3).Slot(kSlotAllLower), 0);

    SetBits(Bit(kSlotAllLower), Bit(kSlotAllLower), {0, 10});
    EXPECT_EQ(StyleAtOffset(3).Slot(kSlotAllLower), -1);
    EXPECT_EQ(StyleAtOffset(3).Slot(kSlotAllCaps), 0);
    ExpectTidy();
}

// These two slots hold numbers, 5 and 7 here, that an on or off bit cannot express. Clearing and
// setting under a full mask must both pass them by, while bold and italic show that the call did
// change the other slots.
TEST_F(FormatRangesTest, SlotsOfBits20And21NeverChange) {
    const std::int64_t sized =
        AddStyleWithSlots({{kSlotRelativeSize, 5}, {kSlotLinkStyle, 7}, {kSlotBold, -1}});
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(sized)}});
    SetBits(0, 0xFFFFFFFFu, {0, 10});
    StyleRecord cleared = StyleAtOffset(0);
    EXPECT_EQ(cleared.Slot(kSlotBold), 0);
    EXPECT_EQ(cleared.Slot(kSlotRelativeSize), 5);
    EXPECT_EQ(cleared.Slot(kSlotLinkStyle), 7);

    SetBits(0xFFFFFFFFu, 0xFFFFFFFFu, {0, 10});
    StyleRecord set = StyleAtOffset(0);
    EXPECT_EQ(set.Slot(kSlotItalic), -1);
    EXPECT_EQ(set.Slot(kSlotRelativeSize), 5);
    EXPECT_EQ(set.Slot(kSlotLinkStyle), 7);
}

TEST_F(FormatRangesTest, ScriptsAndSmallCapitalsTakeTheirValues) {
    SetStyleRuns(10, {{0, 0}});
    // A set bit does not store -1 in these slots as it does for bold: superscript takes 3 and
    // small capitals take 75.
    SetBits(Bit(kSlotSuperscript) | Bit(kSlotSmallCaps), Bit(kSlotSuperscript) | Bit(kSlotSmallCaps),
            {0, 10});
    EXPECT_EQ(StyleAtOffset(0).Slot(kSlotSuperscript), 3);
    EXPECT_EQ(StyleAtOffset(0).Slot(kSlotSmallCaps), 75);
    // Already superscript everywhere: it stays superscript with value 3.
    SetBits(Bit(kSlotSuperscript), Bit(kSlotSuperscript), {0, 10});
    // The same call on text that is bold throughout would have switched bold off; superscript does
    // not toggle.
    EXPECT_EQ(StyleAtOffset(0).Slot(kSlotSuperscript), 3);
    ExpectTidy();
}

TEST_F(FormatRangesTest, StyleBitsReadBackAsBitsAndValidBits) {
    const std::int64_t bold = AddStyleWithSlots({{kSlotBold, -1}, {kSlotItalic, -1}});
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(bold)}});
    std::uint32_t bits = 0;
    std::uint32_t valid = 0;
    // The caret at 0 reads the insertion style: make it the bold one.
    Locked()->currentStyleIndex = bold;
    // A single style is read, so no slot can disagree with another run and the result has all 32
    // bits set. Bits that are off in the style still count as valid.
    EXPECT_EQ(GetStyleBits(Doc(), &bits, &valid), 0xFFFFFFFFu);
    EXPECT_EQ(bits, Bit(kSlotBold) | Bit(kSlotItalic));
}

// Whether a style value is held anywhere is kept between the questions: after any sequence of
// style changes it answers as a fresh reading of the whole table does.
TEST_F(FormatRangesTest, AnyStyleHasValueAnswersAsTheTableReadAfresh) {
    // The reference answer: it walks the table on each call and keeps nothing between calls, so it
    // cannot go stale. The value index counts from 0, whereas the slots used below count from 1.
    const auto fresh = [this](int index) {
        for (std::int64_t i = 0; i < StyleCount(); ++i)
            if (Style(i).styleValues[index] != 0) return true;
        return false;
    };
    // Fixed seeds make each sequence repeatable, and the failure message gives the seed and step
    // needed to find the change that broke the answer.
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        SetStyleRuns(40, {{0, 0}});
        for (int step = 0; step < 120; ++step) {
            const int slot = 1 + static_cast<int>(random() % kStyleSlotCount);
            // A value can come or go in three ways: by a change over a range of text, by a new
            // record, and by a record rewritten in place. A kept answer has to notice each of
            // them.
            switch (random() % 3) {
                case 0: {
                    // The start is 0 to 39 and the length is 1 to 40 - start, so the range is
                    // never empty and never passes the end: start 39 can only give 39 to 40.
                    const std::int64_t start = random() % 40;
                    const OffsetRange range{start,
                                            start + 1 + static_cast<std::int64_t>(random() % (40 - start))};
                    SetBits(random() % 2 ? Bit(slot) : 0, Bit(slot), range);
                    break;
                }
                case 1:
                    // No run uses this record, but it still counts, because the question is about
                    // the table and not about the text.
                    AddStyleWithSlots({{slot, -1}});
                    break;
                default: {
                    // A record changed where it stands, as a named style's change does, with its write
                    // of the change count.
                    StyleRecord& record =
                        static_cast<StyleRecord*>(LockMemory(Locked()->styles))[random() % StyleCount()];
                    // The reference points into the locked table, so it must not be used after
                    // UnlockMemory.
                    record.SetSlot(slot, record.Slot(slot) ? 0 : -1);
                    UnlockMemory(Locked()->styles);
                    // This write goes round the formatting functions, so the test has to raise the
                    // counter itself. Without it, nothing here would tell that an earlier answer
                    // is out of date.
                    ++Locked()->changeCount;
                    break;
                }
            }
            // Asking for each value after each step makes sure an answer exists before the next
            // change, which is what gives a stale one the chance to show.
            for (int index = 0; index < kStyleSlotCount; ++index)
                ASSERT_EQ(AnyStyleHasValue(Doc(), index), fresh(index))
                    << "seed " << seed << " step " << step << " value " << index;
        }
    }
}

// A tag number neither shapes nor measures: records that differ in it alone (and in their use
// counts, or as a named style and a record derived from it) lay out alike; any other difference,
// however small, does not. Only the tag number and the use count leave a record the same record.
TEST(StyleValues, OnlyTheTagNumberAndTheUseCountLeaveStylesLayingOutAlike) {
    StyleRecord base;
    base.pointSize = 12 << 16;
    base.SetSlot(kSlotBold, -1);
    // The drawing bits are worked out from the slots, so this has to follow SetSlot.
    base.drawingStyleBits = StyleBitsToMask(&base);
    // Each call starts from a fresh copy of base, so an entry differs from base by its own change
    // and by nothing that an earlier entry did.
    const auto changed = [&base](auto change) {
        StyleRecord other = base;
        change(other);
        return other;
    };
    // A named style has a positive id and the named flag, and a record derived from it has the
    // negative id. So 3 and -3 belong together and may lay out alike, while 3 and -4 may not.
    const StyleRecord named = changed([](StyleRecord& s) {
        s.namedStyleId = 3;
        s.recordFlags = kRecordNamed;
    });
    const std::vector<std::pair<std::string, StyleRecord>> same = {
        {"tag number", changed([](StyleRecord& s) {
             // The drawing bits are computed again, so the entry also covers a bit that the tag
             // slot may add to them. Such a bit must not set the two records apart.
             s.SetSlot(kSlotTagNumber, 7);
             s.drawingStyleBits = StyleBitsToMask(&s);
         })},
        {"use count", changed([](StyleRecord& s) { s.useCount = 40; })},
    };
    // Each entry changes one field and leaves the drawing bits alone, even for italic, so the
    // field itself has to make the difference. The "drawing bits" entry is the reverse: the bits
    // differ while the slots agree. The "background" entry depends on the default blue component
    // not being 0.
    const std::vector<std::pair<std::string, StyleRecord>> apart = {
        {"italic", changed([](StyleRecord& s) { s.SetSlot(kSlotItalic, -1); })},
        {"revision", changed([](StyleRecord& s) { s.SetSlot(kSlotCustomStyle, 2); })},
        {"size", changed([](StyleRecord& s) { s.pointSize = 13 << 16; })},
        {"font", changed([](StyleRecord& s) { s.fontIndex = 1; })},
        {"colour", changed([](StyleRecord& s) { s.textColor.red = 1; })},
        {"background", changed([](StyleRecord& s) { s.backColor.blue = 0; })},
        {"drawing bits", changed([](StyleRecord& s) { s.drawingStyleBits ^= 2; })},
        {"named style", changed([](StyleRecord& s) { s.namedStyleId = -3; })},
        {"font identifier", changed([](StyleRecord& s) { s.procValue1 = 9; })},
        {"record flags", changed([](StyleRecord& s) { s.recordFlags = 0x4; })},
    };
    for (const auto& [name, other] : same) {
        EXPECT_TRUE(MayLayOutAlike(base, other)) << name;
        EXPECT_TRUE(SameButForTag(base, other)) << name;
    }
    for (const auto& [name, other] : apart) {
        // The operands change places between the checks, because the answer must not depend on
        // their order.
        EXPECT_FALSE(LaysOutAlike(base, other)) << name;
        EXPECT_FALSE(MayLayOutAlike(other, base)) << name;
        EXPECT_FALSE(SameButForTag(other, base)) << name;
    }
    // The named style and a tagged record derived from it lay out alike, but are two records.
    const std::vector<std::pair<std::string, StyleRecord>> derived = {
        {"derived", changed([](StyleRecord& s) { s.namedStyleId = -3; })},
        {"derived and tagged", changed([](StyleRecord& s) {
             s.namedStyleId = -3;
             s.SetSlot(kSlotTagNumber, 12);
             s.drawingStyleBits = StyleBitsToMask(&s);
         })},
    };
    for (const auto& [name, other] : derived) {
        EXPECT_TRUE(MayLayOutAlike(named, other)) << name;
        EXPECT_TRUE(MayLayOutAlike(other, named)) << name;
        EXPECT_FALSE(SameButForTag(named, other)) << name;
        // The slots of base agree with the derived record apart from the tag; the named style id
        // is what keeps the two from laying out alike.
        EXPECT_FALSE(MayLayOutAlike(base, other)) << name;
    }
    EXPECT_FALSE(SameButForTag(base, named));
    // The named-record flag alone tells two records apart, not two looks.
    const StyleRecord flagged = changed([](StyleRecord& s) { s.recordFlags = kRecordNamed; });
    EXPECT_TRUE(MayLayOutAlike(base, flagged));
    EXPECT_FALSE(SameButForTag(base, flagged));
    EXPECT_FALSE(MayLayOutAlike(named, changed([](StyleRecord& s) { s.namedStyleId = -4; })));
}

TEST_F(FormatRangesTest, AnEmptyRangeAwayFromTheInsertionPointChangesNothing) {
    SetStyleRuns(10, {{0, 0}});
    const std::int64_t styles = StyleCount();
    const std::int64_t insertion = Locked()->currentStyleIndex;
    // The insertion point is at 0, so 5 to 5 names neither text nor the caret. The call must not
    // add a record for the new size either, which is why the table's count is compared.
    OffsetRange away{5, 5};
    SetPointSize(Doc(), 30, &away, false);
    EXPECT_EQ(StyleCount(), styles);
    EXPECT_EQ(Locked()->currentStyleIndex, insertion);

    // At the insertion offset the insertion style changes and the text does not.
    OffsetRange atCaret{0, 0};
    SetPointSize(Doc(), 30, &atCaret, false);
    EXPECT_EQ(Style(Locked()->currentStyleIndex).pointSize, 30 << 16);
    EXPECT_EQ(StyleAtOffset(0).pointSize, Style(0).pointSize);
}

TEST_F(FormatRangesTest, ACaretInAnEmptyDocumentRestylesTheEmptyText) {
    SetStyleRuns(0, {{0, 0}});
    SetPointSize(Doc(), 18, nullptr, false);
    const std::int64_t insertion = Locked()->currentStyleIndex;
    EXPECT_EQ(Style(insertion).pointSize, 18 << 16);
    // Empty text still has two entries, a run without length and the closing one. Both follow the
    // insertion style, as there are no characters to keep the old record in use.
    EXPECT_EQ(StyleRuns()[0].index, insertion);
    EXPECT_EQ(StyleRuns()[1].index, insertion);
    // The old record keeps no use; the next tidying removes it.
    EXPECT_EQ(StyleUses(), ExpectedStyleUses());
}

TEST_F(FormatRangesTest, AFontWithoutNamesAppliesFontMinusOne) {
    SetStyleRuns(10, {{0, 0}});
    FontRecord font;
    FontRecord mask;
    FillFont(&mask, 0);
    mask.fontValue1 = -1;
    // Only fontValue1 is masked in. Neither name takes part in the change, so there is no name to
    // find a font by and the text gets index -1.
    font.fontValue1 = 3;
    OffsetRange range{0, 10};
    // The call writes to the mask it is given, so a caller who wants to use the same mask again
    // has to fill it anew.
    SetFontInfo(Doc(), &range, &font, &mask, 0);
    EXPECT_EQ(StyleAtOffset(0).fontIndex, -1);
    // The second-name part of the caller's mask is made whole.
    EXPECT_EQ(mask.altName[0], 0xFFFF);
}

TEST_F(FormatRangesTest, AFontNameIsAddedAppliedAndReadBack) {
    SetStyleRuns(10, {{0, 0}});
    const std::u16string name = u"Courier Prime";
    // Font names are counted strings: unit 0 holds the length and the characters follow. This name
    // has 13 characters, so counted ends up with 14 units, and the first letter is found at index
    // 1.
    std::vector<std::uint16_t> counted{static_cast<std::uint16_t>(name.size())};
    counted.insert(counted.end(), name.begin(), name.end());
    OffsetRange range{0, 10};
    SetFontName(Doc(), counted.data(), &range, false);
    const std::int16_t index = StyleAtOffset(0).fontIndex;
    // A negative index means that no font was applied, and the lookup below needs a real one.
    ASSERT_GE(index, 0);
    FontRecord font;
    GetFontRecord(Doc(), index, &font);
    EXPECT_EQ(font.name[0], name.size());
    FontRecord read;
    FontRecord mask;
    EXPECT_EQ(GetFontInfo(Doc(), &range, false, &read, &mask), 0);
    EXPECT_EQ(read.name[1], u'C');
    EXPECT_EQ(mask.name[0], 0xFFFF);
    ExpectTidy();
}

TEST_F(FormatRangesTest, ClassFlagsChangeUnderAndAndOrMasks) {
    SetStyleRuns(10, {{0, 0}});
    OffsetRange range{2, 4};
    // The new flags are the old ones ANDed with the first mask and then ORed with the second. All
    // ones keeps what is there and the OR adds two flags; the later call with ~kClassUnbreakable
    // and 0 takes one away and keeps the other.
    ChangeStyleClassFlags(Doc(), &range, ~std::int64_t{0}, kClassUnbreakable | kClassSelectionUnit, 0);
    OffsetRange run{};
    EXPECT_EQ(GetStyleClassFlagsAt(Doc(), 3, &run), kClassUnbreakable | kClassSelectionUnit);
    EXPECT_EQ(run, (OffsetRange{2, 4}));
    ChangeStyleClassFlags(Doc(), &range, ~kClassUnbreakable, 0, 0);
    EXPECT_EQ(GetStyleClassFlagsAt(Doc(), 3, nullptr), kClassSelectionUnit);
    // Offsets outside the text read its ends.
    EXPECT_EQ(GetStyleClassFlagsAt(Doc(), -7, &run), 0);
    EXPECT_EQ(run.start, 0);
    GetStyleClassFlagsAt(Doc(), 99, &run);
    // Offset 99 gives the run of the last character, 4 to 10, and not an empty range at the
    // closing entry.
    EXPECT_EQ(run, (OffsetRange{4, 10}));
    ExpectTidy();
}

TEST_F(FormatRangesTest, MatchingComparesMaskedWordsUnderTheAndMask) {
    StyleRecord record = Style(0);
    record.classFlags = 0x0A00;
    StyleRecord mask;
    FillStyle(&mask, 0);
    mask.classFlags = -1;
    StyleRecord values;
    FillStyle(&values, 0);
    values.classFlags = 0x0200;
    StyleRecord andMask;
    // All ones leaves the record's flags whole, and 0x0A00 differs from the wanted 0x0200. With
    // the AND mask cut down to 0x0200, 0x0A00 & 0x0200 gives 0x0200 and the record matches.
    FillStyle(&andMask, 0xFF);
    EXPECT_FALSE(StyleMatches(record, &values, &mask, &andMask));
    andMask.classFlags = 0x0200;
    EXPECT_TRUE(StyleMatches(record, &values, &mask, &andMask));
    // Null values: some masked word is nonzero.
    EXPECT_TRUE(StyleMatches(record, nullptr, &mask, nullptr));
    // The 0x0A00 that matched just now was the only nonzero word under the mask, so clearing it
    // ends the match.
    record.classFlags = 0;
    EXPECT_FALSE(StyleMatches(record, nullptr, &mask, nullptr));
}

TEST_F(FormatRangesTest, FindMatchingStylesSpansConsecutiveMatchingRuns) {
    const std::int64_t a = AddStyleWithSlots({{kSlotBold, -1}});
    const std::int64_t b = AddStyleWithSlots({{kSlotBold, -1}, {kSlotItalic, -1}});
    SetStyleRuns(12,
                 {{0, 0}, {3, static_cast<std::uint16_t>(a)}, {6, static_cast<std::uint16_t>(b)}, {9, 0}});
    StyleRecord values;
    FillStyle(&values, 0);
    values.SetSlot(kSlotBold, -1);
    StyleRecord mask;
    FillStyle(&mask, 0);
    mask.SetSlot(kSlotBold, -1);
    std::int64_t offset = 1;
    std::int64_t end = 0;
    // The search starts in plain text at 1 and moves offset to the first bold run at 3. The
    // records at 3 and 6 differ in italic only, which the mask leaves out, so the match runs on
    // across 6 and stops at 9.
    ASSERT_TRUE(FindMatchingStyles(Doc(), &offset, &end, &values, &mask, nullptr));
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(end, 9);
    offset = 9;
    EXPECT_FALSE(FindMatchingStyles(Doc(), &offset, &end, &values, &mask, nullptr));
    // The end of the text is an allowed start and finds nothing, as no run begins there that could
    // match.
    offset = 12;
    EXPECT_FALSE(FindMatchingStyles(Doc(), &offset, &end, &values, &mask, nullptr));
}

// Only the address of this function matters: the test below looks for it in the records.
std::int64_t CustomTextStub(Document*, StyleRecord*, std::int64_t, std::int64_t, std::int64_t, void*) {
    return 0;
}

TEST_F(FormatRangesTest, StyleProcsGoIntoEveryMatchingRecord) {
    const std::int64_t bold = AddStyleWithSlots({{kSlotBold, -1}});
    SetStyleRuns(10, {{0, 0}, {5, static_cast<std::uint16_t>(bold)}});
    // The whole set of procedures is replaced, so it starts as a copy of record 0's set and
    // differs from it in one entry.
    StyleProcs procs = Style(0).procs;
    procs.customText1 = &CustomTextStub;
    StyleRecord values;
    FillStyle(&values, 0);
    values.SetSlot(kSlotBold, -1);
    StyleRecord mask;
    FillStyle(&mask, 0);
    mask.SetSlot(kSlotBold, -1);
    // Records are chosen by their style and not by a range of text. One record is bold, hence the
    // result 1. The two numbers arrive in reverse order: 22 goes to procValue2 and 11 to
    // procValue1.
    EXPECT_EQ(SetStyleProcs(Doc(), &procs, &values, &mask, nullptr, 22, 11, false, 0), 1);
    EXPECT_EQ(Style(bold).procs.customText1, &CustomTextStub);
    EXPECT_EQ(Style(bold).procValue2, 22);
    EXPECT_EQ(Style(bold).procValue1, 11);
    EXPECT_NE(Style(0).procs.customText1, &CustomTextStub);
}

TEST_F(FormatRangesTest, PointSizeAndColoursReadBackOverTheSelectionPoint) {
    SetStyleRuns(10, {{0, 0}});
    // With no range the change goes to the insertion style, and the reading functions below, which
    // take no range, look there too.
    SetPointSize(Doc(), 17, nullptr, false);
    std::int16_t points = 0;
    EXPECT_TRUE(GetPointSize(Doc(), &points));
    EXPECT_EQ(points, 17);
    SetTextColor(Doc(), PlatformColor{1.0, 0.0, 0.5, 1.0}, nullptr, false);
    PlatformColor color;
    EXPECT_TRUE(GetTextColor(Doc(), &color));
    // Each component is scaled by 0xFFFF and truncated: 0.5 gives 32767.5 and so 0x7FFF. The value
    // has to survive the way into the record and back out as a platform colour.
    EXPECT_EQ(ColorFromPlatform(color), (Color{0xFFFF, 0, 0x7FFF, 0}));
    EXPECT_TRUE(GetBackColor(Doc(), &color));
    EXPECT_EQ(ColorFromPlatform(color), kWhite);
}

TEST_F(FormatRangesTest, PointSizesRoundToWholePointsAndMixedSizesAreInconsistent) {
    StyleRecord half = Style(0);
    // 0x8000 is half a point in 16.16 fixed point, so this is 12.5 points, which GetPointSize
    // rounds up to 13.
    half.pointSize = (12 << 16) + 0x8000;
    const std::int64_t index = AddStyle(Doc(), nullptr, kVerbApplyFormat, &half);
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(index)}, {5, 0}});
    Locked()->currentStyleIndex = index;
    std::int16_t points = 0;
    EXPECT_TRUE(GetPointSize(Doc(), &points));
    EXPECT_EQ(points, 13);
    OffsetRange both{0, 10};
    StyleRecord style;
    StyleRecord mask;
    GetStyleInfo(Doc(), &both, false, &style, &mask);
    EXPECT_EQ(mask.pointSize, 0);
}

TEST_F(FormatRangesTest, FontAndStyleChangeTogetherKeepNamesOutsideTheMask) {
    SetStyleRuns(10, {{0, 0}});
    FontRecord font;
    font.name[0] = 2;
    font.name[1] = u'A';
    font.name[2] = u'B';
    FontRecord fontMask;
    FillFont(&fontMask, 0);
    // One nonzero unit is enough to mask in the whole name. The call then fills the rest of the
    // name's mask, which is why a unit near its end is checked afterwards.
    fontMask.name[0] = 1;
    StyleRecord style;
    style.SetSlot(kSlotItalic, -1);
    StyleRecord styleMask;
    FillStyle(&styleMask, 0);
    styleMask.SetSlot(kSlotItalic, -1);
    OffsetRange range{0, 4};
    SetFontAndStyleInfo(Doc(), &range, &style, &styleMask, &font, &fontMask, 0);
    EXPECT_EQ(fontMask.name[kFontNameUnits - 2], 0xFFFF);
    const StyleRecord applied = StyleAtOffset(0);
    EXPECT_EQ(applied.Slot(kSlotItalic), -1);
    ASSERT_GE(applied.fontIndex, 0);
    FontRecord stored;
    GetFontRecord(Doc(), applied.fontIndex, &stored);
    EXPECT_EQ(stored.name[2], u'B');
    EXPECT_EQ(stored.fontFlags & kFontPrepared, kFontPrepared);
    // The range ends at 4, so the text at 5 must keep its plain style.
    EXPECT_EQ(StyleAtOffset(5).Slot(kSlotItalic), 0);
    ExpectTidy();
}

TEST_F(FormatRangesTest, SetStyleInfoNeverChangesTheFont) {
    SetStyleRuns(10, {{0, 0}});
    StyleRecord values = Style(0);
    values.fontIndex = 3;
    values.SetSlot(kSlotUnderline, -1);
    StyleRecord mask;
    // Filling with 0xFF sets each field to all ones, so the mask asks for the font as well. The
    // call must leave the font out and still hand the caller's mask back with fontIndex at -1.
    FillStyle(&mask, 0xFF);
    OffsetRange range{0, 10};
    SetStyleInfo(Doc(), &range, &values, &mask, 0);
    EXPECT_EQ(StyleAtOffset(0).fontIndex, Style(0).fontIndex);
    EXPECT_EQ(StyleAtOffset(0).Slot(kSlotUnderline), -1);
    EXPECT_EQ(mask.fontIndex, -1);
}

TEST_F(FormatRangesTest, ANamedStyleGivesARunWithAnEmbeddedObjectOnlyTextAttributes) {
    StyleRecord embedded = Style(0);
    embedded.embedRef = Doc();  // any reference marks the run as holding an object
    const std::int64_t index = AddStyle(Doc(), nullptr, kVerbApplyFormat, &embedded);
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(index)}, {5, 0}});
    StyleRecord values = Style(0);
    values.SetSlot(kSlotBold, -1);
    values.ascent = 40;
    values.classFlags = kClassUnbreakable;
    StyleRecord mask;
    FillStyle(&mask, 0xFF);
    // This flag makes ApplyStyleChange treat the values as those of a named style. It holds for
    // the document and not for one call, so it has to be reset once the change is made.
    Locked()->applyingNamedStyle = true;
    OffsetRange range{0, 10};
    ApplyStyleChange(Doc(), &range, &values, &mask, 0);
    Locked()->applyingNamedStyle = false;
    // The run with the object takes bold but not the class flags, and keeps its reference even
    // though the mask covers that field. The run from 5 on has no object and takes the class flags
    // too.
    EXPECT_EQ(StyleAtOffset(2).Slot(kSlotBold), -1);
    EXPECT_EQ(StyleAtOffset(2).classFlags, 0);
    EXPECT_EQ(StyleAtOffset(2).embedRef, Doc());
    EXPECT_EQ(StyleAtOffset(7).classFlags, kClassUnbreakable);
    {
        // The reference is to the document itself and serves only as a marker, so it is removed
        // from the records before the fixture takes the document down.
        MemoryLock styles(Locked()->styles);
        for (std::int64_t i = 0; i < StyleCount(); ++i) styles.As<StyleRecord>()[i].embedRef = nullptr;
    }
}

// What one broadcast procedure was told: the message number and the table passed as its data.
struct Broadcast {
    std::int64_t message;
    MemoryRef table;
};

// The procedures are plain function pointers and cannot capture a local list, so the calls go into
// this static one. It outlives the test, so a test has to clear it first.
std::vector<Broadcast>& Broadcasts() {
    static std::vector<Broadcast> seen;
    return seen;
}

TEST_F(FormatRangesTest, BroadcastsReachEveryStyleAndParagraphRecord) {
    Broadcasts().clear();
    // A second record without any run shows that broadcasts go by the table and not by the text.
    AddSizedStyle(20);
    {
        MemoryLock styles(Locked()->styles);
        for (std::int64_t i = 0; i < StyleCount(); ++i)
            styles.As<StyleRecord>()[i].procs.broadcast = [](Document*, StyleRecord*, std::int64_t m,
                                                             void* d) {
                Broadcasts().push_back({m, static_cast<MemoryRef>(d)});
            };
        MemoryLock paragraphs(Locked()->paragraphs);
        paragraphs.As<ParagraphRecord>()[0].procs.broadcast = [](Document*, ParagraphRecord*, std::int64_t m,
                                                                 void* d) {
            Broadcasts().push_back({m, static_cast<MemoryRef>(d)});
        };
    }
    BroadcastToFormats(Locked(), Globals(), 12, Locked()->styles, Locked()->paragraphs);
    // One call for each style record and one for the single paragraph record given a procedure.
    // The styles come first and the paragraphs last, each with its own table as data, which the
    // checks on the first and last entry rely on.
    ASSERT_EQ(Broadcasts().size(), static_cast<std::size_t>(StyleCount() + 1));
    EXPECT_EQ(Broadcasts().front().table, Locked()->styles);
    EXPECT_EQ(Broadcasts().back().table, Locked()->paragraphs);
    EXPECT_EQ(Broadcasts().back().message, 12);
    {
        // The procedures are taken out again so that later broadcasts on this document, during
        // teardown for instance, do not reach them.
        MemoryLock styles(Locked()->styles);
        for (std::int64_t i = 0; i < StyleCount(); ++i) styles.As<StyleRecord>()[i].procs.broadcast = nullptr;
        MemoryLock paragraphs(Locked()->paragraphs);
        paragraphs.As<ParagraphRecord>()[0].procs.broadcast = nullptr;
    }
}

TEST(PlatformColorTest, ComponentsAreScaledAndTruncated) {
    EXPECT_EQ(ColorFromPlatform({1.0, 0.5, 0.0, 1.0}), (Color{0xFFFF, 0x7FFF, 0, 0}));
    // Components outside 0 to 1 are limited first, so 2.0 gives 0xFFFF and -1.0 gives 0. For 0.25
    // the product is 16383.75, truncated to 0x3FFF. The alpha of 1.0 is not carried over: the
    // fourth number stays 0.
    EXPECT_EQ(ColorFromPlatform({2.0, -1.0, 0.25, 1.0}), (Color{0xFFFF, 0, 0x3FFF, 0}));
}

// ---- Tab stops and custom text over real text ----------------------------------------------

class FormatTextTest : public TextFixture {
protected:
    // The text has 14 characters in three paragraphs, 0 to 5, 5 to 10 and 10 to 14, where each
    // return belongs to the paragraph it ends. The counts are taken after SetText, because they
    // describe the runs as they are at that moment.
    void SetUp() override {
        TextFixture::SetUp();
        SetText(u"aaaa\rbbbb\rcccc");
        RecountUses();
    }
    // The runs' uses, as the tables should hold them.
    void RecountUses() {
        // Tests that write record indexes into runs by hand leave the use counts behind, so they
        // call this before they go on to the engine functions.
        for (RunKind kind : {RunKind::kStyle, RunKind::kParagraph}) {
            MemoryRef table = kind == RunKind::kStyle ? Doc()->styles : Doc()->paragraphs;
            MemoryRef runs = kind == RunKind::kStyle ? Doc()->styleRuns : Doc()->paragraphRuns;
            MemoryLock runLock(runs);
            std::vector<std::int64_t> uses(static_cast<std::size_t>(GetRecordCount(table)), 0);
            // Each entry of the run array counts as one use. An index at or past the table's count
            // would write outside the vector, so a record has to be added before a run refers to
            // it.
            for (std::int64_t i = 0; i < GetRecordCount(runs); ++i)
                ++uses[runLock.As<FormatRun>()[i].recordIndex];
            MemoryLock tableLock(table);
            for (std::size_t i = 0; i < uses.size(); ++i) {
                if (kind == RunKind::kStyle)
                    tableLock.As<StyleRecord>()[i].useCount = uses[i];
                else
                    tableLock.As<ParagraphRecord>()[i].useCount = uses[i];
            }
        }
    }
    ParagraphRecord ParagraphAtOffset(std::int64_t offset) {
        const std::uint16_t index = FindParagraphRun(DocRef(), offset, nullptr).recordIndex;
        ParagraphRecord out;
        GetRecord(Doc()->paragraphs, index, &out);
        return out;
    }
    std::vector<TabStop> ReadTabs(OffsetRange range, std::vector<std::int64_t>* counts) {
        MemoryRef stops = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
        MemoryRef countRef = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
        GetTabs(DocRef(), &range, stops, countRef, nullptr);
        // The copies below read records straight into TabStop values, so the record size that
        // GetTabs gave the block has to be right.
        EXPECT_EQ(GetRecordSize(stops), 32);
        std::vector<TabStop> out(static_cast<std::size_t>(GetRecordCount(stops)));
        for (std::size_t i = 0; i < out.size(); ++i) GetRecord(stops, static_cast<std::int64_t>(i), &out[i]);
        counts->assign(static_cast<std::size_t>(GetRecordCount(countRef)), 0);
        for (std::size_t i = 0; i < counts->size(); ++i)
            GetRecord(countRef, static_cast<std::int64_t>(i), &(*counts)[i]);
        // Both blocks belong to this helper; by now their contents have been copied into the
        // vectors.
        DisposeMemory(stops);
        DisposeMemory(countRef);
        return out;
    }
};

TEST_F(FormatTextTest, TabStopsAreSetReplacedAndRemovedByPosition) {
    OffsetRange inFirst{1, 2};
    SetTab(DocRef(), &inFirst, TabStop{1, 0, 72, 0}, 0);
    SetTab(DocRef(), &inFirst, TabStop{3, 0, 144, 0}, 0);
    ParagraphRecord first = ParagraphAtOffset(0);
    ASSERT_EQ(first.tabCount, 2);
    // The stops stand in the order of their positions, 72 and then 144, so the second one is at
    // index 1.
    EXPECT_EQ(first.tabs[1], (TabStop{3, 0, 144, 0}));
    // Widened to the whole paragraph, and no further.
    EXPECT_EQ(ParagraphAtOffset(4).tabCount, 2);
    EXPECT_EQ(ParagraphAtOffset(5).tabCount, 0);

    // A new kind at an existing position replaces the stop; kind 0 removes it.
    SetTab(DocRef(), &inFirst, TabStop{2, 0, 72, 0}, 0);
    EXPECT_EQ(ParagraphAtOffset(0).tabs[0].kind, 2);
    SetTab(DocRef(), &inFirst, TabStop{0, 0, 72, 0}, 0);
    first = ParagraphAtOffset(0);
    ASSERT_EQ(first.tabCount, 1);
    EXPECT_EQ(first.tabs[0].position, 144);
    // Removing the stop at 72 moved the one at 144 down to index 0, and the freed entry has to be
    // cleared and not keep a second copy.
    EXPECT_EQ(first.tabs[1], TabStop{});
    // Kind 0 at a new position does nothing.
    SetTab(DocRef(), &inFirst, TabStop{0, 0, 200, 0}, 0);
    EXPECT_EQ(ParagraphAtOffset(0).tabCount, 1);
}

TEST_F(FormatTextTest, EnableEntriesChooseTheStopsApplied) {
    const TabStop stops[] = {{1, 0, 10, 0}, {1, 0, 20, 0}, {1, 0, 30, 0}};
    // Each byte belongs to the stop with the same index, and 0 leaves that stop out. Positions 10
    // and 30 are applied and 20 is not, so the second stop found is the one at 30.
    const std::uint8_t enable[] = {1, 0, 1};
    OffsetRange range{0, 14};
    SetTabs(DocRef(), &range, stops, enable, 3, 0);
    const ParagraphRecord paragraph = ParagraphAtOffset(12);
    ASSERT_EQ(paragraph.tabCount, 2);
    EXPECT_EQ(paragraph.tabs[1].position, 30);
}

TEST_F(FormatTextTest, AParagraphHolding32StopsKeepsThem) {
    ParagraphRecord full = BaseParagraph();
    full.tabCount = kMaxTabStops;
    // The positions rise in steps of 10, so the first stop is at 10, the one the test then tries
    // to remove.
    for (int i = 0; i < kMaxTabStops; ++i) full.tabs[i] = TabStop{1, 0, 10 * (i + 1), 0};
    const std::int64_t index = AddTestParagraph(full);
    {
        MemoryLock runs(Doc()->paragraphRuns);
        for (std::int64_t i = 0; i < GetRecordCount(Doc()->paragraphRuns); ++i)
            runs.As<FormatRun>()[i].recordIndex = static_cast<std::uint16_t>(index);
    }
    // The runs were just pointed at the new record directly, so the counts are rebuilt before
    // SetTab works with them.
    RecountUses();
    OffsetRange range{0, 3};
    // On a shorter list kind 0 at an existing position removes the stop. A full paragraph is left
    // as it is, even for a removal.
    SetTab(DocRef(), &range, TabStop{0, 0, 10, 0}, 0);
    EXPECT_EQ(ParagraphAtOffset(0).tabCount, kMaxTabStops);
    EXPECT_EQ(ParagraphAtOffset(0).tabs[0].position, 10);
}

TEST_F(FormatTextTest, GetTabsCountsStopsAllParagraphsShare) {
    OffsetRange all{0, 14};
    SetTab(DocRef(), &all, TabStop{1, 0, 72, 0}, 0);
    OffsetRange second{6, 7};
    SetTab(DocRef(), &second, TabStop{1, 46, 72, 0}, 0);  // same position, another leader
    SetTab(DocRef(), &all, TabStop{1, 0, 144, 0}, 0);
    std::vector<std::int64_t> counts;
    const std::vector<TabStop> stops = ReadTabs(all, &counts);
    // The two stops at 72 differ in their leader but share a position, so they are listed once.
    // That entry gets 0, since not every paragraph has the same stop there, while the identical
    // stop at 144 gets -1.
    ASSERT_EQ(stops.size(), 2u);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(stops[0].position, 72);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(stops[1].position, 144);
    EXPECT_EQ(counts[1], -1);
}

TEST_F(FormatTextTest, TheTabOriginIsKept) {
    SetTabOrigin(DocRef(), -2);
    EXPECT_EQ(GetTabOrigin(DocRef()), -2);
}

// One call of a custom text procedure. The default comparison lets a test check message, bounds,
// offset and text in a single step.
struct CustomTextSeen {
    std::int64_t message;
    std::int64_t runStart;
    std::int64_t end;
    std::int64_t offset;
    std::u16string chars;
    friend bool operator==(const CustomTextSeen&, const CustomTextSeen&) = default;
};

// Static for the same reason as the broadcast list: a plain function pointer has no other place to
// put what it saw. Clear it at the start of a test.
std::vector<CustomTextSeen>& Seen() {
    static std::vector<CustomTextSeen> seen;
    return seen;
}

std::int64_t RecordCustomText(Document*, StyleRecord*, std::int64_t message, std::int64_t start,
                              std::int64_t end, void* data) {
    const auto* call = static_cast<const CustomTextCall*>(data);
    // The characters come as a pointer and a count, so the string is built by count and holds its
    // own copy after the call returns.
    Seen().push_back(
        {message, start, end, call->offset, std::u16string(call->chars, call->chars + call->count)});
    return 0;
}

TEST_F(FormatTextTest, CustomTextProceduresHearTheirRunsOnly) {
    Seen().clear();
    StyleRecord custom = BaseStyle();
    custom.classFlags = kClassCustomText01;
    custom.procs.customText1 = &RecordCustomText;
    const std::int64_t index = AddTestStyle(custom);
    // The custom style covers 3 to 7, and the second call returns the rest of the text to record
    // 0.
    StartStyleRun(3, index);
    StartStyleRun(7, 0);
    RecountUses();
    RunCustomTextProcs(DocRef(), nullptr, kCustomTextEdited, 5, 100, 1, 0, 0, 0);
    ASSERT_EQ(Seen().size(), 1u);
    // The request starts at 5 and reaches far past the text. The procedure hears the bounds of its
    // run, 3 and 7, the offset 5, and the characters from 5 to 7, which are "bb". The plain runs
    // around it cause no call.
    EXPECT_EQ(Seen()[0], (CustomTextSeen{kCustomTextEdited, 3, 7, 5, u"bb"}));
    // Verb 2 asks for class bit 0x800, which the style lacks.
    RunCustomTextProcs(DocRef(), nullptr, kCustomTextDrawing, 0, 14, 2, 0, 0, 0);
    EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(FormatTextTest, VerbTwoPassesTheRangeEndAndTheArguments) {
    Seen().clear();
    StyleRecord custom = BaseStyle();
    custom.classFlags = kClassCustomText2;
    custom.procs.customText2 = [](Document*, StyleRecord*, std::int64_t message, std::int64_t start,
                                  std::int64_t end, void* data) -> std::int64_t {
        const auto* call = static_cast<const CustomTextCall*>(data);
        // Adding the third argument to the message puts both into one field: the expected 40
        // appears only if the two arrive as sent.
        Seen().push_back({message + call->arguments[2], start, end, call->offset,
                          std::u16string(call->chars, call->chars + call->count)});
        return 0;
    };
    const std::int64_t index = AddTestStyle(custom);
    {
        MemoryLock runs(Doc()->styleRuns);
        for (std::int64_t i = 0; i < GetRecordCount(Doc()->styleRuns); ++i)
            runs.As<FormatRun>()[i].recordIndex = static_cast<std::uint16_t>(index);
    }
    RecountUses();
    RunCustomTextProcs(DocRef(), nullptr, kCustomTextDrawing, 2, 3, 2, 0, 0, 40);
    ASSERT_EQ(Seen().size(), 1u);
    // The request is for 3 characters from 2, so the text is that of offsets 2, 3 and 4, return
    // included. The start is the run's, 0, but the end is that of the request, 5, and not the end
    // of the run.
    EXPECT_EQ(Seen()[0], (CustomTextSeen{40, 0, 5, 2, u"aa\r"}));
}

TEST_F(FormatTextTest, DisposingADocumentTellsTheCustomTextProceduresOverTheWholeText) {
    Seen().clear();
    MemoryRef other = NewDefaultDocument(Globals());
    ASSERT_NE(other, nullptr);
    InsertText(other, u"hello", 5, 0, 2, 0, 0);
    {
        MemoryLock lock(other);
        MemoryLock styles(lock.As<Document>()->styles);
        // Each record gets the flag and the procedure, so it does not matter which one the
        // inserted text uses.
        for (std::int64_t i = 0; i < GetRecordCount(lock.As<Document>()->styles); ++i) {
            styles.As<StyleRecord>()[i].classFlags |= kClassCustomText01;
            styles.As<StyleRecord>()[i].procs.customText1 = &RecordCustomText;
        }
    }
    // The block above has ended, so no lock is held on memory that is about to be released.
    DisposeDocument(other);
    ASSERT_EQ(Seen().size(), 1u);
    // The text is still readable when the procedure is told: it gets all five characters, with run
    // start 0, end 5 and offset 0.
    EXPECT_EQ(Seen()[0], (CustomTextSeen{kCustomTextDisposal, 0, 5, 0, u"hello"}));
}

}  // namespace
}  // namespace TextEngine::Testing
