/*
 * Checks what a deletion does to everything that hangs on text offsets: blocks, style and
 * paragraph runs, caret, selection and marked offsets. Cases put text into the fixture's document,
 * often set runs by hand, delete a range or the selection, and compare the result with values
 * worked out beforehand. Formats are read through their records instead of by index, because a
 * deletion may drop unused records and renumber the rest. Runs written by hand need their uses
 * recounted before the code under test relies on them.
 */
#include "engine/edit/detail/TEEditing.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/detail/TETextBlocks.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

class DeleteTextTest : public EditFixture {
protected:
    // Per unit: 1 for bold, 2 for italic (records may be renumbered when unused ones go).
    std::vector<int> Looks() {
        std::vector<int> looks;
        for (std::int64_t k = 0; k < Doc()->textLength; ++k) {
            StyleRecord style;
            GetRecord(Doc()->styles, StyleOf(k), &style);
            // The two flags add up, so a unit that is both bold and italic gives 3. Going through
            // the record keeps the result comparable after the indexes have changed.
            looks.push_back((style.Slot(kSlotBold) ? 1 : 0) + (style.Slot(kSlotItalic) ? 2 : 0));
        }
        return looks;
    }
    void Delete(std::int64_t start, std::int64_t end) {
        const OffsetRange range{start, end};
        DeleteRanges(DocRef(), &range, kDrawLayoutOnly);
    }
    // Replaces the paragraph runs: the left indents given, each from its offset on (0 for the
    // base paragraph).
    void IndentFrom(const std::vector<std::pair<std::int64_t, std::int64_t>>& runs) {
        // The list must not be empty, because the end marker is made from its last entry. For the
        // 15-unit text used below, {{0, 0}, {4, 10}, {12, 20}} becomes three runs and a marker at
        // 15 + kSentinelExtra.
        std::vector<FormatRun> list;
        for (const auto& [offset, indent] : runs) {
            ParagraphRecord paragraph = BaseParagraph();
            paragraph.leftIndent = indent;
            FormatRun run;
            run.offset = offset;
            run.recordIndex = static_cast<std::uint16_t>(indent == 0 ? 0 : AddTestParagraph(paragraph));
            list.push_back(run);
        }
        // Copied before it is appended, so the marker repeats the record index of the last real
        // run and differs from it just in its offset.
        FormatRun sentinel = list.back();
        sentinel.offset = Doc()->textLength + kSentinelExtra;
        list.push_back(sentinel);
        // The memory is resized first and locked afterwards, so the pointer that is copied to
        // belongs to the new size.
        SetRecordCount(Doc()->paragraphRuns, static_cast<std::int64_t>(list.size()));
        {
            MemoryLock lock(Doc()->paragraphRuns);
            std::copy(list.begin(), list.end(), lock.As<FormatRun>());
        }
        // The run table was replaced without any counting, so the use counts would otherwise still
        // describe the old runs.
        RecountUses();
    }
    std::int64_t IndentAt(std::int64_t offset) {
        std::int64_t paragraph = 0;
        // CountUse::kNo makes this a pure read; counting a use here would upset the consistency
        // checks that follow.
        FormatsAt(DocRef(), offset, nullptr, &paragraph, CountUse::kNo);
        ParagraphRecord record;
        GetRecord(Doc()->paragraphs, paragraph, &record);
        return record.leftIndent;
    }
    // The left indent of every paragraph, in text order (the empty paragraph after a final break
    // included).
    std::vector<std::int64_t> Indents() {
        // The first paragraph has no break before it, so it is read separately; an empty text thus
        // still gives one entry. For "AAA\r" the offsets read are 0 and 4, the latter equal to the
        // text length.
        std::vector<std::int64_t> indents{IndentAt(0)};
        const std::u16string text = Text();
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == u'\r') indents.push_back(IndentAt(static_cast<std::int64_t>(i) + 1));
        return indents;
    }
};

