/*
 * Exercises copying, cutting and pasting by comparing per-unit snapshots of text, point sizes and
 * paragraph indents taken before and after. A typical case fills the fixture's document, copies
 * offset ranges into a second document, and pastes that copy back or into a fresh document. Later
 * cases follow what travels with the text: links, named styles, filtered plain text and progress
 * reports. The progress cases share one global list, which is emptied during set-up, so a hook has
 * to be installed after the steps whose reports should not count.
 */
#include "engine/edit/TECopyPaste.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/detail/TETextBlocks.h"
#include "tests/engine/support/TEFormattedTextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

using Look = TextLook;

// Cuts the half-open span from..to out of all three parts, so the result can be compared directly
// with the look of a copied range. Both offsets must lie within the look, with from no greater
// than to, because the iterators are advanced unchecked. Slice(before, 3, 23) yields 20 units.
Look Slice(const Look& look, std::size_t from, std::size_t to) {
    return {look.text.substr(from, to - from),
            {look.sizes.begin() + from, look.sizes.begin() + to},
            {look.indents.begin() + from, look.indents.begin() + to}};
}

// Global because the progress hook is a plain function pointer and has no room for a captured test
// object.
std::vector<std::pair<std::int64_t, std::int64_t>> Progress;

// Packs verb and position into one number, so a pair comparison checks both: verb 1 at unit 12001
// becomes 1012001. The packing is unambiguous while positions stay below 1000000.
void RecordProgress(Document*, std::int64_t verb, std::int64_t done, std::int64_t total) {
    Progress.push_back({verb * 1000000 + done, total});
}

class CopyPasteTest : public FormattedTextFixture {
protected:
    void SetUp() override {
        FormattedTextFixture::SetUp();
        Progress.clear();
    }
    void Delete(std::int64_t start, std::int64_t end) {
        const OffsetRange range{start, end};
        DeleteRanges(DocRef(), &range, 0);
    }
};

TEST_F(CopyPasteTest, CopyCarriesTextStylesAndParagraphsAndPastesIntoAnEmptyDocumentUnchanged) {
    PutMixedText();
    const Look before = LookOf(DocRef());
    // Offset 3 lies inside the first word, so the copy starts in the middle of a paragraph and
    // must still bring that paragraph's indent along.
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{3, 23}})));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(LookOf(copy), Slice(before, 3, 23));

    MemoryRef other = Keep(NewDefaultDocument(Globals()));
    PasteDocument(other, copy, 0, PasteFormats::kCarry, 0);
    EXPECT_EQ(LookOf(other), Slice(before, 3, 23));
}

TEST_F(CopyPasteTest, CutToTheEndThenPasteBackRestoresTextRunsAndParagraphs) {
    PutMixedText();
    const Look before = LookOf(DocRef());
    MemoryRef copy = Keep(CutRanges(DocRef(), List({{3, 30}}), 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Text(), u"alp");
    // Only "alp" is left, so 3 is now the end of the text. The whole look is compared, which means
    // the paragraph formats after the cut point have to return as well as the characters.
    PasteDocument(DocRef(), copy, 3, PasteFormats::kCarry, 0);
    EXPECT_EQ(LookOf(DocRef()), before);
    ExpectRunsConsistent();
}

TEST_F(CopyPasteTest, APastedFragmentKeepsTheFormatOfTheParagraphItLandsIn) {
    PutMixedText();
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{23, 26}})));  // "eps", indented 40
    // The fragment contains no paragraph break, so its indent of 40 must not reach the paragraph
    // at offset 0, even though formats are carried.
    PasteDocument(DocRef(), copy, 0, PasteFormats::kCarry, 0);
    const Look look = LookOf(DocRef());
    EXPECT_EQ(look.text.substr(0, 8), u"epsalpha");
    EXPECT_EQ(look.indents[0], 0);
}

TEST_F(CopyPasteTest, TwoSeparateRangesPastedAtTheFirstBeginReturnToTheirPlaces) {
    Put(u"0123456789abcdef");
    Size(2, 4, 18);
    const Look before = LookOf(DocRef());
    // The copy joins both pieces into "2389a" but remembers the gap between them. Relative to the
    // first begin the ranges are 0..2 and 6..9, so pasting at 2 puts them at 2..4 and 8..11 again.
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{2, 4}, {8, 11}})));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(copy), u"2389a");
    // The later range goes first; deleting 2..4 beforehand would shift the other one to 6..9.
    Delete(8, 11);
    Delete(2, 4);
    EXPECT_EQ(Text(), u"014567bcdef");
    PasteDocument(DocRef(), copy, 2, PasteFormats::kCarry, 0);
    EXPECT_EQ(LookOf(DocRef()), before);
}

