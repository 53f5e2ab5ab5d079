// The story map's geometry: its page tables, margins, zoom, the rectangles of beats, structure
// points, scene bars and the location marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapPages.h"
#include "script/Lists/KVListItemType.h"
#include "tests/boards/StoryMap/SMStoryMapFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using storymaptest::SMFakePages;

class KVStoryMapGeometryTest : public storymaptest::SMStoryMapFixture {};

TEST_F(KVStoryMapGeometryTest, NinetyFivePagesOfATargetOf120InAView2100Wide) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    ASSERT_EQ(120, mMap->GetPageCount());
    EXPECT_DOUBLE_EQ(2000.0 / 120, mMap->GetPixelsPerPage());
    EXPECT_EQ(50, mMap->GetLeftMargin());
    const KVStoryMapPages::Pages& pages = mMap->GetPageTables().GetPages();
    for (int k = 0; k < 120; ++k) {
        EXPECT_DOUBLE_EQ(50 + k * (2000.0 / 120), pages[k].x) << k;
        EXPECT_EQ(k + 1, pages[k].number) << k;
        EXPECT_EQ(std::to_string(k + 1), pages[k].label) << k;
    }
    EXPECT_EQ(120u, mMap->GetPageTables().GetNumberedPages().size());
    EXPECT_EQ(KVGenericRect<int>(50, 23, 2000, 16), mMap->GetRulerRect());
    EXPECT_EQ(2 * 50 + 2000, mMap->GetDisplayArea().width);
}

struct RecordsCase {
    int pages;
    int target;
    int viewWidth;
    int records;
    int margin;
};

class KVStoryMapRecordsTest : public storymaptest::SMStoryMapFixture,
                              public ::testing::WithParamInterface<RecordsCase> {};

TEST_P(KVStoryMapRecordsTest, RecordsAreTheLargerOfPagesAndTargetAndTheMarginCentres) {
    const RecordsCase c = GetParam();
    MakeMap({}, c.pages);
    mScript->SetTargetScriptLength(c.target);
    mMap->RefreshDisplayArea(c.viewWidth);
    EXPECT_EQ(c.records, mMap->GetPageCount());
    EXPECT_EQ(c.margin, mMap->GetLeftMargin());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KVStoryMapRecordsTest,
    ::testing::Values(RecordsCase{95, 120, 2100, 120, 50},
                      // every laid-out page shows when the target is lower
                      RecordsCase{130, 120, 2100, 130, 50}, RecordsCase{3, 1, 2100, 3, 50},
                      // a view narrower than the pages keeps the least margin
                      RecordsCase{95, 120, 1000, 120, 16}, RecordsCase{95, 120, 2031, 120, 16},
                      RecordsCase{95, 120, 2040, 120, 20}, RecordsCase{0, 120, 2100, 120, 50}));

TEST_F(KVStoryMapGeometryTest, AViewWidthOfMinusOneKeepsTheMargin) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2400);
    mMap->RefreshDisplayArea(-1);
    EXPECT_EQ(200, mMap->GetLeftMargin());
}

TEST_F(KVStoryMapGeometryTest, AnEmptyPageTableCountsAsOnePage) {
    // Before, no pages and a target of 0 divided the width by zero records.
    SMFakePages pages;
    KVStoryMapPages tables;
    tables.Rebuild(pages, 0);
    EXPECT_TRUE(tables.GetPages().empty());
    EXPECT_EQ(1u, tables.GetDivisor());
    tables.Place(16, 2000.0 / static_cast<double>(tables.GetDivisor()));
    EXPECT_EQ(0, tables.PageIndexAtX(500, 2016));
    EXPECT_EQ(0.0, tables.GetPagePosition(50));
}

