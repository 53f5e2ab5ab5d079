#include "engine/text/detail/TETextBlocks.h"

#include "engine/document/TEDocumentLists.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TEBlockTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace TextEngine::Testing {
namespace {

class OffsetShiftTest : public BlockTestDocument {
protected:
    // Three blocks of ten units; style runs at 0, 5, 15 and the sentinel.
    void SetUp() override {
        BlockTestDocument::SetUp();
        Reset();
    }
    void Reset() {
        SetText(Units(30), {10, 10, 10});
        SetStyleRuns({0, 5, 15, 32});
    }

    // Shifts as the insertion and deletion code does: the edited block is the one holding the
    // edit offset, and the text length has already changed.
    void Shift(std::int64_t offset, std::int64_t count, RunShift styleRule = RunShift::kAfter) {
        Doc()->textLength += count;
        const TextBlockLock block = FindTextBlock(Doc(), offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
        ShiftTextOffsets(Doc(), block.Get(), block.Index(), offset, count, styleRule, RunShift::kAfter, 0);
    }

    std::vector<std::int64_t> BlockBounds() {
        std::vector<std::int64_t> bounds;
        for (const TextBlock& block : Blocks()) {
            bounds.push_back(block.begin);
            bounds.push_back(block.end);
        }
        return bounds;
    }

    void SetSelection(const std::vector<std::int64_t>& offsets, std::int64_t ranges) {
        SetRecordCount(Doc()->selection, static_cast<std::int64_t>(offsets.size()));
        MemoryLock lock(Doc()->selection);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            lock.As<SelectionPoint>()[i] = SelectionPoint{};
            lock.As<SelectionPoint>()[i].offset = offsets[i];
        }
        Doc()->selectionRangeCount = ranges;
    }

    std::vector<std::int64_t> SelectionOffsets() {
        MemoryLock lock(Doc()->selection);
        std::vector<std::int64_t> offsets;
        for (std::int64_t i = 0; i < GetRecordCount(Doc()->selection); ++i)
            offsets.push_back(lock.As<SelectionPoint>()[i].offset);
        return offsets;
    }

    void SetLinks(const std::vector<LinkRecord>& links) {
        SetRecordCount(Doc()->linkSources, static_cast<std::int64_t>(links.size()));
        MemoryLock lock(Doc()->linkSources);
        for (std::size_t i = 0; i < links.size(); ++i) lock.As<LinkRecord>()[i] = links[i];
    }

