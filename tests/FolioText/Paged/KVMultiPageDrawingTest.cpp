// What a paged text draws for its pages, headers and footers, recorded by a fake graphics
// context.

#include "FolioText/Paged/KVHeaderDisplayObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/TEPort.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTHeaderHeights.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;
using PageKind = KVFolioText::PageKind;

constexpr Rect kSurface{0, 0, 800, 3000};
constexpr int kGap = 20;
const KVColor kRed(255, 0, 0);

// One recorded call: its name, rectangle and colour (the brush's for fills, the pen's for
// frames and lines).
struct Drawn {
    std::string name;
    Rect rect;
    KVColor color;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << d.name << " {" << d.rect.x << ", " << d.rect.y << ", " << d.rect.width << ", "
               << d.rect.height << "} " << d.color.GetRed() << "/" << d.color.GetGreen() << "/"
               << d.color.GetBlue();
}

std::vector<Drawn> DrawnBy(const kvtest::FakeGraphicsImp& imp) {
    std::vector<Drawn> drawn;
    for (const kvtest::GraphicsCall& call : imp.calls) {
        if (call.name == "FillRect") drawn.push_back({call.name, call.rect, call.brush.GetColor()});
        if (call.name == "DrawRect" || call.name == "DrawLine")
            drawn.push_back({call.name, call.rect, call.pen.GetColor()});
    }
    return drawn;
}

// A fake context whose clip the test chooses.
class ClippedGraphicsImp : public kvtest::FakeGraphicsImp {
public:
    Rect GetClipRect() const override { return clip; }
    Rect clip = kSurface;
};

// Switches and colours a screenplay text would answer, and a count of the header displays made.
class ScriptLikeText : public KVMultiPageText {
public:
    std::unique_ptr<KVHeaderDisplayObject> CreateHeaderDisplay(int) override {
        ++displaysMade;
        return nullptr;
    }
    KVColor GetPageColor(int page) override {
        return pageColor ? *pageColor : KVMultiPageText::GetPageColor(page);
    }
    bool IsDrawingForExport() const override { return exporting; }
    bool IsDrawingForPrint() const override { return printing; }
    bool UsesRevisionPageColors() const override { return revisionColors; }

    int displaysMade = 0;
    std::optional<KVColor> pageColor;
    bool exporting = false;
    bool printing = false;
    bool revisionColors = false;
};

class KVMultiPageDrawingTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
        mText = std::make_unique<ScriptLikeText>();
        auto recorder = std::make_unique<ClippedGraphicsImp>();
        imp = recorder.get();
        mGraphics = std::make_unique<KVGraphics>(std::move(recorder));
        text().SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(kSurface)));
        text().SetDocumentOption(kGap);
        text().SetPageView();
    }

    void TearDown() override {
        mText.reset();
        FTTextFixture::TearDown();
    }

    // Enough lines for three pages.
    void FillPages() {
        std::string lines;
        for (int i = 0; i < 150; ++i) lines += "line\r";
        FolioTesting::InsertText(text().GetEngineRef(), lines);
    }

    // A header-field object at the end of the header (or footer) text().
    static void AddField(KVFolioText& part) {
        // An empty text: what replaces the default field would take the field's style.
        part.CopyFrom(KVFolioText());
        part.SetText(KVString("Page "), KVRangeSpec(0, 0));
        const char bytes[4] = {1, 2, 3, 4};
        TextEngine::MemoryRef object = TextEngine::NewEmbedObject(
            TextEngine::GetMemoryGlobals(part.GetEngineRef()), TextEngine::kEmbedBytes, bytes, 4, 0, 0,
            KVMultiPageText::kHeaderFieldRefType, TextEngine::StartUse::kNo);
        TextEngine::InsertEmbedObject(part.GetEngineRef(), object, part.GetTextLength(), 0, nullptr, 0, 0);
    }

    static Rect PageRect(int page) { return {0, page * (792 + kGap), 612, 792}; }

    KVColor Background() { return text().GetBackgroundColor(); }
    static KVColor Window() { return KVThemes::MakeDefaultTheme().GetColor("BackgroundColor"); }
    static KVColor Border() { return KVThemes::MakeDefaultTheme().GetColor("BorderStrokeColor"); }

    std::vector<Drawn> DrawPage(int page, PageKind kind) {
        KVGraphics& graphics = *mGraphics;
        EXPECT_TRUE(text().DrawPageExtras(graphics, page, PageRect(page), kind));
        return DrawnBy(*imp);
    }

    ScriptLikeText& text() { return *mText; }

    // Owned by the graphics object.
    ClippedGraphicsImp* imp = nullptr;
    std::unique_ptr<KVGraphics> mGraphics;

