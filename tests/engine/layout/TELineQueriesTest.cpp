// The line and page queries the code above the engine asks: over hand-made line records of three
// blocks (one without lines), and over every line of the laid-out reference screenplay against a
// walk of its records.

#include "engine/layout/TELineQueries.h"

#include "bench/EngineBenchDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TEBlockTestDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::uint16_t kWholeLine = kLineFirstSegment | kLineLastSegment | kLineLaidOut;

LineRecord Segment(std::uint16_t offset, std::uint16_t flags, std::int64_t page, Rect rect = {}) {
    LineRecord line = Line(offset, flags);
    line.container = page;
    line.rect = rect;
    return line;
}

LineRecord EndRecord(std::uint16_t offset) {
    return Line(offset, kLineEndRecord);
}

// Three blocks of ten units. Block 0: lines at 0 and 4 on page 0, and a line of two segments
// (7, 8) on page 1. Block 1: a line at 10 on page 1 and one at 15 on page 2. Block 2: no lines
// yet.
class LineQueriesTest : public BlockTestDocument {
protected:
    void SetUp() override {
        BlockTestDocument::SetUp();
        SetText(Units(30), {10, 10, 10});
        SetLines(0, {Segment(0, kWholeLine, 0), Segment(4, kWholeLine, 0),
                     Segment(7, kLineFirstSegment | kLineLaidOut, 1, {100, 0, 112, 40}),
                     Segment(8, kLineLastSegment | kLineLaidOut, 1, {98, 50, 112, 90}), EndRecord(10)});
        SetLines(1, {Segment(0, kWholeLine, 1), Segment(5, kWholeLine, 2), EndRecord(10)});
        SetLines(2, {EndRecord(10)});
        SetEndPages({1, 2, 2});
    }

    void SetEndPages(const std::vector<std::int64_t>& pages) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            TextBlock block = Block(static_cast<std::int64_t>(i));
            block.endLine.container = pages[i];
            StoreBlock(static_cast<std::int64_t>(i), block);
        }
    }

    // The record in the locked block list (as the page-break procedures hold it).
    const TextBlock& Listed(std::int64_t index) {
        mBlocks.emplace(Doc()->blocks);
        return mBlocks->As<TextBlock>()[index];
    }

    // Lets the block list go (before the text is replaced).
    void Unlist() { mBlocks.reset(); }

    void TearDown() override {
        Unlist();
        BlockTestDocument::TearDown();
    }

private:
    std::optional<MemoryLock> mBlocks;
};

TEST_F(LineQueriesTest, AnOffsetStartsAPageOnlyWhereALineStartsOnAnotherPage) {
    const struct {
        std::int64_t block;
        std::int64_t offset;
        bool startsPage;
    } cases[] = {
        {0, 0, true},    // the text's first line
        {0, 4, false},   // a line on the page of the line before
        {0, 5, false},   // no line starts there
        {0, 7, true},    // the first line on page 1
        {0, 8, false},   // a later segment of that line
        {1, 10, false},  // the block's first line, on the page the block before ends on
        {1, 15, true},   // the first line on page 2
        {2, 20, false},  // a block without lines starts no page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartsPage(Doc(), Listed(c.block), c.offset), c.startsPage) << "offset " << c.offset;
        // A copy of the block record is found in the list by where it begins.
        EXPECT_EQ(StartsPage(Doc(), Block(c.block), c.offset), c.startsPage) << "copy, offset " << c.offset;
    }
    SetEndPages({0, 2, 2});
    EXPECT_TRUE(StartsPage(Doc(), Listed(1), 10)) << "the block before ends on an earlier page";
}

TEST_F(LineQueriesTest, TheLastPageOfTheBlockBeforeIsThatBlocksEndLine) {
    EXPECT_EQ(LastPageOfBlockBefore(Doc(), Listed(0)), -1);
    EXPECT_EQ(LastPageOfBlockBefore(Doc(), Listed(1)), 1);
    EXPECT_EQ(LastPageOfBlockBefore(Doc(), Block(2)), 2);
    TextBlock stranger = Block(1);
    stranger.begin = 12;
    EXPECT_EQ(LastPageOfBlockBefore(Doc(), stranger), -1) << "a block the list does not hold";
}

