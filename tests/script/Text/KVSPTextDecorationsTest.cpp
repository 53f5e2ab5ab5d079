// The page-break marks of a screenplay drawn over its pages, recorded per page by a graphics fake.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <QString>

#include <cctype>
#include <filesystem>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Print/KVPrintingFlag.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "bench/FolioPdfPrinter.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCMarkGraphics.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfText.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

std::string Sentences(int count) {
    return ScriptTesting::RepeatedSentence("Ana moves to the window and looks out.", count);
}

// One scene over three pages: a dialogue crosses the first page break, action the second.
std::vector<SCParagraph> ThreePageScene() {
    return {
        {"INT. ROOM - DAY", Types::kSceneHeading},
        {Sentences(55), Types::kAction},
        {"ANA", Types::kCharacter},
        {Sentences(17), Types::kDialogue},
        {Sentences(100), Types::kAction},
        {Sentences(30), Types::kAction},
    };
}

class KVSPTextDecorationsTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 700, 900})));
        mText->SetPageView();
        mText->SetBreakDialogueAndActionAtSentences(false);
        FillParagraphs(*mScript, ThreePageScene());
        auto imp = std::make_unique<SCMarkGraphicsImp>();
        mImp = imp.get();
        mGraphics = std::make_unique<KVGraphics>(std::move(imp));
    }

    void UseSettings(bool sceneMarks, bool numbered) {
        KVMoreContinued settings = KVMoreContinued::StandardSettings();
        settings.SetSceneBottomOfPage(sceneMarks);
        settings.SetSceneTopOfNext(sceneMarks);
        settings.SetContinuedNumber(numbered);
        mText->SetMoreContinued(settings);
    }

    Rect PageRect(int page) const { return {0, page * 806, 612, 792}; }

    std::vector<SCMark> DrawPage(int page) {
        mImp->marks.clear();
        mText->DrawPageExtras(*mGraphics, page, PageRect(page), KVFolioText::PageKind::kOther);
        return mImp->marks;
    }

    std::vector<std::string> TextsOnPage(int page) {
        std::vector<std::string> texts;
        for (const SCMark& mark : DrawPage(page)) texts.push_back(mark.text);
        return texts;
    }

    bool SpeechAt(int offset) {
        const KVElementTypeID type = mText->GetElementTypeAt(KVRangeSpec(offset, offset));
        return type == Types::kDialogue || type == Types::kParenthetical;
    }

    SCMarkGraphicsImp* mImp = nullptr;
    std::unique_ptr<KVGraphics> mGraphics;
};

TEST_F(KVSPTextDecorationsTest, TheSceneRunsOverThreePagesWithTheDialogueAcrossTheFirstBreak) {
    ASSERT_EQ(3, mText->GetPageCount(KVFolioText::PageLayout::kLayOut));
    const int second = mText->GetPageStartOffset(1);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(SpeechAt(second - 1) && SpeechAt(second));
    EXPECT_FALSE(SpeechAt(mText->GetPageStartOffset(2)));
    EXPECT_EQ(-1, mText->GetPageStartOffset(3));
}

TEST_F(KVSPTextDecorationsTest, StandardSettingsMarkOnlyTheSplitSpeech) {
    UseSettings(false, false);
    EXPECT_EQ(std::vector<std::string>{"(MORE)"}, TextsOnPage(0));
    EXPECT_EQ(std::vector<std::string>{"ANA (CONT'D)"}, TextsOnPage(1));
    EXPECT_TRUE(TextsOnPage(2).empty());
}

TEST_F(KVSPTextDecorationsTest, SceneMarksAreNumberedFromTheThirdPageOfTheScene) {
    UseSettings(true, true);
    EXPECT_EQ((std::vector<std::string>{"(MORE)", "(CONTINUED)"}), TextsOnPage(0));
    EXPECT_EQ((std::vector<std::string>{"CONTINUED:", "ANA (CONT'D)", "(CONTINUED)"}), TextsOnPage(1));
    // The last page has no page after it: no bottom marks.
    EXPECT_EQ(std::vector<std::string>{"CONTINUED: (2)"}, TextsOnPage(2));
}