// Records kept under the same label key and page count equal records made afresh, and ask no
// label again; another key, count or target makes them again, and only records that differ
// count as changed.
TEST_F(KVStoryMapGeometryTest, PageRecordsKeptUnderTheSameLabelKeyEqualFreshOnes) {
    SMFakePages pages;
    pages.pageCount = 12;
    pages.labelKey = std::make_pair(std::uint64_t{1}, 0);
    KVStoryMapPages tables;
    EXPECT_TRUE(tables.Rebuild(pages, 20));
    EXPECT_TRUE(tables.Place(16, 10.0));
    const auto fresh = [&pages](int target) {
        SMFakePages alone = pages;
        alone.labelKey.reset();
        KVStoryMapPages made;
        made.Rebuild(alone, target);
        made.Place(16, 10.0);
        return made.GetPages();
    };
    const int asked = pages.labelsAsked;
    EXPECT_FALSE(tables.Rebuild(pages, 20));
    EXPECT_FALSE(tables.Place(16, 10.0));
    EXPECT_EQ(asked, pages.labelsAsked);
    EXPECT_EQ(fresh(20), tables.GetPages());
    // Labels made otherwise under another key.
    pages.labelPrefix = "p";
    pages.labelKey = std::make_pair(std::uint64_t{2}, 0);
    EXPECT_TRUE(tables.Rebuild(pages, 20));
    tables.Place(16, 10.0);
    EXPECT_EQ(fresh(20), tables.GetPages());
    // A page more.
    pages.pageCount = 13;
    EXPECT_TRUE(tables.Rebuild(pages, 20));
    tables.Place(16, 10.0);
    EXPECT_EQ(fresh(20), tables.GetPages());
    // A wider page moves every record.
    EXPECT_TRUE(tables.Place(16, 11.0));
    // Without a key the records are made again, and the same records are no change.
    pages.labelKey.reset();
    EXPECT_FALSE(tables.Rebuild(pages, 20));
    EXPECT_FALSE(tables.Place(16, 11.0));
}

TEST_F(KVStoryMapGeometryTest, TheZoomStaysWithinFiveAndFourHundredPercent) {
    // Before, the story map stored any level, down to a zoomed width of 0 and pages without width.
    // Its largest zoom command asks for 400 percent, beyond the other boards' 300.
    MakeMap({}, 95);
    const struct {
        double request;
        double level;
    } cases[] = {{0.01, 5},  {-40, 5},   {5, 5},     {137.5, 137.5},
                 {300, 300}, {400, 400}, {1e9, 400}, {std::numeric_limits<double>::quiet_NaN(), 400}};
    for (const auto& c : cases) {
        mMap->SetZoomLevel(c.request);
        EXPECT_EQ(c.level, mMap->GetZoomLevel()) << c.request;
        mMap->RefreshDisplayArea(2100);
        EXPECT_GT(mMap->GetPixelsPerPage(), 0) << c.request;
        EXPECT_TRUE(std::isfinite(mMap->GetPixelsPerPage())) << c.request;
    }
    // Items keep their size: zoom widens the page spacing.
    EXPECT_EQ(1.0, mMap->GetZoomFactor());
    mMap->SetZoomLevel(300);
    mMap->RefreshDisplayArea(2100);
    EXPECT_DOUBLE_EQ(50, mMap->GetPixelsPerPage());
}

TEST_F(KVStoryMapGeometryTest, BeatsAndStructurePointsStandAtTheLeftEdgeOfTheirNumberedPage) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    const auto x = [](int page) { return static_cast<int>(50 + page * (2000.0 / 120)); };
    const struct {
        double goal;
        int x;
    } cases[] = {{0, x(0)}, {10.5, x(10)}, {10, x(10)}, {119.9, x(119)}, {120, 4000}, {-1, 4000}};
    for (const auto& c : cases) {
        EXPECT_EQ(KVGenericRect<int>(c.x - 10, 35, 21, 21), mMap->GetItemRectAtPage(3, c.goal)) << c.goal;
        EXPECT_EQ(KVGenericRect<int>(c.x - 8, 0, 16, 55), mMap->GetItemRectAtPage(5, c.goal)) << c.goal;
        EXPECT_TRUE(mMap->GetItemRectAtPage(4, c.goal).IsEmpty());
    }
}

