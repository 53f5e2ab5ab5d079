// Index cards printed through the platform's print context into PDF files and read back as a
// reader sees them: the sheet sizes (pdfinfo), the cards' texts and where they stand (pdftotext),
// and the card frames on a rendered page (pdftoppm).

#include "panes/Print/KVIndexCardPrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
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
#include "tests/panes/support/PNCardsDialog.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;

// Every page's size as pdfinfo gives it ("216 x 360").
std::vector<std::string> PdfPageSizes(const std::string& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("100"), QString::fromStdString(path)});
    std::vector<std::string> sizes;
    if (!info.waitForFinished()) return sizes;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (!line.startsWith(QStringLiteral("Page")) || !line.contains(QStringLiteral("size:"))) continue;
        const QString size =
            line.section(QStringLiteral("size:"), 1).trimmed().section(QStringLiteral(" pts"), 0, 0);
        sizes.push_back(size.toStdString());
    }
    return sizes;
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether the text stands on one line of the page, as a reader sees it: its words side by side,
// of one font and size (the same box heights), in order across. The page text's line assembly is
// not enough: where text on the page under the card (its header) is about as high, it takes
// words of both into its lines, and how it does depends on the fonts' heights.
bool HoldsLine(const std::vector<kvtest::PdfWord>& words, const std::string& text) {
    constexpr double kSameHeight = 0.01;
    std::vector<const kvtest::PdfWord*> placed;
    for (const kvtest::PdfWord& word : words) placed.push_back(&word);
    std::stable_sort(placed.begin(), placed.end(), [](const kvtest::PdfWord* a, const kvtest::PdfWord* b) {
        if (std::abs(a->yMin - b->yMin) >= kSameHeight) return a->yMin < b->yMin;
        if (std::abs(a->yMax - b->yMax) >= kSameHeight) return a->yMax < b->yMax;
        return a->xMin < b->xMin;
    });
    std::string line;
    const kvtest::PdfWord* first = nullptr;
    for (const kvtest::PdfWord* word : placed) {
        const bool sameLine = first && std::abs(word->yMin - first->yMin) < kSameHeight &&
                              std::abs(word->yMax - first->yMax) < kSameHeight;
        if (!sameLine) {
            if (Holds(line, text)) return true;
            line.clear();
            first = word;
        }
        line += (line.empty() ? "" : " ") + word->text;
    }
    return Holds(line, text);
}

// The page's words, in order, as one line of text for failure messages.
std::string WordsText(const std::vector<kvtest::PdfWord>& words) {
    std::string text;
    for (const kvtest::PdfWord& word : words) text += word.text + " ";
    return text;
}

