// Choosing a screen for a rectangle, moving rectangles inside an area and centring them, as pure
// geometry over made-up screens and through the graphics factory.
#include <gtest/gtest.h>

#include "Common/Core/KVUnits.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsScreens.h"
#include "tests/Common/fakes/KVFakeGraphics.h"

namespace {

using Rect = KVGenericRect<int>;

const Rect kLeftScreen(0, 0, 1000, 800);
const Rect kRightScreen(1000, 0, 800, 600);

struct ChooseCase {
    const char* what;
    std::vector<Rect> frames;
    Rect rect;
    Rect expected;
};

TEST(KVScreenGeometryTest, ChoosesTheScreenThatBestHoldsTheRectangle) {
    const ChooseCase cases[] = {
        {"larger part on the right", {kLeftScreen, kRightScreen}, {900, 100, 300, 100}, kRightScreen},
        {"larger part on the left", {kLeftScreen, kRightScreen}, {800, 100, 300, 100}, kLeftScreen},
        {"equal parts: the first keeps it", {kLeftScreen, kRightScreen}, {900, 100, 200, 100}, kLeftScreen},
        {"below the right screen", {kLeftScreen, kRightScreen}, {1200, 650, 100, 100}, kRightScreen},
        {"right of everything, level with both",
         {kLeftScreen, kRightScreen},
         {1900, 100, 50, 50},
         kRightScreen},
        {"far below the left screen beats nearer diagonal",
         {kLeftScreen, Rect(2000, 900, 100, 100)},
         {100, 1500, 50, 50},
         kLeftScreen},
        {"diagonal only: smallest axis gap of all",
         {kLeftScreen, kRightScreen},
         {1900, 850, 50, 50},
         kLeftScreen},
        {"no frames", {}, {0, 0, 10, 10}, Rect()},
    };
    for (const ChooseCase& c : cases) {
        EXPECT_EQ(c.expected, KVGraphicsScreens::ChooseFrame(c.frames, c.rect)) << c.what;
    }
}

// Regression: a screen lying wholly above the rectangle was measured from the rectangle's bottom
// to the screen's top, so a farther screen below it won.
TEST(KVScreenGeometryTest, AScreenAboveIsMeasuredByTheGapBetweenThem) {
    const Rect above(0, 0, 1000, 500);
    const Rect below(0, 700, 1000, 500);
    EXPECT_EQ(above,
              KVGraphicsScreens::ChooseFrame({above, below}, Rect(100, 520, 100, 100)));  // gaps 20 / 80
    EXPECT_EQ(below,
              KVGraphicsScreens::ChooseFrame({above, below}, Rect(100, 560, 100, 100)));  // gaps 60 / 40
}

TEST(KVScreenGeometryTest, AnswersWithoutAreaAreRejectedAndScreenZeroIsTheLastResort) {
    const Rect empty(5000, 5000, 0, 0);
    const Rect flat(0, 0, 1000, 0);
    // The nearest screen has no area; the first frame is answered.
    EXPECT_EQ(flat, KVGraphicsScreens::ChooseFrame({flat, empty}, Rect(4990, 4990, 5, 5)));
    EXPECT_EQ(flat, KVGraphicsScreens::ChooseFrame({flat}, Rect(10, 10, 5, 5)));
}

struct MoveCase {
    Rect rect;
    Rect expected;
};

TEST(KVScreenGeometryTest, MoveRectInsideKeepsTheSizeAndTestsTheNearEdgeFirst) {
    const Rect area(0, 0, 100, 100);
    const MoveCase cases[] = {
        {{-5, 10, 20, 20}, {0, 10, 20, 20}},
        {{90, 90, 20, 20}, {80, 80, 20, 20}},
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{-10, -10, 200, 150}, {0, 0, 200, 150}},  // larger and above-left: far edges stay outside
        {{50, 50, 200, 150}, {-100, -50, 200, 150}},
    };
    for (const MoveCase& c : cases) EXPECT_EQ(c.expected, KVGraphics::MoveRectInside(c.rect, area));
    EXPECT_EQ(Rect(150, 250, 20, 20),
              KVGraphics::MoveRectInside(Rect(0, 300, 20, 20), Rect(150, 200, 100, 70)));
}