// A page after which a new scene's heading starts the next page ends its scene: no
// "(CONTINUED)" at its bottom; a page whose next one starts inside a scene has one.
TEST_F(KVSPTextDecorationsTest, APageBeforeANewScenesHeadingHasNoContinuedMarkAtItsBottom) {
    UseSettings(true, false);
    bool found = false;
    for (int sentences = 40; sentences < 90 && !found; ++sentences) {
        FillParagraphs(*mScript, {{"INT. ROOM - DAY", Types::kSceneHeading},
                                  {Sentences(sentences), Types::kAction},
                                  {"EXT. YARD - NIGHT", Types::kSceneHeading},
                                  {Sentences(150), Types::kAction}});
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        const int second = mText->GetPageStartOffset(1);
        found = second > 0 && mText->GetElementTypeAt(KVRangeSpec(second, second)) == Types::kSceneHeading &&
                mText->GetParagraphRange(second).start == second;
    }
    ASSERT_TRUE(found) << "no length of the first scene put the second heading at a page's top";
    EXPECT_TRUE(TextsOnPage(0).empty());
    // The second scene runs on past its first page.
    ASSERT_GT(mText->GetPageStartOffset(2), 0);
    EXPECT_EQ((std::vector<std::string>{"(CONTINUED)"}), TextsOnPage(1));
}

TEST_F(KVSPTextDecorationsTest, WithoutNumberingEveryContinuedPageHasThePlainMarker) {
    UseSettings(true, false);
    EXPECT_EQ(std::vector<std::string>{"CONTINUED:"}, TextsOnPage(2));
}

TEST_F(KVSPTextDecorationsTest, MarksSitInTheirBandsAndBetweenTheElementIndents) {
    UseSettings(true, true);
    const KVElement* heading = mText->GetElements().FindByType(Types::kSceneHeading);
    const KVElement* character = mText->GetElements().FindByType(Types::kCharacter);
    ASSERT_TRUE(heading && character);
    const std::vector<SCMark> first = DrawPage(0);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(character->GetParagraphSpec().GetLeftIndent(), first[0].rect.x);
    EXPECT_EQ(KVMoreContinued::kStandardFontSize, first[0].rect.height);
    EXPECT_EQ(2, first[1].alignment);
    EXPECT_EQ(heading->GetParagraphSpec().GetLeftIndent(), first[1].rect.x);
    EXPECT_LE(first[1].rect.Right(), PageRect(0).Right());
    EXPECT_LE(first[0].rect.Bottom(), PageRect(0).Bottom());
    const std::vector<SCMark> second = DrawPage(1);
    ASSERT_EQ(3u, second.size());
    // The mark's text starts at its band's top, on the line the band reserves.
    EXPECT_EQ(PageRect(1).y + mText->GetHeaderMargin() + mText->GetHeaderFooterHeights().width,
              KVGraphicsGeometry::ExpandShortTextBox(second[0].rect).y);
    EXPECT_LT(second[0].rect.Bottom(), second[1].rect.Bottom());
}

TEST_F(KVSPTextDecorationsTest, ACueThatAlreadyEndsInTheMarkerGetsNoSecond) {
    UseSettings(false, false);
    const int cue = mText->GetPageStartOffset(0);
    KVString cueText;
    bool action = false;
    bool heading = false;
    const int at = mScript->FindCharacterCue(cueText, KVPositionSpec(mText->GetPageStartOffset(1) - 1),
                                             action, heading, KVScript::CueName::kAsTyped);
    ASSERT_GE(at, cue);
    mText->SetText(KVString("ANA (cont\u2019d)"), KVRangeSpec(at, at + 3));
    EXPECT_EQ(std::vector<std::string>{"ANA (cont\u2019d)"}, TextsOnPage(1));
}