TEST_F(LineQueriesTest, TheLineAtAnOffsetHoldsItOrStartsThere) {
    const LineInfo holding = LineAtOffset(Listed(0), 9, LineMatch::kHolding);
    EXPECT_EQ(holding.index, 3);
    EXPECT_EQ(holding.start, 8);
    EXPECT_EQ(holding.page, 1);
    EXPECT_EQ(holding.flags, kLineLastSegment | kLineLaidOut);
    EXPECT_FALSE(LineAtOffset(Listed(0), 9, LineMatch::kStartingAt).Found());
    EXPECT_EQ(LineAtOffset(Listed(0), 7, LineMatch::kStartingAt).index, 2);
    EXPECT_EQ(LineAtOffset(Listed(1), 14, LineMatch::kHolding).start, 10);
    EXPECT_FALSE(LineAtOffset(Listed(2), 20, LineMatch::kHolding).Found());
    TextBlock unlaid = Block(1);
    unlaid.lines = nullptr;
    EXPECT_FALSE(LineAtOffset(unlaid, 14, LineMatch::kHolding).Found());
}

TEST_F(LineQueriesTest, TheLineAfterALineSkipsItsLaterSegments) {
    std::vector<std::int64_t> starts;
    for (LineInfo line = LineAtOffset(Listed(0), 0, LineMatch::kHolding); line.Found();
         line = LineAfter(Listed(0), line))
        starts.push_back(line.start);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 4, 7}));
    EXPECT_FALSE(LineAfter(Listed(0), LineAtOffset(Listed(0), 8, LineMatch::kHolding)).Found());
}

TEST_F(LineQueriesTest, APageStartsAtItsFirstLine) {
    EXPECT_EQ(PageStartOffset(Doc()->self, 0), 0);
    EXPECT_EQ(PageStartOffset(Doc()->self, 1), 7);
    EXPECT_EQ(PageStartOffset(Doc()->self, 2), 15);
    EXPECT_EQ(PageStartOffset(Doc()->self, 3), -1);
    EXPECT_EQ(PageStartOffset(Doc()->self, -1), -1);
}

TEST_F(LineQueriesTest, ThePageOfALineLetsAnUnplacedEmptyLastLineJoinTheLineBefore) {
    EXPECT_EQ(PageOfLineAt(Doc()->self, 9), 1);
    EXPECT_EQ(PageOfLineAt(Doc()->self, 16), 2);
    EXPECT_EQ(PageOfLineAt(Doc()->self, 25), 0) << "a block without lines";
    SetLines(2, {Segment(0, kWholeLine, 2), Segment(10, kWholeLine, 0), EndRecord(10)});
    EXPECT_EQ(PageOfLineAt(Doc()->self, 30), 2);
    SetLines(2, {Segment(0, kWholeLine, 2), Segment(10, kWholeLine, 3), EndRecord(10)});
    EXPECT_EQ(PageOfLineAt(Doc()->self, 30), 3);
}

TEST_F(LineQueriesTest, ALinesRectangleRunsFromTheSegmentHoldingTheOffsetToTheLinesEnd) {
    EXPECT_EQ(LineRectAt(Doc()->self, 7), (Rect{98, 0, 112, 90}));
    EXPECT_EQ(LineRectAt(Doc()->self, 9), (Rect{98, 50, 112, 90}));
    EXPECT_EQ(LineRectAt(Doc()->self, 2), (Rect{0, 0, 0, 1})) << "at least one unit wide";
    EXPECT_EQ(LineRectAt(Doc()->self, 25), Rect{}) << "a block without lines";
}