TEST_F(KVStoryMapGeometryTest, ThePageUnderAnXIsTheLastNumberedPageStartingAtOrBeforeIt) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    const struct {
        int x;
        int page;
    } cases[] = {{0, 0}, {50, 0}, {66, 0}, {67, 1}, {50 + 3 * 2000 / 120 + 5, 3}, {2049, 119}, {9000, 119}};
    for (const auto& c : cases) EXPECT_EQ(c.page, mMap->PageIndexAtX(c.x)) << c.x;
    EXPECT_EQ(KVGenericPoint<int>(100, 7), mMap->GetDragImagePoint({101, 7}));
}

TEST_F(KVStoryMapGeometryTest, LockedRunsMarkUncoveredInsertedAndUnnumberedPages) {
    SMFakePages pages;
    pages.pageCount = 4;
    pages.locked = true;
    pages.runs[0] = {"1", false, false, 0};
    pages.runs[1] = {"1A", false, true, 0};
    pages.runs[3] = {"2", false, false, 1};
    KVStoryMapPages tables;
    tables.Rebuild(pages, 5);
    const KVStoryMapPages::Pages& p = tables.GetPages();
    ASSERT_EQ(6u, p.size());
    EXPECT_EQ((KVStoryMapPage{0, "1", 1, 0, false, false}), p[0]);
    EXPECT_EQ((KVStoryMapPage{1, "1A", 2, 0, false, true}), p[1]);
    // Page 2 is covered by no run: it keeps the last number and is left out of the numbered pages.
    EXPECT_EQ((KVStoryMapPage{2, "3", 2, 0, true, false}), p[2]);
    EXPECT_EQ((KVStoryMapPage{3, "2", 3, 0, false, false}), p[3]);
    EXPECT_EQ((KVStoryMapPage{3, "2", 4, 0, false, true}), p[4]);
    // Past the text, pages up to the target continue the count.
    EXPECT_EQ((KVStoryMapPage{5, "5", 5, 0, false, false}), p[5]);
    tables.Place(16, 10);
    EXPECT_EQ(5u, tables.GetNumberedPages().size());
    // An inserted page answers the page before it.
    EXPECT_EQ(0, tables.PageIndexAtX(27, 1000));
}

