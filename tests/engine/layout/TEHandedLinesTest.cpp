// The lines a look-ahead lays out of a block without lines are handed to that block's own layout:
// whatever happened between the look and the layout, every line must be where a layout without
// looks puts it, and a look whose lines still hold must spare the layout building them again.

#include "tests/engine/support/TEEditFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/detail/TEHandedLines.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::uint16_t kTakenAlong = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed;

// What the page-break procedure of the test does after each block's layout.
struct Looks {
    bool lookAhead = false;  // lay out the next block for a look, as far as the next page
    bool moveEnd = false;    // then break the block's last line onto the next page
    int times = 1;           // looks at the next block, each after the one before
};

Looks& CurrentLooks() {
    static Looks looks;
    return looks;
}

// Lines built outside looks, the ones a block's own layouts build.
std::int64_t& OwnBuilds() {
    static std::int64_t builds = 0;
    return builds;
}

std::int64_t CountingBuildLine(Document* doc, LayoutState* state) {
    if (!PreviewLayoutRunning(doc)) ++OwnBuilds();
    return BuildLine(doc, state);
}

std::int64_t LookingPageBreak(Document* doc, TextBlock* block, void* result, std::int64_t first,
                              std::int64_t last, std::int64_t mode) {
    const Looks looks = CurrentLooks();
    if (mode != kPageBreakModeLayout || PreviewLayoutRunning(doc) || doc->pageBreakDepth > 1 ||
        (!looks.lookAhead && !looks.moveEnd))
        return DefaultPageBreak(doc, block, result, first, last, mode);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    const std::int64_t index = block - blocks;
    if (index < 0 || index + 1 >= count) return DefaultPageBreak(doc, block, result, first, last, mode);
    if (looks.lookAhead) {
        // As the screenplay's page breaks look: the block itself is not laid out along.
        const std::uint16_t flags = block->flags;
        block->flags &= static_cast<std::uint16_t>(~kTakenAlong);
        for (int time = 0; time < looks.times; ++time) {
            const BlockLayoutPreview look(doc, index + 1, BlockLayoutPreview::Build::kFromMatchingLine,
                                          block->endLine.container + 1);
        }
        block->flags = flags;
    }
    if (looks.moveEnd && block->Length() > 1) {
        const std::int64_t offset = LineAtOffset(*block, block->end - 1, LineMatch::kHolding).start;
        if (offset > block->begin) {
            doc->pendingBreak = offset;
            ReplaceLines(doc, block, offset, nullptr);
            doc->pendingBreak = -1;
        }
    }
    return DefaultPageBreak(doc, block, result, first, last, mode);
}

class HandedLinesTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
        CurrentLooks() = {};
        OwnBuilds() = 0;
        Doc()->hooks.pageBreakProc = &LookingPageBreak;
        Doc()->hooks.buildLineProc = &CountingBuildLine;
    }
    void TearDown() override {
        CurrentLooks() = {};
        EditFixture::TearDown();
    }

    // Pages of the height and width (units are ten wide, lines ten high) and paragraphs of the
    // lengths, in blocks of at most largest units.
    void PutText(std::int64_t height, std::int64_t width, std::int64_t largest,
                 const std::vector<int>& lengths) {
        SetPageArea(Rect{0, 0, height, width});
        RepeatPages(0);
        Globals()->largestBlock = largest;
        std::u16string text;
        for (std::size_t p = 0; p < lengths.size(); ++p) {
            for (int i = 0; i < lengths[p]; ++i)
                text += (i % 6 == 5) ? u' ' : static_cast<char16_t>(u'a' + (p + i) % 26);
            text += u'\r';
        }
        text.pop_back();
        Put(text);
    }

    std::vector<LineRecord> AllLines() {
        std::vector<LineRecord> lines;
        for (std::int64_t b = 0; b < GetRecordCount(Doc()->blocks); ++b) {
            for (const LineRecord& line : BlockLines(b)) lines.push_back(line);
        }
        return lines;
    }

    // Every block to be laid out from nothing, as in a text just read.
    void ForgetAllLines() {
        for (std::int64_t b = 0; b < GetRecordCount(Doc()->blocks); ++b) {
            TextBlock block = Block(b);
            block.flags = static_cast<std::uint16_t>((block.flags | kBlockNeedsLayout) & ~kBlockLinesValid);
            StoreBlock(b, block);
        }
    }

    // Every block laid out from nothing with the looks; answers the lines built outside looks.
    std::int64_t LayOutWith(const Looks& looks) {
        CurrentLooks() = looks;
        InvalidateAll(DocRef(), false, true);
        ForgetAllLines();
        OwnBuilds() = 0;
        LayoutText(Doc());
        CurrentLooks() = {};
        return OwnBuilds();
    }
};

void ExpectSameLines(const std::vector<LineRecord>& looked, const std::vector<LineRecord>& fresh) {
    ASSERT_EQ(looked.size(), fresh.size());
    for (std::size_t i = 0; i < looked.size(); ++i) {
        if (looked[i] == fresh[i]) continue;
        ADD_FAILURE() << "line " << i << " of " << looked.size() << ": offset " << looked[i].offset
                      << " page " << looked[i].container << " top " << looked[i].rect.top << ", fresh offset "
                      << fresh[i].offset << " page " << fresh[i].container << " top " << fresh[i].rect.top;
        return;
    }
}