TEST_F(KVSPTextDecorationsTest, OnScreenBlackMarksTakeTheThemeTextColorAndPrintedOnesStayBlack) {
    UseSettings(false, false);
    const std::vector<SCMark> screen = DrawPage(0);
    ASSERT_EQ(1u, screen.size());
    EXPECT_EQ(mText->GetForegroundColor(), screen[0].color);
    mImp->printing = true;
    mImp->calls.clear();
    const std::vector<SCMark> printed = DrawPage(0);
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(KVColor::Black, printed[0].color);
    // The mark's own rectangle: the bottom margin's band may begin where the mark does.
    for (const kvtest::GraphicsCall& call : mImp->calls) {
        if (call.name != "FillRect") continue;
        EXPECT_NE(call.rect, printed[0].rect) << "a printed mark is not filled";
    }
}

TEST_F(KVSPTextDecorationsTest, AHighlightedSpeakersMarkIsDrawnOnTheHighlightColour) {
    UseSettings(false, false);
    KVCharacterHighlight& highlight = mText->GetTextData().FindCharacterHighlight("ana");
    highlight.highlighted = true;
    highlight.color = KVColor::Yellow;
    EXPECT_EQ(KVColor::Yellow, mText->GetMarkFont("ANA", true, -1).GetBackgroundColor());
    EXPECT_EQ(KVColor::White, mText->GetMarkFont("BEN", true, -1).GetBackgroundColor());
    // The settings themselves keep their font.
    EXPECT_EQ(KVColor::White, mText->GetMoreContinued().GetFontSpec().GetBackgroundColor());
}

TEST_F(KVSPTextDecorationsTest, TheMarkLineIsMeasuredAgainWhenTheFontChanges) {
    UseSettings(false, false);
    EXPECT_EQ(12, mText->GetPageBands().GetMoreContinuedLineHeight(*mGraphics));
    EXPECT_EQ(12, mText->GetPageBands().GetMoreContinuedLineHeight(*mGraphics));
    EXPECT_EQ(1, mImp->metricsAsked);
    mText->GetMoreContinued().GetFontSpec().SetSize(18);
    EXPECT_EQ(18, mText->GetPageBands().GetMoreContinuedLineHeight(*mGraphics));
    KVMoreContinued settings = mText->GetMoreContinued();
    settings.GetFontSpec().SetSize(10);
    mText->SetMoreContinued(settings);
    EXPECT_EQ(10, mText->GetPageBands().GetMoreContinuedLineHeight(*mGraphics));
    EXPECT_EQ(10, DrawPage(0).at(0).rect.height);
}

TEST_F(KVSPTextDecorationsTest, ALockedPageShowsTheLockBesideItsFrameOnlyOnScreen) {
    UseSettings(false, false);
    const int start = mText->GetPageStartOffset(1);
    mText->GetTextData().GetLockedPageMgr().SetPageRuns({KVPageRun(start, 1, 0, "2")});
    const auto locks = [this] {
        std::vector<Rect> found;
        for (const kvtest::GraphicsCall& call : mImp->calls)
            if (call.name == "DrawImage" && call.number == 9) found.push_back(call.rect);
        return found;
    };
    mImp->calls.clear();
    DrawPage(0);
    EXPECT_TRUE(locks().empty());
    DrawPage(1);
    ASSERT_EQ(1u, locks().size());
    EXPECT_EQ(PageRect(1).Right() + 9, locks()[0].x);
    EXPECT_EQ(PageRect(1).y + 9, locks()[0].y);
    mImp->calls.clear();
    mText->SetMakingPDF(true);
    DrawPage(1);
    EXPECT_TRUE(locks().empty());
}

// The same pages printed into a PDF through the platform's page printer, read back by pdftotext.
class KVSPTextDecorationsPdfTest : public KVSPTextDecorationsTest {
protected:
    void SetUp() override {
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        KVSPTextDecorationsTest::SetUp();
    }

    // The text of each printed page, with the number of pages printed checked against the layout.
    std::vector<std::string> PrintedPages() {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("korvel-marks-" + std::to_string(::getpid()) + ".pdf"))
                .string();
        mText->SetPrinting(true);
        const std::vector<int> starts = KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
        mText->SetPrinting(false);
        std::vector<std::string> pages = kvtest::PdfPageTexts(path);
        std::filesystem::remove(path);
        EXPECT_EQ(3u, starts.size());
        EXPECT_EQ(starts.size(), pages.size());
        return pages;
    }
};