TEST_F(LineQueriesTest, ForgettingLinesKeepsThoseBeforeTheLineBeforeAndTheEndRecord) {
    EXPECT_EQ(ForgetLinesFrom(Listed(0), 9), 4) << "where the line before the one holding it starts";
    std::vector<bool> laidOut;
    const std::vector<LineRecord> lines = Lines(0);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        laidOut.push_back((lines[i].flags & kLineLaidOut) != 0);
    EXPECT_EQ(laidOut, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(lines.back().flags, kLineEndRecord);
}

TEST_F(LineQueriesTest, ForgettingLinesUpToAnOffsetKeepsTheLinesStartingThere) {
    EXPECT_EQ(ForgetLinesBetween(Listed(0), 5, 7), 0) << "where the line before the one holding it starts";
    std::vector<bool> laidOut;
    const std::vector<LineRecord> lines = Lines(0);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        laidOut.push_back((lines[i].flags & kLineLaidOut) != 0);
    EXPECT_EQ(laidOut, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(lines.back().flags, kLineEndRecord);
}

TEST_F(LineQueriesTest, TheLineViewWalksTheSegmentsBeforeTheEndRecord) {
    const BlockLineView lines(Listed(0));
    ASSERT_EQ(lines.Count(), 4);
    const LineInfo second = lines.Info(3);
    EXPECT_EQ(second.start, 8);
    EXPECT_EQ(second.page, 1);
    EXPECT_EQ(second.rect, (Rect{98, 50, 112, 90}));
    std::vector<std::int64_t> lineStarts;
    for (std::int64_t k = 0; k < lines.Count(); k = lines.NextLine(k))
        lineStarts.push_back(lines.Info(k).start);
    EXPECT_EQ(lineStarts, (std::vector<std::int64_t>{0, 4, 7}));
    EXPECT_EQ(lines.NextLine(2), 4) << "past the last line";
    EXPECT_EQ(BlockLineView(Listed(2)).Count(), 0) << "only an end record";
    TextBlock unlaid = Block(1);
    unlaid.lines = nullptr;
    EXPECT_EQ(BlockLineView(unlaid).Count(), 0) << "lines never computed";
}

// Every layout stores the end record last; records that do not end with one are walked to the
// first end record, or answer their count when there is none.
TEST(EndRecordIndexTest, TheEndRecordIsTakenFromTheEndOrWalkedToWhenItIsNotLast) {
    const LineRecord line = Segment(0, kWholeLine, 0);
    const LineRecord end = EndRecord(10);
    const struct {
        const char* name;
        std::vector<LineRecord> records;
        std::int64_t index;
    } cases[] = {
        {"only the end record", {end}, 0},
        {"lines then the end record", {line, line, line, end}, 3},
        {"the end record before spare records", {line, end, line, line}, 1},
        {"no end record", {line, line}, 2},
        {"no records", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndRecordIndex(c.records.data(), static_cast<std::int64_t>(c.records.size())), c.index)
            << c.name;
    EXPECT_EQ(EndRecordIndex(nullptr, 3), 0) << "lines never computed";
}

// A line of right-to-left segments lists its later text first: the search over lines must not
// take a segment's offset for its line's start.
TEST_F(LineQueriesTest, TheFirstLineAfterAnOffsetIsFoundOverLinesNotSegments) {
    SetLines(0, {Segment(0, kWholeLine, 0), Segment(2, kWholeLine, 0),
                 Segment(6, kLineFirstSegment | kLineLaidOut, 0), Segment(4, kLineLaidOut, 0),
                 Segment(5, kLineLastSegment | kLineLaidOut, 0), Segment(8, kWholeLine, 1), EndRecord(10)});
    const struct {
        std::int64_t offset;
        std::int64_t segment;
    } cases[] = {{-5, 0}, {0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 2}, {6, 5}, {7, 5}, {8, 6}, {40, 6}};
    const BlockLineView lines(Listed(0));
    for (const auto& c : cases) EXPECT_EQ(lines.FirstLineAfter(c.offset), c.segment) << "offset " << c.offset;
    EXPECT_EQ(BlockLineView(Listed(2)).FirstLineAfter(0), 0) << "a block without lines";
}

// Offsets at and past a block's end, and past the text's end, are held by the last line; none
// starts a page or is a line start (the end record is never answered).
TEST_F(LineQueriesTest, OffsetsPastTheLastLineBelongToIt) {
    EXPECT_EQ(LineAtOffset(Listed(1), 20, LineMatch::kHolding).start, 15);
    EXPECT_EQ(LineAtOffset(Listed(1), 45, LineMatch::kHolding).start, 15);
    EXPECT_FALSE(LineAtOffset(Listed(0), 10, LineMatch::kStartingAt).Found()) << "the end record's offset";
    EXPECT_FALSE(StartsPage(Doc(), Listed(0), 10));
    EXPECT_FALSE(StartsPage(Doc(), Listed(1), 45));
    EXPECT_FALSE(LineAfter(Listed(1), LineAtOffset(Listed(1), 15, LineMatch::kHolding)).Found());
    EXPECT_EQ(PageOfLineAt(Doc()->self, 45), 0) << "the last block has no lines";
    SetLines(2, {Segment(0, kWholeLine, 2), Segment(6, kWholeLine, 3), EndRecord(10)});
    SetEndPages({1, 2, 3});
    EXPECT_EQ(PageOfLineAt(Doc()->self, 45), 3);
    EXPECT_EQ(LineRectAt(Doc()->self, 45), (Rect{0, 0, 0, 1}));
    EXPECT_EQ(PageStartOffset(Doc()->self, 3), 26);
    EXPECT_EQ(PageStartOffset(Doc()->self, 4), -1) << "one past the last page";
    EXPECT_TRUE(StartsPage(Doc(), Listed(2), 26));
}

// An empty text is one empty block: its one line starts page 0; without lines it has no page.
TEST_F(LineQueriesTest, AnEmptyBlocksOneLineStartsTheFirstPage) {
    Unlist();
    SetText(u"");
    SetLines(0, {Segment(0, kWholeLine, 0), EndRecord(0)});
    EXPECT_TRUE(StartsPage(Doc(), Listed(0), 0));
    EXPECT_EQ(LineAtOffset(Listed(0), 0, LineMatch::kStartingAt).index, 0);
    EXPECT_FALSE(LineAfter(Listed(0), LineAtOffset(Listed(0), 0, LineMatch::kHolding)).Found());
    EXPECT_EQ(PageOfLineAt(Doc()->self, 0), 0);
    EXPECT_EQ(PageStartOffset(Doc()->self, 0), 0);
    EXPECT_EQ(PageStartOffset(Doc()->self, 1), -1);
    Unlist();
    SetLines(0, {EndRecord(0)});
    EXPECT_FALSE(StartsPage(Doc(), Listed(0), 0));
    EXPECT_FALSE(LineAtOffset(Listed(0), 0, LineMatch::kHolding).Found());
    EXPECT_EQ(PageStartOffset(Doc()->self, 0), -1);
}

TEST(LineBaselineTest, TheBaselineLiesTheFirstSegmentsDescentAboveTheBottom) {
    LineRecord first;
    first.descent = 3;
    EXPECT_EQ(LineBaseline(&first, Rect{10, 0, 22, 50}), 19);
    EXPECT_EQ(LineBaseline(nullptr, Rect{10, 0, 22, 50}), 22);
}

// Every line start of the laid-out reference screenplay and every page, asked of the queries and
// found by walking the records in text order.
class ReferenceScriptLineQueries : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
    }
};

TEST_F(ReferenceScriptLineQueries, TheQueriesAgreeWithAWalkOfTheRecords) {
    const KorvelBench::EngineBenchDocument script(124);
    Document* doc = script.Doc();
    ASSERT_NE(doc, nullptr);
    std::vector<std::int64_t> firstOfPage;
    std::int64_t previousPage = -1;
    const MemoryLock blocksLock(doc->blocks);
    const TextBlock* blocks = blocksLock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        const TextBlock& block = blocks[b];
        const MemoryLock linesLock(block.lines);
        const LineRecord* records = linesLock.As<LineRecord>();
        std::int64_t count = 0;
        while (records[count].flags != kLineEndRecord) ++count;
        const BlockLineView view(block);
        ASSERT_EQ(view.Count(), count) << "block " << b;
        std::int64_t lastLine = -1;
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t start = block.begin + records[i].offset;
            const std::int64_t end = i + 1 < count ? block.begin + records[i + 1].offset : block.end;
            ASSERT_EQ(view.Info(i).start, start);
            ASSERT_EQ(view.Info(i).page, records[i].container);
            // The segment holds its first unit, one in its middle and its last.
            for (const std::int64_t at : {start, (start + end) / 2, std::max(start, end - 1)})
                ASSERT_EQ(LineAtOffset(block, at, LineMatch::kHolding).index, i) << "offset " << at;
            if (!(records[i].flags & kLineFirstSegment)) continue;
            if (lastLine >= 0) {
                ASSERT_EQ(LineAfter(block, view.Info(lastLine)).index, i);
                ASSERT_EQ(view.FirstLineAfter(start - 1), i) << "the line after " << start - 1;
            }
            ASSERT_EQ(view.FirstLineAfter(start), view.NextLine(i)) << "the line after " << start;
            lastLine = i;
            const bool starts = records[i].container != previousPage;
            ASSERT_EQ(StartsPage(doc, block, start), starts) << "line at " << start;
            ASSERT_EQ(LineAtOffset(block, start, LineMatch::kStartingAt).index, i);
            if (end > start) {
                ASSERT_EQ(PageOfLineAt(script.Ref(), start), records[i].container);
            }
            if (starts) firstOfPage.push_back(start);
            previousPage = records[i].container;
        }
        ASSERT_GE(lastLine, 0) << "a laid-out block has a line";
        ASSERT_FALSE(LineAfter(block, view.Info(lastLine)).Found()) << "after the last line of block " << b;
        ASSERT_EQ(view.NextLine(lastLine), count);
    }
    ASSERT_EQ(static_cast<std::int64_t>(firstOfPage.size()), script.Pages());
    for (std::size_t page = 0; page < firstOfPage.size(); ++page)
        EXPECT_EQ(PageStartOffset(script.Ref(), static_cast<std::int64_t>(page)), firstOfPage[page]);
    EXPECT_EQ(PageStartOffset(script.Ref(), script.Pages()), -1) << "one past the last page";
}

}  // namespace
}  // namespace TextEngine::Testing
