// A long text of many blocks on repeating pages, edited and laid out after each edit the way the
// editor does it: the lines of every block must be where a fresh layout of the whole text puts
// them, and a move that settles at a page break must not place the blocks after it again.

#include "tests/engine/support/TEEditFixture.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERunList.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineLayout.h"
#include "engine/shape/TERect.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::int64_t kPageHeight = 60;  // six lines of 10
constexpr std::int64_t kPageWidth = 50;   // five units
constexpr std::uint16_t kBreakBefore = 0x0004;
constexpr int kParagraphs = 60;
constexpr int kBreakEvery = 4;  // every fourth paragraph starts a page: pages have room to spare

// One line segment as the layout placed it, with its block.
struct PlacedLine {
    std::int64_t begin = 0;
    LineRecord line;
    bool operator==(const PlacedLine& o) const {
        return begin == o.begin && line.offset == o.line.offset && line.flags == o.line.flags &&
               line.container == o.line.container && line.rect == o.line.rect;
    }
    friend void PrintTo(const PlacedLine& p, std::ostream* os) {
        *os << "block " << p.begin << " +" << p.line.offset << " page " << p.line.container << " ["
            << p.line.rect.top << ", " << p.line.rect.bottom << "] flags " << p.line.flags;
    }
};

std::vector<std::int64_t>& PaginatedBlocks() {
    static std::vector<std::int64_t> begins;
    return begins;
}

std::int64_t& RelaidBlockBegin() {
    static std::int64_t begin = -1;
    return begin;
}

std::int64_t SpyPageBreak(Document* doc, TextBlock* block, void* result, std::int64_t first,
                          std::int64_t last, std::int64_t mode) {
    PaginatedBlocks().push_back(block->begin);
    return DefaultPageBreak(doc, block, result, first, last, mode);
}

// The first line where the two layouts part, for a readable failure.
void ExpectSameLayout(const std::vector<PlacedLine>& edited, const std::vector<PlacedLine>& fresh) {
    ASSERT_EQ(edited.size(), fresh.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        if (edited[i] == fresh[i]) continue;
        ADD_FAILURE() << "line " << i << " of " << edited.size() << ": "
                      << ::testing::PrintToString(edited[i]) << ", fresh "
                      << ::testing::PrintToString(fresh[i]);
        return;
    }
}

class FollowBlockMoveTest : public EditFixture {
public:
    void Insert(std::int64_t offset, const std::u16string& units) { Put(units, offset); }
    void Delete(std::int64_t from, std::int64_t to) {
        const OffsetRange range{from, to};
        DeleteRanges(DocRef(), &range, 0);
    }
    void Lay() { LayoutText(Doc()); }
    // Only the blocks up to the one holding offset, as a view that shows the text's start does.
    void LayUpTo(std::int64_t offset) { LayoutRange(Doc(), 0, offset); }
    std::int64_t BlockBegin(std::int64_t index) {
        TextBlock block;
        GetRecord(Doc()->blocks, index, &block);
        return block.begin;
    }

protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
        SetPageArea(Rect{0, 0, kPageHeight, kPageWidth});
        RepeatPages(0);
        Globals()->largestBlock = 48;
        PaginatedBlocks().clear();
    }

    // Paragraphs of one to three lines; every fourth one begins a page.
    void PutLongText() {
        std::u16string text;
        std::vector<std::int64_t> starts;
        for (int p = 0; p < kParagraphs; ++p) {
            starts.push_back(static_cast<std::int64_t>(text.size()));
            text += std::u16string(static_cast<std::size_t>(3 + (p * 7) % 9),
                                   u'a' + static_cast<char16_t>(p % 26));
            text += u'\r';
        }
        text.pop_back();  // no empty line after the text: the last line is a paragraph's
        Put(text);
        ParagraphRecord breaking = BaseParagraph();
        breaking.paragraphFlags = kBreakBefore;
        const std::int64_t breakingIndex = AddTestParagraph(breaking);
        const std::int64_t plainIndex = AddTestParagraph(BaseParagraph());
        for (int p = 0; p < kParagraphs; ++p)
            StartParagraphRun(starts[static_cast<std::size_t>(p)],
                              p % kBreakEvery == 0 ? breakingIndex : plainIndex);
        RecountUses();
        InvalidateAll(DocRef(), false, true);
        LayoutText(Doc());
        ASSERT_GT(GetRecordCount(Doc()->blocks), 8);
    }

    std::vector<PlacedLine> Placed() {
        std::vector<PlacedLine> placed;
        const std::int64_t count = GetRecordCount(Doc()->blocks);
        for (std::int64_t b = 0; b < count; ++b) {
            TextBlock block;
            GetRecord(Doc()->blocks, b, &block);
            for (const LineRecord& line : BlockLines(b)) placed.push_back({block.begin, line});
        }
        return placed;
    }
    std::vector<PlacedLine> FreshLayout() {
        InvalidateAll(DocRef(), false, true);
        LayoutText(Doc());
        return Placed();
    }
};