TEST_F(CopyPasteTest, PastingIntoAStyledRunLeavesTheTextAfterItInItsStyle) {
    Put(u"abcdefgh");
    Size(2, 6, 18);
    Put(u"XY");  // caret at the end
    MemoryRef source = Keep(CopyRanges(DocRef(), List({{8, 10}})));
    Delete(8, 10);
    // Offset 4 is in the middle of the 18-point run 2..6. The paste must split it into 2..4 and
    // 6..8 around the two 12-point units, with the second half keeping its size.
    PasteDocument(DocRef(), source, 4, PasteFormats::kCarry, 0);
    const Look look = LookOf(DocRef());
    EXPECT_EQ(look.text, u"abcdXYefgh");
    EXPECT_EQ(look.sizes, (std::vector<std::int64_t>{12, 12, 18, 18, 12, 12, 18, 18, 12, 12}));
    ExpectRunsConsistent();
}

TEST_F(CopyPasteTest, PastingWithoutFormatsTakesTheStyleOfTheInsertionPoint) {
    Put(u"abcdefgh");
    Size(0, 2, 18);
    MemoryRef source = Keep(CopyRanges(DocRef(), List({{0, 2}})));
    // The copied "ab" is 18 points, but with kNone it takes the 12 points found around offset 6.
    // Only the original units at 0..2 stay large.
    PasteDocument(DocRef(), source, 6, PasteFormats::kNone, 0);
    const Look look = LookOf(DocRef());
    EXPECT_EQ(look.text, u"abcdefabgh");
    EXPECT_EQ(look.sizes, (std::vector<std::int64_t>{18, 18, 12, 12, 12, 12, 12, 12, 12, 12}));
}

TEST_F(CopyPasteTest, CopiesAreRebasedToTheFirstRangeAndCarryTheLinksWithin) {
    Put(u"0123456789");
    {
        // The link goes in at index 0, ahead of the end marker. The returned pointer is into
        // locked memory, so it is used only until the matching UnlockMemory.
        auto* link = static_cast<LinkRecord*>(InsertRecords(Doc()->linkSources, 0, 1));
        link->start = 4;
        link->end = 6;
        UnlockMemory(Doc()->linkSources);
    }
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{3, 7}, {8, 9}})));
    ASSERT_NE(copy, nullptr);
    MemoryRef ranges = GetCopiedRanges(copy);
    ASSERT_NE(ranges, nullptr);
    ASSERT_EQ(GetRecordCount(ranges), 2);
    OffsetRange second;
    GetRecord(ranges, 1, &second);
    // Rebasing subtracts the first begin, 3, from 8..9. The gap between the ranges is kept, so
    // these are not offsets into the five copied units, where that last character sits at 4..5.
    EXPECT_EQ(second, (OffsetRange{5, 6}));

    MemoryLock lock(copy);
    MemoryRef links = lock.As<Document>()->linkSources;
    ASSERT_EQ(GetRecordCount(links), 2);  // the copied link and the end marker
    LinkRecord link;
    GetRecord(links, 0, &link);
    // The link 4..6 lies within the first range 3..7 and moves by the same 3.
    EXPECT_EQ(link.start, 1);
    EXPECT_EQ(link.end, 3);
}

// A named style of the document's default style at the point size.
std::int16_t AddSizedNamedStyle(MemoryRef document, std::int64_t points) {
    StyleRecord style;
    GetStyleRecord(document, 0, &style);
    // Point sizes are fixed-point with 16 fraction bits: 18 points are stored as 1179648.
    // NamedSize shifts back by the same amount.
    style.pointSize = points << 16;
    style.namedStyleId = 0;
    style.recordFlags = 0;
    style.useCount = 0;
    return AddNamedStyle(document, &style, nullptr);
}

std::int16_t NamedIdOver(MemoryRef document, std::int64_t start, std::int64_t end) {
    const OffsetRange range{start, end};
    std::int16_t id = 0;
    // A failed lookup is reported with its range but does not stop the test, so the caller still
    // receives an id to compare.
    EXPECT_TRUE(GetNamedStyleId(document, &range, &id)) << start << ".." << end;
    return id;
}

std::int64_t NamedSize(MemoryRef document, std::int16_t id) {
    StyleRecord named;
    EXPECT_TRUE(GetNamedStyle(document, id, &named));
    return named.pointSize >> 16;
}

