// What the screenplay draws beside the lines of its own text: the scene numbers of a numbered
// heading in both margins, and the automatic continued mark after a cue that carries it; drawn
// through the real graphics, recorded as the texts go out, and on screen and paper as pictures.

#include "script/Revisions/KVScriptLineDecoration.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "bench/FolioPdfPrinter.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

// The real graphics, recording each text it is asked to draw.
class RecordingGraphicsImp : public KMGraphicsImp {
public:
    struct Drawn {
        std::string text;
        Rect rect;  // DrawText: the point as {x, y, 0, 0}
        int alignment = -1;
        KVColor color;
    };
    using KMGraphicsImp::KMGraphicsImp;

    void DrawText(const KVString& text, const Point& point, const KVFontSpec& font, bool truncate) override {
        drawn.push_back({text.StdString(), {point.x, point.y, 0, 0}, -1, font.GetTextColor()});
        KMGraphicsImp::DrawText(text, point, font, truncate);
    }
    void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                        bool truncate) override {
        drawn.push_back({text.StdString(), rect, alignment, font.GetTextColor()});
        KMGraphicsImp::DrawTextInRect(text, rect, alignment, font, truncate);
    }

    std::vector<Drawn> drawn;
};

const std::vector<SCParagraph> kScene = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"Rain falls on the roof.", Types::kAction},
    {"ANA", Types::kCharacter},
    {"Is it still raining?", Types::kDialogue},
    {"Nobody answers.", Types::kAction},
    {"ANA", Types::kCharacter},
    {"Then I stay.", Types::kDialogue},
};
constexpr int kHeading = 0;
constexpr int kSecondCue = 5;

class KVScriptLineDecorationTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        kvtest::EnsureGuiApplication();
        KVGraphicsFactory::SetInstance(std::make_unique<KMGraphicsFactory>());
        mText->SetPageView();
        ScriptTesting::FillParagraphs(*mScript, kScene);
        mStarts = ScriptTesting::ParagraphStarts(kScene);
        Numbers().SetSceneNumberAt("12", KVPositionSpec(mStarts[kHeading]));
        Numbers().SetShowLeft(true);
        Numbers().SetShowRight(true);
    }
    void TearDown() override {
        KVGraphicsFactory::Reset();
        SCOpenScriptFixture::TearDown();
    }

    KVSceneNumberMgr& Numbers() { return *mText->GetTextData().GetSceneNumberMgr(); }

    void MarkSecondCue() {
        KVMoreContinued settings = KVMoreContinued::StandardSettings();
        settings.SetAutomaticCharacterContinueds(true);
        mText->SetMoreContinued(settings);
        mScript->GetAutoContinuedsProcessor()->RunAll();
        const KVSPParagraphRun* run = KVSPParagraph(mStarts[kSecondCue], mText).GetParagraphRun();
        ASSERT_TRUE(run && run->GetContinuedMark());
    }

    // The page drawn at 100 % into a picture; the texts drawn are recorded.
    QImage Draw(std::vector<RecordingGraphicsImp::Drawn>* drawn = nullptr) {
        KorvelBench::InstallFolioPrinting();
        const Rect surface{0, 0, 700, 900};
        mText->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(surface)));
        mText->SetZoomLevel(KVFolioText::kDefaultZoom);
        QImage image(surface.width, surface.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            auto owned = std::make_unique<RecordingGraphicsImp>(image, surface);
            RecordingGraphicsImp* imp = owned.get();
            KVGraphics graphics(std::move(owned));
            const KVFolioUtils::ExternalDrawingScope drawing(mText->GetEngineRef());
            mText->DrawRect(graphics, surface);
            if (drawn) *drawn = imp->drawn;
        }
        return image;
    }

    std::vector<RecordingGraphicsImp::Drawn> DrawnTexts(const std::string& text) {
        std::vector<RecordingGraphicsImp::Drawn> drawn;
        Draw(&drawn);
        drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text != text; }),
                    drawn.end());
        return drawn;
    }

    Rect LineOf(int paragraph) {
        return mText->GetLineRect(KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument,
                                  KVRangeSpec(mStarts[paragraph]));
    }

    std::vector<int> mStarts;
    kvtest::TempDir mFolder;
};

