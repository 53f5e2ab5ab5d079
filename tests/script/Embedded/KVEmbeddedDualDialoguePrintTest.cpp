// A dual-dialogue block printed into a PDF through the platform's print path and drawn on screen,
// looked at as a reader sees it: both speeches side by side, at the script's size, inside the
// block below the blank line that comes before a speech.

#include "script/Embedded/KVEmbeddedDualDialogue.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "bench/EnginePdfPrinter.h"
#include "bench/FolioPdfPrinter.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

// The script's lines are 12 points high.
constexpr int kLine = 12;
// The offset of the block, made from the speeches after the action.
constexpr int kBlock = 12;

class KVEmbeddedDualDialoguePrintTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // The embedded objects are drawn only where a graphics factory is installed.
        KVGraphicsFactory::SetInstance(std::make_unique<KMGraphicsFactory>());
        mText->SetPageView();
        FillParagraphs(*mScript, {{"Rain falls.", Types::kAction},
                                  {"ANNA", Types::kCharacter},
                                  {"Alpha.", Types::kDialogue},
                                  {"BORIS", Types::kCharacter},
                                  {"Bravo.", Types::kDialogue},
                                  {"They leave.", Types::kAction},
                                  {"CARL", Types::kCharacter},
                                  {"Charlie.", Types::kDialogue}});
    }

    void TearDown() override {
        KVGraphicsFactory::Reset();
        SCOpenScriptFixture::TearDown();
    }

    // The printed pages as pdftotext lays them out.
    std::vector<std::string> PrintedPages() {
        kvtest::EnsureGuiApplication();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("korvel-dual-" + std::to_string(::getpid()) + ".pdf"))
                .string();
        const KVGenericRect<int> paper = mText->GetPageRect();
        KorvelBench::PrintToPdf(mText->GetEngineRef(), QString::fromStdString(path),
                                TextEngine::Rect{0, 0, paper.height, paper.width});
        std::vector<std::string> pages = kvtest::PdfPageTexts(path, kvtest::PdfTextLayout::kLayout);
        std::filesystem::remove(path);
        return pages;
    }

    // The text printed as the application prints it, into a file of the folder.
    std::string PrintScript() {
        kvtest::EnsureGuiApplication();
        const std::string path = mFolder.File("script.pdf");
        mText->SetPrinting(true);
        const std::vector<int> starts = KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
        mText->SetPrinting(false);
        EXPECT_EQ(1u, starts.size());
        return path;
    }

    // The first page drawn on screen at 100 %, one pixel per point, as the text draws its surface.
    QImage DrawOnScreen() {
        kvtest::EnsureGuiApplication();
        KorvelBench::InstallFolioPrinting();
        const Rect surface{0, 0, 700, 900};
        mText->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(surface)));
        mText->SetZoomLevel(KVFolioText::kDefaultZoom);
        QImage image(surface.width, surface.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            KVGraphics graphics(KMGraphicsFactory::CreateGraphicsImp(image, surface));
            const KVFolioUtils::ExternalDrawingScope drawing(mText->GetEngineRef());
            mText->DrawWithGraphics(graphics);
        }
        return image;
    }

    // The line of the paragraph at the offset, below its space before, in page points.
    Rect LineBelowSpace(int offset) {
        const Rect line = mText->GetLineRect(KVFolioText::RectOrigin::kDocument,
                                             KVFolioText::RectUnits::kDocument, KVRangeSpec(offset));
        const int space = mText->GetParagraphDesc(KVRangeSpec(offset)).GetSpaceBefore();
        return {line.x, line.y + space, line.width, line.height - space};
    }

    // The line of the cue that follows the block's speeches (the last but one paragraph).
    Rect LaterCue() {
        const int last = mText->GetParagraphRange(mText->GetTextLength() - 1).start;
        const int cue = mText->GetParagraphRange(last - 1).start;
        EXPECT_EQ(Types::kCharacter, mText->GetElementTypeAt(KVRangeSpec(cue)));
        return LineBelowSpace(cue);
    }

    // Where the block and its columns are: the General element's width, halved less the gap.
    struct Geometry {
        Rect block;
        Rect left;
        Rect right;
    };
    Geometry BlockGeometry() {
        const KVParagraphSpec general = mText->GetElements().GetGeneralElement().GetParagraphSpec();
        const Rect line = LineBelowSpace(kBlock);
        const int width = general.GetRightIndent() - general.GetLeftIndent();
        const int column = width / 2 - KVEmbeddedDualDialogue::kColumnGap;
        const Rect block{general.GetLeftIndent(), line.y, width, line.height};
        return {block,
                {block.x, block.y, column, block.height},
                {block.Right() - column, block.y, column, block.height}};
    }

    // The block at kBlock with the left column's continued flag on, stored in its record.
    void ContinueLeftColumn() {
        mText->SetMoreContinued(KVMoreContinued::StandardSettings());
        KVEmbeddedDualDialogue block(mText, mText->GetEmbeddedRefAt(kBlock).GetEngineObject());
        block.SetLeftContinued(true);
        block.StoreToEngineRecord();
    }

    kvtest::TempDir mFolder;
};