private:
    std::unique_ptr<ScriptLikeText> mText;
};

// The desk (the window background) fills the surface around the page from the surface's top to
// the middle of the gap below, the page is framed, and the margin bands take the document's page
// colour. The ring beside the page takes the page colour, here the desk's.
TEST_F(KVMultiPageDrawingTest, InPageViewTheFirstPageIsFramedOnTheDesk) {
    const std::vector<Drawn> expected{
        {"FillRect", {0, 793, 800, 18}, Window()},     {"FillRect", {613, 0, 187, 793}, Window()},
        {"DrawRect", {-1, -1, 614, 794}, Border()},    {"FillRect", {0, -1, 612, 74}, Background()},
        {"FillRect", {0, 720, 612, 72}, Background()},
    };
    EXPECT_EQ(expected, DrawPage(0, PageKind::kOther));
}

// A page's desk starts after the middle of the gap above it, so that the frame of the page above
// stays.
TEST_F(KVMultiPageDrawingTest, InPageViewAMiddlePageStartsItsBandAfterTheGap) {
    const std::vector<Drawn> expected{
        {"FillRect", {0, 793, 800, 18}, Window()},     {"FillRect", {0, 1605, 800, 18}, Window()},
        {"FillRect", {613, 811, 187, 794}, Window()},  {"DrawRect", {-1, 811, 614, 794}, Border()},
        {"FillRect", {0, 811, 612, 74}, Background()}, {"FillRect", {0, 1532, 612, 72}, Background()},
    };
    EXPECT_EQ(expected, DrawPage(1, PageKind::kOther));
}

// Below the last page the desk reaches the surface's bottom across its whole width.
TEST_F(KVMultiPageDrawingTest, InPageViewTheDeskReachesTheSurfacesBottomBelowTheLastPage) {
    const std::vector<Drawn> expected{
        {"FillRect", {0, 1605, 800, 18}, Window()},     {"FillRect", {0, 2417, 800, 583}, Window()},
        {"FillRect", {613, 1623, 187, 794}, Window()},  {"DrawRect", {-1, 1623, 614, 794}, Border()},
        {"FillRect", {0, 1623, 612, 74}, Background()}, {"FillRect", {0, 2344, 612, 72}, Background()},
    };
    EXPECT_EQ(expected, DrawPage(2, PageKind::kLast));
}

// A page colour other than the desk's fills the ring beside the page and frames it.
TEST_F(KVMultiPageDrawingTest, APageColourOfItsOwnFramesTheWideRectangleToo) {
    text().pageColor = kRed;
    const std::vector<Drawn> drawn = DrawPage(0, PageKind::kOther);
    ASSERT_EQ(7u, drawn.size());
    EXPECT_EQ((Drawn{"FillRect", {613, -1, 39, 794}, kRed}), drawn[2]);
    EXPECT_EQ((Drawn{"DrawRect", {-1, -1, 653, 794}, Border()}), drawn[3]);
    EXPECT_EQ((Drawn{"DrawRect", {-1, -1, 614, 794}, Border()}), drawn[4]);
}

TEST_F(KVMultiPageDrawingTest, ExportingLeavesTheRingAndFrameInTheWindowBackground) {
    text().pageColor = kRed;
    text().exporting = true;
    std::vector<Drawn> drawn = DrawPage(0, PageKind::kOther);
    ASSERT_EQ(5u, drawn.size());
    EXPECT_EQ((Drawn{"FillRect", {613, -1, 39, 794}, Window()}), drawn[1]);
    EXPECT_EQ((Drawn{"DrawRect", {-1, -1, 614, 794}, Window()}), drawn[2]);
    imp->calls.clear();
    text().revisionColors = true;
    drawn = DrawPage(0, PageKind::kOther);
    ASSERT_EQ(5u, drawn.size());
    EXPECT_EQ((Drawn{"FillRect", {613, -1, 39, 794}, kRed}), drawn[1]);
    EXPECT_EQ((Drawn{"DrawRect", {-1, -1, 614, 794}, Border()}), drawn[2]);
}

