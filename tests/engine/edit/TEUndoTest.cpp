/*
 * Checks that undo records restore text, formats, page settings and line layout, and that their
 * redo records bring the edit back. A test prepares a record before its edit, while the document
 * still holds what the edit will replace, then makes the edit, performs the record and performs
 * the redo that this returns. LookOf takes a snapshot of text and formats for comparing whole
 * states. The fixture keeps the records and the copied document until teardown, so tests need not
 * dispose of them. The last tests cover records that cannot be performed, whose failure must leave
 * the text as it was.
 */
#include "engine/edit/TEUndo.h"

#include "Common/Undo/KVUndoFailureReporter.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/text/detail/TETextBlocks.h"
#include "tests/engine/support/TEFormattedTextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

using Look = TextLook;

class UndoTest : public FormattedTextFixture {
protected:
    // Records and the copy are disposed of first, while the base fixture's state still stands.
    void TearDown() override {
        for (MemoryRef record : mRecords) DisposeUndo(record);
        if (mCopy) DisposeDocument(mCopy);
        FormattedTextFixture::TearDown();
    }
    // Continuing a typing or delete sequence gives back the same record, so it is listed once; a
    // second entry would be disposed of twice. A null record passes through unlisted.
    MemoryRef Keep(MemoryRef record) {
        if (record && std::find(mRecords.begin(), mRecords.end(), record) == mRecords.end())
            mRecords.push_back(record);
        return record;
    }
    // What data points to depends on the verb: the previous record for typing and single deletes,
    // a range for range formats, a range list for deletes, the copy for a paste, a length or place
    // for insertions.
    MemoryRef Prepare(std::int64_t verb, void* data = nullptr) {
        return Keep(PrepareUndo(DocRef(), verb, data));
    }
    MemoryRef Perform(MemoryRef record) { return Keep(PerformUndo(DocRef(), record, MakeRedo::kYes, 0)); }
    void Select(std::int64_t start, std::int64_t end) {
        SetSelection(DocRef(), start, end, 0, SelectionRedraw::kNo);
    }
    void Caret(std::int64_t offset) { SetCaretOffset(DocRef(), offset); }
    // Deletes the one unit before the caret, then sets the caret there. The caret must be above 0,
    // or the range would start at -1.
    void Backspace() {
        const std::int64_t caret = EditFixture::Caret();
        const OffsetRange range{caret - 1, caret};
        DeleteRanges(DocRef(), &range, 0);
        Caret(caret - 1);
    }
    // Deletes the unit after the caret and leaves the caret in place, so repeated calls eat
    // forward through the text. A unit must follow the caret.
    void ForwardDelete() {
        const std::int64_t caret = EditFixture::Caret();
        const OffsetRange range{caret, caret + 1};
        DeleteRanges(DocRef(), &range, 0);
        Caret(caret);
    }
    // The offset -1 stands for the current selection or caret, so a selected range is replaced.
    void TypeOne(char16_t unit) { InsertText(DocRef(), &unit, 1, -1, kInsertNeverBuffered, 0, 0); }
    // The lines of every block, each laid out where it waits for layout.
    std::vector<std::vector<LineRecord>> LinesOfAllBlocks() {
        std::vector<std::vector<LineRecord>> lines;
        for (std::int64_t b = 0; b < CountTextBlocks(DocRef()); ++b) {
            TextBlock block;
            GetRecord(Doc()->blocks, b, &block);
            // Lays the block out before its lines are read; otherwise a block still waiting for
            // layout would give lines that do not match its formats.
            FindTextBlock(Doc(), block.begin, BlockLayout::kLayOut, BlockLoad::kLoad);
            lines.push_back(BlockLines(b));
        }
        return lines;
    }
    // The lines of every block laid out afresh.
    std::vector<std::vector<LineRecord>> FreshLines() {
        // Marking the whole text invalid makes each block wait for layout, so no earlier lines can
        // be reused.
        InvalidateTextRange(Doc(), 0, Doc()->textLength);
        return LinesOfAllBlocks();
    }