TEST(KVScreenGeometryTest, CenterOnScreenUsesTheScreenSizeOnly) {
    kvtest::ScopedGraphicsFactory factory;
    factory->frames = {Rect(0, 0, 1000, 722)};  // 700 high without the menu bar
    EXPECT_EQ(Rect(400, 300, 200, 100), KVGraphics::CenterOnScreen(Rect(5, 5, 200, 100), false));
    EXPECT_EQ(Rect(400, 200, 200, 100), KVGraphics::CenterOnScreen(Rect(5, 5, 200, 100), true));
    EXPECT_EQ(Rect(0, 0, 201, 101), KVGraphicsScreens::Center(Rect(0, 0, 201, 101), Rect(50, 50, 201, 102),
                                                              KVGraphicsScreens::Placement::kCentered));
    EXPECT_EQ(Rect(-1, -1, 203, 104), KVGraphicsScreens::Center(Rect(0, 0, 203, 104), Rect(0, 0, 201, 101),
                                                                KVGraphicsScreens::Placement::kUpperThird));
}

TEST(KVScreenGeometryTest, ScreenBoundsAreTheUnionWithTheSmallSquare) {
    kvtest::ScopedGraphicsFactory factory;
    factory->frames = {Rect(100, 100, 50, 50)};
    EXPECT_EQ(Rect(0, 0, 150, 150), KVGraphics::GetScreenBounds(false));
    EXPECT_EQ(Rect(0, 0, 150, 128), KVGraphics::GetScreenBounds(true));
    factory->frames = {kLeftScreen, kRightScreen, Rect(-300, -200, 300, 200)};
    EXPECT_EQ(Rect(-300, -200, 2100, 1000), KVGraphics::GetScreenBounds(false));
    factory->frames.clear();
    EXPECT_EQ(Rect(0, 0, 10, 10), KVGraphics::GetScreenBounds(false));
    EXPECT_EQ(Rect(0, 0, 10, -12), KVGraphics::GetScreenBounds(true));
}

TEST(KVScreenGeometryTest, ConstrainToScreensMovesIntoTheBoundsWithoutTheMenuBar) {
    kvtest::ScopedGraphicsFactory factory;
    factory->frames = {Rect(0, 0, 1000, 722)};
    EXPECT_EQ(Rect(900, 600, 100, 100), KVGraphics::ConstrainToScreens(Rect(950, 650, 100, 100)));
}

TEST(KVScreenGeometryTest, GetScreenForRectUsesTheVisibleFrames) {
    kvtest::ScopedGraphicsFactory factory;
    factory->frames = {kLeftScreen, kRightScreen};
    factory->visibleFrames = {Rect(0, 22, 1000, 700), Rect(1000, 0, 800, 560)};
    EXPECT_EQ(Rect(1000, 0, 800, 560), KVGraphics::GetScreenForRect(Rect(900, 100, 300, 100)));
    factory->frames.clear();
    factory->visibleFrames.clear();
    EXPECT_EQ(Rect(), KVGraphics::GetScreenForRect(Rect(900, 100, 300, 100)));
}

TEST(KVScreenGeometryTest, UnitsTakeTheResolutionFromTheGraphicsFactory) {
    kvtest::ScopedGraphicsFactory factory;
    factory->resolution = 144.0f;
    KVGraphicsFactory::InstallAsResolutionSource();
    EXPECT_EQ(144.0f, KVGraphics::GetScreenResolution());
    EXPECT_EQ(144.0f, KVUnits::GetEffectiveResolution(0));
    EXPECT_EQ(20.0f, KVUnits::PointsToPixels(10, 0));
    KVGraphicsFactory::Reset();
    EXPECT_EQ(72.0f, KVUnits::GetEffectiveResolution(0));  // no factory: the default
    KVScreenResolutionSource::Reset();
}

}  // namespace