TEST_F(KVStoryMapGeometryTest, APagePositionIsReadFromThePageTable) {
    SMFakePages pages;
    pages.pageCount = 4;
    pages.charsPerPage = 100;
    KVStoryMapPages tables;
    tables.Rebuild(pages, 0);
    const struct {
        int offset;
        double position;
    } cases[] = {{0, 0}, {50, 0.5}, {100, 1}, {399, 3.99}, {400, 4}, {9999, 4}, {-5, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.position, tables.GetPagePosition(c.offset)) << c.offset;
}

// A page source of the given page starts and text length.
class SMGivenStarts : public SMFakePages {
public:
    std::vector<int> starts;
    std::vector<int> GetPageStarts() override { return starts; }
    int GetTextLength() override { return textLength; }
};

KVStoryMapPages TablesOf(const std::vector<int>& starts, int length) {
    SMGivenStarts source;
    source.starts = starts;
    source.textLength = length;
    source.pageCount = static_cast<int>(starts.size());
    KVStoryMapPages tables;
    tables.Rebuild(source, 0);
    return tables;
}

// Typing on the second of four pages moves the positions of that page only.
TEST_F(KVStoryMapGeometryTest, AKeyKeepsThePagePositionsOfThePagesBeforeAndAfterItsOwn) {
    const KVStoryMapPages before = TablesOf({0, 100, 200, 300}, 400);
    const KVStoryMapPages after = TablesOf({0, 100, 201, 301}, 401);
    const KVStoryMapPageShift shift = after.CompareWith(before.GetPageStarts(), before.GetTextLength());
    EXPECT_TRUE(shift.Keeps(50, 50));
    EXPECT_TRUE(shift.Keeps(250, 251));
    EXPECT_TRUE(shift.Keeps(400, 401));
    EXPECT_FALSE(shift.Keeps(150, 151));
    EXPECT_FALSE(shift.Keeps(120, 120));
    EXPECT_FALSE(shift.Keeps(250, 250));
}

// Over random page tables and edits (typing, deleting, lines moving across page breaks, pages
// made and dropped), an offset the comparison keeps reads in the new table exactly the position
// it read in the old one.
TEST_F(KVStoryMapGeometryTest, AKeptPagePositionEqualsTheOneReadAfresh) {
    std::mt19937 random(80);
    int kept = 0;
    for (int round = 0; round < 400; ++round) {
        const int pages = 1 + static_cast<int>(random() % 7);
        std::vector<int> starts{0};
        for (int page = 1; page < pages; ++page)
            starts.push_back(starts.back() + static_cast<int>(random() % 60));
        const int length = starts.back() + static_cast<int>(random() % 60);
        const int at = static_cast<int>(random() % (length + 1));
        const int delta = static_cast<int>(random() % 9) - 4;
        const int removed = delta < 0 ? std::min(-delta, length - at) : 0;
        const int change = delta < 0 ? -removed : delta;
        std::vector<int> moved;
        for (const int start : starts) moved.push_back(start > at ? std::max(at, start + change) : start);
        switch (random() % 4) {
            case 0:
                if (moved.size() > 1) {
                    const std::size_t page = 1 + random() % (moved.size() - 1);
                    moved[page] =
                        std::clamp(moved[page] + static_cast<int>(random() % 7) - 3, moved[page - 1],
                                   page + 1 < moved.size() ? moved[page + 1] : length + change);
                }
                break;
            case 1:
                moved.push_back(length + change);
                break;
            case 2:
                if (moved.size() > 1) moved.pop_back();
                break;
            default:
                break;
        }
        const KVStoryMapPages before = TablesOf(starts, length);
        const KVStoryMapPages after = TablesOf(moved, length + change);
        const KVStoryMapPageShift shift = after.CompareWith(starts, length);
        for (int offset = -2; offset <= length + 2; ++offset) {
            if (offset > at && offset < at + removed) continue;
            const int now = offset <= at ? offset : offset + change;
            if (!shift.Keeps(offset, now)) continue;
            ++kept;
            EXPECT_EQ(before.GetPagePosition(offset), after.GetPagePosition(now))
                << "round " << round << " offset " << offset << " now " << now;
        }
    }
    EXPECT_GT(kept, 0);
}

TEST_F(KVStoryMapGeometryTest, TheLocationMarkerSpansTheSelectionPlusFivePixelsEachSide) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    const std::vector<std::shared_ptr<KVItem>> markers = ItemsOfType(kScriptLocationListItem);
    ASSERT_EQ(1u, markers.size());
    mMap->UpdateScriptLocation();
    EXPECT_EQ(KVGenericRect<int>(46, 0, 10, 55), markers[0]->GetRect());
    // Pages of 100 characters at 16.67 pixels: offsets 150 to 300 lie at 25 and 50 pixels.
    mPages->selection = {150, 300};
    mMap->UpdateScriptLocation();
    EXPECT_EQ(KVGenericRect<int>(50 + 25 - 4, 0, 25 + 10, 55), markers[0]->GetRect());
}

TEST_F(KVStoryMapGeometryTest, AttachingTheScriptAgainKeepsOneLocationMarker) {
    // Before, every attachment made another marker.
    MakeMap({}, 10);
    mMap->SetScript(mScript.get());
    mMap->SetScript(mScript.get());
    EXPECT_EQ(1u, ItemsOfType(kScriptLocationListItem).size());
}