    std::vector<MemoryRef> mRecords;
    MemoryRef mCopy = nullptr;
};

TEST_F(UndoTest, BackspaceAtTheStartWithNothingSelectedRecordsNothing) {
    Put(u"abc");
    Caret(0);
    // With the caret at 0 and nothing selected there is nothing to delete, so no record is made.
    EXPECT_EQ(PrepareUndo(DocRef(), kUndoBackspace, nullptr), nullptr);
    Caret(2);
    MemoryRef record = Prepare(kUndoBackspace);
    Backspace();
    Caret(0);
    // Handing in an existing record at offset 0 gives that record back, not null, so a backspace
    // sequence that reaches the start keeps its undo.
    EXPECT_EQ(PrepareUndo(DocRef(), kUndoBackspace, record), record);
}

TEST_F(UndoTest, ThreeBackspacesUndoneComeBackWithTheirStylesAndParagraphs) {
    PutMixedText();
    const Look before = LookOf(DocRef());
    Caret(14);  // after "\rgam": the break, and two units of size 12 then one of 24
    MemoryRef record = nullptr;
    // The backspaces remove offsets 13, 12, 11 and 10. The last is the paragraph break, so "alpha
    // beta" and "ma delta" join and undo has to split them again.
    for (int i = 0; i < 4; ++i) {
        record = Prepare(kUndoBackspace, record);
        Backspace();
    }
    ASSERT_EQ(Text(), u"alpha betama delta\repsilon");
    MemoryRef redo = Perform(record);
    EXPECT_EQ(LookOf(DocRef()), before);
    // A redo record carries the negated verb of the record it came from.
    EXPECT_EQ(GetUndoVerb(redo), -kUndoBackspace);
    Perform(redo);
    EXPECT_EQ(Text(), u"alpha betama delta\repsilon");
}

TEST_F(UndoTest, ABackspacedCharacterOfTwoUnitsComesBackWhole) {
    Put(std::u16string(u"ae") + kCombiningAcute + u"b");
    Caret(3);
    MemoryRef record = Prepare(kUndoBackspace);
    // The letter and its combining accent are units 1 and 2 and go in one deletion. The record
    // prepared with the caret at 3 must therefore hold two units, not one.
    const OffsetRange character{1, 3};
    DeleteRanges(DocRef(), &character, 0);
    Caret(1);
    ASSERT_EQ(Text(), u"ab");
    Perform(record);
    EXPECT_EQ(Text(), std::u16string(u"ae") + kCombiningAcute + u"b");
}

TEST_F(UndoTest, ForwardDeletesUndoneComeBackInOrder) {
    Put(u"abcdef");
    Size(2, 3, 18);
    const Look before = LookOf(DocRef());
    Caret(1);
    MemoryRef record = nullptr;
    // The caret stays at 1 while b, c and d are deleted from there in turn. Undo must put them
    // back in that order, with size 18 on c alone.
    for (int i = 0; i < 3; ++i) {
        record = Prepare(kUndoForwardDelete, record);
        ForwardDelete();
    }
    ASSERT_EQ(Text(), u"aef");
    Perform(record);
    EXPECT_EQ(LookOf(DocRef()), before);
}

TEST_F(UndoTest, ThreeTypedCharactersMakeOneRecordThatUndoAndRedoRemoveAndRetype) {
    Put(u"ab");
    Caret(1);
    MemoryRef record = nullptr;
    for (char16_t unit : std::u16string(u"xyz")) {
        // The first call passes null and starts a record. Later calls pass it back and must get
        // the same one, so a single undo removes all of "xyz".
        MemoryRef next = Prepare(kUndoTyping, record);
        if (record) {
            EXPECT_EQ(next, record);
        }
        record = next;
        TypeOne(unit);
    }
    ASSERT_EQ(Text(), u"axyzb");
    MemoryRef redo = Perform(record);
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(GetUndoVerb(redo), -kUndoTyping);
    Perform(redo);
    EXPECT_EQ(Text(), u"axyzb");
}