    std::vector<std::int64_t> LinkBounds() {
        MemoryLock lock(Doc()->linkSources);
        std::vector<std::int64_t> bounds;
        for (std::int64_t i = 0; i < GetRecordCount(Doc()->linkSources); ++i) {
            bounds.push_back(lock.As<LinkRecord>()[i].start);
            bounds.push_back(lock.As<LinkRecord>()[i].end);
        }
        return bounds;
    }
};

LinkRecord Link(std::int64_t start, std::int64_t end) {
    LinkRecord link;
    link.start = start;
    link.end = end;
    return link;
}

TEST_F(OffsetShiftTest, EditsMoveLaterBlocksAndRuns) {
    const struct {
        const char* name;
        std::int64_t offset;
        std::int64_t count;
        RunShift styleRule;
        std::vector<std::int64_t> blocks;
        std::vector<std::int64_t> runs;
    } cases[] = {
        {"insert before the runs", 2, 3, RunShift::kAtOrAfter, {0, 13, 13, 23, 23, 33}, {0, 8, 18, 35}},
        {"insert at a run start takes the run before",
         5,
         3,
         RunShift::kAtOrAfter,
         {0, 13, 13, 23, 23, 33},
         {0, 8, 18, 35}},
        {"insert at a run start with the rule clear",
         5,
         3,
         RunShift::kAfter,
         {0, 13, 13, 23, 23, 33},
         {0, 5, 18, 35}},
        {"insert at 0 keeps the first run at 0",
         0,
         4,
         RunShift::kAtOrAfter,
         {0, 14, 14, 24, 24, 34},
         {0, 9, 19, 36}},
        {"insert inside a run", 7, 2, RunShift::kAtOrAfter, {0, 12, 12, 22, 22, 32}, {0, 5, 17, 34}},
        {"insert in the last block", 25, 5, RunShift::kAtOrAfter, {0, 10, 10, 20, 20, 35}, {0, 5, 15, 37}},
        {"insert after every run", 29, 1, RunShift::kAtOrAfter, {0, 10, 10, 20, 20, 31}, {0, 5, 15, 33}},
        {"delete before a run", 1, -3, RunShift::kAfter, {0, 7, 7, 17, 17, 27}, {0, 2, 12, 29}},
        {"delete in the middle block", 12, -2, RunShift::kAfter, {0, 10, 10, 18, 18, 28}, {0, 5, 13, 30}},
        {"delete at a run start leaves it",
         15,
         -2,
         RunShift::kAfter,
         {0, 10, 10, 18, 18, 28},
         {0, 5, 15, 30}},
        {"delete the end of the text", 28, -2, RunShift::kAfter, {0, 10, 10, 20, 20, 28}, {0, 5, 15, 30}},
    };
    for (const auto& c : cases) {
        Reset();
        Shift(c.offset, c.count, c.styleRule);
        EXPECT_EQ(BlockBounds(), c.blocks) << c.name;
        EXPECT_EQ(StyleRunOffsets(), c.runs) << c.name;
    }
}

TEST_F(OffsetShiftTest, RunOffsetsNeverGoBelowTheDeletion) {
    SetStyleRuns({0, 3, 6, 12});
    ShiftRunOffsets(Doc(), RunKind::kStyle, 0, -10, RunShift::kAfter);
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 0, 0, 2}));
    // A run that lay inside the removed units starts where they did, not before the runs there.
    SetStyleRuns({0, 4, 9, 22});
    ShiftRunOffsets(Doc(), RunKind::kStyle, 4, -6, RunShift::kAfter);
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 4, 4, 16}));
}

TEST_F(OffsetShiftTest, InsertionAtAnEmptyRunLeavesItWhereItIs) {
    SetStyleRuns({0, 5, 5, 12});  // the run at 5 is empty: the next one starts there too
    ShiftRunOffsets(Doc(), RunKind::kStyle, 5, 2, RunShift::kAtOrAfter);
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 5, 7, 14}));
}

struct RunShiftCase {
    std::int64_t offset;
    std::int64_t count;
    RunShift rule;
    std::vector<std::int64_t> expected;
};

class RunShiftRuleTest : public OffsetShiftTest, public ::testing::WithParamInterface<RunShiftCase> {};

TEST_P(RunShiftRuleTest, ARunStartingAtTheEditMovesOnlyWhenTheRuleTakesIt) {
    SetStyleRuns({0, 3, 6, 9, 12, 15, 18, 21});
    ShiftRunOffsets(Doc(), RunKind::kStyle, GetParam().offset, GetParam().count, GetParam().rule);
    EXPECT_EQ(StyleRunOffsets(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RunShiftRuleTest,
    ::testing::Values(RunShiftCase{6, 2, RunShift::kAtOrAfter, {0, 3, 8, 11, 14, 17, 20, 23}},
                      RunShiftCase{6, 2, RunShift::kAfter, {0, 3, 6, 11, 14, 17, 20, 23}},
                      RunShiftCase{7, 2, RunShift::kAtOrAfter, {0, 3, 6, 11, 14, 17, 20, 23}},
                      RunShiftCase{0, 1, RunShift::kAtOrAfter, {0, 4, 7, 10, 13, 16, 19, 22}},
                      RunShiftCase{18, 1, RunShift::kAtOrAfter, {0, 3, 6, 9, 12, 15, 19, 22}},
                      RunShiftCase{18, 1, RunShift::kAfter, {0, 3, 6, 9, 12, 15, 18, 22}},
                      RunShiftCase{9, -4, RunShift::kAfter, {0, 3, 6, 9, 9, 11, 14, 17}}));

TEST_F(OffsetShiftTest, OnlyTheSentinelMovesWhenNoRunFollowsTheEdit) {
    SetStyleRuns({0, 5, 12});
    ShiftRunOffsets(Doc(), RunKind::kStyle, 8, 3, RunShift::kAtOrAfter);
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 5, 15}));
}