TEST_F(KVMultiPageDrawingTest, InNormalViewTheGapBelowThePageIsFilledAndTheEndLined) {
    text().SetNormalView();
    const std::vector<Drawn> expected{
        {"FillRect", {0, 1604, 800, kGap}, Background()},
        {"DrawLine", {0, 1604, 612, 1604}, text().GetForegroundColor()},
        {"FillRect", {0, 811, 612, 74}, Background()},
        {"FillRect", {0, 1532, 612, 72}, Background()},
    };
    EXPECT_EQ(expected, DrawPage(1, PageKind::kOther));
}

TEST_F(KVMultiPageDrawingTest, InSpeedViewPagesAreLeftToTheEngine) {
    text().SetSpeedView();
    KVGraphics& graphics = *mGraphics;
    EXPECT_FALSE(text().DrawPageExtras(graphics, 0, PageRect(0), PageKind::kOther));
    EXPECT_TRUE(imp->calls.empty());
}

TEST_F(KVMultiPageDrawingTest, PagesAreDrawnAtTheGraphicsZoomWhichComesBack) {
    KVGraphics& graphics = *mGraphics;
    graphics.SetZoom(2000);
    text().DrawPageExtras(graphics, 0, PageRect(0), PageKind::kOther);
    EXPECT_EQ(2000, graphics.GetZoom());
    // The page {0, 0, 1224, 1584} and the surface, 1600 wide at that zoom: the desk fills the
    // surface beside and below the page's frame.
    const std::vector<Drawn> expected{
        {"FillRect", {0, 1585, 1600, 38}, Window()},      {"FillRect", {1225, 0, 375, 1585}, Window()},
        {"DrawRect", {-1, -1, 1226, 1586}, Border()},     {"FillRect", {0, -1, 1224, 146}, Background()},
        {"FillRect", {0, 1440, 1224, 144}, Background()},
    };
    EXPECT_EQ(expected, DrawnBy(*imp));
}

TEST_F(KVMultiPageDrawingTest, WhilePrintingOnlyTheHeaderAndFooterAreLeft) {
    TextEngine::SetAttributes(text().GetEngineRef(),
                              TextEngine::GetAttributes(text().GetEngineRef()) | 0x200000);
    KVGraphics& graphics = *mGraphics;
    EXPECT_TRUE(text().DrawPageExtras(graphics, 0, PageRect(0), PageKind::kOther));
    EXPECT_TRUE(DrawnBy(*imp).empty());
}

// ---- Headers and footers ----------------------------------------------------------------

class KVMultiPageHeaderDrawingTest : public KVMultiPageDrawingTest {
protected:
    void SetUp() override {
        KVMultiPageDrawingTest::SetUp();
        KVHeaderMgr& headers = text().GetMultiPageData().headerMgr;
        FolioTesting::SetHeaderFooterHeights(headers, 30, 30);
        AddField(headers.GetHeaderText());
        headers.headerVisible = true;
        FillPages();
        TextEngine::SetExternalDrawing(text().GetEngineRef());
    }
    void TearDown() override {
        TextEngine::ClearExternalDrawing(text().GetEngineRef());
        KVMultiPageDrawingTest::TearDown();
    }

    // The header displays made while the page's header and footer were drawn.
    int DisplaysForPage(int page) {
        text().displaysMade = 0;
        KVGraphics& graphics = *mGraphics;
        text().DrawHeaderAndFooter(graphics, page, PageRect(page));
        return text().displaysMade;
    }
};

TEST_F(KVMultiPageHeaderDrawingTest, TheFirstPageHasAHeaderOnlyWithItsSwitch) {
    EXPECT_EQ(0, DisplaysForPage(0));
    EXPECT_EQ(1, DisplaysForPage(1));
    text().GetMultiPageData().headerMgr.headerFirstPage = true;
    EXPECT_EQ(1, DisplaysForPage(0));
}

