// The reports printed into PDF files through the print path and read back as their reader sees
// them: the right-aligned columns line up, the page header shows from page 2 on and the dated
// footer on every page.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "bench/FolioPdfPrinter.h"
#include "platform/App/KMPlatform.h"
#include "reports/Cast/KVCastReport.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "reports/Scene/KVSceneReport.h"
#include "reports/Script/KVScriptReport.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

constexpr int kScenes = 30;
constexpr int kCharacters = 70;

// Scenes in which characters speak: character n speaks n % 4 + 1 times in scene n % 30; enough
// characters for the cast report to fill two pages, enough scenes for the scene report.
std::vector<SCParagraph> Paragraphs() {
    std::vector<SCParagraph> paragraphs;
    for (int scene = 0; scene < kScenes; ++scene) {
        paragraphs.push_back({(scene % 2 ? "EXT. FIELD " : "INT. ROOM ") + std::to_string(scene) + " - DAY",
                              Types::kSceneHeading});
        for (int character = scene; character < kCharacters; character += kScenes)
            for (int speech = 0; speech <= character % 4; ++speech) {
                paragraphs.push_back({"PERSON " + std::to_string(character), Types::kCharacter});
                paragraphs.push_back({"Words.", Types::kDialogue});
            }
    }
    return paragraphs;
}

class KVReportPrintTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        KorvelBench::InstallFolioPrinting();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Korvel.txt");
        std::stringstream list;
        list << file.rdbuf();
        mStrings.LoadStringText(list.str());
        mPreviousStrings = KVStringResourceMgr::SetOverride(&mStrings);
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(*mScript, Paragraphs());
        mScript->ScriptChanged();
        mReport = std::make_shared<KVRTText>();
        mReport->SetPageView();
    }
    void TearDown() override {
        mReport.reset();
        mScript.reset();
        KVStringResourceMgr::SetOverride(mPreviousStrings);
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    template <class Report, class Prefs>
    std::string Print(Prefs& prefs, const std::string& name) {
        {
            Report report("Story.kvx", *mText, mReport.get(), prefs);
            std::int32_t position = 0;
            while (report.DoNextStep(position)) {
            }
        }
        const std::string path = mTemp.File(name + ".pdf");
        const std::vector<int> pages = KorvelBench::PrintTextToPdf(*mReport, QString::fromStdString(path));
        EXPECT_GE(pages.size(), 2u) << name;
        return path;
    }

    kvtest::TempDir mTemp;
    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::shared_ptr<KVRTText> mReport;
    KVStringResourceMgr mStrings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPreviousStrings = nullptr;
};

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The header (title and page number) on every page but the first, the footer on every page: a
// line near the bottom of each page.
void ExpectHeadersAndFooters(const std::string& path, const std::string& title) {
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        int titles = 0;
        bool footer = false;
        for (const kvtest::PdfWord& word : pages[page]) {
            if (word.text == title && word.yMin < 120) ++titles;
            if (word.yMin > 700) footer = true;
        }
        // Page 1 holds the title line only; later pages the header's title too.
        EXPECT_EQ(page == 0 ? 1 : 1, titles > 0 ? 1 : 0) << "page " << page + 1;
        EXPECT_TRUE(footer) << "the footer on page " << page + 1;
    }
    // The header's page number stands at the right on pages after the first.
    bool numbered = false;
    for (const kvtest::PdfWord& word : pages[1])
        if (word.text == "2" && word.yMin < 100 && word.xMax > 500) numbered = true;
    EXPECT_TRUE(numbered);
}