// The largest copy a progress report announced.
std::int64_t gLargestCopy = 0;
// The progress hook is a plain function pointer, so it reports through a global that the test
// resets before performing the record.
void RecordLargestCopy(Document*, std::int64_t, std::int64_t, std::int64_t total) {
    gLargestCopy = std::max(gLargestCopy, total);
}

TEST_F(UndoTest, UndoingTypingSetsAsideOnlyTheTypedStretch) {
    // Longer than the copy progress threshold, so that a copy from the start would report.
    Put(std::u16string(static_cast<std::size_t>(kCopyProgressThreshold) + 2000, u'x'));
    // The caret lies beyond the threshold. Copying everything up to it would report progress,
    // while copying the one typed unit stays below the threshold and leaves the global at 0.
    const std::int64_t caret = kCopyProgressThreshold + 1000;
    Caret(caret);
    MemoryRef record = Prepare(kUndoTyping);
    TypeOne(u'y');
    gLargestCopy = 0;
    Doc()->hooks.progressProc = &RecordLargestCopy;
    ASSERT_NE(Perform(record), nullptr);
    EXPECT_EQ(0, gLargestCopy);
    EXPECT_EQ(TextOf(DocRef()),
              std::u16string(static_cast<std::size_t>(kCopyProgressThreshold) + 2000, u'x'));
    EXPECT_EQ(caret, EditFixture::Caret());
}

TEST_F(UndoTest, TypingOverASelectionUndoneBringsTheSelectedTextBack) {
    Put(u"abcdef");
    Select(1, 4);
    // Prepared while "bcd" is still selected, so the record can hold the text that typing is about
    // to replace.
    MemoryRef record = Prepare(kUndoTyping);
    TypeOne(u'X');
    ASSERT_EQ(Text(), u"aXef");
    Perform(record);
    EXPECT_EQ(Text(), u"abcdef");
}

TEST_F(UndoTest, UndoingAPasteBringsBackAndSelectsWhatItReplacedAndRedoPastesAgain) {
    Put(u"hello world");
    mCopy = CopyRanges(DocRef(), List({{0, 5}}));
    Select(6, 11);
    // The record needs both sides of the paste: the selected "world" that will go, and the copy
    // that will come in.
    MemoryRef record = Prepare(kUndoPaste, mCopy);
    PasteDocument(DocRef(), mCopy, -1, PasteFormats::kCarry, 0);
    ASSERT_EQ(Text(), u"hello hello");
    MemoryRef redo = Perform(record);
    EXPECT_EQ(Text(), u"hello world");
    std::int64_t first = 0;
    std::int64_t last = 0;
    GetSelectionBounds(DocRef(), &first, &last);
    // Undo also selects what it brought back: "world" occupies [6, 11).
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, 11);
    Perform(redo);
    EXPECT_EQ(Text(), u"hello hello");
}

TEST_F(UndoTest, AFormatChangeUndoneRestoresTheRunsAndCountsTheChangeDownThenUp) {
    PutMixedText();
    const Look before = LookOf(DocRef());
    Select(2, 15);
    MemoryRef record = Prepare(kUndoFormat);
    Size(2, 15, 30);
    const Look after = LookOf(DocRef());
    // The count is read after the edit. Undo takes it one below this value and redo returns it to
    // exactly this value.
    const std::int64_t changes = Doc()->changeCount;
    MemoryRef redo = Perform(record);
    EXPECT_EQ(LookOf(DocRef()), before);
    EXPECT_EQ(Doc()->changeCount, changes - 1);
    Perform(redo);
    EXPECT_EQ(LookOf(DocRef()), after);
    EXPECT_EQ(Doc()->changeCount, changes);
    ExpectRunsConsistent();
}

