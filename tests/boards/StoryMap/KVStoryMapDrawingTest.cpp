// What the story map draws beneath and over its items, checked through a graphics that records
// every call: the ruler's labels and ticks, their colours, the scene strip's gaps, the bottom
// line and the count badges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVThemes.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapRuler.h"
#include "script/Lists/KVListItemType.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/boards/StoryMap/SMStoryMapFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Records as the fake does, with a clip the test sets and the label colour kept in the pen.
class SMRecordingImp : public kvtest::FakeGraphicsImp {
public:
    // Wide enough that a whole ruler of 2000 pixels is drawn; a test that wants less must set it
    // before it draws.
    Rect clip{0, 0, 100000, 100};
    Rect GetClipRect() const override { return clip; }
    void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                        bool) override {
        // A text call has no pen of its own, so the font's colour goes there and the tests read
        // label and tick colours alike through pen.GetColor().
        calls.push_back({.name = "DrawTextInRect",
                         .rect = rect,
                         .text = text.StdString(),
                         .pen = KVPen(font.GetTextColor()),
                         .number = alignment});
    }
};

class KVStoryMapDrawingTest : public storymaptest::SMStoryMapFixture {
protected:
    // Draws the background and answers the recorded calls.
    std::vector<kvtest::GraphicsCall> DrawBackground() {
        auto imp = std::make_unique<SMRecordingImp>();
        // The graphics takes ownership of the recorder, so this plain pointer is kept to read the
        // calls and is valid only while the graphics lives. The return below copies the calls
        // before both are destroyed.
        SMRecordingImp* recorder = imp.get();
        KVGraphics graphics(std::move(imp));
        mMap->DrawBackground(graphics, recorder->clip);
        return recorder->calls;
    }
    static std::vector<std::string> Labels(const std::vector<kvtest::GraphicsCall>& calls) {
        std::vector<std::string> labels;
        for (const kvtest::GraphicsCall& call : calls)
            if (call.name == "DrawTextInRect") labels.push_back(call.text);
        return labels;
    }
    // The ticks: the lines from y 29 to 32.
    static std::vector<kvtest::GraphicsCall> Ticks(const std::vector<kvtest::GraphicsCall>& calls) {
        std::vector<kvtest::GraphicsCall> ticks;
        // A recorded line keeps its end point in the rectangle's width and height, so the 32 here
        // is the y where the line ends, not a length.
        for (const kvtest::GraphicsCall& call : calls)
            if (call.name == "DrawLine" && call.rect.y == 29 && call.rect.height == 32) ticks.push_back(call);
        return ticks;
    }
    // The labels expected at an interval: page 1, then its multiples up to last. The test for 1
    // keeps interval 1 from listing page 1 twice. It does not fit interval 2, at which IsLabelled
    // leaves page 1 out.
    static std::vector<std::string> Every(int interval, int last) {
        std::vector<std::string> labels{"1"};
        for (int n = interval; n <= last; n += interval)
            if (n != 1) labels.push_back(std::to_string(n));
        return labels;
    }
};

