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
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "bench/FolioPdfPrinter.h"
#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintInfo.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Print/KVSceneRanges.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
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

// Runs pdfinfo and reads the number after the six characters of "Pages:". Answers -1 when the tool
// does not start or finish, or prints no such line, so an expected page count can never match by
// accident.
int PdfPageCount(const std::string& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    if (!info.waitForFinished()) return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// Looks at every second pixel in both directions, which is a quarter of the page, and stops at the
// first one darker than mid grey (below 128 of 255).
bool HasInk(const QImage& page) {
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
}

// Fixture with a 24-unit reference screenplay and a two-line title page, both in page view on the
// same paper size. PrintJob sends them through the real job, while PagesDrawnAlone gives the
// script's pages without one. The tests compare the texts of the two files page by page, so no
// expected page text has to be written down here.
class KVPrintScriptPdfTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        KMPlatform::InstallGraphics();
        SCOpenScriptFixture::SetUp();
        KorvelBench::InstallFolioPrinting();
        // SetReporter hands back the reporter it replaces, which TearDown needs. Until then
        // messages collect in mReports, where a test can check that a successful job reported
        // nothing.
        mPreviousReporter = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mReports.push_back(message); });
        mText->SetPaperSize(8.5, 11.0);
        mText->SetPageView();
        // The defaults go in first because the two scene flags below are added to the settings
        // read back from the text. The local object is a copy, so the flags take effect only
        // through SetMoreContinued.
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
        // Each \r ends a paragraph, so the title page has two lines of text that the tests look
        // for separately.
        mTitlePage->SetText(KVString("THE LONG NIGHT\rWritten by Ada Quill\r"), KVRangeSpec(0));
    }
    // The installed reporter captures this fixture, so it has to be replaced before the fixture
    // goes away. The print preferences are one shared instance; without Reset a selection such as
    // backwards printing would carry over into the next test.
    void TearDown() override {
        KVPrintErrorReporter::SetReporter(mPreviousReporter);
        KVPrintPrefs::GetInstance().Reset();
        mTitlePage.reset();
        SCOpenScriptFixture::TearDown();
    }

    // Prints the job into the file; answers what the job answered.
    bool PrintJob(const std::string& path, const std::string& range = "", bool titlePage = true) {
        auto info = std::make_shared<KMPrintInfo>();
        info->SetOutputFile(QString::fromStdString(path));
        const KVPrintContext context(std::make_shared<KMPrintContext>(info));
        // The text is switched to printing before the job is built and back afterwards. The answer
        // is held in a variable so the switch can be undone before returning. PagesDrawnAlone
        // brackets its drawing the same way, which keeps the two outputs comparable.
        mText->SetPrinting(true);
        KVPrintScript job(context, *mText, "The Long Night", mTitlePage.get(), range, titlePage);
        const bool printed = job.Run();
        mText->SetPrinting(false);
        return printed;
    }
    // The script's pages as the page drawer prints them one by one, without a job.
    // The script's own drawing, its automatic continued marks up to date as a print job has them.
    std::vector<std::string> PagesDrawnAlone(const std::string& path) {
        // The processor may be absent, in which case there are no automatic marks to refresh. When
        // present it must run before drawing, or the (MORE) and CONTINUED marks could differ from
        // those in the job's pages.
        if (KVAutoContinuedsProcessor* continueds = mText->GetAutoContinuedsProcessor())
            continueds->BringUpToDate();
        mText->SetPrinting(true);
        KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
        mText->SetPrinting(false);
        return kvtest::PdfPageTexts(path);
    }

    // As a member it is constructed before SetUp installs the graphics and destroyed after
    // TearDown has released the texts.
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
    // The extra page is the title page. It is counted once by pdfinfo and once by the extracted
    // texts, so the two tools have to agree.
    EXPECT_EQ(static_cast<int>(alone.size()) + 1, PdfPageCount(path));
    ASSERT_EQ(alone.size() + 1, pages.size());
    EXPECT_NE(std::string::npos, pages[0].find("THE LONG NIGHT"));
    EXPECT_NE(std::string::npos, pages[0].find("Written by Ada Quill"));
    // The title page takes index 0, so script page 1, at alone[0], is found at pages[1].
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
    // The other tests read the text layer of the PDF; this one renders page 1 and looks for dark
    // pixels, since text can be extracted from a page that shows nothing. A null picture is taken
    // as the renderer missing and skips the test.
    const QImage first = kvtest::RenderPdfPage(path, mTemp.File("title"), 1, 60);
    if (first.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    EXPECT_TRUE(HasInk(first));
}

// The page labels a page list names, as numbers from 1.
std::vector<int> LabelsOf(const std::string& pageList) {
    // The scene page list is sorted as text, while pages print in number order. Turning "10,2,9"
    // into numbers and sorting gives 2, 9, 10. Every label must begin with a number, since
    // std::stoi throws otherwise.
    std::vector<int> labels;
    std::stringstream list(pageList);
    for (std::string label; std::getline(list, label, ',');) labels.push_back(std::stoi(label));
    std::sort(labels.begin(), labels.end());
    return labels;
}

