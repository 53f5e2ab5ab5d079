// The reference screenplay's first pages printed through the platform's print-to-file context by
// our own PDF writer and by Qt's, the writer it replaced: a reader finds the same words in the
// same boxes, and the pages look the same to the antialiasing of glyph edges: pdftoppm snaps each
// glyph to a quarter pixel, Qt's writer rounds glyph positions to 1/64 point where ours keeps them
// (and ours embeds the face's own CFF outlines where Qt's converts them to TrueType), so a few
// edge pixels of a page differ.

#include "bench/EngineBenchDocument.h"
#include "bench/EnginePdfPrinter.h"
#include "platform/Print/KMPrintContext.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// The first scenes of the reference screenplay: a dozen pages.
constexpr int kScenes = 12;
// A word's box may move by this much (points): pdftotext's rounding.
constexpr double kBoxTolerance = 0.5;
// Of the pixels of a page at 72 dots per inch, at most this share may differ by more than a
// quarter of the grey scale (about 30 pixels of a page's 484,704 on these pages), and none by
// more than kLargestDifference (103 seen).
constexpr double kFarShare = 0.0002;
constexpr int kLargestDifference = 128;
// The ink of a page (the sum of 255 less each grey) may differ by this share: no glyph is lost.
constexpr double kInkShare = 0.02;

double InkOf(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double ink = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) ink += 255 - line[x];
    }
    return ink;
}

class PrintPdfWritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        mStem = (std::filesystem::temp_directory_path() / ("korvel-writers-" + std::to_string(::getpid())))
                    .string();
    }
    void TearDown() override {
        KMPrintContext::SetPdfWriter(KMPrintContext::PdfWriter::kOwn);
        for (const char* suffix : {"-own.pdf", "-qt.pdf", "-own.pgm", "-qt.pgm"})
            std::filesystem::remove(mStem + suffix);
    }

    // The document printed by one writer into <stem>-<name>.pdf; the path.
    std::string Print(const KorvelBench::EngineBenchDocument& script, KMPrintContext::PdfWriter writer,
                      const std::string& name) {
        KMPrintContext::SetPdfWriter(writer);
        const std::string path = mStem + "-" + name + ".pdf";
        EXPECT_FALSE(KorvelBench::PrintToPdf(script.Ref(), QString::fromStdString(path)).empty());
        return path;
    }

    std::string mStem;
};

TEST_F(PrintPdfWritersTest, EveryWordIsInTheBoxQtsWriterPutsItIn) {
    const KorvelBench::EngineBenchDocument script(kScenes);
    ASSERT_NE(script.Doc(), nullptr);
    const auto qt = kvtest::PdfPageWords(Print(script, KMPrintContext::PdfWriter::kQt, "qt"));
    const auto own = kvtest::PdfPageWords(Print(script, KMPrintContext::PdfWriter::kOwn, "own"));
    ASSERT_GT(qt.size(), 10u);
    ASSERT_EQ(own.size(), qt.size());
    for (std::size_t page = 0; page < qt.size(); ++page) {
        ASSERT_EQ(own[page].size(), qt[page].size()) << "page " << page + 1;
        for (std::size_t w = 0; w < qt[page].size(); ++w) {
            const kvtest::PdfWord& a = qt[page][w];
            const kvtest::PdfWord& b = own[page][w];
            EXPECT_EQ(b.text, a.text) << "page " << page + 1 << " word " << w;
            EXPECT_NEAR(b.xMin, a.xMin, kBoxTolerance) << a.text << " on page " << page + 1;
            EXPECT_NEAR(b.xMax, a.xMax, kBoxTolerance) << a.text << " on page " << page + 1;
            EXPECT_NEAR(b.yMin, a.yMin, kBoxTolerance) << a.text << " on page " << page + 1;
            EXPECT_NEAR(b.yMax, a.yMax, kBoxTolerance) << a.text << " on page " << page + 1;
        }
    }
}

TEST_F(PrintPdfWritersTest, PagesLookAsQtsWriterDrawsThem) {
    const KorvelBench::EngineBenchDocument script(kScenes);
    ASSERT_NE(script.Doc(), nullptr);
    const std::string qt = Print(script, KMPrintContext::PdfWriter::kQt, "qt");
    const std::string own = Print(script, KMPrintContext::PdfWriter::kOwn, "own");
    const std::size_t pages = kvtest::PdfPageWords(qt).size();
    ASSERT_GT(pages, 10u);
    for (int page = 1; page <= static_cast<int>(pages); ++page) {
        const QImage a = kvtest::RenderPdfPage(qt, mStem + "-qt", page);
        const QImage b = kvtest::RenderPdfPage(own, mStem + "-own", page);
        ASSERT_FALSE(a.isNull());
        ASSERT_FALSE(b.isNull());
        const kvtest::PixelDifference difference = kvtest::DifferenceOf(a, b);
        EXPECT_LE(difference.largest, kLargestDifference) << "page " << page;
        EXPECT_LE(static_cast<double>(difference.far), kFarShare * static_cast<double>(difference.pixels))
            << "page " << page << ": " << difference.far << " pixels far apart";
        EXPECT_NEAR(InkOf(b), InkOf(a), kInkShare * InkOf(a)) << "page " << page;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