QRect ToQRect(const Rect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// The band of one line (the line's height from top) across a column.
QRect LineOf(const Rect& column, int top) {
    return QRect(column.x, top, column.width, kLine);
}

// What a page as a picture shows of the block: the cue centred and the speech flush left in
// each column, at the script's size, and no ink in the blank line above the block nor in the gap.
void ExpectBlockOnPicture(const QImage& page, const Rect& block, const Rect& left, const Rect& right,
                          const QRect& laterCue) {
    ASSERT_FALSE(page.isNull());
    const kvtest::InkExtent reference = kvtest::InkIn(page, laterCue);
    ASSERT_TRUE(reference.any) << "the cue after the block has no ink";
    for (const Rect& column : {left, right}) {
        SCOPED_TRACE(column.x);
        const kvtest::InkExtent cue = kvtest::InkIn(page, LineOf(column, block.y));
        const kvtest::InkExtent speech = kvtest::InkIn(page, LineOf(column, block.y + kLine));
        ASSERT_TRUE(cue.any);
        ASSERT_TRUE(speech.any);
        // Centred within half a character (the engine centres the cue with its paragraph break).
        EXPECT_NEAR(column.x + column.width / 2.0, (cue.left + cue.right) / 2.0, 5.0);
        EXPECT_LE(std::abs(speech.left - column.x), 2);
        // Capitals as high as those of a cue outside the block: the same 12 points.
        EXPECT_NEAR(reference.bottom - reference.top, cue.bottom - cue.top, 1);
    }
    const QRect above(block.x, block.y - kLine, block.width, kLine);
    EXPECT_FALSE(kvtest::InkIn(page, above).any) << "the blank line above the block is inked";
    const QRect gap(left.Right() + 1, block.y, right.x - left.Right() - 2, block.height);
    EXPECT_FALSE(kvtest::InkIn(page, gap).any) << "ink between the columns";
    const QRect below(block.x, block.Bottom(), block.width, kLine);
    EXPECT_FALSE(kvtest::InkIn(page, below).any) << "the block reaches past its line";
}

// The words whose boxes' middles lie inside the rectangle, joined in reading order.
std::string WordsIn(const std::vector<kvtest::PdfWord>& words, const Rect& rect) {
    std::vector<kvtest::PdfWord> inside;
    for (const kvtest::PdfWord& word : words) {
        const double x = (word.xMin + word.xMax) / 2;
        const double y = (word.yMin + word.yMax) / 2;
        if (x >= rect.x && x < rect.Right() && y >= rect.y && y < rect.Bottom()) inside.push_back(word);
    }
    std::stable_sort(inside.begin(), inside.end(), [](const kvtest::PdfWord& a, const kvtest::PdfWord& b) {
        return std::lround(a.yMin) != std::lround(b.yMin) ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    std::string joined;
    for (const kvtest::PdfWord& word : inside) joined += word.text;
    return joined;
}

std::string Squeezed(const std::string& text) {
    std::string characters;
    for (const char c : text)
        if (c != ' ') characters += c;
    return characters;
}

// The line of the page holding the word, without its spaces; empty when none does.
std::string LineWith(const std::string& page, const std::string& word) {
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);)
        if (Squeezed(line).find(word) != std::string::npos) return Squeezed(line);
    return {};
}

TEST_F(KVEmbeddedDualDialoguePrintTest, BothSpeechesArePrintedSideBySide) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(kBlock, mText->InsertDualDialogue(KVRangeSpec(kBlock)));
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(1u, pages.size());
    const std::string cues = LineWith(pages[0], "ANNA");
    const std::string lines = LineWith(pages[0], "Alpha.");
    ASSERT_FALSE(cues.empty()) << pages[0];
    ASSERT_FALSE(lines.empty()) << pages[0];
    EXPECT_LT(cues.find("ANNA"), cues.find("BORIS")) << pages[0];
    EXPECT_LT(lines.find("Alpha."), lines.find("Bravo.")) << pages[0];
    EXPECT_NE(std::string::npos, Squeezed(pages[0]).find("Rainfalls."));
    // The columns drew in the text's port; the text goes on drawing after them.
    EXPECT_NE(std::string::npos, Squeezed(pages[0]).find("Theyleave.")) << pages[0];
}