// A record of the paragraphs a range touches keeps their own records, not the document's tables:
// performed, it gives those paragraphs their formats back (the others keep theirs), and its redo
// the formats it replaced.
TEST_F(UndoTest, AParagraphFormatsRecordGivesBackOnlyThoseParagraphs) {
    Put(u"one\rtwo\rthree\rfour");
    Indent(0, 4, 10);
    Indent(4, 8, 20);
    Indent(8, 14, 30);
    Indent(14, 18, 40);
    // Offset 3 is the break that ends "one". A range covering a break also takes in the next
    // paragraph, so the record holds "one" and "two", which are units 0 to 7.
    OffsetRange joined{3, 4};  // the first break and the paragraph after it
    MemoryRef record = Prepare(kUndoParagraphFormats, &joined);
    ASSERT_NE(nullptr, record);
    const Look before = LookOf(DocRef());
    Indent(0, 18, 50);
    const Look after = LookOf(DocRef());
    // Changed after the snapshot in after was taken, so the last paragraph can show that
    // performing the record leaves it at 60.
    Indent(14, 18, 60);  // outside the record: stays
    MemoryRef redo = Perform(record);
    const Look now = LookOf(DocRef());
    ASSERT_EQ(18u, now.indents.size());
    EXPECT_EQ(std::vector<std::int64_t>(now.indents.begin(), now.indents.begin() + 8),
              std::vector<std::int64_t>(before.indents.begin(), before.indents.begin() + 8));
    EXPECT_EQ(50, now.indents[8]) << "the paragraph after the record's stays";
    EXPECT_EQ(60, now.indents.back());
    EXPECT_EQ(GetUndoVerb(redo), -kUndoParagraphFormats);
    // Sets the last paragraph back to its value in after, so that the redo can be compared over
    // the whole text.
    Indent(14, 18, 50);
    Perform(redo);
    EXPECT_EQ(LookOf(DocRef()), after);
    ExpectRunsConsistent();
    // What it holds is two paragraph records, a small part of a copy of the tables.
    MemoryRef tables = Prepare(kUndoFormat);
    EXPECT_LT(GetUndoByteSize(record), GetUndoByteSize(tables));
}

// A record of the formats of the paragraphs a range touches keeps their character runs and
// paragraph records, not the document's tables: performed, it gives those paragraphs their sizes
// and indents back (the paragraphs outside it keep theirs), and its redo the formats it replaced.
TEST_F(UndoTest, AFormatRangeRecordGivesBackTheRunsAndParagraphsOfItsParagraphsOnly) {
    PutMixedText();
    OffsetRange changed{13, 15};  // inside "gamma delta"
    MemoryRef record = Prepare(kUndoFormatRange, &changed);
    ASSERT_NE(nullptr, record);
    const Look before = LookOf(DocRef());
    // Covers all of "alpha beta" and "gamma delta" and the first three units of "epsilon", so
    // paragraphs on both sides of the recorded one change too.
    Size(0, 26, 30);
    Indent(11, 12, 50);
    const Look after = LookOf(DocRef());
    const std::int64_t changes = Doc()->changeCount;
    MemoryRef redo = Perform(record);
    const Look now = LookOf(DocRef());
    EXPECT_EQ(Doc()->changeCount, changes - 1);
    ASSERT_EQ(before.sizes.size(), now.sizes.size());
    for (std::size_t i = 0; i < now.sizes.size(); ++i) {
        // The record was asked for [13, 15) but works on whole paragraphs, so everything in [11,
        // 23) goes back. The other units keep the new size 30 where it was set.
        const bool kept = i >= 11 && i < 23;  // "gamma delta\r"
        EXPECT_EQ(now.sizes[i], kept ? before.sizes[i] : after.sizes[i]) << "unit " << i;
        EXPECT_EQ(now.indents[i], kept ? before.indents[i] : after.indents[i]) << "unit " << i;
    }
    EXPECT_EQ(GetUndoVerb(redo), -kUndoFormatRange);
    ExpectRunsConsistent();
    Perform(redo);
    EXPECT_EQ(LookOf(DocRef()), after);
    EXPECT_EQ(Doc()->changeCount, changes);
    ExpectRunsConsistent();
}