// The first word of a page with that text.
const kvtest::PdfWord* FindWord(const std::vector<kvtest::PdfWord>& words, const std::string& text) {
    for (const kvtest::PdfWord& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

class KVIndexCardPdfTest : public PNCardScriptFixture {
protected:
    void SetUp() override {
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
        if (mPreviousReporter) KVPrintErrorReporter::SetReporter(mPreviousReporter);
        PNCardScriptFixture::TearDown();
    }

    // Prints the script's cards as the dialog says into the file, on US Letter settings without
    // margins; answers what the job answered.
    bool PrintCards(const PNCardsDialog& dialog, const std::string& path,
                    KVIndexCard::Content content = KVIndexCard::Content::kSummary) {
        auto info = std::make_shared<KMPrintInfo>();
        info->SetDestination(KMPrintInfo::Destination::kFile);
        info->SetOutputFile(QString::fromStdString(path));
        KVIndexCardPrinter printer(KVPrintSpec(std::make_shared<KMPrintSpec>(info)), "Cards.kvx", *mScript,
                                   {}, content);
        printer.Configure(dialog);
        KVGraphics graphics = printer.CreateGraphics();
        mItems = printer.GetItemsRect(graphics);
        return printer.Print();
    }

    // The items rectangle of the last job's pages: the page half an inch in, below the header.
    Rect mItems;

    kvtest::EmptyServiceScope<KVGraphicsFactory> mGraphicsInstalled;
    kvtest::EmptyServiceScope<KVPrintFactory> mPrintingInstalled;
    kvtest::TempDir mTemp;
    std::vector<std::string> mReports;
    KVPrintErrorReporter::Reporter mPreviousReporter;
};

TEST_F(KVIndexCardPdfTest, OneCardPerSheetPrintsEachSceneOnACardSizedSheet) {
    MakeScenes(3);
    struct Case {
        int cardSizeItem;
        std::string size;
    };
    for (const Case& c : {Case{0, "216 x 360"}, Case{1, "288 x 432"}}) {
        SCOPED_TRACE(c.size);
        PNCardsDialog dialog;
        dialog.Choose(KVPrintCardsDialog::kOneCardPerSheet);
        dialog.cardSizeItem = c.cardSizeItem;
        const std::string path = mTemp.File("one-" + std::to_string(c.cardSizeItem) + ".pdf");
        ASSERT_TRUE(PrintCards(dialog, path));
        EXPECT_EQ(std::vector<std::string>(3, c.size), PdfPageSizes(path));
        const std::vector<std::string> pages = kvtest::PdfPageTexts(path);
        const std::vector<std::vector<kvtest::PdfWord>> words = kvtest::PdfPageWords(path);
        ASSERT_EQ(3u, pages.size());
        ASSERT_EQ(3u, words.size());
        for (int scene = 0; scene < 3; ++scene) {
            const std::string& page = pages[static_cast<std::size_t>(scene)];
            const std::vector<kvtest::PdfWord>& pageWords = words[static_cast<std::size_t>(scene)];
            EXPECT_TRUE(Holds(page, SceneHeading(scene))) << page;
            EXPECT_TRUE(HoldsLine(pageWords, SceneSummary(scene))) << WordsText(pageWords);
            EXPECT_FALSE(Holds(page, SceneHeading((scene + 1) % 3))) << page;
        }
    }
    EXPECT_TRUE(mReports.empty());
}

TEST_F(KVIndexCardPdfTest, ThreeCardsAPageStandInsideTheInsetShiftedByTheAdjustment) {
    MakeScenes(7);
    struct Case {
        double horizontal;
        double vertical;
        int dx;
        int dy;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0.5, 0.25, 36, 18}}) {
        SCOPED_TRACE(c.dx);
        PNCardsDialog dialog;
        dialog.Choose(KVPrintCardsDialog::kThreePerPage);
        dialog.horizontalAdjustment = c.horizontal;
        dialog.verticalAdjustment = c.vertical;
        const std::string path = mTemp.File("three-" + std::to_string(c.dx) + ".pdf");
        ASSERT_TRUE(PrintCards(dialog, path));
        EXPECT_EQ(std::vector<std::string>(3, "612 x 792"), PdfPageSizes(path));
        const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
        ASSERT_EQ(3u, pages.size());
        for (int scene = 0; scene < 7; ++scene) {
            SCOPED_TRACE(scene);
            const int place = scene % 3;
            const std::vector<kvtest::PdfWord>& words = pages[static_cast<std::size_t>(scene / 3)];
            // The heading's and the summary's first words ("KITCHEN", "Summary1") name the scene.
            const kvtest::PdfWord* heading = FindWord(words, ScenePlace(scene));
            const kvtest::PdfWord* summary = FindWord(words, "Summary" + std::to_string(scene + 1));
            ASSERT_TRUE(heading && summary);
            // The heading starts 15 in and 15 down in its card, the summary in the body under it.
            const int cellLeft = 126 + c.dx;
            const int cellTop = 72 + c.dy + 216 * place;
            EXPECT_GE(heading->xMin, cellLeft + 15 - 2);
            EXPECT_GE(heading->yMin, cellTop + 10);
            EXPECT_GE(summary->xMin, cellLeft + 18 - 2);
            EXPECT_LT(summary->xMin, cellLeft + 40);
            EXPECT_LT(summary->yMax, cellTop + 216);
            EXPECT_LT(heading->yMax, summary->yMin);
        }
    }
}