struct JoinCase {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;  // offset, left indent
    OffsetRange deleted;
    std::vector<std::int64_t> indents;
};

// Found by googletest through the argument's namespace, so that a failing row is shown by its
// name.
void PrintTo(const JoinCase& row, std::ostream* out) {
    *out << row.name;
}

class DeleteJoinTest : public DeleteTextTest, public ::testing::WithParamInterface<JoinCase> {};

// A deletion that joins paragraphs changes the format of the joined paragraph only, and the same
// whether a paragraph has a run of its own or shares the run of the paragraphs before it. The
// paragraph after the join once lost a format it shared with a paragraph the deletion took, and a
// join inside a paragraph without a run of its own gave it the format of the text after.
TEST_P(DeleteJoinTest, AJoinChangesTheFormatOfTheJoinedParagraphOnly) {
    const JoinCase& row = GetParam();
    Put(u"AAA\rBBB\rCCC\rDDD");
    IndentFrom(row.runs);
    Delete(row.deleted.start, row.deleted.end);
    EXPECT_EQ(Indents(), row.indents);
    ExpectRunsConsistent();
}

INSTANTIATE_TEST_SUITE_P(
    Joins, DeleteJoinTest,
    ::testing::Values(
        JoinCase{"TheNextParagraphSharedTheDeletedRun", {{0, 0}, {4, 10}, {12, 20}}, {2, 6}, {0, 10, 20}},
        JoinCase{"InsideAParagraphSharingTheRunBefore", {{0, 10}, {8, 20}}, {6, 9}, {10, 10, 20}},
        JoinCase{"InsideAParagraphWithARunOfItsOwn", {{0, 0}, {4, 10}, {8, 20}}, {6, 9}, {0, 10, 20}},
        JoinCase{"FromAParagraphStartSharingTheRunBefore", {{0, 10}, {8, 20}}, {4, 9}, {10, 20, 20}},
        JoinCase{"FromAParagraphStartWithARunOfItsOwn", {{0, 0}, {4, 10}, {8, 20}}, {4, 9}, {0, 20, 20}},
        JoinCase{"WholeParagraphs", {{0, 0}, {4, 10}, {8, 20}, {12, 30}}, {4, 12}, {0, 30}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// The empty paragraph after a final break once read the format of the paragraph before it, and a
// format given to it was dropped at the next tidying of the runs.
TEST_F(DeleteTextTest, TheEmptyLastParagraphHoldsAFormatOfItsOwnUntilItsBreakGoes) {
    Put(u"AAA\r");
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 36;
    ParagraphRecord mask;
    // The mask picks the fields to apply: all are cleared, then the left indent gets all bits set,
    // so nothing else in the paragraph changes.
    FillParagraph(&mask, 0);
    mask.leftIndent = -1;
    // A zero-length range at the text length addresses the empty paragraph after the break.
    const OffsetRange end{4, 4};
    MemoryRef list = NewMemoryFromBytes(Memory(), &end, sizeof(OffsetRange), 1);
    ApplyParagraphFormats(DocRef(), list, &indented, &mask, kDrawLayoutOnly);
    DisposeMemory(list);
    EXPECT_EQ(Indents(), (std::vector<std::int64_t>{0, 36}));
    Put(u"xy", 4);
    EXPECT_EQ(Indents(), (std::vector<std::int64_t>{0, 36}));
    // Emptying the paragraph again is not the same as removing it: its break at 3 is still there,
    // so its run has to survive.
    Delete(4, 6);
    EXPECT_EQ(Indents(), (std::vector<std::int64_t>{0, 36}));
    ExpectRunsConsistent();
    // Without the break there is no second paragraph, and the run that started at 4 must go with
    // it.
    Delete(3, 4);
    EXPECT_EQ(Indents(), (std::vector<std::int64_t>{0}));
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0}));
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, DeletingEverythingLeavesOneEmptyBlockAndTheCaretAtZero) {
    // A small block limit spreads the 300 units over several blocks, so the deletion has to remove
    // blocks as well as empty one.
    Globals()->largestBlock = 64;
    Put(std::u16string(300, u'q'));
    ASSERT_GT(BlockLengths().size(), 1u);
    SetSelectionRanges({{0, 300}});
    DeleteRanges(DocRef(), nullptr, kDrawLayoutOnly);
    EXPECT_EQ(Doc()->textLength, 0);
    // An empty document still owns one block of length 0, not an empty block list.
    EXPECT_EQ(BlockLengths(), (std::vector<std::int64_t>{0}));
    EXPECT_EQ(Caret(), 0);
    EXPECT_EQ(Doc()->selectionRangeCount, 0);
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, ACaretInsideTheDeletedRangeEndsAtItsStart) {
    Put(u"0123456789");
    SetSelectionRanges({}, 6);
    Delete(2, 8);
    EXPECT_EQ(Text(), u"0189");
    EXPECT_EQ(Caret(), 2);
    // The anchor has to move along with the caret; left at 6 it would point beyond the four
    // remaining units.
    EXPECT_EQ(Doc()->selectionAnchor, 2);
}