// Ids are local to a document, so a paste has to match named styles by their look. Carrying the
// source's id over unchanged could name the target's 30-point style instead of the 18-point one.
TEST_F(CopyPasteTest, PastedTextNamesTheTargetsEqualNamedStyle) {
    Put(u"named derived plain");
    const std::int16_t heading = AddSizedNamedStyle(DocRef(), 18);
    const OffsetRange styled{0, 13};
    ApplyNamedStyle(DocRef(), &styled, heading, 0);
    Size(6, 13, 20);  // "derived" departs from the named style

    MemoryRef target = Keep(NewDefaultDocument(Globals()));
    const std::int16_t other = AddSizedNamedStyle(target, 30);  // the target's id 1 looks otherwise
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{0, 13}})));
    ASSERT_NE(copy, nullptr);
    PasteDocument(target, copy, 0, PasteFormats::kCarry, 0);
    // Pasting at 0 again pushes the first paste to 13..26. Below, 0..13 is therefore the second
    // paste and 13 onwards the first.
    PasteDocument(target, copy, 0, PasteFormats::kCarry, 0);

    const std::int16_t pasted = NamedIdOver(target, 0, 6);
    EXPECT_NE(pasted, other);
    EXPECT_EQ(NamedSize(target, pasted), 18);
    EXPECT_EQ(NamedIdOver(target, 6, 13), pasted) << "the derived run follows the same named style";
    EXPECT_EQ(NamedIdOver(target, 13, 19), pasted) << "the second paste finds the style added by the first";
    EXPECT_EQ(NamedIdOver(target, 19, 25), pasted);
    // The 30-point style and one 18-point style; a third would mean that the second paste had
    // added a duplicate.
    EXPECT_EQ(CountNamedStyles(target), 2);
    EXPECT_EQ(LookOf(target).sizes[8], 20) << "the departure is kept";
}

TEST_F(CopyPasteTest, CopyingIntoAGivenDocumentAppendsToIt) {
    Put(u"abcdef");
    MemoryRef target = Keep(NewDefaultDocument(Globals()));
    const char16_t start[] = u"xy";
    InsertText(target, start, 2, 0, kInsertBulk, 0, 0);
    // The given target is also the return value, and the copied "bc" goes after its existing "xy".
    EXPECT_EQ(CopyRangesInto(DocRef(), target, List({{1, 3}})), target);
    EXPECT_EQ(TextOf(target), u"xybc");
}

TEST_F(CopyPasteTest, PastedLinksLandWithTheirText) {
    Put(u"0123456789");
    {
        auto* link = static_cast<LinkRecord*>(InsertRecords(Doc()->linkTargets, 0, 1));
        link->start = 1;
        link->end = 2;
        UnlockMemory(Doc()->linkTargets);
    }
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{0, 3}})));
    PasteDocument(DocRef(), copy, 5, PasteFormats::kCarry, 0);
    ASSERT_EQ(GetRecordCount(Doc()->linkTargets), 3);  // both links and the end marker
    LinkRecord pasted;
    // Records stay in text order: the original link 1..2 comes first, then the pasted one, shifted
    // by the insertion offset 5 to 6..7, then the end marker.
    GetRecord(Doc()->linkTargets, 1, &pasted);
    EXPECT_EQ(pasted.start, 6);
    EXPECT_EQ(pasted.end, 7);
}