// What a record of one paragraph's formats holds does not grow with the formats of the rest of
// the text, where a copy of the tables holds every one of them.
TEST_F(UndoTest, AFormatRangeRecordHoldsTheSameForAShortAndALongText) {
    // Each paragraph is 21 units long, 20 plus the break, so paragraph i starts at 21 * i.
    // Neighbouring paragraphs get different sizes and indents, so their formats cannot be shared
    // and the tables grow with the number of paragraphs.
    const auto recordBytes = [this](int paragraphs) {
        std::u16string text;
        for (int i = 0; i < paragraphs; ++i) text += u"words of a paragraph\r";
        Put(text);
        for (int i = 0; i < paragraphs; ++i) {
            Size(21 * i, 21 * i + 5, static_cast<std::int16_t>(8 + i % 40));
            Indent(21 * i, 21 * i + 1, 2 * i);
        }
        // Lies within the second paragraph, which both the short and the long text have.
        OffsetRange one{21, 30};
        MemoryRef ranged = Prepare(kUndoFormatRange, &one);
        MemoryRef tables = Prepare(kUndoFormat);
        return std::pair(GetUndoByteSize(ranged), GetUndoByteSize(tables));
    };
    const auto [shortRange, shortTables] = recordBytes(4);
    const auto [longRange, longTables] = recordBytes(200);
    // The record for one paragraph keeps its size when 4 paragraphs become 200, while the copy of
    // the tables becomes more than twenty times as large as the record.
    EXPECT_EQ(shortRange, longRange);
    EXPECT_LT(longRange * 20, longTables);
}

// Undoing and redoing a change of paragraph formats over several blocks, while the selection is
// only a caret elsewhere, lays those blocks out again: no block keeps the lines of the formats
// it no longer has.
TEST_F(UndoTest, AFormatChangeOverSeveralBlocksUndoneAndRedoneLeavesTheLinesOfAFreshLayout) {
    // The text has 12 * 21 = 252 units. With at most 64 in a block it needs at least four blocks,
    // and the changed range of 150 units reaches over three or more of them.
    Globals()->largestBlock = 64;
    std::u16string text;
    for (int i = 0; i < 12; ++i) text += u"aa bb cc dd ee ff gg\r";
    Put(text);
    ASSERT_GT(BlockLengths().size(), 3u);
    const std::vector<std::vector<LineRecord>> before = FreshLines();
    // The caret goes to the end, away from the change, so a new layout cannot come from the
    // selection's own range.
    Caret(Doc()->textLength);
    MemoryRef record = Prepare(kUndoFormat);
    Indent(0, 150, 40);
    const std::vector<std::vector<LineRecord>> indented = LinesOfAllBlocks();
    ASSERT_NE(indented, before);
    // The order matters: the lines as they stand were read first. FreshLines lays everything out
    // again and, called earlier, would hide a block that had kept old lines.
    EXPECT_EQ(indented, FreshLines());
    MemoryRef redo = Perform(record);
    // Read without invalidating anything first, so a block that undo failed to mark for layout
    // would still show its indented lines here.
    EXPECT_EQ(LinesOfAllBlocks(), before);
    Perform(redo);
    EXPECT_EQ(LinesOfAllBlocks(), indented);
}

// The same with a record of the changed paragraphs' formats.
TEST_F(UndoTest, AFormatRangeChangeOverSeveralBlocksUndoneAndRedoneLeavesTheLinesOfAFreshLayout) {
    Globals()->largestBlock = 64;
    std::u16string text;
    for (int i = 0; i < 12; ++i) text += u"aa bb cc dd ee ff gg\r";
    Put(text);
    ASSERT_GT(BlockLengths().size(), 3u);
    const std::vector<std::vector<LineRecord>> before = FreshLines();
    Caret(Doc()->textLength);
    OffsetRange changed{0, 150};
    MemoryRef record = Prepare(kUndoFormatRange, &changed);
    Indent(0, 150, 40);
    // The size change stays inside the recorded range, so this one record covers both the indents
    // and the sizes.
    Size(10, 140, 20);
    const std::vector<std::vector<LineRecord>> indented = LinesOfAllBlocks();
    ASSERT_NE(indented, before);
    EXPECT_EQ(indented, FreshLines());
    MemoryRef redo = Perform(record);
    EXPECT_EQ(LinesOfAllBlocks(), before);
    // Comes after the comparison with before, because laying the blocks out afresh would cover up
    // stale lines.
    EXPECT_EQ(LinesOfAllBlocks(), FreshLines());
    Perform(redo);
    EXPECT_EQ(LinesOfAllBlocks(), indented);
    ExpectRunsConsistent();
}