TEST_F(DeleteTextTest, DeletingTheSelectionLeavesTheCaretAtItsStart) {
    Put(u"0123456789");
    SetSelectionRanges({{3, 7}});
    DeleteRanges(DocRef(), nullptr, kDrawLayoutOnly);
    EXPECT_EQ(Text(), u"012789");
    EXPECT_EQ(Caret(), 3);
}

TEST_F(DeleteTextTest, TwoSelectedRangesGoTheSecondAtItsShiftedPlace) {
    Put(u"abcdefghij");
    // Once "bc" is gone, "fg" has moved from 5..7 to 3..5. Using the old offsets for the second
    // range would take "hi" instead.
    SetSelectionRanges({{1, 3}, {5, 7}});
    DeleteRanges(DocRef(), nullptr, kDrawLayoutOnly);
    EXPECT_EQ(Text(), u"adehij");
    EXPECT_EQ(Caret(), 1);
}

TEST_F(DeleteTextTest, NothingSelectedDeletesNothing) {
    Put(u"abc");
    SetSelectionRanges({}, 1);
    DeleteRanges(DocRef(), nullptr, kDrawLayoutOnly);
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(DeleteTextTest, RangesFromCallersAreClampedToTheText) {
    Put(u"abcdef");
    // The end is cut back to the text length, 6, and in the next call the start is raised to 0. An
    // empty range changes nothing.
    Delete(4, 1000);
    EXPECT_EQ(Text(), u"abcd");
    Delete(-5, 1);
    EXPECT_EQ(Text(), u"bcd");
    Delete(2, 2);
    EXPECT_EQ(Text(), u"bcd");
    std::int64_t end = 99;
    // The block-level call clamps for itself as well: start 50 and end 99 both come down to the
    // text length 3, one as the return value and the other through the pointer.
    EXPECT_EQ(DeleteFromBlock(Doc(), 50, &end, 10, nullptr), 3);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(Text(), u"bcd");
}

TEST_F(DeleteTextTest, DeletionStopsAtTheBlockEndAndTheRangeGoesBlockByBlock) {
    Globals()->largestBlock = 16;
    Put(std::u16string(40, u'a'));
    const std::vector<std::int64_t> lengths = BlockLengths();
    ASSERT_GT(lengths.size(), 2u);
    std::int64_t end = 40;
    // One call handles one block. It writes back where it stopped, so a caller can see how much of
    // the range remains: with a first block of 16 units, 14 would go and 26 stay.
    DeleteFromBlock(Doc(), 2, &end, 38, nullptr);
    EXPECT_EQ(end, lengths[0]);
    EXPECT_EQ(Doc()->textLength, 40 - (lengths[0] - 2));
    // The same kind of range given to DeleteRanges crosses all remaining blocks and leaves just
    // the first and last unit.
    Delete(1, Doc()->textLength - 1);
    EXPECT_EQ(Text(), u"aa");
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, DeletingTheLastUnitOfABlockJoinsItsRestToTheNextBlock) {
    Globals()->largestBlock = 16;
    Put(std::u16string(24, u'b'));
    const std::vector<std::int64_t> lengths = BlockLengths();
    ASSERT_EQ(lengths.size(), 2u);
    // Raised only after the text has been split in two; under the old limit of 16, the 23
    // remaining units could not form one block.
    Globals()->largestBlock = 64;  // the joined block stays whole
    Delete(lengths[0] - 1, lengths[0]);
    EXPECT_EQ(BlockLengths(), (std::vector<std::int64_t>{23}));
    EXPECT_EQ(Text(), std::u16string(23, u'b'));
}

TEST_F(DeleteTextTest, AJoinedParagraphTakesTheFormatAtTheDeletionEnd) {
    Put(u"AAA\rBBB\rCCC");
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 36;
    const std::int64_t second = AddTestParagraph(indented);
    StartParagraphRun(4, second);
    RecountUses();
    // Removes the first paragraph and one unit of the second. The run that began at 4 now has to
    // begin at 0, and since it also covers "CCC", it is the only one left.
    Delete(0, 5);
    EXPECT_EQ(Text(), u"BB\rCCC");
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0}));
    ParagraphRecord joined;
    GetRecord(Doc()->paragraphs, ParagraphRunIndexes().front(), &joined);
    EXPECT_EQ(joined.leftIndent, 36);  // unused records go, so the index may have changed
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, DeletingAWholeParagraphDropsItsRun) {
    Put(u"AAA\rBBB\rCCC");
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 36;
    const std::int64_t second = AddTestParagraph(indented);
    StartParagraphRun(4, second);
    // The third paragraph returns to the base format. With the indented one deleted, its run
    // equals the run at 0, so the two are expected to become one.
    StartParagraphRun(8, 0);
    RecountUses();
    Delete(4, 8);
    EXPECT_EQ(Text(), u"AAA\rCCC");
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0}));
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, RunsAndUsesStayConsistentOverDeletionsAtRunBoundaries) {
    // Against runs that change at 3, 6 and 9, these ranges take whole runs, straddle a boundary,
    // swallow a run entirely, empty the text or delete nothing.
    const OffsetRange cases[] = {{0, 3}, {3, 6}, {2, 4}, {4, 7}, {5, 10}, {0, 12}, {9, 12}, {3, 3}};
    for (const OffsetRange& c : cases) {
        const OffsetRange all{0, Doc()->textLength};
        DeleteRanges(DocRef(), &all, kDrawLayoutOnly);
        Put(u"aaabbbcccddd");
        StyleRecord bold = BaseStyle();
        bold.SetSlot(kSlotBold, 1);
        StyleRecord italic = BaseStyle();
        italic.SetSlot(kSlotItalic, 1);
        StartStyleRun(3, AddTestStyle(bold));
        StartStyleRun(6, AddTestStyle(italic));
        StartStyleRun(9, 0);
        RecountUses();
        // The expected looks come from erasing the same span from the per-unit list: for 2..4,
        // 000111222000 becomes 0011222000.
        std::vector<int> expected = Looks();
        expected.erase(expected.begin() + c.start, expected.begin() + c.end);
        SCOPED_TRACE(testing::Message() << "deleting " << c.start << ".." << c.end);
        Delete(c.start, c.end);
        ExpectRunsConsistent();
        EXPECT_EQ(Looks(), expected) << "deleting " << c.start << ".." << c.end;
    }
}

