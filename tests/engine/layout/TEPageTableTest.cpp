// The page table against the plain walk over the blocks it stands in for: over the reference
// screenplay, and over seeded random edits to it, with one table kept across the edits, every
// page's range and the page of every probed offset equal the walk's.

#include "engine/layout/TEPageTable.h"

#include "bench/EngineBenchDocument.h"
#include "engine/document/TEDocumentAreas.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// The lines of a block before its end record.
std::vector<LineRecord> LinesOf(const TextBlock& block) {
    std::vector<LineRecord> lines;
    if (!block.lines) return lines;
    const MemoryLock lock(block.lines);
    const LineRecord* records = lock.As<LineRecord>();
    for (std::int64_t k = 0; k < GetRecordCount(block.lines) && records[k].flags != kLineEndRecord; ++k)
        lines.push_back(records[k]);
    return lines;
}

// The first block from `from` on whose last line lies on `page` or later, laying each out first.
std::int64_t WalkToBlockEndingOn(Document* doc, std::int64_t from, std::int64_t page) {
    const MemoryLock lock(doc->blocks);
    auto* blocks = lock.As<TextBlock>();
    for (std::int64_t k = from; k < GetRecordCount(doc->blocks); ++k) {
        ComputeLines(doc, &blocks[k], nullptr, false);
        const std::vector<LineRecord> lines = LinesOf(blocks[k]);
        if (!lines.empty() && lines.back().container >= page) return k;
    }
    return -1;
}

// The offset of the block's first line on the page, or of its last line when none is.
std::int64_t WalkedLineOnPage(const TextBlock& block, std::int64_t page) {
    const std::vector<LineRecord> lines = LinesOf(block);
    if (lines.empty()) return block.begin;
    for (const LineRecord& line : lines)
        if (line.container == page) return block.begin + line.offset;
    return block.begin + lines.back().offset;
}

// The page's text as a walk from the first block finds it.
OffsetRange WalkedPageRange(Document* doc, std::int64_t page) {
    const std::int64_t count = GetRecordCount(doc->blocks);
    std::int64_t first = WalkToBlockEndingOn(doc, 0, page);
    if (first < 0) first = count - 1;
    const std::int64_t last = WalkToBlockEndingOn(doc, first, page + 1);
    const MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t start = WalkedLineOnPage(blocks[first], page);
    return {start, last < 0 ? doc->textLength : WalkedLineOnPage(blocks[last], page + 1)};
}

// The page of the line holding the offset, found by a walk over the blocks and their lines.
std::int64_t WalkedPageAt(const Document* doc, std::int64_t offset) {
    const MemoryLock lock(doc->blocks);
    const TextBlock* block = lock.As<TextBlock>();
    const TextBlock* last = block + GetRecordCount(doc->blocks) - 1;
    while (block != last && offset >= block->end) ++block;
    const std::vector<LineRecord> lines = LinesOf(*block);
    if (lines.empty()) return 0;
    std::size_t index = 0;
    while (index + 1 < lines.size() && block->begin + lines[index + 1].offset <= offset) ++index;
    const bool emptyEndLine = index + 1 == lines.size() && block->begin + lines[index].offset == block->end;
    if (emptyEndLine && lines[index].container == 0 && index > 0) --index;
    return lines[index].container;
}

std::int64_t PageCount(const Document* doc) {
    const MemoryLock lock(doc->blocks);
    return lock.As<TextBlock>()[GetRecordCount(doc->blocks) - 1].endLine.container + 1;
}

// Every page's range (two pages past the last included) and the page at offsets spread over the
// text from the table equal the walk's.
void ExpectTableMatchesWalk(PageTable& table, Document* doc, const std::string& when) {
    const std::int64_t pages = PageCount(doc);
    std::vector<OffsetRange> fromTable;
    for (std::int64_t page = 0; page < pages + 2; ++page) fromTable.push_back(table.PageRange(doc, page));
    for (std::int64_t page = 0; page < pages + 2; ++page) {
        const OffsetRange walked = WalkedPageRange(doc, page);
        EXPECT_EQ(fromTable[page], walked) << when << ", page " << page;
        EXPECT_EQ(table.PageRange(doc, page), walked) << when << ", page " << page << " asked again";
    }
    for (std::int64_t offset = 0; offset <= doc->textLength; offset += 37)
        ASSERT_EQ(PageTable::PageAt(doc, offset), WalkedPageAt(doc, offset)) << when << ", offset " << offset;
}

class PageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
    }
};

TEST_F(PageTableTest, ReferenceScriptPagesAreTheWalks) {
    const KorvelBench::EngineBenchDocument script(124);
    ASSERT_NE(script.Doc(), nullptr);
    ASSERT_GT(PageCount(script.Doc()), 100);
    PageTable table;
    ExpectTableMatchesWalk(table, script.Doc(), "as laid out");
}

// One edit of a seeded sequence: insertions of words, paragraph breaks and page-long paragraphs,
// and deletions from a few units to whole pages; some laid out at once, some left for the queries;
// now and then the areas set again.
void RandomEdit(std::mt19937& random, MemoryRef ref, Document* doc) {
    static const std::u16string kPieces[] = {u"and then ", u"\r", u"INT. HOUSE - NIGHT\r", u"\r\r\r",
                                             std::u16string(2000, u'x') + u"\r"};
    const std::int64_t length = doc->textLength;
    const std::int64_t at = std::uniform_int_distribution<std::int64_t>(0, length)(random);
    const std::int64_t drawMode = std::uniform_int_distribution<int>(0, 1)(random);
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0 && length > 0) {
        const std::int64_t span = std::uniform_int_distribution<std::int64_t>(1, 4000)(random);
        const OffsetRange range{at, std::min(length, at + span)};
        DeleteRanges(ref, &range, drawMode);
    } else {
        const std::u16string& piece = kPieces[std::uniform_int_distribution<int>(0, 4)(random)];
        InsertText(ref, piece.data(), static_cast<std::int64_t>(piece.size()), at, 2, 0, drawMode);
    }
    if (std::uniform_int_distribution<int>(0, 4)(random) == 0) LayoutText(doc);
    // Printing sets the areas for every page: an edit for the document's count, none for its lines.
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        Rect page{};
        Rect visible{};
        GetAreaBounds(ref, &page, &visible);
        visible.top += 10;
        SetAreaRects(ref, &page, &visible);
    }
}

TEST_F(PageTableTest, KeptTableFollowsSeededEdits) {
    for (const unsigned seed : {7u, 31u, 2024u}) {
        const KorvelBench::EngineBenchDocument script(16);
        ASSERT_NE(script.Doc(), nullptr);
        PageTable table;
        ExpectTableMatchesWalk(table, script.Doc(), "before the edits");
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            RandomEdit(random, script.Ref(), script.Doc());
            ExpectTableMatchesWalk(table, script.Doc(),
                                   "seed " + std::to_string(seed) + ", after edit " + std::to_string(step));
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