TEST_F(UndoTest, CutThenUndoThenRedoRestoresTextAndFormatsExactly) {
    PutMixedText();
    const Look before = LookOf(DocRef());
    Select(3, 26);  // from inside the first paragraph to inside the last
    MemoryRef record = Prepare(kUndoDelete);
    // A null range list means the current selection. The cut leaves "alp" from the first paragraph
    // and "ilon" from the last, so undo has to rebuild two breaks and the formats between them.
    mCopy = CutRanges(DocRef(), nullptr, 0);
    ASSERT_NE(mCopy, nullptr);
    const Look cut = LookOf(DocRef());
    ASSERT_EQ(cut.text, u"alpilon");
    MemoryRef redo = Perform(record);
    EXPECT_EQ(LookOf(DocRef()), before);
    ExpectRunsConsistent();
    Perform(redo);
    EXPECT_EQ(LookOf(DocRef()), cut);
}

TEST_F(UndoTest, UndoingACutKeepsWhatIsSelectedAtTheTime) {
    Put(u"0123456789");
    Select(2, 4);
    MemoryRef record = Prepare(kUndoDelete);
    mCopy = CutRanges(DocRef(), nullptr, 0);
    // Selects another place in the shortened text. The cut units must still return at 2, the place
    // in the record, and not at the current selection.
    Select(5, 7);
    Perform(record);
    EXPECT_EQ(Text(), u"0123456789");
}

TEST_F(UndoTest, SeparateDeletedRangesComeBackAtTheirPlaces) {
    Put(u"0123456789");
    // The offsets refer to the text before the cut. After it the second gap lies at 4, yet "67"
    // has to end up at 6 once "12" is back at 1.
    MemoryRef ranges = List({{1, 3}, {6, 8}});
    MemoryRef record = Prepare(kUndoDelete, ranges);
    mCopy = CutRanges(DocRef(), ranges, 0);
    ASSERT_EQ(Text(), u"034589");
    Perform(record);
    EXPECT_EQ(Text(), u"0123456789");
}

// Each edit with the verb it is prepared for; performing the record gives the negated verb.
struct VerbCase {
    const char* name;
    std::int64_t verb;
};