TEST_F(OffsetShiftTest, InsertionBeforeTwoRangesMovesAllFourPoints) {
    SetSelection({4, 6, 10, 12}, 2);
    Doc()->selectionAnchor = 99;
    Shift(1, 3);
    EXPECT_EQ(SelectionOffsets(), (std::vector<std::int64_t>{7, 9, 13, 15}));
    MemoryLock lock(Doc()->selection);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lock.As<SelectionPoint>()[i].flags & kPointStale, kPointStale);
    EXPECT_EQ(Doc()->selectionAnchor, 99);  // kept while ranges are selected
}

TEST_F(OffsetShiftTest, CaretFollowsTheEditAndTheAnchorFollowsTheCaret) {
    const struct {
        const char* name;
        std::int64_t caret;
        std::int64_t offset;
        std::int64_t count;
        std::int64_t expected;
    } cases[] = {
        {"insertion at the caret", 5, 5, 2, 7},     {"insertion after the caret", 5, 6, 2, 5},
        {"deletion before the caret", 8, 3, -2, 6}, {"deletion at the caret", 5, 5, -2, 5},
        {"deletion over the caret", 6, 5, -4, 5},
    };
    for (const auto& c : cases) {
        SetSelection({c.caret, c.caret}, 0);
        Shift(c.offset, c.count);
        EXPECT_EQ(SelectionOffsets()[0], c.expected) << c.name;
        EXPECT_EQ(Doc()->selectionAnchor, c.expected) << c.name;
        EXPECT_EQ(SelectionOffsets()[1], c.caret) << c.name;  // only the caret's point counts
    }
}

TEST_F(OffsetShiftTest, RangeListWidensOnInsertionAndShrinksOnDeletion) {
    MemoryRef ranges = NewTaggedMemory(Memory(), sizeof(OffsetRange), 3, 2, Doc()->memoryTag);
    const auto set = [&](std::vector<OffsetRange> values) {
        MemoryLock lock(ranges);
        for (std::size_t i = 0; i < values.size(); ++i) lock.As<OffsetRange>()[i] = values[i];
    };
    const auto get = [&] {
        MemoryLock lock(ranges);
        return std::vector<OffsetRange>(lock.As<OffsetRange>(), lock.As<OffsetRange>() + 3);
    };
    set({{0, 4}, {6, 9}, {12, 14}});
    ShiftRangeList(ranges, 7, 2);
    EXPECT_EQ(get(), (std::vector<OffsetRange>{{0, 4}, {6, 11}, {12, 16}}));
    set({{0, 4}, {6, 9}, {12, 14}});
    ShiftRangeList(ranges, 3, -4);
    EXPECT_EQ(get(), (std::vector<OffsetRange>{{0, 3}, {3, 5}, {8, 10}}));
}

TEST_F(OffsetShiftTest, AnchoredExclusionsFromTheEditOnMove) {
    SetRecordCount(Doc()->anchoredExclusions, 3);
    {
        MemoryLock lock(Doc()->anchoredExclusions);
        auto* marks = lock.As<AnchoredExclusion>();
        marks[0] = {3, 0};
        marks[1] = {8, 1};
        marks[2] = {20, 2};
    }
    Shift(8, 4);
    Shift(2, -3);
    MemoryLock lock(Doc()->anchoredExclusions);
    auto* marks = lock.As<AnchoredExclusion>();
    EXPECT_EQ(marks[0].textOffset, 2);  // inside the deleted units: at their start
    EXPECT_EQ(marks[1].textOffset, 9);
    EXPECT_EQ(marks[2].textOffset, 21);
    EXPECT_EQ(marks[2].rectIndex, 2);
}