TEST_F(DeleteTextTest, ParagraphRunsThatStartNoParagraphAreRemoved) {
    Put(u"AAA\rBBB");
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 36;
    const std::int64_t second = AddTestParagraph(indented);
    // Offset 2 follows no break, so no paragraph starts there, while 4 comes right after the break
    // at 3. Normalising must keep the runs at 0 and 4.
    StartParagraphRun(2, second);  // inside the first paragraph
    StartParagraphRun(4, 0);
    RecountUses();
    NormaliseParagraphRuns(Doc(), 0, Doc()->textLength);
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0, 4}));
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, ADrawModeRedrawsTheTextAfterTheDeletion) {
    Put(u"abcdef");
    // Installed after the text is in place, so the recorded draws belong to the deletion.
    SpyOnHooks();
    const OffsetRange range{1, 3};
    DeleteRanges(DocRef(), &range, kDrawPreferred);
    EXPECT_EQ(Text(), u"adef");
    ASSERT_FALSE(Spy().drawnModes.empty());
    EXPECT_EQ(Spy().drawnModes.front(), 5);
}

// The style's procedure is a plain function and cannot reach the test object, so its messages are
// gathered in this shared list. It outlives a test and has to be cleared before use.
std::vector<std::int64_t>& CustomMessages() {
    static std::vector<std::int64_t> messages;
    return messages;
}

