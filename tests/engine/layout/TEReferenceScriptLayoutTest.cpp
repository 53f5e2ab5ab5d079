// The full layout of the benchmarks' reference screenplay (124 scenes, 125 pages) against
// a recorded table: for every paragraph its line count, the pages of its first and last lines and
// where each of its lines starts. Any change of a line break or a page break shows here.
//
// Run with KORVEL_RECORD_LAYOUT_TABLE=1 to write the table from the engine as it is.

#include "bench/EngineBenchDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr int kScenes = 124;
constexpr const char* kTableFile = KORVEL_TEST_DATA_DIR "/reference-script-layout.txt";

// One paragraph as laid out: its lines' starts (from the paragraph's first unit) and pages.
struct ParagraphLayout {
    std::vector<std::int64_t> lineStarts;
    std::int64_t firstPage = -1;
    std::int64_t lastPage = -1;

    std::string Row() const {
        std::ostringstream row;
        row << lineStarts.size() << ' ' << firstPage << ' ' << lastPage << ':';
        for (const std::int64_t start : lineStarts) row << ' ' << start;
        return row.str();
    }
};

// Collects the lines of the blocks into paragraphs, in text order.
class ParagraphCollector {
public:
    void AddLine(std::int64_t start, std::int64_t page, bool endsParagraph) {
        if (!mOpen) {
            mParagraphs.emplace_back();
            mParagraphStart = start;
            mParagraphs.back().firstPage = page;
            mOpen = true;
        }
        ParagraphLayout& paragraph = mParagraphs.back();
        paragraph.lineStarts.push_back(start - mParagraphStart);
        paragraph.lastPage = page;
        mOpen = !endsParagraph;
    }

    void AddBlock(const TextBlock& block) {
        MemoryLock lock(block.lines);
        const LineRecord* records = lock.As<LineRecord>();
        std::int64_t lineStart = -1;
        for (std::int64_t i = 0; records[i].flags != kLineEndRecord; ++i) {
            const LineRecord& segment = records[i];
            if (segment.flags & kLineFirstSegment) lineStart = block.begin + segment.offset;
            if (segment.flags & kLineLastSegment)
                AddLine(lineStart, segment.container, (segment.flags & kLineEndsParagraph) != 0);
        }
    }

    const std::vector<ParagraphLayout>& Paragraphs() const { return mParagraphs; }

private:
    std::vector<ParagraphLayout> mParagraphs;
    std::int64_t mParagraphStart = 0;
    bool mOpen = false;
};

std::vector<std::string> LaidOutRows(const KorvelBench::EngineBenchDocument& script) {
    ParagraphCollector collector;
    MemoryLock lock(script.Doc()->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < GetRecordCount(script.Doc()->blocks); ++i) collector.AddBlock(blocks[i]);
    std::vector<std::string> rows;
    for (const ParagraphLayout& paragraph : collector.Paragraphs()) rows.push_back(paragraph.Row());
    return rows;
}

std::vector<std::string> RecordedRows() {
    std::ifstream in(kTableFile);
    std::vector<std::string> rows;
    std::string row;
    while (std::getline(in, row)) rows.push_back(row);
    return rows;
}

void RecordRows(const std::vector<std::string>& rows) {
    std::ofstream out(kTableFile);
    for (const std::string& row : rows) out << row << '\n';
}

// The reference screenplay needs its generator (the document builder would end the program
// without it) and the screenplay faces.
class ReferenceScriptLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
    }
};

TEST_F(ReferenceScriptLayout, EveryParagraphKeepsItsRecordedLinesAndPages) {
    const KorvelBench::EngineBenchDocument script(kScenes);
    ASSERT_NE(script.Doc(), nullptr);
    const std::vector<std::string> rows = LaidOutRows(script);
    if (std::getenv("KORVEL_RECORD_LAYOUT_TABLE")) RecordRows(rows);

    const std::vector<std::string> recorded = RecordedRows();
    ASSERT_FALSE(recorded.empty()) << kTableFile << " is missing or empty";
    ASSERT_EQ(rows.size(), recorded.size()) << "paragraphs laid out";
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], recorded[i]) << "paragraph " << i << " (lines, first page, last page: starts)";
}

TEST_F(ReferenceScriptLayout, LayingOutAgainGivesTheSameLines) {
    KorvelBench::EngineBenchDocument script(kScenes);
    ASSERT_NE(script.Doc(), nullptr);
    const std::vector<std::string> first = LaidOutRows(script);
    script.Invalidate();
    LayoutText(script.Doc());
    EXPECT_EQ(LaidOutRows(script), first);
}

}  // namespace
}  // namespace TextEngine::Testing
