// Named character and paragraph styles: ids, lookups, changes passed on to derived records and
// applying named styles to text.

#include "engine/format/TENamedStyles.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace TextEngine::Testing {
namespace {

// Helpers built on the sign of namedStyleId: a named record holds its own id, a record derived
// from it holds the negated id, and 0 means no tie to a named style. Runs refer to records by
// table index, which is not the same number as the id.
class NamedStylesTest : public FormatFixture {
protected:
    StyleRecord SizedStyle(std::int64_t points) {
        StyleRecord style = Style(0);
        // Sizes are fixed point with 16 fraction bits, so the whole points sit above them;
        // Points() shifts back and drops the fraction.
        style.pointSize = points << 16;
        return style;
    }
    // A plain record derived from named style id, added with no uses.
    std::int64_t AddDerived(StyleRecord style, std::int16_t id) {
        style.namedStyleId = -id;
        // Callers usually pass a copy of the named record, so the flags are cleared; otherwise the
        // derived record would count as a named one.
        style.recordFlags = 0;
        return AddStyle(Doc(), nullptr, kVerbApplyFormat, &style);
    }
    std::int64_t IndexOfNamed(std::int16_t id) {
        // Stays -1 if the id is unknown, after the expectation has already failed the test.
        std::int64_t index = -1;
        EXPECT_TRUE(FindStyleByNamedId(Doc(), id, &index));
        return index;
    }
    std::int64_t StyleIndexAt(std::int64_t offset) {
        return FindStyleRun(Doc(), offset, nullptr).recordIndex;
    }
    std::int64_t Points(const StyleRecord& style) { return style.pointSize >> 16; }
    std::int16_t AddNamed(StyleRecord style, const FontRecord* font = nullptr) {
        return AddNamedStyle(Doc(), &style, font);
    }
    std::int16_t AddNamedParagraph(ParagraphRecord paragraph) {
        return AddNamedParagraphStyle(Doc(), &paragraph);
    }
};

TEST_F(NamedStylesTest, IdsFollowTheLargestInUse) {
    EXPECT_EQ(AddNamed(Style(0)), 1);
    const StyleRecord second = SizedStyle(14);
    EXPECT_EQ(AddNamedStyle(Doc(), &second, nullptr), 2);
    EXPECT_EQ(CountNamedStyles(Doc()), 2);
    EXPECT_EQ(MaxNamedStyleId(Doc()), 2);

    const std::int64_t changes = Locked()->changeCount;
    DeleteNamedStyle(Doc(), 2);
    EXPECT_EQ(Locked()->changeCount, changes + 1);
    EXPECT_EQ(CountNamedStyles(Doc()), 1);
    EXPECT_FALSE(GetNamedStyle(Doc(), 2, nullptr));

    // A new id is the largest in use plus one, so deleting the largest frees it: 2 is given out
    // again.
    EXPECT_EQ(AddNamedStyle(Doc(), &second, nullptr), 2);
    StyleRecord out;
    ASSERT_TRUE(GetNamedStyle(Doc(), 2, &out));
    EXPECT_EQ(Points(out), 14);
    EXPECT_NE(out.recordFlags & kRecordNamed, 0);
    // The position counts from 0 while ids start at 1, so position 1 is id 2. A position past the
    // last style gives 0, which is never a valid id.
    EXPECT_EQ(GetNthNamedStyle(Doc(), 1, &out), 2);
    EXPECT_EQ(GetNthNamedStyle(Doc(), 2, nullptr), 0);

    // Unknown ids still count as a change.
    const std::int64_t before = Locked()->changeCount;
    DeleteNamedStyle(Doc(), 9);
    EXPECT_EQ(Locked()->changeCount, before + 1);
}

TEST_F(NamedStylesTest, ADeletedNamedStyleGivesUpItsOwnUse) {
    const std::int16_t id = AddNamed(SizedStyle(20));
    // The index is fetched before the deletion, because the id can no longer be looked up
    // afterwards. The record itself stays in the table and is read through this index.
    const std::int64_t index = IndexOfNamed(id);
    // No run uses the style yet; this one use is held by the name itself and keeps the record
    // alive until the name is deleted.
    EXPECT_EQ(Style(index).useCount, 1);
    DeleteNamedStyle(Doc(), id);
    EXPECT_EQ(Style(index).useCount, 0);
    EXPECT_EQ(Style(index).namedStyleId, 0);
    EXPECT_EQ(Style(index).recordFlags & kRecordNamed, 0);
}

TEST_F(NamedStylesTest, AFontGivenWithTheStyleIsAddedToTheFontTable) {
    FontRecord font;
    // The first unit of the name is its length, and the characters follow it.
    font.name[0] = 3;
    font.name[1] = u'A';
    font.name[2] = u'b';
    font.name[3] = u'c';
    const std::int16_t id = AddNamed(Style(0), &font);
    StyleRecord named;
    ASSERT_TRUE(GetNamedStyle(Doc(), id, &named));
    FontRecord stored;
    GetFontRecord(Doc(), named.fontIndex, &stored);
    EXPECT_TRUE(EqualFontNames(stored, font));
    // Index 0 would mean the style still pointed at the font it was copied with, not at the one
    // given here.
    EXPECT_GT(named.fontIndex, 0);
}

TEST_F(NamedStylesTest, ChangingANamedStyleKeepsTheDerivedRecordsOwnValues) {
    AddNamed(SizedStyle(10));
    // This style gets id 2 and serves below as the parent of a record that must not be touched by
    // a change to id 3.
    AddNamed(SizedStyle(11));
    const std::int16_t id = AddNamed(SizedStyle(12));
    ASSERT_EQ(id, 3);
    StyleRecord named;
    ASSERT_TRUE(GetNamedStyle(Doc(), id, &named));

    // Three records derived from the same style: one equal to it, one with its own size, one with
    // its own bold. A change is passed on field by field, so a field that differed from the old
    // named style stays and the others follow.
    const std::int64_t same = AddDerived(named, id);
    StyleRecord ownSize = named;
    ownSize.pointSize = 16 << 16;
    const std::int64_t sized = AddDerived(ownSize, id);
    StyleRecord bold = named;
    bold.SetSlot(kSlotBold, -1);
    const std::int64_t bolded = AddDerived(bold, id);
    // Holds the very values of style 3 but the id of style 2, so it shows that the stored id and
    // not equal contents decides who receives a change.
    const std::int64_t otherNamed = AddDerived(named, 2);

    StyleRecord changed = named;
    changed.pointSize = 18 << 16;
    const std::int64_t changes = Locked()->changeCount;
    ChangeNamedStyle(Doc(), id, &changed, nullptr, 0);

    EXPECT_EQ(Locked()->changeCount, changes + 1);
    ASSERT_TRUE(GetNamedStyle(Doc(), id, &named));
    EXPECT_EQ(Points(named), 18);
    EXPECT_EQ(named.namedStyleId, id);
    EXPECT_EQ(Points(Style(same)), 18);
    EXPECT_EQ(Style(same).ascent, 18);  // the init procedure ran again
    EXPECT_EQ(Points(Style(sized)), 16);
    // Bold is this record's own, but its size was not, so it takes the new 18 points and remains
    // bold.
    EXPECT_EQ(Points(Style(bolded)), 18);
    EXPECT_EQ(Style(bolded).Slot(kSlotBold), -1);
    EXPECT_EQ(Points(Style(otherNamed)), 12);
}

TEST_F(NamedStylesTest, ADerivedStyleInAnotherFontKeepsItsOwnLineMetrics) {
    FontRecord font;
    font.name[0] = 1;
    font.name[1] = u'Z';
    font.fontValue1 = 7;  // the fake init procedure reads it as the descent
    const std::int64_t fontIndex = FindOrAddFont(Doc(), &font);
    const std::int16_t id = AddNamed(SizedStyle(12));
    StyleRecord named;
    ASSERT_TRUE(GetNamedStyle(Doc(), id, &named));
    StyleRecord inFont = named;
    // The record now departs from the named style in its font, and its descent of 7 comes from
    // that font.
    inFont.fontIndex = static_cast<std::int16_t>(fontIndex);
    const std::int64_t derived = AddDerived(inFont, id);
    ASSERT_EQ(Style(derived).descent, 7);

    StyleRecord changed = named;
    changed.pointSize = 20 << 16;
    ChangeNamedStyle(Doc(), id, &changed, nullptr, 0);
    EXPECT_EQ(Style(derived).fontIndex, fontIndex);
    // Line metrics are worked out again for the derived record and not copied from the named one:
    // the ascent follows the new size, 20, while the descent still comes from the record's own
    // font.
    EXPECT_EQ(Style(derived).descent, 7);
    EXPECT_EQ(Style(derived).ascent, 20);
}

TEST_F(NamedStylesTest, ChangingAnUnknownIdChangesNothing) {
    const std::int64_t changes = Locked()->changeCount;
    const std::int64_t count = StyleCount();
    const StyleRecord plain = Style(0);
    ChangeNamedStyle(Doc(), 4, &plain, nullptr, 1);
    // An unknown id leaves the change count alone here, whereas DeleteNamedStyle raises it even
    // then.
    EXPECT_EQ(Locked()->changeCount, changes);
    EXPECT_EQ(StyleCount(), count);
}

TEST_F(NamedStylesTest, FindNamedStyleIgnoresLineMetricsAndTheId) {
    AddNamed(SizedStyle(10));
    const std::int16_t id = AddNamed(SizedStyle(14));
    StyleRecord sought = SizedStyle(14);
    // Line metrics and the id are set to values the named style does not have. The match must
    // still succeed, since neither is part of what the caller is looking for.
    sought.ascent = 99;
    sought.leading = 3;
    sought.namedStyleId = -id;
    EXPECT_EQ(FindNamedStyle(Doc(), &sought, nullptr), id);
    sought.pointSize = 15 << 16;
    EXPECT_EQ(FindNamedStyle(Doc(), &sought, nullptr), 0);
    // With a mask that leaves the size out, the first named style matches.
    StyleRecord mask;
    // A nonzero mask field is compared and a zero one is skipped. With the size skipped, the
    // 15-point record equals both named styles, and the search returns the first, id 1.
    FillStyle(&mask, 0xFF);
    mask.pointSize = 0;
    EXPECT_EQ(FindNamedStyle(Doc(), &sought, &mask), 1);
}

TEST_F(NamedStylesTest, ApplyingANamedStyleKeepsADerivedRunsDepartures) {
    SetStyleRuns(20, {{0, 0}});
    const std::int16_t base = AddNamed(SizedStyle(12));
    const std::int16_t heading = AddNamed(SizedStyle(24));
    StyleRecord named;
    ASSERT_TRUE(GetNamedStyle(Doc(), base, &named));
    named.SetSlot(kSlotItalic, -1);
    const std::int64_t italic = AddDerived(named, base);
    // The runs are set again once the italic record exists, since a run needs its table index:
    // plain text over [0, 10), the derived italic over [10, 20).
    SetStyleRuns(20, {{0, 0}, {10, static_cast<std::uint16_t>(italic)}});

    const OffsetRange all{0, 20};
    ApplyNamedStyle(Doc(), &all, heading, 0);

    EXPECT_FALSE(Locked()->applyingNamedStyle);
    // A run with nothing of its own is pointed straight at the named record. The italic run below
    // needs a separate record, derived from the heading.
    EXPECT_EQ(StyleIndexAt(0), IndexOfNamed(heading));
    const StyleRecord second = Style(StyleIndexAt(15));
    EXPECT_EQ(Points(second), 24);
    EXPECT_EQ(second.Slot(kSlotItalic), -1);  // the run's own italic survives
    EXPECT_EQ(second.namedStyleId, -heading);

    std::int16_t id = 0;
    const OffsetRange first{0, 10};
    EXPECT_TRUE(GetNamedStyleId(Doc(), &first, &id));
    EXPECT_EQ(id, heading);
    // The named record and a record derived from it keep different stored ids.
    EXPECT_FALSE(GetNamedStyleId(Doc(), &all, &id));
    ExpectTidy();
}

TEST_F(NamedStylesTest, GetNamedStyleIdReportsDisagreement) {
    const std::int16_t a = AddNamed(SizedStyle(12));
    const std::int16_t b = AddNamed(SizedStyle(24));
    // Both runs use named records, but with different ids, so no single id can be reported for the
    // whole range.
    SetStyleRuns(20, {{0, static_cast<std::uint16_t>(IndexOfNamed(a))},
                      {10, static_cast<std::uint16_t>(IndexOfNamed(b))}});
    std::int16_t id = 0;
    const OffsetRange all{0, 20};
    EXPECT_FALSE(GetNamedStyleId(Doc(), &all, &id));
}

TEST_F(NamedStylesTest, ApplyingAnUnknownIdChangesNoRun) {
    SetStyleRuns(20, {{0, 0}});
    const OffsetRange all{0, 20};
    ApplyNamedStyle(Doc(), &all, 5, 0);
    // One run of text and the end marker, as before the call.
    EXPECT_EQ(StyleRuns().size(), 2u);
    EXPECT_EQ(StyleIndexAt(3), 0);
}

TEST_F(NamedStylesTest, NamedStyleRangeCoversTheNamedAndTheDerivedRuns) {
    const std::int16_t id = AddNamed(SizedStyle(30));
    StyleRecord named;
    ASSERT_TRUE(GetNamedStyle(Doc(), id, &named));
    named.SetSlot(kSlotBold, -1);
    const auto derived = static_cast<std::uint16_t>(AddDerived(named, id));
    const auto namedIndex = static_cast<std::uint16_t>(IndexOfNamed(id));

    struct Case {
        std::vector<RunSpec> runs;
        OffsetRange expected;
    };
    // With no matching run the range comes back reversed, {40, 0}: start at the text length, end
    // at 0. Otherwise it reaches from the first match to the end of the last, so in the third row
    // it also takes in the unrelated run from 9 to 20.
    const Case cases[] = {
        {{{0, 0}}, {40, 0}},
        {{{0, 0}, {5, namedIndex}, {9, 0}}, {5, 9}},
        {{{0, 0}, {5, namedIndex}, {9, 0}, {20, derived}, {30, 0}}, {5, 30}},
        // The end marker repeats the last run but is never a run of text.
        {{{0, 0}, {35, derived}}, {35, 40}},
    };
    for (const Case& c : cases) {
        SetStyleRuns(40, c.runs);
        const OffsetRange range = NamedStyleRange(Doc(), NamedRuns::kStyles, id);
        EXPECT_EQ(range.start, c.expected.start) << c.runs.size();
        EXPECT_EQ(range.end, c.expected.end) << c.runs.size();
    }
}

// ---- Paragraph styles ----------------------------------------------------------------------

struct NamedChange {
    std::int64_t namedIndent;
    std::int64_t derivedIndent;
    std::int64_t maskIndent;
};

std::vector<NamedChange>& NamedChanges() {
    static std::vector<NamedChange> changes;
    return changes;
}

// Installed as a plain function pointer in a paragraph record, so it writes to the static list
// above. That list lasts between tests and must be cleared before use.
void RecordNamedChange(Document*, const ParagraphRecord* named, const ParagraphRecord* derived,
                       const ParagraphRecord* mask) {
    NamedChanges().push_back({named->leftIndent, derived->leftIndent, mask->leftIndent});
}

class NamedParagraphStylesTest : public NamedStylesTest {
protected:
    ParagraphRecord Indented(std::int64_t left) {
        ParagraphRecord paragraph = Paragraph(0);
        paragraph.leftIndent = left;
        return paragraph;
    }
    std::int64_t AddDerivedParagraph(ParagraphRecord paragraph, std::int16_t id) {
        // Paragraph records follow the same rule as styles: the negated id marks a derived record,
        // and the cleared flags keep it from counting as named.
        paragraph.namedParagraphStyleId = -id;
        paragraph.recordFlags = 0;
        return AddParagraph(Doc(), nullptr, kVerbApplyFormat, &paragraph);
    }
    std::int64_t ParagraphIndexAt(std::int64_t offset) {
        return FindParagraphRun(Doc(), offset, nullptr).recordIndex;
    }
};

TEST_F(NamedParagraphStylesTest, IdsCountsAndLookups) {
    EXPECT_EQ(AddNamedParagraph(Indented(10)), 1);
    EXPECT_EQ(AddNamedParagraph(Indented(20)), 2);
    EXPECT_EQ(CountNamedParagraphStyles(Doc()), 2);
    EXPECT_EQ(MaxNamedParagraphStyleId(Doc()), 2);
    ParagraphRecord out;
    EXPECT_EQ(GetNthNamedParagraphStyle(Doc(), 0, &out), 1);
    EXPECT_EQ(out.leftIndent, 10);
    DeleteNamedParagraphStyle(Doc(), 1);
    EXPECT_FALSE(GetNamedParagraphStyle(Doc(), 1, nullptr));
    EXPECT_EQ(MaxNamedParagraphStyleId(Doc()), 2);
    // Deleting id 1 leaves a gap that is not filled: the largest id is still 2, so the next one is
    // 3.
    EXPECT_EQ(AddNamedParagraph(Indented(30)), 3);
}

TEST_F(NamedParagraphStylesTest, MatchingLeavesTheIdOut) {
    AddNamedParagraph(Indented(10));
    const std::int16_t id = AddNamedParagraph(Indented(20));
    ParagraphRecord sought = Indented(20);
    // No style has this id. The match must rest on the remaining fields, and a difference of one
    // in the indent is enough to end it.
    sought.namedParagraphStyleId = 7;
    EXPECT_EQ(MatchNamedParagraphStyle(Doc(), &sought, nullptr), id);
    sought.leftIndent = 21;
    EXPECT_EQ(MatchNamedParagraphStyle(Doc(), &sought, nullptr), 0);
}

TEST_F(NamedParagraphStylesTest, ChangesReachDerivedRecordsThroughTheNamedChangedProcedure) {
    NamedChanges().clear();
    ParagraphRecord base = Indented(10);
    // The procedure is part of the record, so the named style carries it and the derived records,
    // made from copies, have it too.
    base.procs.namedChanged = &RecordNamedChange;
    const std::int16_t id = AddNamedParagraphStyle(Doc(), &base);
    ParagraphRecord named;
    ASSERT_TRUE(GetNamedParagraphStyle(Doc(), id, &named));
    const std::int64_t same = AddDerivedParagraph(named, id);
    ParagraphRecord own = named;
    // This record departs from the named style in both indents, so neither may follow the change
    // to 30 and 8.
    own.leftIndent = 50;
    own.rightIndent = 5;
    const std::int64_t ownIndent = AddDerivedParagraph(own, id);

    ParagraphRecord changed = named;
    changed.leftIndent = 30;
    changed.rightIndent = 8;
    ChangeNamedParagraphStyle(Doc(), id, &changed, 0);

    EXPECT_EQ(Paragraph(same).leftIndent, 30);
    EXPECT_EQ(Paragraph(same).rightIndent, 8);
    EXPECT_EQ(Paragraph(ownIndent).leftIndent, 50);
    EXPECT_EQ(Paragraph(ownIndent).rightIndent, 5);
    EXPECT_EQ(Paragraph(same).namedParagraphStyleId, -id);
    // Told before the copy: the derived record still holds its old values.
    ASSERT_EQ(NamedChanges().size(), 2u);
    EXPECT_EQ(NamedChanges()[0].namedIndent, 30);
    EXPECT_EQ(NamedChanges()[0].derivedIndent, 10);
    // The mask marks the fields about to be copied: nonzero for the first record, whose indent
    // equalled the old named value, and zero for the second, which keeps its own 50.
    EXPECT_NE(NamedChanges()[0].maskIndent, 0);
    EXPECT_EQ(NamedChanges()[1].derivedIndent, 50);
    EXPECT_EQ(NamedChanges()[1].maskIndent, 0);
}

TEST_F(NamedParagraphStylesTest, ApplyingSetsTheParagraphsAndReadsBackTheId) {
    SetParagraphRuns(20, {{0, 0}});
    const std::int16_t id = AddNamedParagraph(Indented(40));
    // Covers part of a paragraph only; offset 3, checked below, lies inside it.
    const OffsetRange some{2, 4};
    ApplyNamedParagraphStyle(Doc(), &some, id, 0);
    EXPECT_FALSE(Locked()->applyingNamedStyle);
    EXPECT_EQ(Paragraph(ParagraphIndexAt(3)).leftIndent, 40);
    std::int16_t read = 0;
    EXPECT_TRUE(GetNamedParagraphStyleId(Doc(), &some, &read));
    EXPECT_EQ(read, id);
    const OffsetRange range = NamedStyleRange(Doc(), NamedRuns::kParagraphs, id);
    // A start below the end means a run was found, as the search without a match returns them the
    // other way round.
    EXPECT_LT(range.start, range.end);
}

}  // namespace
}  // namespace TextEngine::Testing