// Whether a page holds a cue of the character: a line that is the name, with or without an
// extension.
bool SpeaksOn(const std::string& page, const std::string& name) {
    // The whole line has to match: "   MARA" and "MARA (CONT'D)" are cues, but "MARA opens the
    // door." is not, so a mention in Action does not count as speaking.
    const std::regex cue("^\\s*" + name + "( \\(.*\\))?\\s*$");
    std::stringstream lines(page);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, cue)) return true;
    return false;
}

// The print options choose the pages of the PDF as they chose them on screen: each selection
// prints exactly the pages the script's own drawing gives for those positions, in its order.
TEST_F(KVPrintScriptPdfTest, TheSelectionsPrintTheirPagesAsTheScriptDrawsThem) {
    // Drawn before any preference is changed, these pages are the reference that each case below
    // picks from by page number.
    const std::vector<std::string> alone = PagesDrawnAlone(mTemp.File("alone.pdf"));
    ASSERT_GT(alone.size(), 10u);
    // Scene ranges need the script's scenes, so the scene list is set before FindScenePages turns
    // "3-5" into page labels.
    mScript->SetSceneList(KVScriptScenes::CreateFor(*mScript));
    const KVScenePageList scenes = FindScenePages("3-5", *mText);
    ASSERT_EQ(KVSceneRangeMatch::kPages, scenes.match);
    std::vector<int> speaking;
    for (std::size_t page = 0; page < alone.size(); ++page)
        if (SpeaksOn(alone[page], "MARA")) speaking.push_back(static_cast<int>(page) + 1);
    ASSERT_FALSE(speaking.empty());
    // If MARA spoke on every page, the sides case would pass even with a filter that dropped
    // nothing.
    ASSERT_LT(speaking.size(), alone.size()) << "the sides must leave pages out";
    std::vector<int> reversed;
    for (int page = static_cast<int>(alone.size()); page >= 1; --page) reversed.push_back(page);

    struct Case {
        const char* name;
        std::string range;
        int whichPages;
        bool backwards;
        std::string characterSides;
        std::vector<int> pages;  // script pages from 1, in print order
    };
    // Odd and even go by the page's own number, not its place in the range: of 2, 3, 4, 5 the odd
    // pages are 3 and 5, where counting places would give 2 and 4. The sides case passes "mara" in
    // lower case against cues in capitals, so the name has to match regardless of case.
    const std::vector<Case> cases = {
        {"range 2-5, odd pages", "2-5", KVPrintPrefs::kOddPages, false, "", {3, 5}},
        {"range 2-5, even pages", "2-5", KVPrintPrefs::kEvenPages, false, "", {2, 4}},
        {"scenes 3-5", scenes.pageList, KVPrintPrefs::kAllPages, false, "", LabelsOf(scenes.pageList)},
        {"MARA's sides", "", KVPrintPrefs::kAllPages, false, "mara", speaking},
        {"backwards", "", KVPrintPrefs::kAllPages, true, "", reversed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
        // Each case starts from the default preferences, so one that sets only a single option
        // does not inherit the choices of the case before it.
        prefs.Reset();
        prefs.SetPrintWhichPages(c.whichPages);
        prefs.SetPrintBackwards(c.backwards);
        prefs.SetPrintCharacterSides(c.characterSides);
        const std::string path = mTemp.File(std::string(c.name) + ".pdf");
        // The title page is left out, so the first printed page is already the first selected
        // script page and needs no offset.
        ASSERT_TRUE(PrintJob(path, c.range, false));
        const std::vector<std::string> pages = kvtest::PdfPageTexts(path);
        ASSERT_EQ(c.pages.size(), pages.size());
        // The case lists count pages from 1 and the reference pages from 0, hence the subtraction.
        // For "range 2-5, odd pages" the printed pages 0 and 1 are compared with alone[2] and
        // alone[4].
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(alone[static_cast<std::size_t>(c.pages[i] - 1)], pages[i]) << "printed page " << i + 1;
    }
    EXPECT_TRUE(mReports.empty());
}

// Printing backwards puts the title page after the script's pages.
TEST_F(KVPrintScriptPdfTest, PrintedBackwardsTheTitlePageComesLast) {
    KVPrintPrefs::GetInstance().SetPrintBackwards(true);
    const std::string path = mTemp.File("backwards.pdf");
    ASSERT_TRUE(PrintJob(path));
    const std::vector<std::string> pages = kvtest::PdfPageTexts(path);
    // With more than two pages the first and last are different pages, so finding the title at the
    // back and not at the front shows where it was printed.
    ASSERT_GT(pages.size(), 2u);
    EXPECT_NE(std::string::npos, pages.back().find("THE LONG NIGHT"));
    EXPECT_EQ(std::string::npos, pages.front().find("THE LONG NIGHT"));
}

}  // namespace