// Without white space: pdftotext puts spaces between glyphs it finds far apart.
std::string Squeezed(const std::string& text) {
    std::string squeezed;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) squeezed += c;
    return squeezed;
}

bool Holds(const std::string& page, const std::string& text) {
    return Squeezed(page).find(Squeezed(text)) != std::string::npos;
}

TEST_F(KVSPTextDecorationsPdfTest, AStandardScriptPrintsTheMarksOfTheSplitSpeech) {
    UseSettings(false, false);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(3u, pages.size());
    EXPECT_TRUE(Holds(pages[0], "(MORE)")) << pages[0];
    EXPECT_TRUE(Holds(pages[1], "ANA (CONT'D)")) << pages[1];
    for (const std::string& page : pages) EXPECT_FALSE(Holds(page, "CONTINUED")) << page;
    EXPECT_TRUE(Holds(pages[0], "INT. ROOM - DAY"));
}

TEST_F(KVSPTextDecorationsPdfTest, SceneSwitchesPrintTheContinuedMarksNumbered) {
    UseSettings(true, true);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(3u, pages.size());
    EXPECT_TRUE(Holds(pages[0], "(MORE)") && Holds(pages[0], "(CONTINUED)")) << pages[0];
    EXPECT_TRUE(Holds(pages[1], "CONTINUED:") && Holds(pages[1], "ANA (CONT'D)") &&
                Holds(pages[1], "(CONTINUED)"))
        << pages[1];
    EXPECT_TRUE(Holds(pages[2], "CONTINUED: (2)")) << pages[2];
    EXPECT_FALSE(Holds(pages[2], "(CONTINUED)")) << pages[2];
}

}  // namespace