struct EditCase {
    std::string name;
    std::function<void(FollowBlockMoveTest&, std::int64_t length)> edit;
    bool widowControl = false;
};

class FollowBlockMoveCases : public FollowBlockMoveTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FollowBlockMoveCases, EveryLineIsWhereAFreshLayoutPutsIt) {
    if (GetParam().widowControl) Doc()->docInfo.widowLines = Doc()->docInfo.orphanLines = 2;
    PutLongText();
    GetParam().edit(*this, Doc()->textLength);
    LayoutText(Doc());
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

void Grow(FollowBlockMoveTest& t, std::int64_t) {
    t.Insert(5, u"bbbbbbbbbb");
    t.Lay();
}
void Shrink(FollowBlockMoveTest& t, std::int64_t) {
    t.Delete(20, 28);
    t.Lay();
}
// Enough new lines to push the next page start on by a page.
void MoveAPageBreak(FollowBlockMoveTest& t, std::int64_t) {
    t.Insert(30, std::u16string(40, u'z'));
    t.Lay();
}
void OnTheLastPage(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(length - 3, u"yyyyyyy");
    t.Lay();
}
// Several edits, each laid out: growing and shrinking back, and edits far apart.
void SeveralLaidOut(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(12, u"qqqqq");
    t.Lay();
    t.Insert(length / 2, u"rrrrrrrrrr");
    t.Lay();
    t.Delete(12, 17);
    t.Lay();
    t.Insert(3, u"s");
    t.Lay();
    t.Delete(3, 4);
    t.Lay();
}
// Two edits before one layout: the later one's block moves first when its own text is asked for.
void FarApartBeforeOneLayout(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(length - 40, u"tttttttttttt");
    t.Insert(8, u"uuuuuuuuuu");
    t.Lay();
}

// Laid out only part way after each edit before the whole text is: the blocks the first layout
// did not reach are placed after the end they follow, not the one they were placed after.
void PartWayBetweenEdits(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(5, u"bbbbbbbbbb");
    t.LayUpTo(60);
    t.Delete(5, 15);
    t.LayUpTo(120);
    t.Insert(length / 2, u"cccccccccc");
    t.LayUpTo(30);
    t.Lay();
}

// A block edited after its lines were placed, then moved by an edit before it, both laid out at
// once: its lines before its own edit stand where the move leaves them, not where they stood.
void EditedThenMovedBeforeOneLayout(FollowBlockMoveTest& t, std::int64_t) {
    t.Insert(t.BlockBegin(1) + 20, u"vv");
    t.Insert(2, std::u16string(12, u'w'));
    t.Lay();
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FollowBlockMoveCases,
    ::testing::Values(EditCase{"Grow", Grow}, EditCase{"Shrink", Shrink},
                      EditCase{"MoveAPageBreak", MoveAPageBreak}, EditCase{"OnTheLastPage", OnTheLastPage},
                      EditCase{"SeveralLaidOut", SeveralLaidOut},
                      EditCase{"FarApartBeforeOneLayout", FarApartBeforeOneLayout},
                      EditCase{"PartWayBetweenEdits", PartWayBetweenEdits},
                      EditCase{"EditedThenMovedBeforeOneLayout", EditedThenMovedBeforeOneLayout},
                      EditCase{"GrowWithWidowControl", Grow, true},
                      EditCase{"SeveralWithWidowControl", SeveralLaidOut, true}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(FollowBlockMoveTest, AMoveThatSettlesAtAPageBreakLeavesTheLaterBlocksAlone) {
    PutLongText();
    const std::int64_t blocks = GetRecordCount(Doc()->blocks);
    Doc()->hooks.pageBreakProc = &SpyPageBreak;
    Insert(5, u"bbbbb");  // one more line in the first paragraph
    LayoutText(Doc());
    // The first block, the ones whose lines moved, and the one that showed nothing moved.
    EXPECT_LT(static_cast<std::int64_t>(PaginatedBlocks().size()), blocks / 2);
    Doc()->hooks.pageBreakProc = &DefaultPageBreak;
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

// The block records, lines aside.
std::vector<TextBlock> BlockRecords(Document* doc) {
    std::vector<TextBlock> blocks(static_cast<std::size_t>(GetRecordCount(doc->blocks)));
    for (std::size_t b = 0; b < blocks.size(); ++b)
        GetRecord(doc->blocks, static_cast<std::int64_t>(b), &blocks[b]);
    return blocks;
}

std::vector<std::uint16_t> FlagsOf(const std::vector<TextBlock>& blocks) {
    std::vector<std::uint16_t> flags;
    for (const TextBlock& block : blocks) flags.push_back(block.flags);
    return flags;
}

class BlockLayoutPreviewTest : public FollowBlockMoveTest {
protected:
    // The block's lines moved down by dv, as if placed after another end.
    void MoveLines(std::int64_t index, std::int64_t dv) {
        TextBlock block = Block(index);
        MemoryLock lock(block.lines);
        LineRecord* lines = lock.As<LineRecord>();
        for (std::int64_t i = 0; i < GetRecordCount(block.lines); ++i) OffsetRect(&lines[i].rect, 0, dv);
    }
    // What the page breaks of block index - 1 read of block index: its first line.
    void LookInto(std::int64_t index) {
        MemoryLock lock(Doc()->blocks);
        BlockLayoutPreview preview(Doc(), index, BlockLayoutPreview::Build::kWhole);
        preview.NoteLineRead(0);
    }
    bool StillHolds(std::int64_t index) {
        MemoryLock lock(Doc()->blocks);
        return LookAheadStillHolds(Doc(), lock.As<TextBlock>(), GetRecordCount(Doc()->blocks), index);
    }
    bool Paginated(std::int64_t index) {
        const std::int64_t begin = Block(index).begin;
        return std::find(PaginatedBlocks().begin(), PaginatedBlocks().end(), begin) !=
               PaginatedBlocks().end();
    }
};

TEST_F(BlockLayoutPreviewTest, APreviewLaysTheBlockOutAndPutsEverythingBack) {
    for (const BlockLayoutPreview::Build build :
         {BlockLayoutPreview::Build::kWhole, BlockLayoutPreview::Build::kFromMatchingLine}) {
        SCOPED_TRACE(build == BlockLayoutPreview::Build::kWhole ? "whole" : "from a matching line");
        PutLongText();
        const std::vector<LineRecord> laidOut = BlockLines(2);
        MoveLines(2, 7);
        TextBlock stale = Block(2);
        stale.flags |= kBlockNeedsLayout;
        StoreBlock(2, stale);
        const std::vector<LineRecord> staleLines = BlockLines(2);
        const std::vector<TextBlock> before = BlockRecords(Doc());
        const Rect extent = Doc()->extent;
        {
            MemoryLock lock(Doc()->blocks);
            const BlockLayoutPreview preview(Doc(), 2, build);
            EXPECT_EQ(BlockLines(2), laidOut);
            // Its end moved back by 7; nothing after it is marked for that.
            std::vector<std::uint16_t> others = FlagsOf(BlockRecords(Doc()));
            std::vector<std::uint16_t> othersBefore = FlagsOf(before);
            others.erase(others.begin() + 2);
            othersBefore.erase(othersBefore.begin() + 2);
            EXPECT_EQ(others, othersBefore);
        }
        EXPECT_EQ(BlockLines(2), staleLines);
        EXPECT_EQ(FlagsOf(BlockRecords(Doc())), FlagsOf(before));
        EXPECT_EQ(Block(2).endLine, before[2].endLine);
        EXPECT_EQ(Doc()->extent, extent);
        Delete(0, Doc()->textLength);
    }
}

struct StandingLinesCase {
    std::string name;
    // What happens to the block (or the block before it) before the preview; null: nothing.
    std::function<void(BlockLayoutPreviewTest&, std::int64_t index)> change;
    bool laidOut;  // the preview lays the block out
};

class StandingLinesCases : public BlockLayoutPreviewTest,
                           public ::testing::WithParamInterface<StandingLinesCase> {
public:
    using BlockLayoutPreviewTest::Block;
    using BlockLayoutPreviewTest::MoveLines;
    using BlockLayoutPreviewTest::StoreBlock;
    // The first block from the second on whose first line continues the page the block before ends
    // on; the one the cases change.
    std::int64_t Continuing() {
        for (std::int64_t index = 2; index < GetRecordCount(Doc()->blocks); ++index) {
            if (BlockLines(index).front().container == Block(index - 1).endLine.container) return index;
        }
        return -1;
    }
};

// A preview that takes the old lines from the first one that matches gives the lines a block has
// when they were placed after the end the block before has now: it reads them as they stand
// instead of laying the block out. Lines placed after another end, a first line on a page of its
// own, or a block that asks for lines are laid out, as before.
TEST_P(StandingLinesCases, APreviewFromAMatchingLineLaysOutOnlyLinesThatDoNotStand) {
    PutLongText();
    const std::int64_t index = Continuing();
    ASSERT_GE(index, 0);
    if (GetParam().change) GetParam().change(*this, index);
    const std::vector<LineRecord> before = BlockLines(index);
    Doc()->hooks.pageBreakProc = &SpyPageBreak;
    PaginatedBlocks().clear();
    {
        MemoryLock lock(Doc()->blocks);
        const BlockLayoutPreview preview(Doc(), index, BlockLayoutPreview::Build::kFromMatchingLine);
    }
    Doc()->hooks.pageBreakProc = &DefaultPageBreak;
    EXPECT_EQ(Paginated(index), GetParam().laidOut);
    EXPECT_EQ(BlockLines(index), before);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, StandingLinesCases,
    ::testing::Values(StandingLinesCase{"AsLaidOut", nullptr, false},
                      StandingLinesCase{"AfterAnEndThatMoved",
                                        [](BlockLayoutPreviewTest& t, std::int64_t index) {
                                            auto& c = static_cast<StandingLinesCases&>(t);
                                            TextBlock before = c.Block(index - 1);
                                            OffsetRect(&before.endLine.rect, 0, 10);
                                            c.StoreBlock(index - 1, before);
                                        },
                                        true},
                      StandingLinesCase{"AskingForLines",
                                        [](BlockLayoutPreviewTest& t, std::int64_t index) {
                                            auto& c = static_cast<StandingLinesCases&>(t);
                                            TextBlock block = c.Block(index);
                                            block.flags |= kBlockNeedsLayout;
                                            c.StoreBlock(index, block);
                                        },
                                        true},
                      StandingLinesCase{"FirstLineOnAPageOfItsOwn",
                                        [](BlockLayoutPreviewTest& t, std::int64_t index) {
                                            auto& c = static_cast<StandingLinesCases&>(t);
                                            TextBlock block = c.Block(index);
                                            {
                                                MemoryLock lock(block.lines);
                                                lock.As<LineRecord>()[0].container += 1;
                                            }
                                        },
                                        true}),
    [](const ::testing::TestParamInfo<StandingLinesCase>& info) { return info.param.name; });

TEST_F(BlockLayoutPreviewTest, APreviewAskedForItsFirstPageStopsPastItAndPutsTheBlockBack) {
    PutLongText();
    // A block whose lines run over more than one page.
    std::int64_t index = 1;
    while (index + 1 < GetRecordCount(Doc()->blocks) &&
           BlockLines(index).front().container == BlockLines(index).back().container)
        ++index;
    const std::vector<LineRecord> laidOut = BlockLines(index);
    ASSERT_NE(laidOut.front().container, laidOut.back().container);
    TextBlock stale = Block(index);
    stale.flags |= kBlockNeedsLayout;
    stale.flags &= static_cast<std::uint16_t>(~kBlockLinesValid);
    StoreBlock(index, stale);
    {
        MemoryLock lock(Doc()->blocks);
        const BlockLayoutPreview preview(Doc(), index, BlockLayoutPreview::Build::kWhole,
                                         laidOut.front().container);
        const std::vector<LineRecord> looked = BlockLines(index);
        ASSERT_FALSE(looked.empty());
        EXPECT_LT(looked.size(), laidOut.size());
        EXPECT_GT(looked.back().container, laidOut.front().container);
        EXPECT_TRUE(std::equal(looked.begin(), looked.end() - 1, laidOut.begin()));
    }
    // Cut short, the look leaves nothing for the block's own layout to take: its lines come back.
    EXPECT_EQ(BlockLines(index), laidOut);
    EXPECT_EQ(Block(index).flags, stale.flags);
}

TEST_F(BlockLayoutPreviewTest, AnEditWhereTheLookAheadReadPlacesTheBlockBeforeAgain) {
    const struct {
        const char* name;
        std::function<void(BlockLayoutPreviewTest&, const TextBlock& next)> edit;
        bool holds;
    } cases[] = {
        {"after what was read",
         [](BlockLayoutPreviewTest& t, const TextBlock& next) { t.Insert(next.end - 1, u"w"); }, true},
        {"in the first line",
         [](BlockLayoutPreviewTest& t, const TextBlock& next) { t.Insert(next.begin + 1, u"w"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutLongText();
        LookInto(2);
        EXPECT_GT(Block(1).lookAheadReach, 0);
        EXPECT_TRUE(StillHolds(1));
        c.edit(*this, Block(2));
        EXPECT_EQ(StillHolds(1), c.holds);
        PaginatedBlocks().clear();
        Doc()->hooks.pageBreakProc = &SpyPageBreak;
        LayoutText(Doc());
        Doc()->hooks.pageBreakProc = &DefaultPageBreak;
        EXPECT_EQ(Paginated(1), !c.holds);
        Delete(0, Doc()->textLength);
    }
}

// The look-ahead compares the records its runs name, not their indexes: removing an unused record
// renumbers every record after it, which had made every look-ahead past such a record seem to
// have read something else and placed the block before again after each edit anywhere.
TEST_F(BlockLayoutPreviewTest, ALookAheadHoldsWhileItsRunsNameTheSameRecordsUnderOtherIndexes) {
    PutLongText();
    LookInto(2);
    ASSERT_TRUE(StillHolds(1));
    // The paragraph run in force where block 2 begins names a copy of its record instead.
    std::int64_t run = 0;
    const std::vector<std::int64_t> starts = ParagraphRunOffsets();
    while (run + 1 < static_cast<std::int64_t>(starts.size()) && starts[run + 1] <= Block(2).begin) ++run;
    const std::int64_t named = ParagraphRunIndexes()[run];
    ParagraphRecord record;
    GetRecord(Doc()->paragraphs, named, &record);
    const std::int64_t twin = GetRecordCount(Doc()->paragraphs);
    std::memcpy(AppendRecords(Doc()->paragraphs, 1, ClearMode::kClear), &record, sizeof record);
    UnlockMemory(Doc()->paragraphs);
    {
        RunList runs(Doc(), RunKind::kParagraph);
        runs.SetRecordIndex(run, static_cast<std::uint16_t>(twin));
    }
    RecountUses();
    EXPECT_TRUE(StillHolds(1));
    // The copy changed: what the look-ahead read is no longer there.
    {
        MemoryLock lock(Doc()->paragraphs);
        lock.As<ParagraphRecord>()[twin].leftIndent += 1;
    }
    EXPECT_FALSE(StillHolds(1));
}

// The digest of the units read takes them in words of several: a change of any one unit of the
// stretch, the last ones of a partial word too, is seen.
TEST_F(BlockLayoutPreviewTest, ALookAheadSeesAChangeOfAnyOneUnitItRead) {
    PutLongText();
    LookInto(2);
    ASSERT_TRUE(StillHolds(1));
    const std::int64_t reach = std::min(Block(1).lookAheadReach, Block(2).Length());
    ASSERT_GT(reach, 8);
    for (const std::int64_t at : {std::int64_t{0}, std::int64_t{1}, std::int64_t{3}, std::int64_t{4},
                                  reach / 2, reach - 2, reach - 1}) {
        SCOPED_TRACE(at);
        const TextBlock block = Block(2);
        MemoryLock text(block.text);
        char16_t& unit = text.As<char16_t>()[at];
        const char16_t kept = unit;
        unit = kept == u'q' ? u'r' : u'q';
        EXPECT_FALSE(StillHolds(1));
        unit = kept;
        EXPECT_TRUE(StillHolds(1));
    }
}

// A page-break procedure that lays its block out again, as a split at a sentence does.
std::int64_t RelayingPageBreak(Document* doc, TextBlock* block, void* result, std::int64_t first,
                               std::int64_t last, std::int64_t mode) {
    static bool relaying = false;
    PaginatedBlocks().push_back(block->begin);
    if (relaying || mode != kPageBreakModeLayout || block->begin != RelaidBlockBegin())
        return DefaultPageBreak(doc, block, result, first, last, mode);
    relaying = true;
    PaginatedBlocks().push_back(-1);  // the procedure's own layout begins
    block->flags |= kBlockNeedsLayout;
    ComputeLines(doc, block, nullptr, true);
    relaying = false;
    return DefaultPageBreak(doc, block, result, first, last, mode);
}

// The look-ahead of block 1 seemed to have read something else (a format renumbered gives that):
// block 2's page-break procedure, laying block 2 out again, placed block 1 again inside it, amid
// block 2's own work.
TEST_F(BlockLayoutPreviewTest, ABlocksOwnLayoutInItsPageBreakProcedurePlacesNoBlockBefore) {
    PutLongText();
    LookInto(2);
    TextBlock reader = Block(1);
    reader.lookAheadDigest ^= 1;
    StoreBlock(1, reader);
    RelaidBlockBegin() = Block(2).begin;
    Doc()->hooks.pageBreakProc = &RelayingPageBreak;
    Insert(Block(2).begin + 30, u"w");
    PaginatedBlocks().clear();
    LayoutText(Doc());
    Doc()->hooks.pageBreakProc = &DefaultPageBreak;
    const std::vector<std::int64_t>& paginated = PaginatedBlocks();
    const auto inside = std::find(paginated.begin(), paginated.end(), -1);
    ASSERT_NE(inside, paginated.end());
    EXPECT_EQ(std::count(inside, paginated.end(), Block(1).begin), 0);
}

// A block whose predecessor moved since it was placed is placed again, even when a block before
// them settles where it was: its lines stand where the moved end left them.
TEST_F(BlockLayoutPreviewTest, ABlockPlacedAfterAnotherEndIsPlacedAgainPastASettledOne) {
    PutLongText();
    const std::vector<PlacedLine> fresh = Placed();
    MoveLines(3, 10);
    {
        MemoryLock lock(Doc()->blocks);
        TextBlock* blocks = lock.As<TextBlock>();
        blocks[2].flags |= kBlockPaginate;
        for (std::int64_t b = 3; b < GetRecordCount(Doc()->blocks); ++b) blocks[b].flags |= kBlockPaginate;
        blocks[3].flags |= kBlockAfterMove;
    }
    LayoutText(Doc());
    ExpectSameLayout(Placed(), fresh);
}

// Laying the text out up to its end, as a page count does: only what is marked is laid out, and an
// edit's move reaches as far as it must.
TEST_F(FollowBlockMoveTest, LayingOutToTheEndLaysOutOnlyWhatIsMarked) {
    PutLongText();
    const std::int64_t lastBegin = [this] {
        TextBlock last;
        GetRecord(Doc()->blocks, GetRecordCount(Doc()->blocks) - 1, &last);
        return last.begin;
    }();
    Doc()->hooks.pageBreakProc = &SpyPageBreak;
    RelayoutFromOffset(DocRef(), Doc()->textLength, false);
    EXPECT_TRUE(PaginatedBlocks().empty());
    Insert(5, u"bbbbb");
    RelayoutFromOffset(DocRef(), Doc()->textLength, false);
    EXPECT_FALSE(PaginatedBlocks().empty());
    EXPECT_EQ(std::count(PaginatedBlocks().begin(), PaginatedBlocks().end(), lastBegin + 5), 0);
    Doc()->hooks.pageBreakProc = &DefaultPageBreak;
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

// Counts the blocks the layout moved by whole pages, accepting each move; everything else is the
// default procedure's.
std::int64_t& ShiftedBlocks() {
    static std::int64_t count = 0;
    return count;
}

std::int64_t ShiftAcceptingPageBreak(Document* doc, TextBlock* block, void* result, std::int64_t first,
                                     std::int64_t last, std::int64_t mode) {
    if (mode != kPageBreakModeShifted) return DefaultPageBreak(doc, block, result, first, last, mode);
    ++ShiftedBlocks();
    return 0;
}

// The twentieth page is a line shorter than the others.
bool ShortTwentiethPage(Document*, std::int64_t page, Rect* insets, std::int64_t) {
    if (page == 20) insets->top = 10;
    return true;
}

struct PageShiftCase {
    std::string name;
    bool fullPage;          // the group edited fills its page; else it runs a line onto the next
    bool takenBack;         // the typed line is deleted again after a layout
    bool shortPageLater;    // a page further on has other margins
    bool laterBlocksMoved;  // some blocks after the edit are moved by whole pages
};

class PageShiftCases : public FollowBlockMoveTest, public ::testing::WithParamInterface<PageShiftCase> {
protected:
    // The start of the first page from the fourth on that begins a group of four paragraphs and is
    // full: with the whole group (the next page begins with a paragraph), or with all but its last
    // line, alone on the next page; -1 when none is.
    std::int64_t GroupPage(bool whole) {
        struct Page {
            int lines = 0;
            int paragraphs = 0;
            bool startsParagraph = false;
            std::int64_t start = -1;
        };
        std::vector<Page> pages;
        for (const PlacedLine& placed : Placed()) {
            const LineRecord& line = placed.line;
            if (!(line.flags & kLineFirstSegment) || line.container < 0) continue;
            if (static_cast<std::size_t>(line.container) >= pages.size())
                pages.resize(static_cast<std::size_t>(line.container) + 1);
            Page& page = pages[static_cast<std::size_t>(line.container)];
            const bool paragraph = (line.flags & kLineFirstOfParagraph) != 0;
            if (page.lines++ == 0) {
                page.start = placed.begin + line.offset;
                page.startsParagraph = paragraph;
            }
            page.paragraphs += paragraph ? 1 : 0;
        }
        for (std::size_t c = 3; c + 3 < pages.size(); ++c) {
            const bool full = pages[c].lines == 6 && pages[c].startsParagraph;
            const bool alone = whole ? pages[c].paragraphs == kBreakEvery && pages[c + 1].startsParagraph
                                     : pages[c + 1].lines == 1 && !pages[c + 1].startsParagraph &&
                                           pages[c + 2].startsParagraph;
            if (full && alone) return pages[c].start;
        }
        return -1;
    }
};

// A line more on a full page moves every page after it one on, and taking it back moves them one
// back: the blocks there keep their lines and are moved by whole pages, not laid out again; with
// room on the page nothing after it moves. Before, every block to the end was laid out and
// paginated again, a whole page further on than it stood.
TEST_P(PageShiftCases, TheLinesAreWhereAFreshLayoutPutsThem) {
    const PageShiftCase& c = GetParam();
    if (c.shortPageLater) Doc()->hooks.pageMarginsProc = &ShortTwentiethPage;
    PutLongText();
    const std::int64_t at = GroupPage(c.fullPage);
    ASSERT_GE(at, 0) << "no such page";
    Doc()->hooks.pageBreakProc = &ShiftAcceptingPageBreak;
    ShiftedBlocks() = 0;
    Insert(at, u"wwwww");
    LayoutText(Doc());
    if (c.takenBack) {
        ShiftedBlocks() = 0;
        Delete(at, at + 5);
        LayoutText(Doc());
    }
    const std::int64_t shifted = ShiftedBlocks();
    Doc()->hooks.pageBreakProc = &DefaultPageBreak;
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
    if (c.laterBlocksMoved)
        EXPECT_GT(shifted, 0);
    else
        EXPECT_EQ(shifted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PageShiftCases,
    ::testing::Values(PageShiftCase{"ALineMoreOnAFullPage", true, false, false, true},
                      PageShiftCase{"ALineMoreOnAPageWithRoom", false, false, false, false},
                      PageShiftCase{"ALineTakenBackFromAFullPage", true, true, false, true},
                      PageShiftCase{"ALineMoreOnAFullPageBeforeAShortPage", true, false, true, true}),
    [](const ::testing::TestParamInfo<PageShiftCase>& info) { return info.param.name; });

// A procedure that refuses the move (the default one does) gets the blocks placed and paginated
// again, as after any move.
TEST_F(PageShiftCases, ARefusedMovePlacesTheBlocksAgain) {
    PutLongText();
    const std::int64_t at = GroupPage(true);
    ASSERT_GE(at, 0);
    Doc()->hooks.pageBreakProc = &SpyPageBreak;
    Insert(at, u"wwwww");
    PaginatedBlocks().clear();
    LayoutText(Doc());
    Doc()->hooks.pageBreakProc = &DefaultPageBreak;
    TextBlock last;
    GetRecord(Doc()->blocks, GetRecordCount(Doc()->blocks) - 1, &last);
    // Asked once to accept the move, and once more when its lines were placed again.
    EXPECT_EQ(std::count(PaginatedBlocks().begin(), PaginatedBlocks().end(), last.begin), 2);
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

// Whether a block asks for layout, from a walk over every block: what the remembered answer of a
// laid-out text must equal.
bool AnyBlockMarked(Document* doc) {
    const std::int64_t count = GetRecordCount(doc->blocks);
    for (std::int64_t b = 0; b < count; ++b) {
        TextBlock block;
        GetRecord(doc->blocks, b, &block);
        if (block.flags & (kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed)) return true;
    }
    return false;
}

class SettledLayoutTest : public FollowBlockMoveTest {
public:
    void Invalidate(bool pageBounds, bool reset) { InvalidateAll(DocRef(), pageBounds, reset); }
};

// Asked again, a laid-out text answers from what the last walk found; edits, partial layouts and
// invalidations in between must all be seen. Before, every question walked every block: the page
// count of a laid-out text cost a walk over all its blocks after every key.
TEST_F(SettledLayoutTest, TheRememberedAnswerEqualsAWalkOverSeededEdits) {
    PutLongText();
    std::mt19937 random(4917);
    std::uniform_int_distribution<int> kinds(0, 9);
    for (int step = 0; step < 400; ++step) {
        const std::int64_t length = Doc()->textLength;
        std::uniform_int_distribution<std::int64_t> offsets(0, length - 1);
        const std::int64_t at = offsets(random);
        const int kind = kinds(random);
        if (kind <= 2 || (kind == 3 && length < 200)) {
            Insert(at, u"vvvvvvv");
        } else if (kind == 3) {
            Delete(at, std::min(at + 9, length));
        } else if (kind <= 5) {
            LayOutMarkedBlocks(DocRef(), 1);
        } else if (kind == 6) {
            LayOutThrough(DocRef(), at / 4);
        } else if (kind == 7) {
            RelayoutFromOffset(DocRef(), at, false);
        } else if (kind == 8) {
            LayUpTo(length);
        } else {
            Invalidate(false, step % 2 == 0);
        }
        ASSERT_EQ(HasMarkedBlocks(DocRef()), AnyBlockMarked(Doc())) << "step " << step << ", kind " << kind;
        ASSERT_EQ(HasMarkedBlocks(DocRef()), AnyBlockMarked(Doc())) << "asked again, step " << step;
    }
    while (LayOutMarkedBlocks(DocRef(), 2)) {
    }
    EXPECT_FALSE(AnyBlockMarked(Doc()));
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

struct MarkingCase {
    std::string name;
    std::function<void(SettledLayoutTest&)> change;
};

class SettledLayoutMarks : public SettledLayoutTest, public ::testing::WithParamInterface<MarkingCase> {};

// A text found laid out, then changed: the change's marks are seen at once, and the blocks laid
// out from them stand where a fresh layout puts them.
TEST_P(SettledLayoutMarks, AChangeAfterTheLookIsSeen) {
    PutLongText();
    ASSERT_FALSE(HasMarkedBlocks(DocRef()));
    GetParam().change(*this);
    EXPECT_EQ(HasMarkedBlocks(DocRef()), AnyBlockMarked(Doc()));
    EXPECT_TRUE(AnyBlockMarked(Doc()));
    while (LayOutMarkedBlocks(DocRef(), 2)) {
    }
    EXPECT_FALSE(HasMarkedBlocks(DocRef()));
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledLayoutMarks,
    ::testing::Values(
        MarkingCase{"Insertion", [](SettledLayoutTest& t) { t.Insert(30, std::u16string(40, u'z')); }},
        MarkingCase{"Deletion", [](SettledLayoutTest& t) { t.Delete(20, 60); }},
        MarkingCase{"InvalidationOfEveryLine", [](SettledLayoutTest& t) { t.Invalidate(false, true); }},
        MarkingCase{"InvalidationOfThePageBounds", [](SettledLayoutTest& t) { t.Invalidate(true, false); }}),
    [](const ::testing::TestParamInfo<MarkingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace TextEngine::Testing