TEST_F(KVStoryMapDrawingTest, TheLabelIntervalKeepsAboutSeventyTwoPixelsBetweenLabels) {
    // At 2000 / 120 = 16.67 pixels a page, five pages give 83 pixels between labels; at 36, two
    // pages give exactly 72. The distance is not a strict minimum, since 50 pixels a page still
    // labels each page. Spacings of 0.001, 0 and -3 answer 5.
    const struct {
        double pixelsPerPage;
        int interval;
    } cases[] = {{2000.0 / 120, 5}, {50, 1},       {72, 1},    {36, 2}, {1, 100},
                 {0.5, 250},        {0.01, 10000}, {0.001, 5}, {0, 5},  {-3, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.interval, KVStoryMapRuler::GetLabelInterval(c.pixelsPerPage)) << c.pixelsPerPage;
}

TEST_F(KVStoryMapDrawingTest, OneHundredTwentyPagesAtZoom100LabelEveryFifthPageAndPageOne) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    const std::vector<kvtest::GraphicsCall> calls = DrawBackground();
    EXPECT_EQ(Every(5, 120), Labels(calls));
    const std::vector<kvtest::GraphicsCall> ticks = Ticks(calls);
    // Each page draws either a label or a tick. Page 1 and the 24 multiples of 5 up to 120 make 25
    // labels, which leaves 95 ticks.
    ASSERT_EQ(120u - 25u, ticks.size());
    // Page 2 (index 1) is the first tick, at the integer part of its x.
    EXPECT_EQ(50 + 16, ticks[0].rect.x);
    // Labels are centred on their page's left edge: "5" (10 wide) at page index 4.
    for (const kvtest::GraphicsCall& call : calls)
        if (call.name == "DrawTextInRect" && call.text == "5") {
            // Index 4 lies at 50 + 4 * 16.67 = 116.67, cut to 116. Half the text's width goes off
            // the left, and the rectangle is one pixel wider than the text.
            EXPECT_EQ(KVGenericRect<int>(116 - 5, 24, 11, 12), call.rect);
            EXPECT_EQ(0, call.number);
        }
}

TEST_F(KVStoryMapDrawingTest, AtZoom300EveryPageIsLabelled) {
    MakeMap({}, 95);
    // Zoom widens the pages to 3 * 2000 / 120 = 50 pixels, where the label interval is 1 and no
    // page is left for a tick.
    mMap->SetZoomLevel(300);
    mMap->RefreshDisplayArea(2100);
    const std::vector<kvtest::GraphicsCall> calls = DrawBackground();
    EXPECT_EQ(Every(1, 120), Labels(calls));
    EXPECT_TRUE(Ticks(calls).empty());
}

TEST_F(KVStoryMapDrawingTest, TwoThousandPagesAreLabelledEveryHundred) {
    MakeMap({}, 2000);
    mMap->RefreshDisplayArea(2100);
    // The 2000 laid-out pages exceed the target of 120, so they set the count and share the 2000
    // pixels at one pixel each.
    EXPECT_DOUBLE_EQ(1, mMap->GetPixelsPerPage());
    const std::vector<kvtest::GraphicsCall> calls = DrawBackground();
    EXPECT_EQ(Every(100, 2000), Labels(calls));
    // No tick starts inside the label just drawn: "100" reaches 15 pixels each side of page 100.
    for (const kvtest::GraphicsCall& tick : Ticks(calls)) {
        // With one pixel a page, a tick's x is 50 plus its page index, so the page number is read
        // straight back from it.
        const int page = tick.rect.x - 50 + 1;
        EXPECT_FALSE(page > 100 && page <= 100 + 15) << page;
    }
}

TEST_F(KVStoryMapDrawingTest, OnlyThePagesMeetingTheClipAreDrawn) {
    MakeMap({}, 2000);
    mMap->RefreshDisplayArea(2100);
    auto imp = std::make_unique<SMRecordingImp>();
    SMRecordingImp* recorder = imp.get();
    recorder->clip = {1000, 0, 300, 60};
    mMap->SetScrollable(0, true);
    KVGraphics graphics(std::move(imp));
    mMap->DrawBackground(graphics, recorder->clip);
    // Page n stands at x 50 + n - 1, so these three lie at 1049, 1149 and 1249. Page 900 at 949
    // and page 1300 at 1349 fall outside the clip from 1000 to 1300, even with half a label's
    // width added.
    EXPECT_EQ((std::vector<std::string>{"1000", "1100", "1200"}), Labels(recorder->calls));
    // The bound is loose: a clip of 300 pixels meets about 300 pages here, while drawing the whole
    // ruler would give well over 800 ticks.
    EXPECT_LT(Ticks(recorder->calls).size(), 800u);
}