// Printed, the columns were set at 16 points (the screen's 96 dots per inch over the PDF's 72)
// and clipped by the block's rectangle scaled the same way, so that no glyph showed; and the block
// drew over the blank line before it, one text line high whatever its columns held.
TEST_F(KVEmbeddedDualDialoguePrintTest, ThePrintedColumnsShowInsideTheBlockAtTheScriptSize) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(kBlock, mText->InsertDualDialogue(KVRangeSpec(kBlock)));
    const Geometry at = BlockGeometry();
    ASSERT_EQ(2 * kLine, at.block.height);
    const std::string path = PrintScript();

    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ("ANNAAlpha.", WordsIn(pages[0], at.left));
    EXPECT_EQ("BORISBravo.", WordsIn(pages[0], at.right));
    const Rect body{at.block.x, mText->GetTopMargin(), at.block.width,
                    mText->GetPageRect().height - mText->GetTopMargin() - mText->GetBottomMargin()};
    const double height = pages[0].front().yMax - pages[0].front().yMin;  // "Rain falls.", 12 points
    for (const kvtest::PdfWord& word : pages[0]) {
        SCOPED_TRACE(word.text);
        EXPECT_NEAR(height, word.yMax - word.yMin, 0.01);
        EXPECT_GE(word.xMin, body.x - 0.01);
        EXPECT_LE(word.xMax, body.Right() + 0.01);
        EXPECT_GE((word.yMin + word.yMax) / 2, body.y);
        EXPECT_LE((word.yMin + word.yMax) / 2, body.Bottom());
    }

    const QImage page = kvtest::RenderPdfPage(path, mFolder.File("page"));
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    ExpectBlockOnPicture(page, at.block, at.left, at.right, ToQRect(LaterCue()));
}

// On screen at 100 % the columns took the text's screen scale (4/3) while the text itself draws in
// points, and showed nothing.
TEST_F(KVEmbeddedDualDialoguePrintTest, OnScreenAtFullSizeTheColumnsShowInsideTheBlock) {
    ASSERT_EQ(kBlock, mText->InsertDualDialogue(KVRangeSpec(kBlock)));
    const QImage page = DrawOnScreen();
    const Geometry at = BlockGeometry();
    ExpectBlockOnPicture(page, at.block, at.left, at.right, ToQRect(LaterCue()));
}

// Whether the ink of the column's cue line reaches well past the middle of the column, as a
// centred cue of four or five letters does not, and the mark after it does.
bool InkReachesPastTheCue(const QImage& page, const Rect& column, int top) {
    const kvtest::InkExtent cue = kvtest::InkIn(page, LineOf(column, top));
    return cue.any && cue.right - (column.x + column.width / 2) > 30;
}

// A column's continued flag drew no mark: the columns drew without a line hook.
TEST_F(KVEmbeddedDualDialoguePrintTest, AContinuedColumnShowsTheMarkAfterItsCueAlone) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(kBlock, mText->InsertDualDialogue(KVRangeSpec(kBlock)));
    ContinueLeftColumn();
    const Geometry at = BlockGeometry();
    const std::string path = PrintScript();
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ("ANNA(CONT'D)Alpha.", WordsIn(pages[0], at.left));
    EXPECT_EQ("BORISBravo.", WordsIn(pages[0], at.right));
    const QRect cueLine = LineOf(at.left, at.block.y);
    const auto word = [&pages](const std::string& text) {
        for (const kvtest::PdfWord& found : pages[0])
            if (found.text == text) return found;
        return kvtest::PdfWord{};
    };
    // One space after the cue, on the cue's line.
    const kvtest::PdfWord mark = word("(CONT'D)");
    EXPECT_NEAR(word("ANNA").xMax + 7.2, mark.xMin, 1.0);
    EXPECT_GE((mark.yMin + mark.yMax) / 2, cueLine.top());
    EXPECT_LE((mark.yMin + mark.yMax) / 2, cueLine.bottom());
    const QImage printed = kvtest::RenderPdfPage(path, mFolder.File("page"));
    if (printed.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_TRUE(InkReachesPastTheCue(printed, at.left, at.block.y));
    EXPECT_FALSE(InkReachesPastTheCue(printed, at.right, at.block.y));
    const QImage screen = DrawOnScreen();
    EXPECT_TRUE(InkReachesPastTheCue(screen, at.left, at.block.y));
    EXPECT_FALSE(InkReachesPastTheCue(screen, at.right, at.block.y));
}

// A longer speech makes the block as tall as its column, and what follows moves down.
TEST_F(KVEmbeddedDualDialoguePrintTest, TheBlockIsAsTallAsItsLongerColumn) {
    const std::string speech = "Alpha alpha alpha alpha alpha alpha alpha alpha alpha alpha alpha.";
    FillParagraphs(*mScript, {{"Rain falls.", Types::kAction},
                              {"ANNA", Types::kCharacter},
                              {speech, Types::kDialogue},
                              {"BORIS", Types::kCharacter},
                              {"Bravo.", Types::kDialogue},
                              {"They leave.", Types::kAction}});
    ASSERT_EQ(kBlock, mText->InsertDualDialogue(KVRangeSpec(kBlock)));
    const Geometry at = BlockGeometry();
    // The cue and three lines of speech.
    EXPECT_EQ(4 * kLine, at.block.height);
    EXPECT_EQ(kLine, mText->GetParagraphDesc(KVRangeSpec(kBlock)).GetSpaceBefore());
    const Rect after = LineBelowSpace(kBlock + 3);
    EXPECT_EQ(at.block.Bottom() + kLine, after.y);
    const QImage page = DrawOnScreen();
    for (int line = 0; line < 4; ++line)
        EXPECT_TRUE(kvtest::InkIn(page, LineOf(at.left, at.block.y + line * kLine)).any) << line;
}

}  // namespace
