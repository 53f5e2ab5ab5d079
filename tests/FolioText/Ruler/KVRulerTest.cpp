// The ruler's model over a made-up view and client: snapping and limits of drags, the undo step
// of each drop, the tab well and the tab limit, updates that redraw only on a change, and
// drawing that always ends.
#include "FolioText/Ruler/KVRuler.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Ruler/KVMarginMarkerDragger.h"
#include "FolioText/Ruler/KVRulerMarginMarker.h"
#include "FolioText/Ruler/KVRulerScale.h"
#include "FolioText/Ruler/KVRulerTab.h"
#include "FolioText/Ruler/KVRulerTabWell.h"
#include "FolioText/Ruler/KVTabDragger.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/Ruler/RulerDoubles.h"
#include "tests/support/KVStubApp.h"

namespace {

using FolioTesting::TestClient;
using FolioTesting::TestRuler;
using Marker = KVRulerMarginMarker;

// The click count defaults to one, so a test passes 2 only where it means a double click, which
// the ruler hands to its client instead of starting a drag.
KVMouseEvent At(int x, int y, int clicks = 1) {
    return KVMouseEvent(false, false, false, 0, clicks, {x, y}, false);
}

// Points are what the client stores, not pixels; the two agree only at 72 pixels per inch. A type
// of 0 is a removal, since TestClient::SetTabStop drops the stop at that position and adds
// nothing, so Stop(144, 0) reads "take away the stop at 144".
KVStyleRunInfo Stop(int points, int type = KVStyleRunInfo::kLeftTab) {
    return {points, type, true};
}

class KVRulerTest : public ::testing::Test {
protected:
    // The second argument asks for the tab well; AScriptsRulerHasNoTabWellAndMakesNoTabs passes
    // false and gets none. Setup comes before each test body because GetMarker and GetTabs are
    // read straight away.
    void SetUp() override { mRuler.SetupWithClient(&mClient, true); }