TEST_F(KVStoryMapDrawingTest, PagesPastTheTargetAreRedAndOrdinaryPagesBlackInTheNormalTheme) {
    MakeMap({}, 130);
    mMap->RefreshDisplayArea(2100);
    // The black expected below belongs to this theme, so the test stops at once if another one is
    // current.
    ASSERT_EQ(KVThemes::kFileMode, KVThemes::GetThemes().GetCurrentThemeName());
    const std::vector<kvtest::GraphicsCall> calls = DrawBackground();
    int red = 0;
    for (const kvtest::GraphicsCall& call : calls) {
        if (call.name == "DrawTextInRect") {
            const bool past = std::stoi(call.text) > 120;
            EXPECT_EQ(past ? KVStoryMapRuler::kBeyondTargetColor : KVColor(0, 0, 0), call.pen.GetColor())
                << call.text;
            red += past;
        }
    }
    for (const kvtest::GraphicsCall& tick : Ticks(calls)) {
        // A tick's x was cut to an integer, so the division comes out slightly low and 0.5 is
        // added to round it. Index 1 lies at 65.38, drawn at 65: 15 / 15.38 = 0.98, which would be
        // cut to 0 without it.
        const int index = static_cast<int>((tick.rect.x - 50) / (2000.0 / 130) + 0.5);
        EXPECT_EQ(index + 1 > 120 ? KVStoryMapRuler::kBeyondTargetColor : KVColor(0, 0, 0),
                  tick.pen.GetColor())
            << index;
        red += index + 1 > 120;
    }
    // Pages 121 to 130 lie past the target, and each adds one red label or one red tick.
    EXPECT_EQ(10, red);
}

TEST_F(KVStoryMapDrawingTest, PageColoursByKind) {
    KVStoryMapPage page;
    page.number = 5;
    EXPECT_EQ(KVColor(0, 0, 0), KVStoryMapRuler::GetPageColor(page, 120));
    page.isInserted = true;
    // Page 5 is also past a target of 1, yet the inserted colour wins. The flag stays set for the
    // next check, where the unlocked colour wins over both.
    EXPECT_EQ(KVStoryMapRuler::kInsertedColor, KVStoryMapRuler::GetPageColor(page, 1));
    page.isUnlocked = true;
    EXPECT_EQ(KVStoryMapRuler::kUnlockedColor, KVStoryMapRuler::GetPageColor(page, 1));
    KVStoryMapPage unnumbered;
    // A page without a number does not count as past the target, even a target of 0, and gets no
    // label even at interval 1.
    EXPECT_EQ(KVColor(0, 0, 0), KVStoryMapRuler::GetPageColor(unnumbered, 0));
    EXPECT_FALSE(KVStoryMapRuler::IsLabelled(unnumbered, 1));
    page = {};
    page.number = 1;
    EXPECT_TRUE(KVStoryMapRuler::IsLabelled(page, 5));
    // Page 1 is labelled out of turn at interval 5, but not at interval 2, where its neighbour
    // page 2 has a label.
    EXPECT_FALSE(KVStoryMapRuler::IsLabelled(page, 2));
}

TEST_F(KVStoryMapDrawingTest, TheSceneStripShowsGreyWhereNoSceneBarLies) {
    // The text before the first heading has its own bar; the pages past the text are a gap.
    MakeMap({{"Before the first heading.", A}, {"INT. HOUSE - DAY", SH}, {"Anna waits.", A}}, 10);
    mMap->RefreshDisplayArea(2100);
    ASSERT_EQ(2u, ItemsOfType(kSceneListItem).size());
    const std::vector<kvtest::GraphicsCall> calls = DrawBackground();
    // Points into calls, which must outlive it. It stays null when no region was drawn, so the
    // assertion comes before the first use.
    const kvtest::GraphicsCall* gaps = nullptr;
    for (const kvtest::GraphicsCall& call : calls)
        if (call.name == "DrawRegion") gaps = &call;
    ASSERT_NE(nullptr, gaps);
    // Ten of the 120 pages hold text: 10 * 16.67 rounds to 167, so the gap runs from 217 to the
    // last page's end at 2050.
    const int end = 50 + static_cast<int>(std::lround(10 * 2000.0 / 120));
    EXPECT_EQ(KVGenericRect<int>(end, 15, 2050 - end, 8), gaps->region.GetBounds());
    EXPECT_EQ(KVStoryMapRuler::kGapColor, gaps->brush.GetColor());
    // The bottom line under the display area.
    const kvtest::GraphicsCall& last = calls.back();
    EXPECT_EQ("DrawLine", last.name);
    const KVGenericRect<int>& area = mMap->GetDisplayArea();
    EXPECT_EQ(KVGenericRect<int>(area.x, area.Bottom(), area.Right(), area.Bottom()), last.rect);
    EXPECT_EQ(KVStoryMapRuler::kGapColor, last.pen.GetColor());
}