TEST_F(KVStoryMapGeometryTest, ItemsStackByLayerWhateverTheOrderTheyCameIn) {
    MakeMap({{"INT. HOUSE - DAY", SH}, {"Anna waits.", A}, {"EXT. PARK - NIGHT", SH}, {"Rain.", A}}, 10);
    mMap->RefreshDisplayArea(2100);
    NewListItem(kStructurePointListItem, 2);
    NewListItem(kBeatListItem, 3);
    NewListItem(kStructurePointListItem, 4);
    NewListItem(kBeatListItem, 5);
    std::vector<int> layers;
    for (const KVUUID& id : mMap->GetStackingOrder()) layers.push_back(mMap->GetListItem(id)->GetType());
    EXPECT_EQ((std::vector<int>{3, 0, 0, 2, 2, 1, 1}), layers);
    // The last beat added stands in front of its layer.
    mMap->PushListItemToBack(mMap->GetStackingOrder().back());
    layers.clear();
    for (const KVUUID& id : mMap->GetStackingOrder()) layers.push_back(mMap->GetListItem(id)->GetType());
    EXPECT_EQ((std::vector<int>{3, 0, 0, 2, 2, 1, 1}), layers);
}

TEST_F(KVStoryMapGeometryTest, SceneBarsCoverThePagesOfTheirScenes) {
    MakeMap({{"INT. HOUSE - DAY", SH}, {"Anna waits.", A}, {"EXT. PARK - NIGHT", SH}, {"Rain.", A}}, 10);
    mMap->RefreshDisplayArea(2100);
    const std::vector<std::shared_ptr<KVItem>> bars = ItemsOfType(kSceneListItem);
    ASSERT_EQ(2u, bars.size());
    for (int i = 0; i < 2; ++i) {
        const KVGenericRange<int> range = mScript->GetSceneRange(i);
        const int x0 = mMap->PixelAtOffset(range.start);
        EXPECT_EQ(i, bars[i]->GetIndex());
        EXPECT_EQ(KVGenericRect<int>(50 + x0, 15, mMap->PixelAtOffset(range.end) - x0, 8), bars[i]->GetRect())
            << i;
        EXPECT_TRUE(bars[i]->IsActive());
    }
    // The bars meet, and the last ends where the ten laid-out pages end.
    EXPECT_EQ(50, bars[0]->GetRect().x);
    EXPECT_EQ(bars[0]->GetRect().Right(), bars[1]->GetRect().x);
    EXPECT_EQ(50 + static_cast<int>(std::lround(10 * 2000.0 / 120)), bars[1]->GetRect().Right());
    // An unpaginated text hides the bars.
    mPages->paginated = false;
    mMap->RefreshDisplayArea(2100);
    EXPECT_FALSE(bars[0]->IsActive());
}

TEST_F(KVStoryMapGeometryTest, HitTestingSkipsTheMarkerAndTheStructurePointsStem) {
    MakeMap({}, 95);
    mMap->RefreshDisplayArea(2100);
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, 10);
    const KVGenericRect<int> r = mMap->GetItem(point->GetID())->GetRect();
    EXPECT_EQ(point, mMap->HitTestItems({r.x + 3, 5}));
    EXPECT_EQ(nullptr, mMap->HitTestItems({r.x + 7, 30}));
    mMap->UpdateScriptLocation();
    EXPECT_EQ(nullptr, mMap->HitTestItems({50, 30}));
}

TEST_F(KVStoryMapGeometryTest, ItemShapes) {
    KVStoryMapStructurePointItem point;
    point.SetRect({100, 0, 16, 55}, -1);
    EXPECT_EQ(KVGenericRect<int>(0, 0, 16, 55), point.GetShapeRegion().GetBounds());
    KVRegion expected;
    expected.AddRect({0, 0, 16, 16});
    expected.AddRect({7, 16, 2, 39});
    EXPECT_EQ(expected, point.GetShapeRegion());
    EXPECT_EQ(KVGenericRect<int>(100, 0, 16, 16), point.GetHitRect());
    KVStoryMapScriptLocationItem marker;
    marker.SetRect({46, 0, 10, 55}, -1);
    KVRegion beam;
    beam.AddRect({0, 0, 6, 6});
    beam.AddRect({2, 6, 2, 43});
    beam.AddRect({0, 49, 6, 6});
    EXPECT_EQ(beam, marker.GetShapeRegion());
    EXPECT_FALSE(marker.IsDraggable());
    EXPECT_FALSE(marker.IsMovable());
}

}  // namespace
