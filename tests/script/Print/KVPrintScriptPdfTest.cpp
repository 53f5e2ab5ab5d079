// The screenplay print job printing the reference screenplay and a title page through the
// platform's print context into a PDF file, read back as a reader sees it (pdfinfo, pdftotext,
// pdftoppm).

#include "script/Print/KVPrintScript.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintPrefs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "bench/FolioPdfPrinter.h"
#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintInfo.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting;

int PdfPageCount(const std::string& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    if (!info.waitForFinished()) return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

bool HasInk(const QImage& page) {
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
}

class KVPrintScriptPdfTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        KMPlatform::InstallGraphics();
        SCOpenScriptFixture::SetUp();
        KorvelBench::InstallFolioPrinting();
        mPreviousReporter = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mReports.push_back(message); });
        mText->SetPaperSize(8.5, 11.0);
        mText->SetPageView();
        KVNewScriptDefaults::SetDefaultMoreContinued(*mScript);
        // Scenes split by a page break are marked too.
        KVMoreContinued continueds = mText->GetMoreContinued();
        continueds.SetSceneBottomOfPage(true);
        continueds.SetSceneTopOfNext(true);
        mText->SetMoreContinued(continueds);
        FillParagraphs(*mScript, ReferenceScriptParagraphs(24));
        mTitlePage = std::make_unique<KVMultiPageText>();
        mTitlePage->SetPaperSize(8.5, 11.0);
        mTitlePage->SetPageView();
        mTitlePage->SetText(KVString("THE LONG NIGHT\rWritten by Ada Quill\r"), KVRangeSpec(0));
    }
    void TearDown() override {
        KVPrintErrorReporter::SetReporter(mPreviousReporter);
        KVPrintPrefs::GetInstance().Reset();
        mTitlePage.reset();
        SCOpenScriptFixture::TearDown();
    }

    // Prints the job into the file; answers what the job answered.
    bool PrintJob(const std::string& path) {
        auto info = std::make_shared<KMPrintInfo>();
        info->SetOutputFile(QString::fromStdString(path));
        const KVPrintContext context(std::make_shared<KMPrintContext>(info));
        mText->SetPrinting(true);
        KVPrintScript job(context, *mText, "The Long Night", mTitlePage.get(), "", true);
        const bool printed = job.Run();
        mText->SetPrinting(false);
        return printed;
    }
    // The script's pages as the page drawer prints them one by one, without a job.
    std::vector<std::string> PagesDrawnAlone(const std::string& path) {
        mText->SetPrinting(true);
        KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
        mText->SetPrinting(false);
        return kvtest::PdfPageTexts(path);
    }

    kvtest::EmptyServiceScope<KVGraphicsFactory> mGraphicsInstalled;
    kvtest::TempDir mTemp;
    std::unique_ptr<KVMultiPageText> mTitlePage;
    std::vector<std::string> mReports;
    KVPrintErrorReporter::Reporter mPreviousReporter;
};

TEST_F(KVPrintScriptPdfTest, TheTitlePageComesFirstAndTheScriptPagesFollowAsTheyAreDrawn) {
    const std::string path = mTemp.File("The Long Night.pdf");
    ASSERT_TRUE(PrintJob(path));
    EXPECT_TRUE(mReports.empty());
    const std::vector<std::string> alone = PagesDrawnAlone(mTemp.File("alone.pdf"));
    const std::vector<std::string> pages = kvtest::PdfPageTexts(path);
    ASSERT_GT(alone.size(), 10u);
    EXPECT_EQ(static_cast<int>(alone.size()) + 1, PdfPageCount(path));
    ASSERT_EQ(alone.size() + 1, pages.size());
    EXPECT_NE(std::string::npos, pages[0].find("THE LONG NIGHT"));
    EXPECT_NE(std::string::npos, pages[0].find("Written by Ada Quill"));
    for (std::size_t page = 0; page < alone.size(); ++page)
        EXPECT_EQ(alone[page], pages[page + 1]) << "script page " << page + 1;
    // The split speeches and scenes are marked as on screen.
    const auto holds = [&](const std::string& mark) {
        return std::any_of(pages.begin(), pages.end(),
                           [&](const std::string& text) { return text.find(mark) != std::string::npos; });
    };
    EXPECT_TRUE(holds("(MORE)"));
    EXPECT_TRUE(holds("CONTINUED:"));
}

TEST_F(KVPrintScriptPdfTest, ThePrintedTitlePageShowsItsText) {
    const std::string path = mTemp.File("title.pdf");
    ASSERT_TRUE(PrintJob(path));
    const QImage first = kvtest::RenderPdfPage(path, mTemp.File("title"), 1, 60);
    if (first.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    EXPECT_TRUE(HasInk(first));
}

}  // namespace