TEST_F(KVIndexCardPdfTest, TheGridFramesEachCardInItsCell) {
    MakeScenes(16);
    PNCardsDialog dialog;
    dialog.Choose(KVPrintCardsDialog::kGrid);
    dialog.cardsAcross = 3;
    dialog.cardsDown = 5;
    dialog.frameCards = true;
    const std::string path = mTemp.File("grid.pdf");
    ASSERT_TRUE(PrintCards(dialog, path));
    EXPECT_EQ(std::vector<std::string>(2, "612 x 792"), PdfPageSizes(path));
    const std::vector<std::string> pages = kvtest::PdfPageTexts(path);
    ASSERT_EQ(2u, pages.size());
    // The small cards wrap their summaries: their first words tell them apart.
    EXPECT_TRUE(Holds(pages[0], SceneHeading(14))) << pages[0];
    EXPECT_TRUE(Holds(pages[0], "Summary15 tells")) << pages[0];
    EXPECT_TRUE(Holds(pages[1], "Summary16 tells")) << pages[1];
    EXPECT_FALSE(Holds(pages[0], "Summary16 tells"));

    const QImage page = kvtest::RenderPdfPage(path, mTemp.File("grid"), 1, 72);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    ASSERT_EQ(612, page.width());
    const int cellHeight = mItems.height / 5;
    for (int place = 0; place < 15; ++place) {
        SCOPED_TRACE(place);
        // Cells of 180 points across the items rectangle; the black frame 1 point inside.
        const Rect cell{36 + 180 * (place % 3), mItems.y + cellHeight * (place / 3), 180, cellHeight};
        const int middleY = cell.y + cell.height / 2;
        const int middleX = cell.x + cell.width / 2;
        const kvtest::InkExtent left = kvtest::InkIn(page, QRect(cell.x, middleY, 10, 1));
        ASSERT_TRUE(left.any);
        EXPECT_NEAR(cell.x + 1, left.left, 1);
        EXPECT_LE(left.right - left.left, 2);
        const kvtest::InkExtent top = kvtest::InkIn(page, QRect(middleX, cell.y, 1, 10));
        ASSERT_TRUE(top.any);
        EXPECT_NEAR(cell.y + 1, top.top, 1);
        const kvtest::InkExtent right = kvtest::InkIn(page, QRect(cell.x + cell.width - 10, middleY, 10, 1));
        ASSERT_TRUE(right.any);
        EXPECT_NEAR(cell.x + cell.width - 1, right.right - 1, 1);
        const kvtest::InkExtent bottom =
            kvtest::InkIn(page, QRect(middleX, cell.y + cell.height - 10, 1, 10));
        ASSERT_TRUE(bottom.any);
        EXPECT_NEAR(cell.y + cell.height - 1, bottom.bottom - 1, 1);
    }
    // Outside the grid the page is blank.
    EXPECT_FALSE(kvtest::InkIn(page, QRect(0, 0, 612, 30)).any);
    EXPECT_FALSE(kvtest::InkIn(page, QRect(0, 762, 612, 30)).any);
    EXPECT_FALSE(kvtest::InkIn(page, QRect(0, 0, 30, 792)).any);
    EXPECT_FALSE(kvtest::InkIn(page, QRect(582, 0, 30, 792)).any);
}

TEST_F(KVIndexCardPdfTest, AGreyBackgroundShowsWhereNoCardCovers) {
    MakeScenes(1);
    for (const bool grey : {true, false}) {
        SCOPED_TRACE(grey);
        PNCardsDialog dialog;
        dialog.Choose(KVPrintCardsDialog::kGrid);
        // 540 / 7 leaves the items rectangle's last column (575) to the background.
        dialog.cardsAcross = 7;
        dialog.cardsDown = 1;
        dialog.greyBackground = grey;
        const std::string path = mTemp.File(grey ? "grey.pdf" : "white.pdf");
        ASSERT_TRUE(PrintCards(dialog, path));
        const QImage page = kvtest::RenderPdfPage(path, mTemp.File(grey ? "grey" : "white"), 1, 72);
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is missing";
        EXPECT_NEAR(grey ? 192 : 255, qGray(page.pixel(575, 600)), 3);
        // The card's inside stays white, and so does the paper outside the margins.
        EXPECT_EQ(255, qGray(page.pixel(60, 600)));
        EXPECT_EQ(255, qGray(page.pixel(10, 10)));
        EXPECT_EQ(255, qGray(page.pixel(590, 600)));
    }
}

TEST_F(KVIndexCardPdfTest, ScriptCardsShowTheScenesTextAfterTheHeading) {
    MakeScenes(2);
    PNCardsDialog dialog;
    const std::string path = mTemp.File("script.pdf");
    ASSERT_TRUE(PrintCards(dialog, path, KVIndexCard::Content::kScriptText));
    const std::vector<std::string> pages = kvtest::PdfPageTexts(path);
    const std::vector<std::vector<kvtest::PdfWord>> words = kvtest::PdfPageWords(path);
    ASSERT_EQ(2u, pages.size());
    ASSERT_EQ(2u, words.size());
    EXPECT_TRUE(Holds(pages[1], SceneHeading(1)));
    EXPECT_TRUE(HoldsLine(words[1], SceneAction(1))) << WordsText(words[1]);
    EXPECT_FALSE(Holds(pages[1], SceneSummary(1)));
}

}  // namespace
