// The outline printed through the platform's print context into a PDF file and read back as a
// reader sees it: the pages' texts (pdftotext) and a rendered page (pdftoppm).

#include "panes/Print/KVOutlinePrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "script/Script/KVScript.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class KVOutlinePdfTest : public PNCardScriptFixture {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once, before the print factory and the error reporter are
        // replaced.
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        // The program's own faces: the cards' "Arial" is the same face on every machine.
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        PNCardScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<KMPrintFactory>());
        mPreviousReporter = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp; mPreviousReporter is then still empty and
        // there is nothing to put back.
        if (mPreviousReporter) KVPrintErrorReporter::SetReporter(mPreviousReporter);
        PNCardScriptFixture::TearDown();
    }

    kvtest::EmptyServiceScope<KVGraphicsFactory> mGraphicsInstalled;
    kvtest::EmptyServiceScope<KVPrintFactory> mPrintingInstalled;
    kvtest::TempDir mTemp;
    std::vector<std::string> mReports;
    KVPrintErrorReporter::Reporter mPreviousReporter;
};

TEST_F(KVOutlinePdfTest, FiftyScenesFillTheirPagesRowByRowUnderThePageHeaders) {
    MakeScenes(50);
    auto info = std::make_shared<KMPrintInfo>();
    info->SetDestination(KMPrintInfo::Destination::kFile);
    const std::string path = mTemp.File("outline.pdf");
    info->SetOutputFile(QString::fromStdString(path));
    // The row height starts at 0; the job measures the real height of a row with all three lines
    // shown.
    KVOutlinePrinter printer(KVPrintSpec(std::make_shared<KMPrintSpec>(info)), "Story.kvx", *mScript, {},
                             {true, true, true}, 0);
    ASSERT_TRUE(printer.Print());
    EXPECT_TRUE(mReports.empty());
    // Read only after Print: until the job has measured its rows, a row height of 0 counts as one
    // row a page.
    const int perPage = printer.GetItemsPerPage();
    ASSERT_GT(perPage, 1);
    // Rounds up so that a part-filled last page counts: at 15 rows a page, (50 + 14) / 15 is 4.
    const int pages = (50 + perPage - 1) / perPage;
    const std::vector<std::string> texts = kvtest::PdfPageTexts(path);
    // Fatal on a mismatch, because the loop indexes texts by page number.
    ASSERT_EQ(static_cast<std::size_t>(pages), texts.size());
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        const std::string& text = texts[static_cast<std::size_t>(page)];
        EXPECT_TRUE(Holds(text, "Story.kvx"));
        EXPECT_TRUE(Holds(text, "Page " + std::to_string(page + 1)));
        const int first = page * perPage;
        // The last page may be short: at 15 rows a page, page 3 starts at scene 45 and min(60, 50)
        // - 1 ends it at 49.
        const int last = std::min(first + perPage, 50) - 1;
        EXPECT_TRUE(Holds(text, SceneHeading(first)));
        EXPECT_TRUE(Holds(text, SceneHeading(last)));
        EXPECT_TRUE(Holds(text, SceneAction(last)));
        // Nine characters reach through a two-digit number, as in "Summary15", so the scene is
        // identified without relying on the rest of the sentence.
        EXPECT_TRUE(Holds(text, SceneSummary(last).substr(0, 9)));
        // A row too many would show the next page's first heading here; the last page has no next
        // scene to look for.
        if (last + 1 < 50) {
            EXPECT_FALSE(Holds(text, SceneHeading(last + 1)));
        }
    }

    // At 72 pixels an inch a pixel is a point, so the rectangles below are in page points. The
    // text checks have already run if this skips.
    const QImage image = kvtest::RenderPdfPage(path, mTemp.File("outline"), 1, 72);
    if (image.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    ASSERT_EQ(612, image.width());
    // The rows' bands and texts stand inside the half-inch margins; the paper round them is white.
    EXPECT_TRUE(kvtest::InkIn(image, QRect(36, 36, 540, 720)).any);
    // The four strips are 30 points deep, 6 less than the 36-point margin, so ink right at the
    // margin's edge does not count. The right one starts at 612 - 30 = 582, the bottom one at 792
    // - 30 = 762.
    EXPECT_FALSE(kvtest::InkIn(image, QRect(0, 0, 612, 30)).any);
    EXPECT_FALSE(kvtest::InkIn(image, QRect(0, 0, 30, 792)).any);
    EXPECT_FALSE(kvtest::InkIn(image, QRect(582, 0, 30, 792)).any);
    EXPECT_FALSE(kvtest::InkIn(image, QRect(0, 762, 612, 30)).any);
}

}  // namespace
