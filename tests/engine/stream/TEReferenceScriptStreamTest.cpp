// The benchmarks' reference screenplay (124 scenes, 125 pages) saved to the engine stream
// and read into a fresh document: laid out again there, every line record, and so every line
// and page break, is the one it was saved with.

#include "bench/EngineBenchDocument.h"
#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Builds one long document, streams it to memory, reads it into a second document and compares the
// two line by line. The lines of each document are first flattened into one list, so the
// comparison doesn't depend on how the text is divided into blocks. Both documents share one set
// of engine globals, and the stream bytes live in memory taken from those same globals.
constexpr int kScenes = 124;

// Every segment of the document's blocks with its offset from the text's start, in text order.
struct PlacedLine {
    // Block start plus the record's offset: a line at offset 20 in a block beginning at 500 gets
    // 520.
    std::int64_t start = 0;
    LineRecord record;
};

std::vector<PlacedLine> AllLines(Document* doc) {
    std::vector<PlacedLine> all;
    MemoryLock blocks(doc->blocks);
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        const TextBlock& block = blocks.As<TextBlock>()[b];
        MemoryLock lines(block.lines);
        const LineRecord* records = lines.As<LineRecord>();
        // The record array carries no count here; a record flagged kLineEndRecord ends it and is
        // not collected.
        for (std::int64_t i = 0; records[i].flags != kLineEndRecord; ++i)
            all.push_back({block.begin + records[i].offset, records[i]});
    }
    return all;
}

// The caller owns the returned memory and disposes of it. Failures are reported with EXPECT
// because ASSERT can't be used in a function that returns a value.
MemoryRef SavedStream(MemoryRef document, MemoryGlobals* memory) {
    MemoryRef bytes = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    std::int64_t position = 0;
    EXPECT_EQ(SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, bytes, 0), kNoFailure);
    // Takes the position SaveDocument was given, so the end key continues the same stream.
    EXPECT_EQ(WriteEndKey(document, &position, &MemoryWriteProc, bytes), kNoFailure);
    return bytes;
}

class ReferenceScriptStream : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
    }
};

TEST_F(ReferenceScriptStream, SavedAndReadTheScriptKeepsEveryLineRecord) {
    const KorvelBench::EngineBenchDocument script(kScenes);
    ASSERT_NE(script.Doc(), nullptr);
    EngineGlobals* globals = script.Doc()->globals;
    MemoryRef bytes = SavedStream(script.Ref(), globals->memory);
    MemoryRef target = NewDocument(globals, kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(target, nullptr);
    std::int64_t position = 0;
    EXPECT_EQ(ReadDocument(target, &position, nullptr, 0, &MemoryReadProc, bytes), kNoFailure);
    DisposeMemory(bytes);
    {
        // The lock ends with this inner block, before the document is disposed of.
        MemoryLock lock(target);
        Document* read = lock.As<Document>();
        LayoutText(read);
        const std::vector<PlacedLine> expected = AllLines(script.Doc());
        const std::vector<PlacedLine> actual = AllLines(read);
        // Guards against a script that came out short, where matching lines would prove little
        // about page breaks.
        EXPECT_GT(expected.back().record.container, 100);  // 125 pages
        // Fatal, since the loop indexes both lists by the expected size.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const LineRecord& a = expected[i].record;
            const LineRecord& b = actual[i].record;
            // Fatal, because one shifted line would usually shift those after it; the checks below
            // continue, to show every differing field.
            ASSERT_EQ(actual[i].start, expected[i].start) << i;
            EXPECT_EQ(b.flags, a.flags) << i;
            EXPECT_EQ(b.descent, a.descent) << i;
            EXPECT_EQ(b.tabInfo, a.tabInfo) << i;
            EXPECT_EQ(b.container, a.container) << i;
            EXPECT_EQ(b.rect, a.rect) << i;
        }
    }
    DisposeDocument(target);
}

}  // namespace
}  // namespace TextEngine::Testing
