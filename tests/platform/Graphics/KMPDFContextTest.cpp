/*
 * Prints small jobs into PDF files and reads the files back with outside tools, pdfinfo for page
 * counts and sizes and a renderer for pixels. The jobs draw through a shared print context, either
 * one that writes a PDF directly or a printer context given an output file. With the direct one, a
 * test reads the file only after FinishOutput or after the last handle to the context has gone.
 * The fixture diverts printing alerts into a list, so a test can check what was reported as well
 * as what Print returned.
 */
#include "platform/Print/KMPrintToPDFContext.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintObject.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A job of `pages` pages that fills a band on each page, or throws on page `throwAt`.
class BandJob : public KVPrintObject {
public:
    // Page indexes start at 0, so the default of -1 matches no page and the job never throws.
    BandJob(const KVPrintContext& context, const std::string& title, int pages, int throwAt = -1)
        : KVPrintObject(context, title, 0), mPages(pages), mThrowAt(throwAt) {}

protected:
    // Returning true marks the last page: with three pages, index 2 gives 2 + 1 == 3. The throw
    // comes before any drawing, so a failing page gets no band. Each band lies 20 points below the
    // one on the page before, at y 36, then 56, then 76.
    bool PrintPage(int pageIndex) override {
        if (pageIndex == mThrowAt) throw std::runtime_error("cannot lay out");
        KVGraphics graphics = CreateGraphics();
        graphics.FillRect({36, 36 + 20 * pageIndex, 200, 12}, KVColor::Black);
        return pageIndex + 1 == mPages;
    }
    std::string GetDescription() override { return GetTitle(); }
    int GetPageCount() override { return mPages; }

private:
    int mPages;
    int mThrowAt;
};

// What pdfinfo says about the file: the page count and each page's size in points.
struct PdfFacts {
    // Stays -1 when pdfinfo fails or prints no page count, so a failed read cannot match an
    // expected number.
    int pages = -1;
    std::vector<std::string> sizes;
};

PdfFacts ReadPdf(const std::string& path) {
    PdfFacts facts;
    QProcess process;
    // Given a page range, pdfinfo prints a numbered size line for each page in it, which the
    // second pattern below relies on. Without the range it prints a single line with no number.
    // Sizes past page 100 would not be listed.
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("100"), QString::fromStdString(path)});
    // A tool that does not start, runs longer than 30 seconds or exits with an error leaves the
    // default facts, which the callers' expectations then reject.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return facts;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // The multiline option lets ^ match at the start of each output line, not just at the start of
    // the whole text.
    const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                       QRegularExpression::MultilineOption);
    if (const auto match = pagesLine.match(output); match.hasMatch()) facts.pages = match.captured(1).toInt();
    // Only the two numbers and the x between them are captured, as in "612 x 792"; the unit and
    // any paper name after it are left out.
    const QRegularExpression sizeLine(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+ x [\\d.]+) pts"),
                                      QRegularExpression::MultilineOption);
    for (auto it = sizeLine.globalMatch(output); it.hasNext();)
        facts.sizes.push_back(it.next().captured(1).toStdString());
    return facts;
}

class KMPDFContextTest : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdfinfo is missing";
        // The reporter captures this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        mPrevious = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mAlerts.push_back(message); });
    }
    void TearDown() override { KVPrintErrorReporter::SetReporter(mPrevious); }

    // The context is a handle on a shared PDF context, and copies of it refer to the same output.
    KVPrintContext MakeContext(const std::string& path, const KMPrintInfo& info = KMPrintInfo()) {
        return KVPrintContext(std::make_shared<KMPrintToPDFContext>(info, QString::fromStdString(path)));
    }

    kvtest::TempDir mTemp;
    std::vector<std::string> mAlerts;
    KVPrintErrorReporter::Reporter mPrevious;
};