std::int64_t RecordCustomText(Document*, StyleRecord*, std::int64_t message, std::int64_t, std::int64_t,
                              void*) {
    CustomMessages().push_back(message);
    return 0;
}

TEST_F(DeleteTextTest, StylesThatAskAreToldOfTheDeletionOfTheirUnits) {
    Put(u"aaabbbccc");
    StyleRecord custom = BaseStyle();
    custom.classFlags |= kClassCustomText01;
    custom.procs.customText1 = &RecordCustomText;
    custom.SetSlot(kSlotBold, 1);
    StartStyleRun(3, AddTestStyle(custom));
    StartStyleRun(6, 0);
    RecountUses();
    // Drops whatever the set-up may have sent, so that only the deletions are observed.
    CustomMessages().clear();
    Delete(0, 2);  // none of its units
    EXPECT_TRUE(CustomMessages().empty());
    // The first deletion moved the custom run from 3..6 to 1..4, so 2..4 takes two of its three
    // units. One message is expected for the deletion, not one per unit.
    Delete(2, 4);
    EXPECT_EQ(CustomMessages(), (std::vector<std::int64_t>{13}));
    ExpectRunsConsistent();
}

TEST_F(DeleteTextTest, MarkedOffsetsInsideTheDeletionGo) {
    Put(u"0123456789");
    // Emptied first, so the three marks below are all that the list holds.
    SetRecordCount(Doc()->anchoredExclusions, 0);
    for (std::int64_t offset : {1, 4, 8}) {
        auto* mark =
            static_cast<std::int64_t*>(AppendRecords(Doc()->anchoredExclusions, 1, ClearMode::kClear));
        *mark = offset;
        UnlockMemory(Doc()->anchoredExclusions);
    }
    // Mark 1 lies before the range and stays, 4 lies inside and goes, and 8 moves back by the
    // three deleted units to 5.
    Delete(3, 6);
    std::vector<std::int64_t> marks;
    for (std::int64_t i = 0; i < GetRecordCount(Doc()->anchoredExclusions); ++i) {
        std::int64_t offset = 0;
        MemoryLock lock(Doc()->anchoredExclusions);
        // Steps by the stored record size and copies the bytes, so the loop does not assume that a
        // record is exactly one 64-bit integer.
        std::memcpy(&offset,
                    static_cast<std::uint8_t*>(lock.Data()) + i * GetRecordSize(Doc()->anchoredExclusions),
                    sizeof offset);
        marks.push_back(offset);
    }
    EXPECT_EQ(marks, (std::vector<std::int64_t>{1, 5}));
}

}  // namespace
}  // namespace TextEngine::Testing