TEST_F(OffsetShiftTest, LinkEndMarkerFollowsTheText) {
    SetText(u"");
    Shift(0, 10);
    EXPECT_EQ(LinkBounds(), (std::vector<std::int64_t>{12, 12}));
}

TEST_F(OffsetShiftTest, LinksMoveWithInsertionsAndTypingAtTheirEndLeavesThem) {
    SetLinks({Link(5, 8), Link(32, 32)});
    Shift(0, 3);
    EXPECT_EQ(LinkBounds(), (std::vector<std::int64_t>{8, 11, 35, 35}));
    Shift(11, 2);
    EXPECT_EQ(LinkBounds(), (std::vector<std::int64_t>{8, 11, 37, 37}));
}

std::vector<std::int64_t> gToldVerbs;
void RememberVerb(Document*, LinkRecord* link, std::int64_t verb, std::int64_t start, const char16_t*) {
    gToldVerbs.push_back(verb);
    gToldVerbs.push_back(start);
    gToldVerbs.push_back(link->end);
}

TEST_F(OffsetShiftTest, DeletedLinkIsRemovedAndItsProcedureTold) {
    LinkRecord deleted = Link(4, 6);
    deleted.proc = &RememberVerb;
    SetLinks({Link(1, 3), deleted, Link(10, 14), Link(32, 32)});
    gToldVerbs.clear();
    Shift(3, -5);  // removes [3, 8)
    EXPECT_EQ(LinkBounds(), (std::vector<std::int64_t>{1, 3, 5, 9, 27, 27}));
    EXPECT_EQ(gToldVerbs, (std::vector<std::int64_t>{3, 4, 6}));
}

TEST_F(OffsetShiftTest, CachedPositionsOfLaterBlocksMoveOnce) {
    SetText(Units(20), {10, 3, 7});
    BlockCacheEntry* caches = Globals()->blockCaches;
    caches[0] = BlockCacheEntry{nullptr, nullptr, 10, 13, Doc()->memoryTag, 0};
    caches[1] = BlockCacheEntry{nullptr, nullptr, 13, 20, Doc()->memoryTag, 0};
    caches[2] = BlockCacheEntry{nullptr, nullptr, 10, 13, Doc()->memoryTag + 1, 0};  // another document
    Shift(2, 3);
    EXPECT_EQ(caches[0].start, 13);
    EXPECT_EQ(caches[0].end, 16);
    EXPECT_EQ(caches[1].start, 16);
    EXPECT_EQ(caches[1].end, 23);
    EXPECT_EQ(caches[2].start, 10);
    for (auto& entry : Globals()->blockCaches) entry = BlockCacheEntry{};
}

std::vector<std::int64_t> gOffsetChanges;
void RememberOffsetChange(Document*, std::int64_t offset, std::int64_t delta) {
    gOffsetChanges.push_back(offset);
    gOffsetChanges.push_back(delta);
}

TEST_F(OffsetShiftTest, CaretCacheIsResetAndTheHookTold) {
    Doc()->caretCache = 77;
    Doc()->hooks.offsetChangedProc = &RememberOffsetChange;
    gOffsetChanges.clear();
    Shift(4, -2);
    EXPECT_EQ(Doc()->caretCache, 0);
    EXPECT_EQ(gOffsetChanges, (std::vector<std::int64_t>{4, -2}));
}

// ---- Line records of the edited block ----------------------------------------------------------