TEST_F(KMPDFContextTest, TwoJobsGoIntoOneFile) {
    const std::string path = mTemp.File("Act One.pdf");
    KVPrintContext context = MakeContext(path);
    EXPECT_TRUE(context.PrintsToFile());
    BandJob titlePage(context, "Act One.kvx", 1);
    BandJob script(context, "Act One.kvx", 2);
    EXPECT_TRUE(titlePage.Print());
    EXPECT_TRUE(script.Print());
    // Finishing completes the file, so it must come before pdfinfo reads it. One title page and
    // two script pages make 3.
    EXPECT_TRUE(context.FinishOutput());
    const PdfFacts facts = ReadPdf(path);
    EXPECT_EQ(3, facts.pages);
    EXPECT_EQ((std::vector<std::string>{"612 x 792", "612 x 792", "612 x 792"}), facts.sizes);
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(KMPDFContextTest, PagesAreDrawnInPointsFromThePapersTopLeftCorner) {
    const std::string path = mTemp.File("band.pdf");
    KVPrintContext context = MakeContext(path);
    BandJob job(context, "band.kvx", 1);
    ASSERT_TRUE(job.Print());
    ASSERT_TRUE(context.FinishOutput());
    const QImage page = kvtest::RenderPdfPage(path, mTemp.File("band"));
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    // At 612 by 792 pixels one pixel is one point, so the positions below can be read directly as
    // page coordinates.
    ASSERT_EQ(QSize(612, 792), page.size());
    // The band fills {36, 36, 200, 12}.
    EXPECT_LT(qGray(page.pixel(40, 40)), 64);
    // The band covers x 36 to 236 and y 36 to 48. This point lies near its far corner, while the
    // light ones lie just left of, right of and below it. The limits of 64 and 192 leave room for
    // smoothed edges.
    EXPECT_LT(qGray(page.pixel(230, 46)), 64);
    EXPECT_GT(qGray(page.pixel(30, 40)), 192);
    EXPECT_GT(qGray(page.pixel(240, 40)), 192);
    EXPECT_GT(qGray(page.pixel(40, 52)), 192);
}

TEST_F(KMPDFContextTest, APrinterThatPrintsToAFileDrawsInPointsToo) {
    const std::string path = mTemp.File("printed.pdf");
    auto info = std::make_shared<KMPrintInfo>();
    info->SetOutputFile(QString::fromStdString(path));
    KVPrintContext context(std::make_shared<KMPrintContext>(info));
    // Although its output goes to a file, this context does not count as one that prints to a
    // file, and the PDF can be read right after Print without FinishOutput.
    EXPECT_FALSE(context.PrintsToFile());
    BandJob job(context, "printed.kvx", 2);
    ASSERT_TRUE(job.Print());
    EXPECT_EQ(2, ReadPdf(path).pages);
    const QImage page = kvtest::RenderPdfPage(path, mTemp.File("printed"));
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    ASSERT_EQ(QSize(612, 792), page.size());
    EXPECT_LT(qGray(page.pixel(40, 40)), 64);
    EXPECT_GT(qGray(page.pixel(30, 40)), 192);
    EXPECT_GT(qGray(page.pixel(40, 52)), 192);
}

TEST_F(KMPDFContextTest, TheLastHandleFinishesTheFile) {
    const std::string path = mTemp.File("closed.pdf");
    {
        // The job and the context both end with this block and FinishOutput is never called, so
        // the file read afterwards was completed by their destruction alone.
        KVPrintContext context = MakeContext(path);
        BandJob job(context, "closed.kvx", 2);
        EXPECT_TRUE(job.Print());
    }
    EXPECT_EQ(2, ReadPdf(path).pages);
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(KMPDFContextTest, LandscapePagesAreWiderThanHigh) {
    KMPlatform::InstallFileSystem();
    KMPrintFactory factory;
    KVPrintSpec spec = factory.GetDefaultPrintSpec();
    // The size is in inches: at 72 points each, 8.5 by 11 is 612 by 792, and landscape swaps the
    // sides to 792 by 612.
    spec.SetPaperSize(8.5, 11.0);
    spec.SetLandscape();
    const std::string path = mTemp.File("wide.pdf");
    std::optional<KVPrintContext> made = factory.CreatePDFContext(spec, KVFileSpec(path));
    ASSERT_TRUE(made.has_value());
    KVPrintContext context = *made;
    // The turned size already holds before any page has been printed, so a caller can lay out
    // against these bounds.
    EXPECT_EQ(KVGenericRect<int>(0, 0, 792, 612), context.CreateGraphics().GetBounds());
    BandJob job(context, "wide.kvx", 1);
    EXPECT_TRUE(job.Print());
    // The optional still holds a handle here, so the file would not be completed by a handle going
    // away; the explicit call is needed before reading.
    EXPECT_TRUE(context.FinishOutput());
    EXPECT_EQ(std::vector<std::string>{"792 x 612"}, ReadPdf(path).sizes);
}

TEST_F(KMPDFContextTest, AFileThatCannotBeWrittenFailsAndIsReportedOnce) {
    // Regression: a PDF export into a folder that does not exist answered success.
    const std::string path = mTemp.File("missing/folder/out.pdf");
    {
        KVPrintContext context = MakeContext(path);
        BandJob job(context, "out.kvx", 1);
        EXPECT_FALSE(job.Print());
        BandJob second(context, "out.kvx", 1);
        EXPECT_FALSE(second.Print());
        EXPECT_FALSE(context.FinishOutput());
    }
    // Counted after the context has gone, so an alert from FinishOutput or from closing would show
    // up here. Two is one for each failed job.
    EXPECT_EQ(2u, mAlerts.size());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

TEST_F(KMPDFContextTest, TheFactoryMakesNoContextWhereNoFileCanBeWritten) {
    KMPlatform::InstallFileSystem();
    KMPrintFactory factory;
    struct Case {
        std::string path;
        bool made;
    };
    // The last path is the temporary folder itself: it exists, but cannot be written as a file.
    for (const Case& c :
         {Case{mTemp.File("fine.pdf"), true}, Case{mTemp.File("missing/folder/out.pdf"), false},
          Case{mTemp.Path().string(), false}}) {
        // The returned context is gone by the end of this statement, so the check after it also
        // covers one dropped without printing.
        EXPECT_EQ(c.made, factory.CreatePDFContext(KVPrintSpec(), KVFileSpec(c.path)).has_value()) << c.path;
        // Making a context writes nothing.
        EXPECT_FALSE(c.made && QFileInfo::exists(QString::fromStdString(c.path))) << c.path;
    }
}

TEST_F(KMPDFContextTest, AThrowingPageFailsTheJobButKeepsThePagesBefore) {
    const std::string path = mTemp.File("broken.pdf");
    KVPrintContext context = MakeContext(path);
    BandJob job(context, "broken.kvx", 3, 2);
    EXPECT_FALSE(job.Print());
    // Comparing the whole list proves that there was exactly one alert, and that it carries the
    // reporter's general message.
    EXPECT_EQ(std::vector<std::string>{KVPrintErrorReporter::kUnknownPrintingError}, mAlerts);
    EXPECT_TRUE(context.FinishOutput());
    // The page that threw is counted as well: indexes 0 and 1 have their bands and index 2 is in
    // the file without one.
    EXPECT_EQ(3, ReadPdf(path).pages);
}

}  // namespace