class UndoVerbTest : public UndoTest, public ::testing::WithParamInterface<VerbCase> {
protected:
    // Prepares the verb's record and makes its edit; answers the record.
    MemoryRef Edit(std::int64_t verb) {
        Put(u"abcdefgh");
        Select(2, 4);
        // These are static so that the pointers given to PrepareUndo stay valid after Edit
        // returns. Both lengths match the three units of "xyz", and the second place is offset 5.
        static std::int64_t length = 3;
        static InsertionAt at{5, 3};
        switch (verb) {
            case kUndoTyping: {
                MemoryRef record = Prepare(verb);
                TypeOne(u'x');
                return record;
            }
            case kUndoBackspace:
            case kUndoForwardDelete: {
                // Replaces the selection with a caret, so that one unit is deleted: the d before
                // it or the e after it.
                Caret(4);
                MemoryRef record = Prepare(verb);
                verb == kUndoBackspace ? Backspace() : ForwardDelete();
                return record;
            }
            case kUndoDelete: {
                MemoryRef record = Prepare(verb);
                DeleteRanges(DocRef(), nullptr, 0);
                return record;
            }
            case kUndoPaste: {
                mCopy = CopyRanges(DocRef(), List({{0, 2}}));
                MemoryRef record = Prepare(verb, mCopy);
                PasteDocument(DocRef(), mCopy, -1, PasteFormats::kCarry, 0);
                return record;
            }
            case kUndoFormat:
            case kUndoFormatRange: {
                // No range is passed for either verb, so the record has to go by the selection [2,
                // 4), the same range that Size changes.
                MemoryRef record = Prepare(verb);
                Size(2, 4, 30);
                return record;
            }
            case kUndoInsertion: {
                // The length is given before the text exists, because the record is prepared ahead
                // of the insertion it will remove.
                MemoryRef record = Prepare(verb, &length);
                Put(u"xyz");
                return record;
            }
            case kUndoEmbedInsertion: {
                // No length is given for this verb; its record must cover the two units put in
                // next.
                MemoryRef record = Prepare(verb);
                Put(u"OO");
                return record;
            }
            case kUndoInsertionAt: {
                MemoryRef record = Prepare(verb, &at);
                Put(u"xyz", 5);
                return record;
            }
            // The area and page settings verbs leave the text alone. For them the text checks hold
            // from the start, and the test bears on the records and their verbs.
            default: {
                MemoryRef record = Prepare(verb);
                Doc()->docInfo.verticalGap = 17;
                return record;
            }
        }
    }
};