namespace {

// The room the marks take on the page: they reach past the top margin once the header sits low.
TEST_F(KVSPTextDecorationsTest, PagesKeepRoomForTheMarksThatReachPastTheMargins) {
    ASSERT_EQ(12, mText->GetPageBands().GetMoreContinuedLineHeight(*mGraphics));
    UseSettings(false, false);
    mText->SetHeaderMargin(66);
    mText->SetPageView();
    const int header = mText->GetHeaderFooterHeights().width;
    ASSERT_EQ(std::max(mText->GetTopMargin(), 66 + header + 12), mText->GetEffectiveTopMargin());
    const int secondPage = mText->GetPageStartOffset(1);
    UseSettings(true, true);
    EXPECT_EQ(std::max(mText->GetTopMargin(), 66 + header + 24), mText->GetEffectiveTopMargin());
    // Laid out again with the room: the first page holds less.
    EXPECT_LT(mText->GetPageStartOffset(1), secondPage);
}

TEST_F(KVSPTextDecorationsTest, SpeedViewPagesAreTheTextAreaWithTheMarksLines) {
    ASSERT_EQ(12, mText->GetPageBands().GetMoreContinuedLineHeight(*mGraphics));
    UseSettings(true, true);
    const KVGenericRect<int> paper = mText->GetPageRect();
    const int top = mText->GetEffectiveTopMargin();
    const int bottom = mText->GetEffectiveBottomMargin();
    mText->SetSpeedView();
    const KVGenericRect<int> page = mText->GetPageRect();
    EXPECT_EQ(paper.width, page.width);
    EXPECT_EQ(paper.height + 3 * 12 - top - bottom, page.height);
    // Without margins, header or footer, only the marks' lines stay reserved.
    EXPECT_EQ(24, mText->GetEffectiveTopMargin());
    EXPECT_EQ(12, mText->GetEffectiveBottomMargin());
}

// A display of the whole text: shows the first three pages and keeps the bands it was told of.
class BandRecorder : public KVTextLayoutListener {
public:
    void LinesChanged(std::int64_t top, std::int64_t bottom) override { bands.push_back({top, bottom}); }
    bool GetShownBand(std::int64_t& top, std::int64_t& bottom) const override {
        top = 0;
        bottom = 3 * 806;
        return true;
    }
    // Whether a band told meets the document band from top to bottom.
    bool Met(std::int64_t top, std::int64_t bottom) const {
        for (const KVFolioTextLayoutWatch::Band& band : bands)
            if (band.top < bottom && band.bottom > top) return true;
        return false;
    }
    std::vector<KVFolioTextLayoutWatch::Band> bands;
};

// The decorations of the pages shown are followed: a change that shows on a page's marks reports
// that page whole, and one that shows on none reports nothing (before, every change of the script
// repainted the whole view).
TEST_F(KVSPTextDecorationsTest, FollowingTheDecorationsReportsOnlyThePagesWhoseMarksChanged) {
    UseSettings(false, false);
    BandRecorder display;
    mText->GetLayoutWatch().AddListener(display);
    mText->FollowDecorations();
    EXPECT_TRUE(display.bands.empty());
    // Typing in the action of the last page changes no mark.
    const int last = mText->GetPageStartOffset(2);
    mText->InsertTextAt(KVString("x"), KVRangeSpec(last + 40));
    mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    display.bands.clear();
    mText->FollowDecorations();
    EXPECT_TRUE(display.bands.empty());
    // The speaker's name shows in the second page's "(CONT'D)" mark.
    const int cue = ScriptTesting::ParagraphStarts(ThreePageScene())[2];
    mText->InsertTextAt(KVString("NN"), KVRangeSpec(cue + 3));
    mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    ASSERT_EQ(std::vector<std::string>{"ANANN (CONT'D)"}, TextsOnPage(1));
    display.bands.clear();
    mText->FollowDecorations();
    TextEngine::Rect second{};
    {
        const TextEngine::MemoryLock lock(mText->GetEngineRef());
        ASSERT_TRUE(TextEngine::ContainerRect(lock.As<TextEngine::Document>(), 1, &second));
    }
    EXPECT_TRUE(display.Met(second.top, second.bottom));
    EXPECT_FALSE(display.Met(second.bottom + 806, second.bottom + 2 * 806));
    mText->GetLayoutWatch().RemoveListener(display);
}

// A follow with nothing changed since the last finds nothing; one after a change that moves no
// line and no text (the pages numbered from another page) still reports the pages whose labels
// changed.
TEST_F(KVSPTextDecorationsTest, FollowingAgainReportsWhatChangedSinceEvenWithoutAnEdit) {
    UseSettings(false, false);
    BandRecorder display;
    mText->GetLayoutWatch().AddListener(display);
    mText->FollowDecorations();
    mText->FollowDecorations();
    EXPECT_TRUE(display.bands.empty());
    mText->GetMultiPageData().headerMgr.startingPage = 4;
    mText->FollowDecorations();
    EXPECT_TRUE(display.Met(0, 806));
    display.bands.clear();
    mText->FollowDecorations();
    EXPECT_TRUE(display.bands.empty());
    mText->GetMultiPageData().headerMgr.startingPage = 0;
    mText->GetLayoutWatch().RemoveListener(display);
}

}  // namespace

namespace {

// A scene number given or changed moves no line and no text of the pages after its heading, but
// shows in their "CONTINUED:" marks: the pages showing the scene's number are reported (before,
// the follow found the text, its layout and the pages as they were and compared nothing).
TEST_F(KVSPTextDecorationsTest, ASceneNumberChangedReportsThePagesWhoseMarksShowIt) {
    UseSettings(true, true);
    KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
    numbers.SetShowLeft(true);
    BandRecorder display;
    mText->GetLayoutWatch().AddListener(display);
    mText->FollowDecorations();
    TextEngine::Rect second{};
    {
        const TextEngine::MemoryLock lock(mText->GetEngineRef());
        ASSERT_TRUE(TextEngine::ContainerRect(lock.As<TextEngine::Document>(), 1, &second));
    }
    for (const char* number : {"7", "7A", ""}) {
        SCOPED_TRACE(number);
        numbers.SetSceneNumberAt(number, KVPositionSpec(0));
        ASSERT_EQ(number, numbers.GetSceneNumberAt(KVPositionSpec(0)));
        display.bands.clear();
        mText->FollowDecorations();
        EXPECT_TRUE(display.Met(second.top, second.bottom));
    }
    display.bands.clear();
    mText->FollowDecorations();
    EXPECT_TRUE(display.bands.empty());
    mText->GetLayoutWatch().RemoveListener(display);
}

}  // namespace
