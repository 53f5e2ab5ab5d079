// The reference screenplay printed into a PDF through the platform's print-to-file context: the
// PDF has one page per page the engine laid out, each page holds exactly the text of that page's
// lines, and every printed page starts at the first line of a laid-out page.

#include "bench/EngineBenchDocument.h"
#include "bench/EnginePdfPrinter.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfText.h"

#include <QString>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Rebuilds the engine's pages from its line records, prints the same document, reads the PDF back
// as text and compares the two. PagesOf passes the blocks in turn to AddBlockLines, which joins
// segments into whole lines, and AddLine files each line under its page. Blocks and lines have to
// come in document order, because a page's start is taken from the line that first reaches it.
constexpr int kScenes = 124;

// Runs of white space become one space; none at either end.
std::string Words(const std::string& text) {
    std::string words;
    bool space = false;
    for (const char c : text) {
        // The cast matters for UTF-8 bytes above 127: as negative chars they would be outside what
        // isspace accepts.
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A space is only noted here and written before the next visible character, so " a \n
            // b " becomes "a b".
            space = !words.empty();
            continue;
        }
        if (space) words += ' ';
        space = false;
        words += c;
    }
    return words;
}

// The laid-out pages: the start of each page's first line and the text of its lines.
struct LaidOutPages {
    std::vector<std::int64_t> starts;
    std::vector<std::string> texts;
};

void AddLine(LaidOutPages& pages, std::int64_t page, std::int64_t start, const std::u16string& text) {
    // Both vectors grow together, so they share one index. A page passed over would get an empty
    // text and the start of the line that passed it.
    while (static_cast<std::int64_t>(pages.texts.size()) <= page) {
        pages.texts.emplace_back();
        pages.starts.push_back(start);
    }
    pages.texts[page] += QString::fromStdU16String(text).toStdString() + '\n';
}

void AddBlockLines(LaidOutPages& pages, const TextBlock& block) {
    MemoryLock linesLock(block.lines);
    MemoryLock textLock(block.text);
    const LineRecord* lines = linesLock.As<LineRecord>();
    const std::u16string text(textLock.As<char16_t>(), static_cast<std::size_t>(block.Length()));
    for (std::int64_t i = 0; lines[i].flags != kLineEndRecord; ++i) {
        if (!(lines[i].flags & kLineFirstSegment)) continue;
        // Later segments of the same line are skipped to find its end. With line starts at 0 and 8
        // and a segment at 3, the first line is 0 to 8; the block's last line ends at the block's
        // length.
        std::int64_t next = i + 1;
        while (lines[next].flags != kLineEndRecord && !(lines[next].flags & kLineFirstSegment)) ++next;
        const std::int64_t end = lines[next].flags != kLineEndRecord ? lines[next].offset : block.Length();
        // Record offsets count from the block's start, so block.begin turns them into document
        // offsets.
        AddLine(pages, lines[i].container, block.begin + lines[i].offset,
                text.substr(lines[i].offset, static_cast<std::size_t>(end - lines[i].offset)));
    }
}

LaidOutPages PagesOf(const KorvelBench::EngineBenchDocument& script) {
    LaidOutPages pages;
    MemoryLock lock(script.Doc()->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < GetRecordCount(script.Doc()->blocks); ++i) AddBlockLines(pages, blocks[i]);
    return pages;
}

class PrintPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // A missing generator fails the test, but a missing pdftotext only skips it.
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        mPath =
            (std::filesystem::temp_directory_path() / ("korvel-print-" + std::to_string(::getpid()) + ".pdf"))
                .string();
    }
    // Removing a path that does not exist is no error, so this also works after a skip.
    void TearDown() override { std::filesystem::remove(mPath); }

    std::string mPath;
};

TEST_F(PrintPdfTest, EveryPrintedPageHoldsExactlyTheLinesLaidOutOnIt) {
    const KorvelBench::EngineBenchDocument script(kScenes);
    ASSERT_NE(script.Doc(), nullptr);
    const LaidOutPages laidOut = PagesOf(script);
    ASSERT_GT(laidOut.starts.size(), 100u);

    const std::vector<std::int64_t> printedStarts =
        KorvelBench::PrintToPdf(script.Ref(), QString::fromStdString(mPath));
    EXPECT_EQ(printedStarts, laidOut.starts);

    const std::vector<std::string> pdfPages = kvtest::PdfPageTexts(mPath);
    // Fatal on a mismatch, since the loop indexes both vectors by the same page.
    ASSERT_EQ(pdfPages.size(), laidOut.texts.size());
    for (std::size_t page = 0; page < pdfPages.size(); ++page)
        EXPECT_EQ(Words(pdfPages[page]), Words(laidOut.texts[page])) << "page " << page + 1;
}

}  // namespace
}  // namespace TextEngine::Testing