// Numbered headings showed their number only in the page's CONTINUED: line, never beside the
// heading itself.
TEST_F(KVScriptLineDecorationTest, ANumberedHeadingShowsItsNumberInBothMarginsOnItsLine) {
    const std::vector<RecordingGraphicsImp::Drawn> numbers = DrawnTexts("12");
    ASSERT_EQ(numbers.size(), 2u);
    const int pageLeft = mText->GetPageRect().x;
    const Rect heading = LineOf(kHeading);
    EXPECT_EQ(numbers[0].rect.x, pageLeft + Numbers().GetLeftPosition());
    // The right number ends at the right position: "12" is two advances of 0.6 em at 12 points.
    EXPECT_NEAR(numbers[1].rect.x + 14.4, pageLeft + Numbers().GetRightPosition(), 1.0);
    for (const auto& number : numbers) {
        // On the heading's line, its top where the heading's text starts.
        EXPECT_GE(number.rect.y, heading.y);
        EXPECT_LT(number.rect.y, heading.Bottom());
        EXPECT_EQ(number.rect.y, numbers[0].rect.y);
        EXPECT_EQ(number.color, mText->GetForegroundColor());
    }
}

TEST_F(KVScriptLineDecorationTest, OnlyTheShownMarginsAndNumberedParagraphsGetANumber) {
    struct Case {
        bool left;
        bool right;
        std::size_t drawn;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
        Numbers().SetShowLeft(c.left);
        Numbers().SetShowRight(c.right);
        EXPECT_EQ(DrawnTexts("12").size(), c.drawn) << c.left << c.right;
    }
    Numbers().SetShowLeft(true);
    Numbers().SetSceneNumberAt("", KVPositionSpec(mStarts[kHeading]));
    EXPECT_TRUE(DrawnTexts("12").empty());
}

TEST_F(KVScriptLineDecorationTest, TheBoxesStartAtTheLeftPositionAndEndAtTheRightOne) {
    EXPECT_EQ(KVScriptLineDecoration::LeftSceneNumberBox(36, 54, 14, 100, 12), (Rect{90, 100, 24, 12}));
    EXPECT_EQ(KVScriptLineDecoration::RightSceneNumberBox(36, 531, 14, 100, 12), (Rect{543, 100, 24, 12}));
}

// The automatic continued mark was kept on the cue's run but never drawn in the script's own text.
TEST_F(KVScriptLineDecorationTest, AMarkedCueIsFollowedByItsMarkerAfterOneBlank) {
    MarkSecondCue();
    const std::vector<RecordingGraphicsImp::Drawn> marks = DrawnTexts(" (CONT'D)");
    ASSERT_EQ(marks.size(), 1u);
    const Rect cue = LineOf(kSecondCue);
    const Rect firstCue = LineOf(2);
    // After the cue's text on the cue's line, not on the first cue's.
    EXPECT_GE(marks[0].rect.y, cue.y);
    EXPECT_LT(marks[0].rect.y, cue.Bottom());
    const int cueLeft =
        mText->GetElements().FindByType(Types::kCharacter)->GetParagraphSpec().GetLeftIndent();
    EXPECT_GT(marks[0].rect.x, mText->GetPageRect().x + cueLeft);
    EXPECT_FALSE(marks[0].rect.y >= firstCue.y && marks[0].rect.y < firstCue.Bottom());
}

TEST_F(KVScriptLineDecorationTest, WithoutAutomaticContinuedsNoMarkIsDrawn) {
    MarkSecondCue();
    KVMoreContinued settings = mText->GetMoreContinued();
    settings.SetAutomaticCharacterContinueds(false);
    mText->SetMoreContinued(settings);
    // The run keeps its flag until the next pass; drawing follows the switch at once.
    EXPECT_TRUE(DrawnTexts(" (CONT'D)").empty());
}

TEST_F(KVScriptLineDecorationTest, WithTheMarginsOffNeitherNumbersNorMarksAreDrawnTillTheyAreOnAgain) {
    MarkSecondCue();
    mText->SetMarginDrawing(KVSPText::MarginDrawing::kHidden);
    EXPECT_TRUE(DrawnTexts("12").empty());
    EXPECT_TRUE(DrawnTexts(" (CONT'D)").empty());
    mText->SetMarginDrawing(KVSPText::MarginDrawing::kShown);
    EXPECT_EQ(DrawnTexts("12").size(), 2u);
    EXPECT_EQ(DrawnTexts(" (CONT'D)").size(), 1u);
}