TEST_F(KVMultiPageHeaderDrawingTest, TheHeaderTextKeepsItsFields) {
    DisplaysForPage(1);
    KVFolioText& header = text().GetMultiPageData().headerMgr.GetHeaderText();
    EXPECT_EQ(KVString("Page []"),
              header.GetText(KVRangeSpec(0, header.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep));
}

TEST_F(KVMultiPageHeaderDrawingTest, NoHeaderPastTheLastPageOutsideTheClipOrWithoutExternalDrawing) {
    EXPECT_EQ(0, DisplaysForPage(40));
    imp->clip = {0, 100, 612, 600};
    EXPECT_EQ(0, DisplaysForPage(1));
    imp->clip = kSurface;
    TextEngine::ClearExternalDrawing(text().GetEngineRef());
    EXPECT_EQ(0, DisplaysForPage(1));
}

TEST_F(KVMultiPageHeaderDrawingTest, NeverInSpeedView) {
    text().GetMultiPageData().headerMgr.headerFirstPage = true;
    text().SetSpeedView();
    EXPECT_EQ(0, DisplaysForPage(0));
    EXPECT_EQ(0, DisplaysForPage(1));
}

TEST_F(KVMultiPageHeaderDrawingTest, TheFooterFollowsItsOwnSwitches) {
    KVHeaderMgr& headers = text().GetMultiPageData().headerMgr;
    headers.headerVisible = false;
    headers.footerFirstPage = false;
    AddField(headers.GetFooterText());
    EXPECT_EQ(0, DisplaysForPage(1));
    headers.footerVisible = true;
    EXPECT_EQ(1, DisplaysForPage(1));
    EXPECT_EQ(0, DisplaysForPage(0));
    headers.footerFirstPage = true;
    EXPECT_EQ(1, DisplaysForPage(0));
}

// ---- The whole text ---------------------------------------------------------------------

// The engine draws into a bitmap lent for the drawing, calling the text's page procedure.
TEST_F(KVMultiPageDrawingTest, DrawingFillsTheSurfaceThenDrawsThePagesThroughTheEngine) {
    FillPages();
    static TextEngine::PortGraphics* lent = nullptr;
    lent = TextEngine::NewBitmapContext({0, 0, 20, 20});
    ASSERT_NE(nullptr, lent);
    KVFolioUtils::SetGraphicsContextSource([](const KVGraphics&) -> void* { return lent; });
    {
        const KVFolioUtils::ExternalDrawingScope drawing(text().GetEngineRef());
        text().DrawWithGraphics(*mGraphics);
    }
    KVFolioUtils::SetGraphicsContextSource(nullptr);
    TextEngine::ReleaseBitmapContext(lent);
    const std::vector<Drawn> drawn = DrawnBy(*imp);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ((Drawn{"FillRect", kSurface, Background()}), drawn.front());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), Drawn{"DrawRect", {-1, -1, 614, 794}, Border()}),
              drawn.end());
    EXPECT_EQ(nullptr, text().GetDrawingGraphics());
}

// The pages drawn, each then gets the watermark over it: after the text, so that its lines never
// paint over it (the darker-of blending keeps the text as dark as it was). Before: a page on
// screen showed no watermark at all.
TEST_F(KVMultiPageDrawingTest, AWatermarkIsDrawnOverEveryPageShownAfterItsText) {
    FillPages();
    text().SetWatermarkText(KVString("DRAFT"));
    static TextEngine::PortGraphics* lent = nullptr;
    lent = TextEngine::NewBitmapContext({0, 0, 20, 20});
    ASSERT_NE(nullptr, lent);
    KVFolioUtils::SetGraphicsContextSource([](const KVGraphics&) -> void* { return lent; });
    {
        const KVFolioUtils::ExternalDrawingScope drawing(text().GetEngineRef());
        text().DrawWithGraphics(*mGraphics);
    }
    KVFolioUtils::SetGraphicsContextSource(nullptr);
    TextEngine::ReleaseBitmapContext(lent);
    std::vector<std::size_t> watermarks;
    std::size_t lastFrame = 0;
    for (std::size_t i = 0; i < imp->calls.size(); ++i) {
        if (imp->calls[i].name == "DrawTextInRect" && imp->calls[i].text == "DRAFT") watermarks.push_back(i);
        if (imp->calls[i].name == "DrawRect") lastFrame = i;
    }
    ASSERT_FALSE(watermarks.empty());
    EXPECT_GT(watermarks.front(), lastFrame) << "drawn after the pages";
    // Inside the first page (the surface's width, from the page's top).
    const Rect first = imp->calls[watermarks.front()].rect;
    EXPECT_GE(first.x, 0);
    EXPECT_LE(first.x + first.width, kSurface.width);
}