TEST_P(UndoVerbTest, PerformingARecordGivesItsRedoAndTheRedoGivesTheUndoAgain) {
    const std::int64_t verb = GetParam().verb;
    MemoryRef record = Edit(verb);
    ASSERT_NE(record, nullptr);
    // Taken after the edit, as the state the redo must reach again.
    const std::u16string edited = Text();
    MemoryRef redo = Perform(record);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(GetUndoVerb(redo), -verb);
    EXPECT_EQ(Text(), u"abcdefgh");
    MemoryRef again = Perform(redo);
    ASSERT_NE(again, nullptr);
    // A typing record's redo puts the typed text back as a paste does; the others undo again.
    if (verb != kUndoTyping && verb != kUndoBackspace && verb != kUndoForwardDelete) {
        EXPECT_EQ(GetUndoVerb(again), verb);
    }
    EXPECT_EQ(Text(), edited);
    ExpectRunsConsistent();
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, UndoVerbTest,
    ::testing::Values(VerbCase{"Typing", kUndoTyping}, VerbCase{"Backspace", kUndoBackspace},
                      VerbCase{"Delete", kUndoDelete}, VerbCase{"ForwardDelete", kUndoForwardDelete},
                      VerbCase{"Paste", kUndoPaste}, VerbCase{"Format", kUndoFormat},
                      VerbCase{"FormatRange", kUndoFormatRange}, VerbCase{"Insertion", kUndoInsertion},
                      VerbCase{"PageArea", kUndoPageArea}, VerbCase{"VisibleArea", kUndoVisibleArea},
                      VerbCase{"ExclusionArea", kUndoExclusionArea},
                      VerbCase{"PageSettings", kUndoPageSettings},
                      VerbCase{"EmbedInsertion", kUndoEmbedInsertion},
                      VerbCase{"InsertionAt", kUndoInsertionAt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, PageSettingsComeBackWhenTheirRecordIsPerformed) {
    Put(u"abc");
    Doc()->docInfo.verticalGap = 5;
    MemoryRef record = Prepare(kUndoPageSettings);
    Doc()->docInfo.verticalGap = 17;
    // The redo takes its value at this moment, so it holds 17 while the document goes back to 5.
    MemoryRef redo = Perform(record);
    EXPECT_EQ(Doc()->docInfo.verticalGap, 5);
    Perform(redo);
    EXPECT_EQ(Doc()->docInfo.verticalGap, 17);
}

TEST_F(UndoTest, RefConAndVerbOfARecord) {
    Put(u"abc");
    Select(0, 1);
    MemoryRef record = Prepare(kUndoDelete);
    SetUndoRefCon(record, 77);
    EXPECT_EQ(GetUndoRefCon(record), 77);
    EXPECT_EQ(GetUndoVerb(record), kUndoDelete);
    // A null record is accepted and answers verb 0.
    EXPECT_EQ(GetUndoVerb(nullptr), 0);
}

// Regression: a record that no longer fits the text (its ranges lie past the end) was performed
// anyway, pasting at a clamped offset, and its failure came back as "no redo record".
TEST_F(UndoTest, ARecordThatDoesNotFitTheTextIsRefusedAndLeavesTheTextAsItWas) {
    Put(u"abcdefgh");
    Select(5, 7);
    MemoryRef record = Prepare(kUndoDelete);
    mCopy = CutRanges(DocRef(), nullptr, 0);
    // The cut of "fg" leaves "abcdeh", and this deletion leaves "a". The record still wants its
    // text back at 5, far past the new end at 1.
    const OffsetRange most{1, 6};
    DeleteRanges(DocRef(), &most, 0);
    ASSERT_EQ(Text(), u"a");
    // Called directly, since a refused record throws and gives no redo to keep.
    EXPECT_THROW(PerformUndo(DocRef(), record, MakeRedo::kYes, 0), KVEngineException);
    EXPECT_EQ(Text(), u"a");
}

// Fails the performing of a record after its edits, when the document is told it was performed.
void FailWhenPerformed(Document* doc, MemoryRef, void*, std::int64_t verb) {
    // Other notification values pass through without effect, so the failure comes at this one
    // point.
    if (verb == 1) RaiseFailure(doc->globals->memory, kOutOfMemory, nullptr);
}

TEST_F(UndoTest, AFailureWhilePerformingPutsTheTextBackAsItWas) {
    PutMixedText();
    Select(3, 26);
    MemoryRef record = Prepare(kUndoDelete);
    mCopy = CutRanges(DocRef(), nullptr, 0);
    const Look cut = LookOf(DocRef());
    // Both snapshots are taken after the cut, because a failed undo must return to the state just
    // before it was performed, including the change count.
    const std::int64_t changes = Doc()->changeCount;
    Doc()->hooks.undoNotifyProc = &FailWhenPerformed;
    // Caught by hand because the status has to be checked as well: the failure that arrives must
    // be the one the hook raised.
    try {
        PerformUndo(DocRef(), record, MakeRedo::kYes, 0);
        ADD_FAILURE() << "the failure was not raised";
    } catch (const KVEngineException& failure) {
        EXPECT_EQ(failure.GetStatus(), kOutOfMemory);
    }
    EXPECT_EQ(LookOf(DocRef()), cut);
    EXPECT_EQ(Doc()->changeCount, changes);
    ExpectRunsConsistent();
}

TEST_F(UndoTest, TheUndoManagerReportsARecordThatCannotBePerformed) {
    Put(u"abcdefgh");
    Select(5, 7);
    MemoryRef record = Prepare(kUndoDelete);
    mCopy = CutRanges(DocRef(), nullptr, 0);
    const OffsetRange most{1, 6};
    DeleteRanges(DocRef(), &most, 0);
    std::vector<std::string> reports;
    // SetReporter gives back the reporter it replaces. The new one refers to the local list, so
    // the old one must be put back before this test ends.
    KVUndoFailureReporter::Reporter previous =
        KVUndoFailureReporter::SetReporter([&](const std::string& message) { reports.push_back(message); });
    KVUndoMgr manager;
    MemoryRef document = DocRef();
    // The references are captured by value, so the action does not depend on this function's
    // variables. Its failure must reach the reporter as one message and not escape from Undo.
    manager.AddUndo(std::make_unique<KVUndoObject>("Cut", [document, record](KVUndoObject&, KVUndoObject&) {
        // With kNo no redo record is asked for, so there is nothing to hand to Keep.
        PerformUndo(document, record, MakeRedo::kNo, 0);
    }));
    manager.Undo();
    KVUndoFailureReporter::SetReporter(previous);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(Text(), u"a");
}

}  // namespace
}  // namespace TextEngine::Testing