TEST_F(KVScriptLineDecorationTest, DrawingLeavesTheParagraphRunsAsTheyWere) {
    MarkSecondCue();
    const std::size_t runs = mText->GetParagraphDataMgr()->GetRuns().size();
    const int size = mText->GetTextSize();
    Draw();
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRuns().size(), runs);
    EXPECT_EQ(mText->GetTextSize(), size);
}

// How many pixels of the area hold ink.
int InkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = std::max(0, area.top()); y <= area.bottom() && y < image.height(); ++y)
        for (int x = std::max(0, area.left()); x <= area.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++count;
    return count;
}

// The number was cut to the top of its glyphs: drawn in a box of its own line's height, which the
// text drawing shrinks to a line box standing higher.
TEST_F(KVScriptLineDecorationTest, OnScreenTheLeftNumberShowsWholeOnTheHeadingsLine) {
    const QImage screen = Draw();
    const Rect heading = LineOf(kHeading);
    const int pageLeft = mText->GetPageRect().x;
    const QRect left(pageLeft + Numbers().GetLeftPosition(), heading.y, 20, heading.height);
    // A whole "12" of the 12-point screenplay face holds more than 20 dark pixels at 72 dpi.
    EXPECT_GT(InkPixels(screen, left), 20);
    // Nothing of it above the heading's line, and its ink as low as the heading's.
    EXPECT_EQ(InkPixels(screen, QRect(left.x(), heading.y - 14, 20, 14)), 0);
    const int headingText =
        mText->GetElements().FindByType(Types::kSceneHeading)->GetParagraphSpec().GetLeftIndent();
    const auto lowestInk = [&](int x) {
        for (int y = heading.Bottom(); y >= heading.y; --y)
            if (InkPixels(screen, QRect(x, y, 20, 1)) > 0) return y;
        return -1;
    };
    EXPECT_EQ(lowestInk(left.x()), lowestInk(pageLeft + headingText));
}

TEST_F(KVScriptLineDecorationTest, APrintedPageShowsTheNumbersAndTheMark) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    MarkSecondCue();
    const std::string path = mFolder.File("script.pdf");
    mText->SetPrinting(true);
    KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
    mText->SetPrinting(false);
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<kvtest::PdfWord> numbers;
    int marks = 0;
    for (const kvtest::PdfWord& word : pages[0]) {
        if (word.text == "12") numbers.push_back(word);
        if (word.text == "(CONT'D)") ++marks;
    }
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NEAR(numbers[0].xMin, Numbers().GetLeftPosition(), 1.5);
    EXPECT_NEAR(numbers[1].xMax, Numbers().GetRightPosition(), 1.5);
    EXPECT_EQ(marks, 1);
}

// A script opened owes the marks past its first pages; a drawing that reaches a cue whose mark is
// owed works it out and draws it, without the whole-script walk.
TEST_F(KVScriptLineDecorationTest, ADrawingWorksOutTheMarkAnOpeningStillOwes) {
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    settings.SetAutomaticCharacterContinueds(true);
    mText->SetMoreContinued(settings);
    std::vector<SCParagraph> paragraphs = kScene;
    for (int scene = 0; scene < 80; ++scene) {
        paragraphs.push_back({"EXT. FIELD " + std::to_string(scene) + " - NIGHT", Types::kSceneHeading});
        paragraphs.push_back({"The wind keeps on across the field, all night long.", Types::kAction});
    }
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    KVAutoContinuedsProcessor& continueds = *mScript->GetAutoContinuedsProcessor();
    ASSERT_GT(mText->GetTextLength(), KVAutoContinuedsProcessor::kOpeningSpan);
    continueds.MarkOpenedText();
    ASSERT_TRUE(continueds.IsWholeRunOwed());
    KVSPParagraphRun* run = KVSPParagraph(mStarts[kSecondCue], mText).GetParagraphRun();
    ASSERT_TRUE(run && run->GetContinuedMark());
    // An edit at the start leaves every mark owed again; the cue's is taken off as a read leaves it.
    mText->SetText(KVString("I"), KVRangeSpec(0, 1));
    ASSERT_EQ(0, continueds.GetMarkedThrough());
    run->SetContinuedMark(false);

    EXPECT_EQ(1u, DrawnTexts(" (CONT'D)").size());
    run = KVSPParagraph(mStarts[kSecondCue], mText).GetParagraphRun();
    EXPECT_TRUE(run && run->GetContinuedMark());
    EXPECT_TRUE(continueds.IsWholeRunOwed());
    EXPECT_GT(continueds.GetMarkedThrough(), mStarts[kSecondCue]);
}

}  // namespace