    // A press at the point, drags through the points, the release; answers whether a dragger took it.
    bool Drag(KVGenericPoint<int> from, const std::vector<KVGenericPoint<int>>& through) {
        // The press alone decides who handles the rest: a null listener means nothing took it, and
        // then neither BeginDrag nor EndDrag may be called.
        KVMouseEvent press = At(from.x, from.y);
        KVMouseListener* dragger = mRuler.MouseDown(press);
        if (!dragger) return false;
        dragger->BeginDrag();
        for (const auto& point : through) {
            KVMouseEvent move = At(point.x, point.y);
            dragger->Drag(move);
        }
        // The release carries no point, so the drop happens at the last point of the path. An
        // empty path would release with no move at all, which adds no new tab.
        dragger->EndDrag();
        return true;
    }
    // The middle of a placed object.
    static KVGenericPoint<int> CentreOf(const KVRulerObject& object) {
        // Whole-number halves bring back the pixel an object stands on: a marker with bounds 68 to
        // 77 is 9 wide, and 68 + 9 / 2 is 72, its place at one inch. A press here therefore starts
        // a drag with no sideways offset.
        const auto bounds = object.GetBounds();
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    Marker& TheMarker(int kind) { return *mRuler.GetMarker(kind); }
    // The area's bottom edge is exclusive, so the last row inside it is one less. That row is in
    // the lower half, where a press can make a new tab.
    int TabAreaLowerY() const {
        const auto& area = mRuler.GetScale().GetTabArea();
        return area.y + area.height - 1;
    }

    // Members are destroyed in reverse order, so the ruler goes first, then the client it holds by
    // pointer, then the application. Moving the client below the ruler would leave the ruler with
    // a dead client while it is torn down.
    kvtest::StubApp mApp;
    TestClient mClient;
    TestRuler mRuler;
};

TEST_F(KVRulerTest, SnappingIsToSixteenthsHeldInsideTheTextArea) {
    struct Case {
        int ppi;
        int x;
        double inches;
    };
    for (const Case& c : {Case{72, 100, 1.375},                    // 1.3889: the remainder is below 1/32
                          Case{72, 103, 1.4375},                   // 1.4306 rounds up
                          Case{72, 10, 0.5},                       // held at the minimum
                          Case{72, -40, 0.5}, Case{72, 600, 8.0},  // 612 pixels less half an inch
                          Case{93, 93, 1.0}, Case{93, 140, 1.5}}) {
        // The text width grows with the scale, so both scales describe 8.5 inches: at 93 pixels
        // per inch it is 612 * 93 / 72 = 790 after truncation. At that scale x 140 is 1.505
        // inches, nearest to 24 sixteenths, hence 1.5.
        const KVRulerScale scale(c.ppi, 612 * c.ppi / 72, {0, 0, 900, 24});
        EXPECT_DOUBLE_EQ(c.inches, scale.SnapInside(c.x)) << c.ppi << " ppi, x " << c.x;
    }
}

TEST_F(KVRulerTest, PixelsPerInchFollowTheZoomAndTheTickStepNeverStops) {
    EXPECT_EQ(72, KVRulerScale::PixelsPerInch(1000));
    // The zoom is in thousandths and the result is rounded, not cut: 72 * 1.285 is 92.52, which
    // gives 93.
    EXPECT_EQ(93, KVRulerScale::PixelsPerInch(1285));
    EXPECT_EQ(54, KVRulerScale::PixelsPerInch(750));
    EXPECT_EQ(72, KVRulerScale::PixelsPerInch(0));  // no zoom: the screen's 72 points
    EXPECT_EQ(9, KVRulerScale(72, 612, {}).GetTickStep());
    // The step is cut to a whole pixel: 93 / 8 is 11.625 and gives 11. Adding it up would drift,
    // so ticks are placed by index through GetTickX and not by this step.
    EXPECT_EQ(11, KVRulerScale(93, 790, {}).GetTickStep());
    // Below 8 pixels per inch truncate(ppi / 8) would be 0.
    EXPECT_EQ(1, KVRulerScale(5, 40, {}).GetTickStep());
}

TEST_F(KVRulerTest, MarkersStandAtTheSelectionsIndents) {
    // The three numbers after the style are the first-line, left and right indents in points. The
    // first-line indent counts from the left one, so 36 beside a left indent of 72 puts its marker
    // at 108 points, or 1.5 inches.
    mClient.spec = KVParagraphSpec(KVStyleSheetID(), 36, 72, 432, 0, 0, 0, false, 0);
    mRuler.Update();
    EXPECT_DOUBLE_EQ(1.0, TheMarker(Marker::kLeftIndent).GetPosition());
    EXPECT_DOUBLE_EQ(6.0, TheMarker(Marker::kRightIndent).GetPosition());
    EXPECT_DOUBLE_EQ(1.5, TheMarker(Marker::kFirstLineIndent).GetPosition());
    // Bounds centred on truncate(ppi × position), the first-line marker at the top.
    EXPECT_EQ((KVGenericRect<int>{68, 12, 9, 14}), TheMarker(Marker::kLeftIndent).GetBounds());
    EXPECT_EQ((KVGenericRect<int>{428, 12, 9, 8}), TheMarker(Marker::kRightIndent).GetBounds());
    EXPECT_EQ((KVGenericRect<int>{104, 2, 9, 8}), TheMarker(Marker::kFirstLineIndent).GetBounds());
}

// Each marker dragged to an x is held by the indents read when the drag began, then dropped.
TEST_F(KVRulerTest, MarkerDragsKeepTheIndentsApart) {
    struct Case {
        const char* what;
        int kind;
        bool byBox;
        int first;  // first indent, points
        int x;
        int left, right, firstAfter;  // the paragraph after the drop, points
    };
    // In every row the left indent starts at 72 and the right at 432. The limits work on absolute
    // positions: with a first indent of 36 the first line stands at 108, so the right marker stops
    // at 108 + 72 = 180. The stored first indent is relative, so moving only the left marker to
    // 144 leaves the first line at 108 and stores 108 - 144 = -36.
    for (const Case& c : {
             Case{"right held an inch right of the left", Marker::kRightIndent, false, 0, 100, 72, 144, 0},
             Case{"right held an inch right of the first line", Marker::kRightIndent, false, 36, 100, 72, 180,
                  36},
             Case{"right held inside the text area", Marker::kRightIndent, false, 0, 640, 72, 576, 0},
             Case{"first line held an inch left of the right", Marker::kFirstLineIndent, false, 0, 430, 72,
                  432, 288},
             Case{"left held an inch left of the right", Marker::kLeftIndent, false, 0, 420, 360, 432, -288},
             Case{"left by its point keeps the first line", Marker::kLeftIndent, false, 36, 144, 144, 432,
                  -36},
             Case{"left by its box moves the first line too", Marker::kLeftIndent, true, 36, 144, 144, 432,
                  36},
             Case{"left by its box held so the first line stays an inch left", Marker::kLeftIndent, true, 36,
                  420, 324, 432, 36},
             Case{"left held at half an inch", Marker::kLeftIndent, false, 0, 3, 36, 432, 36},
         }) {
        // The previous row's drop changed this same client, so the paragraph and the undo record
        // start afresh here. Update must follow, because a drag is held by what the ruler last
        // read.
        mClient.spec = KVParagraphSpec(KVStyleSheetID(), c.first, 72, 432, 0, 0, 0, false, 0);
        mClient.undoable.opened.clear();
        mRuler.Update();
        Marker& marker = TheMarker(c.kind);
        KVGenericPoint<int> from = CentreOf(marker);
        // The left marker has two grips in one object. Ten pixels down is below the 8 pixel height
        // of the other markers and lands on the box, which carries the first line along; two
        // pixels down lands on the point, which leaves it standing.
        if (c.kind == Marker::kLeftIndent) from.y = marker.GetBounds().y + (c.byBox ? 10 : 2);
        // By the box to x 420, the first line keeps its 36 points beyond the left indent and may
        // not pass 432 - 72 = 360, so the left indent ends at 360 - 36 = 324.
        ASSERT_TRUE(Drag(from, {{c.x, 10}})) << c.what;
        EXPECT_EQ(c.left, mClient.spec.GetLeftIndent()) << c.what;
        EXPECT_EQ(c.right, mClient.spec.GetRightIndent()) << c.what;
        EXPECT_EQ(c.firstAfter, mClient.spec.GetFirstIndent()) << c.what;
        // Comparing the whole list proves two things at once: the undo step has the right kind,
        // and the drag opened just one, however many values the drop changed.
        EXPECT_EQ(std::vector<int>{KVRuler::kIndentsUndo}, mClient.undoable.opened) << c.what;
        // The marker is shown differently while it is dragged, and the drop must put it back, even
        // when the limits held it.
        EXPECT_FALSE(marker.IsGhost()) << c.what;
    }
}

TEST_F(KVRulerTest, AMarkerDroppedWhereItWasChangesNothing) {
    Marker& right = TheMarker(Marker::kRightIndent);
    // The client's default right indent is 540 points, so at 72 pixels per inch the last point
    // brings the marker back to where it began.
    ASSERT_TRUE(Drag(CentreOf(right), {{300, 10}, {540, 10}}));
    EXPECT_TRUE(mClient.descs.empty());
    EXPECT_TRUE(mClient.undoable.opened.empty());
    // The guide has to be taken down even when the drop changes nothing; otherwise it would stay
    // over the text.
    EXPECT_EQ(1, mClient.hides);
    // The guide followed the drag: at the start, then at 300 snapped to 4.1875 inches, then back.
    EXPECT_EQ((std::vector<int>{540, 301, 540}), mClient.guides);
}

TEST_F(KVRulerTest, TabDropsChangeTheStopsInOneUndoStepOfTheirKind) {
    struct Case {
        const char* what;
        bool newTab;
        std::vector<KVGenericPoint<int>> path;
        std::vector<KVStyleRunInfo> changes;
        std::vector<int> undo;
        std::vector<KVStyleRunInfo> after;
    };
    const int low = 16;  // in the lower half of the tab area
    // A move is stored as a removal followed by an addition, in that order, under one undo step.
    // The target x 300 snaps to 4.1875 inches, which is 301.5 points and is rounded to 302, while
    // the guide for the same place is cut to pixel 301. A new tab that leaves the ruler was never
    // stored, so it needs neither a change nor an undo step.
    for (const Case& c : {
             Case{"a moved tab",
                  false,
                  {{200, low}, {300, low}},
                  {Stop(144, 0), Stop(302)},
                  {KVRuler::kTabMovedUndo},
                  {Stop(302)}},
             Case{"a new tab",
                  true,
                  {{100, low}},
                  {Stop(99)},
                  {KVRuler::kTabAddedUndo},
                  {Stop(99), Stop(144)}},
             Case{"a tab dragged off",
                  false,
                  {{200, low}, {200, 40}},
                  {Stop(144, 0)},
                  {KVRuler::kTabRemovedUndo},
                  {}},
             Case{"a new tab dragged off", true, {{200, low}, {200, -5}}, {}, {}, {Stop(144)}},
             Case{"a tab dropped where it was", false, {{300, low}, {144, low}}, {}, {}, {Stop(144)}},
         }) {
        mClient.tabs = {Stop(144)};
        mClient.tabChanges.clear();
        mClient.undoable.opened.clear();
        mRuler.Update();
        ASSERT_EQ(1u, mRuler.GetTabs().size()) << c.what;
        // A press on the stop at 144 would pick that tab up, so a new one is started at x 400, in
        // empty ruler.
        const KVGenericPoint<int> from =
            c.newTab ? KVGenericPoint<int>{400, TabAreaLowerY()} : CentreOf(*mRuler.GetTabs().front());
        ASSERT_TRUE(Drag(from, c.path)) << c.what;
        // The order of the changes is checked as well as their content, because the client applies
        // them one by one.
        EXPECT_EQ(c.changes, mClient.tabChanges) << c.what;
        EXPECT_EQ(c.undo, mClient.undoable.opened) << c.what;
        EXPECT_EQ(c.after, mClient.tabs) << c.what;
        // The ruler shows what the text holds now, with no tab left over from the drag.
        EXPECT_EQ(c.after.size(), mRuler.GetTabs().size()) << c.what;
    }
}

TEST_F(KVRulerTest, ATabSnapsTo1375InchesAt100Pixels) {
    mClient.tabs = {Stop(144)};
    mRuler.Update();
    ASSERT_TRUE(Drag(CentreOf(*mRuler.GetTabs().front()), {{100, 16}}));
    EXPECT_EQ((std::vector<KVStyleRunInfo>{Stop(99)}), mClient.tabs);  // 1.375 inches
    // The tab is looked up again, since the first drop rebuilt the ruler's tabs and a reference
    // taken before it may no longer be good.
    ASSERT_TRUE(Drag(CentreOf(*mRuler.GetTabs().front()), {{10, 16}}));
    EXPECT_EQ((std::vector<KVStyleRunInfo>{Stop(36)}), mClient.tabs);  // held at half an inch
}

TEST_F(KVRulerTest, ANewTabNeedsTheLowerHalfOfTheTabAreaAndAtMostThirtyStops) {
    struct Case {
        int stops;
        bool lowerHalf;
        bool made;
    };
    // The limit is tested against the stops already there when the button goes down: 30 still let
    // a press start a tab, and 31 refuse it.
    for (const Case& c :
         {Case{0, true, true}, Case{30, true, true}, Case{31, true, false}, Case{0, false, false}}) {
        mClient.tabs.clear();
        // The stops stand at 600 points and beyond, far from the press at 300, so no press can hit
        // one. The text is widened to 1400 pixels to hold them.
        for (int i = 0; i < c.stops; ++i) mClient.tabs.push_back(Stop(600 + i));  // out of the way
        mClient.textArea.width = 1400;
        mRuler.Update();
        const auto& area = mRuler.GetScale().GetTabArea();
        KVMouseEvent press = At(300, c.lowerHalf ? TabAreaLowerY() : area.y + 1);
        KVMouseListener* dragger = mRuler.MouseDown(press);
        EXPECT_EQ(c.made, dragger != nullptr) << c.stops << (c.lowerHalf ? " lower" : " upper");
        // The dragger is always ended, so the next row starts with no drag in progress. With no
        // move between press and release the new tab is not kept, which is why the count below is
        // the same for made and refused tabs.
        if (dragger) {
            dragger->BeginDrag();
            dragger->EndDrag();
        }
        EXPECT_EQ(static_cast<std::size_t>(c.stops), mRuler.GetTabs().size()) << c.stops;
    }
}

TEST_F(KVRulerTest, TheTabWellCyclesThroughTheFourKinds) {
    KVRulerTabWell& well = *mRuler.GetTabWell();
    EXPECT_EQ(KVStyleRunInfo::kLeftTab, well.GetKind());
    std::vector<int> kinds;
    for (int click = 0; click < 5; ++click) {
        // The count alternates 1, 2, 1, 2, 1, so the second and fourth presses arrive as double
        // clicks, as they would from quick clicking. Each must still step the well by one.
        KVMouseEvent press = At(CentreOf(well).x, CentreOf(well).y, click % 2 + 1);  // double clicks too
        EXPECT_EQ(nullptr, mRuler.MouseDown(press));
        kinds.push_back(well.GetKind());
    }
    // The well starts at kind 1, the left tab, and goes back to 1 after 4. Five presses therefore
    // leave it on 2, the centred tab used below.
    EXPECT_EQ((std::vector<int>{2, 3, 4, 1, 2}), kinds);
    // A new tab takes the well's kind.
    ASSERT_TRUE(Drag({396, TabAreaLowerY()}, {{396, TabAreaLowerY()}}));
    EXPECT_EQ((std::vector<KVStyleRunInfo>{Stop(396, KVStyleRunInfo::kCenterTab)}), mClient.tabs);
}

TEST_F(KVRulerTest, AScriptsRulerHasNoTabWellAndMakesNoTabs) {
    // The fixture has already set this ruler up with a tab well, so this also shows that a second
    // setup replaces the first.
    mRuler.SetupWithClient(&mClient, false);
    EXPECT_EQ(nullptr, mRuler.GetTabWell());
    KVMouseEvent press = At(400, TabAreaLowerY());
    EXPECT_EQ(nullptr, mRuler.MouseDown(press));
    EXPECT_FALSE(mRuler.AreTabsShown());
}

TEST_F(KVRulerTest, DoubleClicksGoToTheClient) {
    mClient.tabs = {Stop(144)};
    mRuler.Update();
    // The first point is at the top of the ruler, clear of the tab and the markers. The client's
    // answer to a double click is a null listener, and MouseDown passes it on, so no drag begins
    // on a tab or marker that was hit.
    for (const KVGenericPoint<int>& point : {KVGenericPoint<int>{300, 3}, CentreOf(*mRuler.GetTabs().front()),
                                             CentreOf(TheMarker(Marker::kRightIndent))}) {
        KVMouseEvent press = At(point.x, point.y, 2);
        EXPECT_EQ(nullptr, mRuler.MouseDown(press));
    }
    EXPECT_EQ((std::vector<int>{KVRuler::kNothingHit, KVRuler::kTabHit, KVRuler::kMarkerHit}),
              mClient.doubleClicks);
    EXPECT_TRUE(mClient.tabChanges.empty());
}

// A selection move inside text of one format reads the client but neither redraws nor rebuilds.
TEST_F(KVRulerTest, TheRulerRedrawsOnlyWhenWhatItShowsChanged) {
    mClient.tabs = {Stop(144), Stop(288)};
    mRuler.Update();
    const int rebuilds = mRuler.GetTabRebuildCount();
    // The address is kept only to be compared, never followed. It stands beside the rebuild count
    // because an allocator may give a new tab the old address.
    const KVRulerTab* firstTab = mRuler.GetTabs().front().get();
    // Setup and the update above have asked for redraws of their own, so the counts are cleared
    // after them.
    mRuler.invalidations = mRuler.rectInvalidations = 0;
    const int reads = mClient.specReads;

    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.PostNotification("Selection Changed", mClient.GetSubjectSender());
    center.PostNotification("Scroll Position Changed", mClient.GetSubjectSender());
    // Each post must make the ruler read the client once. Without this check the test would also
    // pass if the ruler had simply stopped listening.
    EXPECT_EQ(reads + 2, mClient.specReads);
    EXPECT_EQ(0, mRuler.Redraws());
    EXPECT_EQ(rebuilds, mRuler.GetTabRebuildCount());
    EXPECT_EQ(firstTab, mRuler.GetTabs().front().get());

    struct Change {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything; the
        // client to change is passed in.
        void (*apply)(TestClient&);
        bool rebuilds;
    };
    // The changes pile up, and none is undone before the next. Each row therefore differs from the
    // one before in one thing only, and only a change to the stops themselves may rebuild the
    // tabs.
    for (const Change& change : {
             Change{"left indent", [](TestClient& c) { c.spec.SetLeftIndent(90); }, false},
             Change{"a tab's kind", [](TestClient& c) { c.tabs[1].SetType(KVStyleRunInfo::kRightTab); },
                    true},
             Change{"default spacing", [](TestClient& c) { c.spacing = 0.25; }, false},
             Change{"zoom", [](TestClient& c) { c.zoom = 1500; }, false},
             Change{"text width", [](TestClient& c) { c.textArea.width = 500; }, false},
         }) {
        mRuler.invalidations = 0;
        const int before = mRuler.GetTabRebuildCount();
        change.apply(mClient);
        center.PostNotification("Selection Changed", mClient.GetSubjectSender());
        EXPECT_EQ(1, mRuler.invalidations) << change.what;
        EXPECT_EQ(before + (change.rebuilds ? 1 : 0), mRuler.GetTabRebuildCount()) << change.what;
    }
    // The client's own request redraws, and so does a new theme.
    mRuler.invalidations = 0;
    // Nothing the ruler shows has changed since the last row, so the redraw can come only from the
    // client's answer. It is switched off again below so that the second redraw belongs to the
    // theme alone.
    mClient.redrawAsked = true;
    center.PostNotification("Paragraph Style Changed", mClient.GetSubjectSender());
    EXPECT_EQ(1, mRuler.invalidations);
    mClient.redrawAsked = false;
    center.PostNotification("Theme changed");
    EXPECT_EQ(2, mRuler.invalidations);
    // Another pane's selection is not this ruler's.
    TestClient other;
    const int readsBefore = mClient.specReads;
    // The post has the same name but another sender, and the ruler must sort it out by sender
    // before it reads anything from its own client.
    center.PostNotification("Selection Changed", other.GetSubjectSender());
    EXPECT_EQ(readsBefore, mClient.specReads);
}

TEST_F(KVRulerTest, AHiddenRulerCatchesUpWhenItNextDraws) {
    mRuler.visible = false;
    mClient.spec.SetLeftIndent(144);
    KVNotificationCenter::GetInstance().PostNotification("Selection Changed", mClient.GetSubjectSender());
    // While hidden the marker keeps the old one inch, although the client already says 144 points.
    // The next Draw has to read the client before it paints, which brings the marker to two
    // inches.
    EXPECT_DOUBLE_EQ(1.0, TheMarker(Marker::kLeftIndent).GetPosition());
    mRuler.visible = true;
    KVGraphics graphics(std::make_unique<kvtest::FakeGraphicsImp>());
    mRuler.Draw(graphics, mRuler.rect);
    EXPECT_DOUBLE_EQ(2.0, TheMarker(Marker::kLeftIndent).GetPosition());
}

// Incremental updates after any sequence of format changes show what a new ruler shows.
TEST_F(KVRulerTest, UpdatesAfterRandomChangesEqualAFreshRuler) {
    // A fixed seed repeats the same steps on each run with a given standard library, so the step
    // number in a failure leads back to the same change.
    std::mt19937 random(20261230);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int step = 0; step < 200; ++step) {
        switch (pick(0, 3)) {
            case 0:
                mClient.spec.SetLeftIndent(pick(0, 300));
                break;
            case 1:
                mClient.spec.SetFirstIndent(pick(-72, 72));
                break;
            case 2:
                mClient.spec.SetRightIndent(pick(300, 600));
                break;
            default:
                mClient.tabs.clear();
                // The stops go straight into the client's list, so they can be unsorted and can
                // repeat a position, which SetTabStop would not allow. The ruler must cope with
                // both.
                for (int i = pick(0, 5); i > 0; --i) mClient.tabs.push_back(Stop(pick(36, 576), pick(1, 4)));
                break;
        }
        mRuler.Update();
        // The fresh ruler reads the same client with no history, so a difference means the
        // long-lived ruler kept something stale from an earlier step.
        TestRuler fresh;
        fresh.SetupWithClient(&mClient, true);
        for (int kind : {Marker::kLeftIndent, Marker::kRightIndent, Marker::kFirstLineIndent}) {
            ASSERT_EQ(fresh.GetMarker(kind)->GetBounds(), mRuler.GetMarker(kind)->GetBounds()) << step;
        }
        // The sizes must match before the loop, which indexes both lists by the fresh ruler's
        // count.
        ASSERT_EQ(fresh.GetTabs().size(), mRuler.GetTabs().size()) << step;
        for (std::size_t i = 0; i < fresh.GetTabs().size(); ++i) {
            ASSERT_EQ(fresh.GetTabs()[i]->GetBounds(), mRuler.GetTabs()[i]->GetBounds()) << step;
            ASSERT_EQ(fresh.GetTabs()[i]->GetKind(), mRuler.GetTabs()[i]->GetKind()) << step;
        }
    }
}

// The scale at 72 and 93 pixels per inch: where the ticks and numbers go, in ruler pixels. Each
// tick stands at its eighth of an inch, so the numbers stand at their inches (at 93 pixels per
// inch a whole-pixel step of 11 drew the 1 at 88 and the 2 at 176).
TEST_F(KVRulerTest, TicksStandAtTheirEighthsOfAnInch) {
    struct Case {
        int zoom;
        int ppi;
        int one;  // the centre of the number 1
        int two;
    };
    for (const Case& c : {Case{1000, 72, 72, 144}, Case{1285, 93, 93, 186}}) {
        mClient.zoom = c.zoom;
        // Both scales show the same 8.5 inches. The view is made 1000 pixels wide below, so the
        // 790 pixel text of the larger scale fits.
        mClient.textArea.width = 612 * KVRulerScale::PixelsPerInch(c.zoom) / 72;
        mRuler.rect.width = 1000;
        mRuler.Update();
        ASSERT_EQ(c.ppi, mRuler.GetScale().GetPixelsPerInch());
        auto imp = std::make_unique<kvtest::FakeGraphicsImp>();
        // The reference is taken before the pointer is moved into the graphics object, which then
        // owns the recorder. It stays good for as long as that object lives.
        kvtest::FakeGraphicsImp& calls = *imp;
        KVGraphics graphics(std::move(imp));
        mRuler.Draw(graphics, mRuler.rect);
        std::vector<int> numbers;
        std::vector<int> ticks;
        for (const kvtest::GraphicsCall& call : calls.calls) {
            if (call.name == "DrawTextInRect" && (call.text == "1" || call.text == "2"))
                numbers.push_back(call.rect.x + call.rect.width / 2);
            // Ticks are one pixel wide lines in the text colour.
            if (call.name == "FillRect" && call.rect.width == 1 && call.brush.GetColor() == KVColor::Black &&
                call.rect.x < 40)
                ticks.push_back(call.rect.x);
        }
        EXPECT_EQ((std::vector<int>{c.one, c.two}), numbers) << c.zoom;
        // The last column of the left half-inch zone stays clear.
        const int zoneEdge = c.ppi / 2 - 1;
        std::vector<int> expected;
        // The expected places repeat the rule of multiplying first and dividing last: 9, 18, 27
        // and 36 at 72 pixels per inch, and 11, 23 and 34 at 93.
        for (int k = 1; c.ppi * k / 8 < 40; ++k)
            if (c.ppi * k / 8 != zoneEdge) expected.push_back(c.ppi * k / 8);
        EXPECT_EQ(expected, ticks) << c.zoom;
    }
}

// The tick indices that can reach a pixel range, at pixels per inch that divide by 8 and that do not.
TEST_F(KVRulerTest, TheTicksOfAPixelRangeAreThoseInIt) {
    // Below 8 pixels per inch several ticks share a pixel: at 1, ticks 0 to 7 are all at pixel 0,
    // so the first from 0 is 0 and the last to 0 is 7. At 93, x 12 lies between ticks at 11 and
    // 23, so the first from it is 2 and the last to it is 1.
    for (const int ppi : {1, 5, 72, 93, 123, 151}) {
        const KVRulerScale scale(ppi, 612, {});
        for (long x = -3; x < 300; ++x) {
            const long first = scale.GetFirstTickFrom(x);
            EXPECT_GE(scale.GetTickX(first), x) << ppi << " " << x;
            // Index 0 has no tick before it, so there is nothing to compare.
            if (first > 0) {
                EXPECT_LT(scale.GetTickX(first - 1), x) << ppi << " " << x;
            }
            const long last = scale.GetLastTickTo(x);
            if (x < 0) {
                // No tick lies left of zero, and -1 says so; a loop from the first index to the
                // last then runs no times.
                EXPECT_EQ(-1, last);
                continue;
            }
            EXPECT_LE(scale.GetTickX(last), x) << ppi << " " << x;
            EXPECT_GT(scale.GetTickX(last + 1), x) << ppi << " " << x;
        }
        EXPECT_EQ(ppi, scale.GetTickX(8));
        EXPECT_EQ(3 * ppi, scale.GetTickX(24));
    }
}

// Drawing ends for every spacing and zoom a client may answer, and the default tab marks stay
// within what can be seen.
TEST_F(KVRulerTest, DrawingEndsForAnySpacingAndZoom) {
    struct Case {
        int zoom;
        double spacing;
        int width;
        int marks;
    };
    // Marks half an inch apart are 36 pixels apart at full zoom, and 19 fit in the 700 pixel view,
    // whether the text is 612 or a thousand million pixels wide. At zoom 50 an inch rounds to 4
    // pixels, the marks are 2 apart and 350 fit. Spacings of zero, below zero or far under a pixel
    // draw none, since stepping by them would hardly move or never end.
    for (const Case& c : {Case{1000, 0.0, 612, 0}, Case{1000, -1.0, 612, 0}, Case{1000, 1e-9, 612, 0},
                          Case{1000, 0.5, 612, 19}, Case{50, 0.5, 40, 350}, Case{1000, 0.5, 1 << 30, 19}}) {
        mClient.zoom = c.zoom;
        mClient.spacing = c.spacing;
        mClient.textArea.width = c.width;
        // The right indent is as far out as the widest text, so it cannot be what stops the marks;
        // the view's edge has to.
        mClient.spec = KVParagraphSpec(KVStyleSheetID(), 0, 0, 1 << 30, 0, 0, 0, false, 0);
        mRuler.Update();
        auto imp = std::make_unique<kvtest::FakeGraphicsImp>();
        kvtest::FakeGraphicsImp& calls = *imp;
        KVGraphics graphics(std::move(imp));
        mRuler.Draw(graphics, mRuler.rect);
        const KVColor page = KVThemes::GetThemes().GetColor(nullptr, KVThemeKeys::kPageColor);
        int marks = 0;
        for (const kvtest::GraphicsCall& call : calls.calls)
            // Below the tab area (the tab well's white bevel is inside it).
            if (call.name == "FillRect" && call.rect.width == 1 && call.brush.GetColor() == page &&
                call.rect.y > mRuler.GetScale().GetTabArea().Bottom())
                ++marks;
        EXPECT_EQ(c.marks, marks) << c.zoom << " " << c.spacing << " " << c.width;
        // The count of marks sees only one kind of call. This bound covers all drawing, so ticks
        // or numbers running far past the view would fail here.
        EXPECT_LT(calls.calls.size(), 2000u);
    }
}

}  // namespace