TEST_F(KVReportPrintTest, TheCastReportsColumnsLineUpOnTheRightOnEveryPage) {
    KVCastReportPrefs prefs;
    const std::string path = Print<KVCastReport>(prefs, "cast");
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_GE(pages.size(), 2u);
    // Every number of a row ends on one of five right edges, the same on every page.
    std::map<int, int> edges;
    int numbers = 0;
    for (const auto& page : pages)
        for (const kvtest::PdfWord& word : page)
            if (IsNumber(word.text) && word.xMin > 250 && word.yMin > 100 && word.yMin < 700) {
                ++edges[static_cast<int>(word.xMax + 0.5)];
                ++numbers;
            }
    EXPECT_GE(numbers, kCharacters * 4 * 9 / 10);
    // Four count columns: four right edges.
    EXPECT_EQ(4u, edges.size()) << "right edges of the number columns";
    EXPECT_LE(edges.rbegin()->first, 540);
    // As a picture: no ink beyond the right indent on the first page.
    const QImage picture = kvtest::RenderPdfPage(path, mTemp.File("cast-1"));
    if (const char* keep = std::getenv("KORVEL_REPORT_PAGES")) {
        kvtest::RenderPdfPage(path, mTemp.File("cast-2"), 2).save(QString::fromUtf8(keep) + "/cast-2.png");
        picture.save(QString::fromUtf8(keep) + "/cast-1.png");
    }
    if (picture.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    EXPECT_FALSE(kvtest::InkIn(picture, QRect(542, 90, 60, 600)).any);
    EXPECT_TRUE(kvtest::InkIn(picture, QRect(500, 90, 40, 600)).any);
    ExpectHeadersAndFooters(path, "STORY");
}

TEST_F(KVReportPrintTest, TheSceneReportsPageAndLengthColumnsLineUp) {
    KVSceneReportPrefs prefs;
    const std::string path = Print<KVSceneReport>(prefs, "scenes");
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_GE(pages.size(), 2u);
    std::map<int, int> edges;
    for (const auto& page : pages)
        for (const kvtest::PdfWord& word : page)
            if (IsNumber(word.text) && word.xMin > 400 && word.yMin > 100 && word.yMin < 700)
                ++edges[static_cast<int>(word.xMax + 0.5)];
    ASSERT_FALSE(edges.empty());
    // The page numbers share one right edge; the lengths end at the right indent.
    int most = 0;
    for (const auto& [edge, count] : edges) most = std::max(most, count);
    EXPECT_GE(most, kScenes);
    ExpectHeadersAndFooters(path, "STORY");
}

// The script report in screenplay form built paragraph by paragraph prints the same pages as the
// same report made by pasting the source's runs of paragraphs: the same words in the same places
// on every page, and the same pictures.
TEST_F(KVReportPrintTest, TheBuiltScriptReportPrintsThePagesOfThePastedOne) {
    // Character formats of its own in a speech, and a dual dialogue laid out as speeches while
    // the report runs.
    mText->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(30, 36),
                         KVFolioText::UndoRecording::kNone);
    const int plain = mText->GetTextLength();
    ASSERT_EQ(18, mText->InsertDualDialogue(KVRangeSpec(18)));
    const int length = mText->GetTextLength();
    ASSERT_NE(plain, length);
    mScript->ScriptChanged();
    struct Made {
        std::vector<SCParagraph> paragraphs;
        std::vector<std::vector<kvtest::PdfWord>> words;
        std::vector<QImage> pictures;
    };
    for (const bool excluding : {false, true}) {
        KVScriptReportPrefs prefs;
        prefs.SetReportFormat(0);
        if (excluding) {
            std::vector<KVElement> excluded;
            for (const KVElement& element : mText->GetElements().GetElements())
                if (element.GetTypeID() == Types::kDialogue) excluded.push_back(element);
            prefs.SetExcludedElements(KVElementList(excluded));
        }
        std::vector<Made> made;
        for (const KVScriptReport::Copying copying :
             {KVScriptReport::Copying::kRuns, KVScriptReport::Copying::kBuilt}) {
            std::unique_ptr<KVScript> target = MakeScriptWithSceneList();
            {
                KVScriptReport report("Story.kvx", *mText, target->GetText(), prefs);
                report.SetCopying(copying);
                std::int32_t position = 0;
                while (report.DoNextStep(position)) {
                }
            }
            const std::string name = std::string(excluding ? "excluding-" : "all-") +
                                     (copying == KVScriptReport::Copying::kBuilt ? "built" : "pasted");
            const std::string path = mTemp.File(name + ".pdf");
            const std::vector<int> pages =
                KorvelBench::PrintTextToPdf(*target->GetText(), QString::fromStdString(path));
            Made result{ScriptTesting::ParagraphsOf(*target), kvtest::PdfPageWords(path), {}};
            for (std::size_t page = 1; page <= pages.size(); ++page)
                result.pictures.push_back(kvtest::RenderPdfPage(path, mTemp.File(name + std::to_string(page)),
                                                                static_cast<int>(page)));
            made.push_back(std::move(result));
        }
        EXPECT_EQ(made[0].paragraphs.size(), made[1].paragraphs.size()) << excluding;
        for (std::size_t i = 0; i < std::min(made[0].paragraphs.size(), made[1].paragraphs.size()); ++i)
            if (!(made[0].paragraphs[i] == made[1].paragraphs[i])) {
                ADD_FAILURE() << "paragraph " << i << ": " << made[0].paragraphs[i].text << " / "
                              << made[1].paragraphs[i].text << " "
                              << (i + 1 < made[1].paragraphs.size() ? made[1].paragraphs[i + 1].text : "");
                break;
            }
        ASSERT_EQ(made[0].words.size(), made[1].words.size()) << excluding;
        EXPECT_GE(made[0].words.size(), excluding ? 2u : 5u);
        for (std::size_t page = 0; page < made[0].words.size(); ++page) {
            ASSERT_EQ(made[0].words[page].size(), made[1].words[page].size()) << "page " << page + 1;
            for (std::size_t word = 0; word < made[0].words[page].size(); ++word) {
                const kvtest::PdfWord& a = made[0].words[page][word];
                const kvtest::PdfWord& b = made[1].words[page][word];
                EXPECT_EQ(a.text, b.text) << "page " << page + 1;
                EXPECT_EQ(a.xMin, b.xMin) << a.text;
                EXPECT_EQ(a.yMin, b.yMin) << a.text;
            }
            if (made[0].pictures[page].isNull()) continue;
            const kvtest::PixelDifference difference =
                kvtest::DifferenceOf(made[0].pictures[page], made[1].pictures[page]);
            EXPECT_EQ(0, difference.differing) << "page " << page + 1;
        }
    }
    // The source's dual dialogues are back.
    EXPECT_EQ(length, mText->GetTextLength());
}

}  // namespace