TEST_F(HandedLinesTest, LinesHandedOnByLooksAreTheLinesOfALayoutWithoutLooksOverSeededTexts) {
    std::mt19937 random(50);
    std::int64_t handedBuilds = 0;
    std::int64_t freshBuilds = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<int> lengths(static_cast<std::size_t>(20 + random() % 40));
        for (int& length : lengths) length = static_cast<int>(random() % 30);
        const std::int64_t height = 10 * static_cast<std::int64_t>(3 + random() % 8);
        const std::int64_t width = 10 * static_cast<std::int64_t>(4 + random() % 9);
        const std::int64_t largest = 24 + static_cast<std::int64_t>(random() % 120);
        PutText(height, width, largest, lengths);
        freshBuilds += LayOutWith({});
        const std::vector<LineRecord> fresh = AllLines();
        handedBuilds += LayOutWith({true, false});
        ExpectSameLines(AllLines(), fresh);
        // A second look takes the first one's lines.
        LayOutWith({true, false, 2});
        ExpectSameLines(AllLines(), fresh);
        // The look's lines go stale when the block before ends elsewhere afterwards.
        LayOutWith({false, true});
        const std::vector<LineRecord> movedFresh = AllLines();
        LayOutWith({true, true});
        ExpectSameLines(AllLines(), movedFresh);
        const std::int64_t length = Doc()->textLength;
        const OffsetRange all{0, length};
        DeleteRanges(DocRef(), &all, 0);
    }
    EXPECT_LT(handedBuilds, freshBuilds);
}

// A look of block index laid out in a layout run the test keeps open; change runs in the same run
// before the text is laid out.
struct ChangeCase {
    std::string name;
    std::function<void(HandedLinesTest&, const TextBlock& looked)> change;
    bool taken;  // the layout takes the handed lines
};

class HandedLinesChanges : public HandedLinesTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    using HandedLinesTest::Block;
    void Insert(std::int64_t offset, const std::u16string& units) { Put(units, offset); }
    // Pages of another width, every block to be laid out from nothing (the edit mark stays).
    void Page(std::int64_t width) {
        SetPageArea(Rect{0, 0, 60, width});
        ForgetAllLines();
    }
};

TEST_P(HandedLinesChanges, TheLayoutTakesTheLinesOnlyWhileWhatTheyWereBuiltFromStands) {
    PutText(60, 80, 64, std::vector<int>(30, 17));
    LayOutWith({});
    constexpr std::int64_t kLooked = 2;
    TextBlock stale = Block(kLooked);
    stale.flags = static_cast<std::uint16_t>((stale.flags | kBlockNeedsLayout) & ~kBlockLinesValid);
    StoreBlock(kLooked, stale);
    std::vector<LineRecord> laidOut;
    std::int64_t builds = 0;
    {
        const detail::LayoutRunScope run(Doc());
        {
            MemoryLock lock(Doc()->blocks);
            const BlockLayoutPreview look(Doc(), kLooked, BlockLayoutPreview::Build::kFromMatchingLine,
                                          Block(kLooked - 1).endLine.container + 1);
        }
        {
            MemoryLock lock(Doc()->blocks);
            ASSERT_FALSE(detail::HandedLinesFor(Doc(), lock.As<TextBlock>(), kLooked).empty());
        }
        GetParam().change(*this, Block(kLooked));
        fprintf(stderr, "after change flags %x begin %ld len %ld count %ld\n", Block(kLooked).flags,
                (long)Block(kLooked).begin, (long)Block(kLooked).Length(),
                (long)GetRecordCount(Doc()->blocks));
        OwnBuilds() = 0;
        LayoutText(Doc());
        builds = OwnBuilds();
        laidOut = AllLines();
    }
    const std::int64_t freshBuilds = LayOutWith({});
    ExpectSameLines(laidOut, AllLines());
    if (GetParam().taken) {
        EXPECT_LT(builds, freshBuilds);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, HandedLinesChanges,
                         ::testing::Values(ChangeCase{"Nothing", [](HandedLinesTest&, const TextBlock&) {},
                                                      true},
                                           ChangeCase{"ABreakInTheFirstLine",
                                                      [](HandedLinesTest& t, const TextBlock& looked) {
                                                          static_cast<HandedLinesChanges&>(t).Insert(
                                                              looked.begin + 2, u"\r");
                                                      },
                                                      false},
                                           ChangeCase{"NarrowerPages",
                                                      [](HandedLinesTest& t, const TextBlock&) {
                                                          static_cast<HandedLinesChanges&>(t).Page(60);
                                                      },
                                                      false},
                                           ChangeCase{"WiderPages",
                                                      [](HandedLinesTest& t, const TextBlock&) {
                                                          static_cast<HandedLinesChanges&>(t).Page(120);
                                                      },
                                                      false}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Lines handed on in one layout run are never taken by a later one: the text may have changed
// between them in ways no key sees.
TEST_F(HandedLinesTest, HandedLinesGoWithTheLayoutRun) {
    PutText(60, 80, 64, std::vector<int>(30, 17));
    LayOutWith({});
    TextBlock stale = Block(2);
    stale.flags = static_cast<std::uint16_t>((stale.flags | kBlockNeedsLayout) & ~kBlockLinesValid);
    StoreBlock(2, stale);
    {
        const detail::LayoutRunScope run(Doc());
        MemoryLock lock(Doc()->blocks);
        const BlockLayoutPreview look(Doc(), 2, BlockLayoutPreview::Build::kFromMatchingLine,
                                      Block(1).endLine.container + 1);
    }
    EXPECT_EQ(Doc()->handedLines, nullptr);
    MemoryLock lock(Doc()->blocks);
    EXPECT_TRUE(detail::HandedLinesFor(Doc(), lock.As<TextBlock>(), 2).empty());
}

}  // namespace
}  // namespace TextEngine::Testing