TEST_F(CopyPasteTest, ADocumentIsNeverPastedOrCopiedIntoItself) {
    Put(u"abc");
    EXPECT_THROW(PasteDocument(DocRef(), DocRef(), 0, PasteFormats::kCarry, 0), KVAssert);
    EXPECT_THROW(CopyRangesInto(DocRef(), DocRef(), List({{0, 1}})), KVAssert);
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(CopyPasteTest, NothingSelectedCopiesAndCutsNothing) {
    Put(u"abc");
    SetSelectionRanges({}, 1);
    // A null list stands for the selection, which is a bare caret here. The result is null rather
    // than an empty document, and the cut below must leave the change count alone too.
    EXPECT_EQ(CopyRanges(DocRef(), nullptr), nullptr);
    EXPECT_EQ(CopyRangesAsText(DocRef(), nullptr, kCopyEverything), nullptr);
    const std::int64_t changes = Doc()->changeCount;
    EXPECT_EQ(CutRanges(DocRef(), nullptr, 0), nullptr);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(Doc()->changeCount, changes);
}

TEST_F(CopyPasteTest, CutDeletesTheSelectionAndCountsOneChange) {
    Put(u"abcdef");
    SetSelectionRanges({{1, 3}});
    const std::int64_t changes = Doc()->changeCount;
    MemoryRef copy = Keep(CutRanges(DocRef(), nullptr, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(copy), u"bc");
    EXPECT_EQ(Text(), u"adef");
    // Cutting copies and then deletes, yet it has to count as a single change.
    EXPECT_EQ(Doc()->changeCount, changes + 1);
}

struct FilterCase {
    std::int64_t verb;
    bool hideHidden;
    std::u16string expected;
};

class CopyAsTextTest : public CopyPasteTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CopyAsTextTest, FilterVerbsLeaveOutEmbeddedObjectsAndHiddenText) {
    // "ab" plain, "HH" hidden, "EE" an embedded object (two units per character), "cd" plain.
    Put(u"abHHEEcd");
    StyleRecord hidden = BaseStyle();
    hidden.SetSlot(kSlotHidden, 1);
    StyleRecord embedded = BaseStyle();
    embedded.charUnitsMinusOne = 1;
    StartStyleRun(2, AddTestStyle(hidden));
    StartStyleRun(4, AddTestStyle(embedded));
    StartStyleRun(6, 0);
    // The runs above were set directly, so the use counts of the style records are brought up to
    // date before the copy reads them.
    RecountUses();
    if (GetParam().hideHidden) Doc()->attributes |= kAttrHideHidden;
    MemoryRef units = CopyRangesAsText(DocRef(), List({{0, 8}}), GetParam().verb);
    ASSERT_NE(units, nullptr);
    std::u16string text(static_cast<std::size_t>(GetRecordCount(units)), u' ');
    // A filter may leave nothing over; the block is then not locked or read.
    if (!text.empty()) {
        MemoryLock lock(units);
        std::copy_n(lock.As<char16_t>(), text.size(), text.begin());
    }
    DisposeMemory(units);
    EXPECT_EQ(text, GetParam().expected);
}

// kCopyWithoutHidden drops "HH" only if the document also has kAttrHideHidden set, which the two
// rows with that verb show. Embedded objects go by the verb alone.
INSTANTIATE_TEST_SUITE_P(Verbs, CopyAsTextTest,
                         ::testing::Values(FilterCase{kCopyEverything, true, u"abHHEEcd"},
                                           FilterCase{kCopyWithoutEmbedded, true, u"abHHcd"},
                                           FilterCase{kCopyWithoutHidden, true, u"abEEcd"},
                                           FilterCase{kCopyWithoutHidden, false, u"abHHEEcd"},
                                           FilterCase{kCopyWithoutHiddenOrEmbedded, true, u"abcd"},
                                           FilterCase{kCopyWithoutMarked, true, u"abHHEEcd"}));

// An empty expected list means that no report may arrive. Otherwise just its first and last
// entries are compared, which leaves the place where the blocks divide open.
struct ProgressCase {
    std::int64_t units;
    std::vector<std::pair<std::int64_t, std::int64_t>> expected;
};

class CopyProgressTest : public CopyPasteTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(CopyProgressTest, ProgressIsReportedOnlyAboveTheThreshold) {
    // With blocks of at most 20000 units, the 24001 units cannot fit in one, so at least two
    // pieces are reported before the final call.
    Globals()->largestBlock = 20000;
    Put(std::u16string(static_cast<std::size_t>(GetParam().units), u'x'));
    // Installed after Put, so the list holds nothing from filling the document.
    Doc()->hooks.progressProc = &RecordProgress;
    Keep(CopyRanges(DocRef(), List({{0, GetParam().units}})));
    if (GetParam().expected.empty()) {
        EXPECT_TRUE(Progress.empty());
        return;
    }
    // One report before each block's piece (the first at 0), then the final one.
    ASSERT_GE(Progress.size(), 3u);
    EXPECT_EQ(Progress.front(), GetParam().expected.front());
    EXPECT_EQ(Progress.back(), GetParam().expected.back());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyProgressTest,
    ::testing::Values(ProgressCase{24000, {}},
                      // One report before each block's piece, then the final one.
                      ProgressCase{24001,
                                   {{1000000, 24001}, {1000000 + 12001, 24001}, {1000000 + 24001, 24001}}}));

TEST_F(CopyPasteTest, PasteReportsProgressWithTheTargetsProcedure) {
    Globals()->largestBlock = 20000;
    Put(std::u16string(24001, u'x'));
    MemoryRef copy = Keep(CopyRanges(DocRef(), List({{0, 24001}})));
    MemoryRef other = Keep(NewDefaultDocument(Globals()));
    {
        // The hook sits on the target only, and the copy was made without one, so the reports can
        // come only from the paste. The lock ends with this scope, before the paste changes the
        // document.
        MemoryLock lock(other);
        lock.As<Document>()->hooks.progressProc = &RecordProgress;
    }
    PasteDocument(other, copy, 0, PasteFormats::kCarry, 0);
    ASSERT_FALSE(Progress.empty());
    EXPECT_EQ(Progress.front(), (std::pair<std::int64_t, std::int64_t>{2000000, 24001}));
    EXPECT_EQ(Progress.back(), (std::pair<std::int64_t, std::int64_t>{2000000 + 24001, 24001}));
    EXPECT_EQ(TextOf(other).size(), 24001u);
}

}  // namespace
}  // namespace TextEngine::Testing