class LineShiftTest : public BlockTestDocument {
protected:
    void SetUp() override {
        BlockTestDocument::SetUp();
        Reset();
    }
    // Three laid-out lines of ten units, the first starting the paragraph.
    void Reset(std::uint16_t blockFlags = kBlockLinesValid) {
        SetText(Units(30));
        SetLines(0, {Line(0, 0x8600 | kLineLaidOut), Line(10, 0x8400 | kLineLaidOut),
                     Line(20, 0xC400 | kLineLaidOut), Line(30, 0xFFFF)});
        TextBlock block = Block(0);
        block.flags = blockFlags;
        StoreBlock(0, block);
    }
    // The block's length changes first, as ShiftTextOffsets leaves it.
    void ShiftLines(std::int64_t at, std::int64_t count) {
        TextBlock block = Block(0);
        block.end += count;
        ShiftLineOffsets(Doc(), &block, at, count);
        StoreBlock(0, block);
    }
    std::vector<std::int64_t> Offsets() {
        std::vector<std::int64_t> offsets;
        for (const LineRecord& line : Lines(0)) offsets.push_back(line.offset);
        return offsets;
    }
    std::vector<bool> LaidOut() {
        std::vector<bool> marks;
        for (const LineRecord& line : Lines(0))
            if (line.flags != 0xFFFF) marks.push_back((line.flags & kLineLaidOut) != 0);
        return marks;
    }
};

TEST_F(LineShiftTest, LineStartsFollowTheEdit) {
    const struct {
        const char* name;
        std::int64_t at;
        std::int64_t count;
        std::vector<std::int64_t> offsets;
        std::vector<bool> laidOut;
    } cases[] = {
        {"insert inside a line", 12, 3, {0, 10, 23, 33}, {true, true, true}},
        {"insert exactly at a line start", 10, 2, {0, 10, 22, 32}, {false, false, true}},
        {"insert at the block start", 0, 2, {0, 12, 22, 32}, {true, true, true}},
        {"delete inside a line", 12, -3, {0, 10, 17, 27}, {true, true, true}},
        {"delete over a line start", 8, -5, {0, 8, 15, 25}, {true, false, true}},
        {"delete a whole line", 10, -10, {0, 10, 10, 20}, {false, false, false}},
    };
    for (const auto& c : cases) {
        Reset();
        ShiftLines(c.at, c.count);
        EXPECT_EQ(Offsets(), c.offsets) << c.name;
        EXPECT_EQ(LaidOut(), c.laidOut) << c.name;
    }
}

TEST_F(LineShiftTest, FixedOrInvalidLinesAndEmptyBlocksAreLeftAlone) {
    for (std::uint16_t flags : {std::uint16_t{0}, std::uint16_t{kBlockLinesValid | kBlockLinesFixed}}) {
        Reset(flags);
        ShiftLines(12, 3);
        EXPECT_EQ(Offsets(), (std::vector<std::int64_t>{0, 10, 20, 30}));
    }
    Reset();
    ShiftLines(0, -30);
    EXPECT_EQ(Offsets(), (std::vector<std::int64_t>{0, 10, 20, 30}));
}

TEST_F(LineShiftTest, DeletionInAParagraphThatLaysOutWholeClearsItBackToItsStart) {
    {
        MemoryLock lock(Doc()->paragraphs);
        lock.As<ParagraphRecord>()->paragraphFlags = 0x0001;
    }
    ShiftLines(24, -2);
    EXPECT_EQ(LaidOut(), (std::vector<bool>{false, false, false}));
}

TEST_F(LineShiftTest, OffsetsStayWithinTheBlock) {
    SetLines(0, {Line(0, 0x8600 | kLineLaidOut), Line(10, 0x8400 | kLineLaidOut), Line(900, 0x8400),
                 Line(30, 0xFFFF)});
    ShiftLines(12, 3);
    EXPECT_EQ(Offsets(), (std::vector<std::int64_t>{0, 10, 33, 33}));
}

TEST_F(LineShiftTest, LinesWithoutAnEndRecordAreRebuiltWhole) {
    SetLines(0, {Line(0, 0x8600 | kLineLaidOut), Line(10, 0x8400 | kLineLaidOut)});
    ShiftLines(12, 3);
    EXPECT_EQ(Block(0).flags & kBlockLinesValid, 0);
    EXPECT_EQ(Block(0).flags & kBlockEditedFlags, kBlockEditedFlags);
}

}  // namespace
}  // namespace TextEngine::Testing