TEST_F(KVMultiPageDrawingTest, NoWatermarkIsDrawnInSpeedView) {
    FillPages();
    text().SetWatermarkText(KVString("DRAFT"));
    text().SetSpeedView();
    text().DrawWithGraphics(*mGraphics);
    for (const kvtest::GraphicsCall& call : imp->calls) EXPECT_NE(call.text, "DRAFT");
}

// A drawing context that leaves its calls and zoom with its factory when it goes, as an
// offscreen context lives only for one drawing.
class KeepingGraphicsImp : public kvtest::FakeGraphicsImp {
public:
    KeepingGraphicsImp(std::vector<kvtest::GraphicsCall>& calls, int& zoom) : mCalls(calls), mZoom(zoom) {}
    ~KeepingGraphicsImp() override {
        mCalls = calls;
        mZoom = GetZoom();
    }

private:
    std::vector<kvtest::GraphicsCall>& mCalls;
    int& mZoom;
};

// Installed for its lifetime; keeps what the last context it made was asked to do.
class KeepingGraphicsFactory : public kvtest::FakeGraphicsFactory {
public:
    std::unique_ptr<KVGraphicsImp> CreateGraphicsImp() override {
        auto made = std::make_unique<KeepingGraphicsImp>(keptCalls, keptZoom);
        made->offscreenSucceeds = offscreenSucceeds;
        return made;
    }
    std::vector<kvtest::GraphicsCall> keptCalls;
    int keptZoom = 0;
};

class ScopedKeepingFactory {
public:
    ScopedKeepingFactory() {
        auto factory = std::make_unique<KeepingGraphicsFactory>();
        installed = factory.get();
        KVGraphicsFactory::SetInstance(std::move(factory));
    }
    ~ScopedKeepingFactory() { KVGraphicsFactory::Reset(); }
    ScopedKeepingFactory(const ScopedKeepingFactory&) = delete;
    ScopedKeepingFactory& operator=(const ScopedKeepingFactory&) = delete;

    KeepingGraphicsFactory* installed;
};

// Draws the part of the text within the rectangle (the whole surface: null) through the engine,
// which is lent a bitmap context whichever graphics it asks it for; answers whether it asked for
// the given graphics' own.
bool DrawThroughTheEngine(KVMultiPageText& text, KVGraphics& graphics, const Rect* rect = nullptr) {
    static TextEngine::PortGraphics* lent = nullptr;
    static const KVGraphicsImp* given = nullptr;
    static bool askedForGiven = false;
    lent = TextEngine::NewBitmapContext({0, 0, 20, 20});
    given = graphics.GetImp();
    askedForGiven = false;
    EXPECT_NE(nullptr, lent);
    KVFolioUtils::SetGraphicsContextSource([](const KVGraphics& asked) -> void* {
        askedForGiven = asked.GetImp() == given;
        return lent;
    });
    {
        const KVFolioUtils::ExternalDrawingScope drawing(text.GetEngineRef());
        if (rect)
            text.DrawRect(graphics, *rect);
        else
            text.DrawWithGraphics(graphics);
    }
    KVFolioUtils::SetGraphicsContextSource(nullptr);
    TextEngine::ReleaseBitmapContext(lent);
    return askedForGiven;
}