TEST_F(KVStoryMapDrawingTest, OnlyTheFrontItemOfAStackShowsItsCount) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    // Each call draws one item's overlay on a fresh recorder, so the answer holds that item's
    // calls and no others.
    const auto badge = [&](const std::shared_ptr<KVListItem>& item) {
        auto imp = std::make_unique<SMRecordingImp>();
        SMRecordingImp* recorder = imp.get();
        KVGraphics graphics(std::move(imp));
        mMap->DrawItemOverlay(graphics, item->GetID());
        return recorder->calls;
    };
    const std::shared_ptr<KVListItem> back = NewListItem(kBeatListItem, 4);
    const std::shared_ptr<KVListItem> front = NewListItem(kBeatListItem, 4);
    // The beat made last stands in front of its stack and is found at index 1 of the item IDs; the
    // check for "+" below relies on the same place.
    ASSERT_EQ(front->GetID(), mMap->GetItemIDs()[1]);
    EXPECT_TRUE(badge(back).empty());
    const std::vector<kvtest::GraphicsCall> drawn = badge(front);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("2", drawn[0].text);
    EXPECT_EQ(1, drawn[0].number);
    EXPECT_EQ(mMap->GetItem(front->GetID())->GetRect(), drawn[0].rect);
    EXPECT_EQ(KVStoryMapRuler::kBadgeColor, drawn[0].pen.GetColor());
    // A structure point's badge is 12 high at the top of its square.
    NewListItem(kStructurePointListItem, 6);
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, 6);
    const KVGenericRect<int> r = mMap->GetItem(point->GetID())->GetRect();
    ASSERT_EQ(1u, badge(point).size());
    EXPECT_EQ(KVGenericRect<int>(r.x, r.y, 16, 12), badge(point)[0].rect);
    // Ten or more show "+"; a page goal below 1 shows none.
    for (int n = 0; n < 8; ++n) NewListItem(kBeatListItem, 4);
    EXPECT_EQ("+", badge(mMap->GetListItem(mMap->GetItemIDs()[1]))[0].text);
    // Two beats share this goal, so their number alone would call for a badge; the goal below 1 is
    // what keeps it away.
    NewListItem(kBeatListItem, 0.5);
    EXPECT_TRUE(badge(NewListItem(kBeatListItem, 0.5)).empty());
}

TEST_F(KVStoryMapDrawingTest, AStructurePointIsABlackShapeWithAColouredSquareAndTheMarkerAnIBeam) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, 10);
    point->SetColor(KVColor(0xFFFF, 0, 0));
    const KVGenericRect<int> r = mMap->GetItem(point->GetID())->GetRect();
    auto imp = std::make_unique<SMRecordingImp>();
    SMRecordingImp* recorder = imp.get();
    KVGraphics graphics(std::move(imp));
    mMap->DrawItem(graphics, point->GetID());
    // The order matters: the coloured square is painted over the black shape, inset by 2 pixels on
    // each side, 16 - 4 = 12, so a black frame remains.
    ASSERT_EQ((std::vector<std::string>{"DrawRegion", "FillRect"}), recorder->CallNames());
    EXPECT_EQ(KVGenericRect<int>(r.x, 0, 16, 55), recorder->calls[0].region.GetBounds());
    EXPECT_EQ(KVColor::Black, recorder->calls[0].brush.GetColor());
    EXPECT_EQ(KVGenericRect<int>(r.x + 2, 2, 12, 12), recorder->calls[1].rect);
    EXPECT_EQ(KVColor(0xFFFF, 0, 0), recorder->calls[1].brush.GetColor());
    // The graphics still owns the recorder, so the list is emptied to leave only the marker's
    // calls.
    recorder->calls.clear();
    mMap->DrawItem(graphics, mMap->GetScriptLocationID());
    ASSERT_EQ(1u, recorder->calls.size());
    EXPECT_EQ(KVStoryMapScriptLocationItem::kColor, recorder->calls[0].brush.GetColor());
    // The beam starts four pixels left of the margin, 50 - 4 = 46, and is 6 wide.
    EXPECT_EQ(KVGenericRect<int>(46, 0, 6, 55), recorder->calls[0].region.GetBounds());
}

}  // namespace

