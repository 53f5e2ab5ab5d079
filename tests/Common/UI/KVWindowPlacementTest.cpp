// Where a restored window goes: a saved frame on any screen stays, one off every screen moves
// onto the main screen with its size, and none is larger than the screens together.
#include "Common/UI/KVWindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

static void PrintTo(const KVGenericRect<int>& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

using Rect = KVGenericRect<int>;

// The main screen, a second one to its left and a third above it.
const std::vector<Rect> kScreens = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}, {0, -900, 1600, 900}};

TEST(KVWindowPlacementTest, AFrameOnAnyScreenStaysAndOneOffEveryScreenMovesOntoTheMainOne) {
    struct Case {
        const char* name;
        Rect frame;
        Rect placed;
    };
    const Case cases[] = {
        {"on the main screen", {100, 80, 800, 600}, {100, 80, 800, 600}},
        // Before, a frame whose middle was on no screen was clipped to the window's own screen.
        {"on the screen to the left", {-1200, 40, 800, 600}, {-1200, 40, 800, 600}},
        {"on the screen above", {200, -850, 800, 600}, {200, -850, 800, 600}},
        {"across two screens", {-400, 100, 800, 600}, {-400, 100, 800, 600}},
        {"partly off the main screen", {1700, 900, 800, 600}, {1700, 900, 800, 600}},
        {"larger than all screens together", {-50, -50, 4000, 3000}, {-50, -50, 3200, 1980}},
        {"off every screen and larger than them", {5000, 0, 4000, 3000}, {0, 0, 3200, 1980}},
        {"right of every screen", {2500, 100, 800, 600}, {0, 0, 800, 600}},
        {"below every screen", {100, 1200, 800, 600}, {0, 0, 800, 600}},
        {"left of the left screen", {-3000, 100, 800, 600}, {0, 0, 800, 600}},
        {"touching a screen's edge only", {1920, 100, 800, 600}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.placed, KVWindowPlacement::PlaceOnScreens(c.frame, kScreens)) << c.name;
}

TEST(KVWindowPlacementTest, TheMainScreenIsTheFirstWhereverItIs) {
    const std::vector<Rect> screens = {{1920, 200, 1280, 1024}, {0, 0, 1920, 1080}};
    EXPECT_EQ((Rect{1920, 200, 640, 480}),
              KVWindowPlacement::PlaceOnScreens({5000, 5000, 640, 480}, screens));
}

TEST(KVWindowPlacementTest, WithoutScreensTheFrameStays) {
    EXPECT_EQ((Rect{5000, 5000, 640, 480}), KVWindowPlacement::PlaceOnScreens({5000, 5000, 640, 480}, {}));
}

TEST(KVWindowPlacementTest, AFrameIsKeptInsideTheArea) {
    const Rect area{0, 24, 1440, 876};
    struct Case {
        const char* name;
        Rect frame;
        Rect kept;
    };
    const Case cases[] = {
        {"inside", {100, 100, 380, 267}, {100, 100, 380, 267}},
        {"below the bottom", {100, 718, 380, 267}, {100, 633, 380, 267}},
        {"past the right", {1300, 100, 380, 267}, {1060, 100, 380, 267}},
        {"above the top and left of the left", {-50, 0, 380, 267}, {0, 24, 380, 267}},
        {"larger than the area", {-10, -10, 2000, 1000}, {0, 24, 1440, 876}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.kept, KVWindowPlacement::KeepInside(c.frame, area)) << c.name;
    EXPECT_EQ((Rect{5, 5, 10, 10}), KVWindowPlacement::KeepInside({5, 5, 10, 10}, {}));
}

// Before, the tag editor for a word low on the page opened partly below the screen.
TEST(KVWindowPlacementTest, APopoverGoesBelowItsAnchorOrAboveItWhenThereIsNoRoomBelow) {
    const Rect area{0, 0, 1440, 900};
    struct Case {
        const char* name;
        Rect anchor;
        int x;
        Rect placed;
    };
    const Case cases[] = {
        {"room below", {200, 300, 80, 16}, 200, {200, 318, 380, 267}},
        {"no room below", {200, 700, 80, 16}, 200, {200, 431, 380, 267}},
        {"last line of the screen", {200, 880, 80, 16}, 200, {200, 611, 380, 267}},
        {"no room either way", {200, 100, 80, 780}, 200, {200, 633, 380, 267}},
        {"at the right edge", {1400, 300, 30, 16}, 1400, {1060, 318, 380, 267}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.placed, KVWindowPlacement::PlaceBesideAnchor(c.anchor, c.x, 380, 267, area, 2)) << c.name;
}

}  // namespace