TEST_F(KVMultiPageDrawingTest, TheSurfaceIsDrawnStraightIntoTheGraphicsWithItsPagesAtTheZoom) {
    FillPages();
    const ScopedKeepingFactory factory;
    mGraphics->SetZoom(2000);
    EXPECT_TRUE(DrawThroughTheEngine(text(), *mGraphics));
    // No offscreen copy of the whole surface (small ones for measuring may be made).
    for (const kvtest::GraphicsCall& call : factory.installed->keptCalls)
        EXPECT_FALSE(call.name == "SetUpOffscreen" && call.rect.width >= kSurface.width) << call.rect.width;
    const std::vector<Drawn> drawn = DrawnBy(*imp);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ((Drawn{"FillRect", kSurface, Background()}), drawn.front());
    // The first page's frame at the zoom.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), Drawn{"DrawRect", {-1, -1, 1226, 1586}, Border()}),
              drawn.end());
    const std::vector<std::string> names = imp->CallNames();
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "DrawGraphics"));
    EXPECT_EQ(nullptr, text().GetDrawingGraphics());
}

TEST_F(KVMultiPageDrawingTest, ARectangleDrawsOnlyThePartOfTheSurfaceWithinIt) {
    FillPages();
    const Rect part{0, 700, 800, 200};
    EXPECT_TRUE(DrawThroughTheEngine(text(), *mGraphics, &part));
    const std::vector<Drawn> drawn = DrawnBy(*imp);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ((Drawn{"FillRect", part, Background()}), drawn.front());
    // A rectangle that leaves the surface is cut to it; one beside it draws nothing.
    imp->calls.clear();
    const Rect across{0, 2900, 800, 500};
    DrawThroughTheEngine(text(), *mGraphics, &across);
    const std::vector<Drawn> cut = DrawnBy(*imp);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ((Drawn{"FillRect", Rect{0, 2900, 800, 100}, Background()}), cut.front());
    imp->calls.clear();
    const Rect beside{0, 3100, 800, 100};
    DrawThroughTheEngine(text(), *mGraphics, &beside);
    EXPECT_TRUE(DrawnBy(*imp).empty());
}

TEST_F(KVMultiPageDrawingTest, NothingIsDrawnForPrintOrExportOrWithoutASurface) {
    KVGraphics& graphics = *mGraphics;
    text().printing = true;
    text().DrawWithGraphics(graphics);
    text().printing = false;
    text().exporting = true;
    text().DrawWithGraphics(graphics);
    text().exporting = false;
    text().SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 0, 0})));
    text().DrawWithGraphics(graphics);
    EXPECT_TRUE(imp->calls.empty());
}

TEST_F(KVMultiPageDrawingTest, ColoursReachTheHeaderAndFooterTexts) {
    KVHeaderMgr& headers = text().GetMultiPageData().headerMgr;
    KVFolioText& header = headers.GetHeaderText();
    text().SetBackgroundColor(kRed);
    text().SetForegroundColor(KVColor(0, 0, 255));
    EXPECT_EQ(kRed, text().GetBackgroundColor());
    EXPECT_EQ(kRed, header.GetBackgroundColor());
    EXPECT_EQ(KVColor(0, 0, 255), header.GetForegroundColor());
    EXPECT_EQ(KVColor(0, 0, 255), headers.GetFooterText().GetForegroundColor());
}

TEST_F(KVMultiPageDrawingTest, TheBaseAnswersTheThemeDefaultsAndFalseToTheFourSwitches) {
    KVMultiPageText plain;
    EXPECT_EQ(Window(), plain.GetWindowBackgroundColor());
    EXPECT_EQ(Border(), plain.GetBorderColor());
    EXPECT_EQ(Window(), plain.GetFallbackPageColor());
    EXPECT_EQ(plain.GetBackgroundColor(), plain.GetPageColor(3));
    EXPECT_FALSE(plain.IsDrawingForExport());
    EXPECT_FALSE(plain.IsDrawingForPrint());
    EXPECT_FALSE(plain.UsesRevisionPageColors());
    EXPECT_FALSE(plain.PrintsColoredText());
}

TEST_F(KVMultiPageDrawingTest, ScrollingTowardAPointMovesHalfAViewItsWay) {
    FillPages();
    text().SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 800, 600})));
    text().ScrollTowardPoint({0, 5000});
    EXPECT_EQ(300, text().GetScrollPosition().y);
    text().ScrollTowardPoint({0, 0});
    EXPECT_EQ(0, text().GetScrollPosition().y);
}

}  // namespace