namespace {

// A scene bar is its scene's colour with its left end shaded: two columns of the darker tone (each
// channel at 85 %), then a gradient toward that tone; a narrow bar is shaded wholly. It leaves its
// bottom row to the strip. Before, every bar was filled with its list item's colour (white).
TEST_F(KVStoryMapDrawingTest, ASceneBarIsItsScenesColourWithItsLeftEndShaded) {
    MakeMap({{"INT. ONE", KVElementTypes::kSceneHeading}, {"Action.", KVElementTypes::kAction}}, 95);
    mMap->RefreshDisplayArea(2100);
    ASSERT_EQ(1, mScript->GetSceneCount());
    // The colour is set on the scene and not on the bar's list item, so the bar must take it from
    // the scene.
    mScript->GetScene(0).SetColor(KVColor(0, 0xFFFF, 0x8000));
    const std::vector<std::shared_ptr<KVItem>> bars = ItemsOfType(kSceneListItem);
    ASSERT_FALSE(bars.empty());
    std::shared_ptr<KVItem> bar;
    // Text before the first heading would have a bar of index -1, so the bar is chosen by its
    // scene's index and not by its place in the list.
    for (const std::shared_ptr<KVItem>& item : bars)
        if (item->GetIndex() == 0) bar = item;
    ASSERT_NE(nullptr, bar);
    const KVColor color(0, 0xFFFF, 0x8000);
    // Channels are rounded to the nearest whole: 0.85 * 0xFFFF = 55704.75 gives 0xD999, and 0.85 *
    // 0x8000 = 27852.8 gives 0x6CCD.
    const KVColor dark(0, 0xD999, 0x6CCD);
    struct Case {
        int width;
        std::vector<std::string> calls;
    };
    // The shading takes 2 + 5 = 7 columns. At 40 wide, 33 columns of plain colour remain; at 6
    // there is none left, so the plain fill is dropped; at 4, below the limit of 5, the darker
    // tone fills the bar alone.
    for (const Case& c : {Case{40, {"FillRect", "DrawGradient", "FillRect"}},
                          Case{6, {"DrawGradient", "FillRect"}}, Case{4, {"FillRect"}}}) {
        // The rectangle is set by hand to try each width without laying out pages for it.
        bar->SetRect({100, 15, c.width, 8}, KVItem::kStoryMapBoardListType);
        auto imp = std::make_unique<SMRecordingImp>();
        SMRecordingImp* recorder = imp.get();
        KVGraphics graphics(std::move(imp));
        mMap->DrawItem(graphics, bar->GetListItem()->GetID());
        ASSERT_EQ(c.calls, recorder->CallNames()) << c.width;
        const kvtest::GraphicsCall& last = recorder->calls.back();
        EXPECT_EQ(dark, last.brush.GetColor()) << c.width;
        // The darker fill is the last call at each width. Its height is 7 of the bar's 8, since
        // the bottom row stays with the strip.
        EXPECT_EQ(KVGenericRect<int>(100, 15, c.width >= 5 ? 2 : c.width, 7), last.rect) << c.width;
        if (c.width > 7) {
            EXPECT_EQ(color, recorder->calls[0].brush.GetColor());
            EXPECT_EQ(KVGenericRect<int>(107, 15, c.width - 7, 7), recorder->calls[0].rect);
            EXPECT_EQ(KVGenericRect<int>(102, 15, 5, 7), recorder->calls[1].rect);
        }
    }
}

}  // namespace
