/*
 * Checks the conversions between the program's rectangles, points, scales, colours and mouse
 * events and the forms the engine uses. The program puts x first and gives a rectangle a width and
 * a height, while the engine puts y first and stores the far edges. Where a conversion has a
 * counterpart, several tests go there and back and expect the starting value.
 */
#include "FolioText/Utils/KVFolioUtils.h"

#include "Common/Events/KVMouseEvent.h"

#include <gtest/gtest.h>

namespace {

using KVFolioUtils::Rect;

TEST(KVFolioUtils, RectToEngineRectSwapsAxesAndAddsSizes) {
    const TextEngine::Rect engine = KVFolioUtils::RectToEngineRect({10, 20, 30, 40});
    // Top 20 and left 10 come first, then bottom 20 + 40 = 60 and right 10 + 30 = 40.
    EXPECT_EQ(engine, (TextEngine::Rect{20, 10, 60, 40}));
    EXPECT_EQ(KVFolioUtils::EngineRectToRect(engine), (Rect{10, 20, 30, 40}));
}

TEST(KVFolioUtils, PointsSwapAxes) {
    const TextEngine::Point engine = KVFolioUtils::PointToEnginePoint({3, 7});
    EXPECT_EQ(engine, (TextEngine::Point{7, 3}));
    EXPECT_EQ(KVFolioUtils::EnginePointToPoint(engine), (KVFolioUtils::Point{3, 7}));
}

struct ScaleCase {
    std::int64_t scale;
    int perMille;
    double ratio;
};

TEST(KVFolioUtils, ScaleToPerMilleAndRatio) {
    // A scale holds its numerator above the low 16 bits and its denominator in them. Two thirds
    // gives 666, so the per mille value is cut and not rounded. Zero means unscaled and must not
    // lead to a division.
    const ScaleCase cases[] = {
        {(3 << 16) | 2, 1500, 1.5},
        {(1 << 16) | 2, 500, 0.5},
        {(2 << 16) | 3, 666, 2.0 / 3.0},
        {0, 1000, 1.0},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(KVFolioUtils::ScaleToPerMille(c.scale), c.perMille) << c.scale;
        EXPECT_DOUBLE_EQ(KVFolioUtils::ScaleToRatio(c.scale), c.ratio) << c.scale;
    }
}

TEST(KVFolioUtils, ScaleRectRoundsHalvesUpAndTurnsNegativeSizesAround) {
    // The edges are rounded, not the sizes: left 1.5 becomes 2 and right 6 * 1.5 = 9, so the width
    // is 7, although 5 * 1.5 = 7.5 would round to 8.
    EXPECT_EQ(KVFolioUtils::ScaleRect({1, 3, 5, 7}, 1.5), (Rect{2, 5, 7, 10}));
    // The edges 20 and 12 across and 20 and 8 down are put in order, which gives the origin 12, 8
    // and the sizes 8 and 12.
    EXPECT_EQ(KVFolioUtils::ScaleRect({10, 10, -4, -6}, 2.0), (Rect{12, 8, 8, 12}));
}

TEST(KVFolioUtils, DocumentAndViewRectsAreInverse) {
    const TextEngine::ScalingRecord scaling{0, 0, (2 << 16) | 1};
    const TextEngine::Rect document{10, 20, 30, 40};
    const TextEngine::Rect view = KVFolioUtils::DocumentToViewRect(scaling, document);
    EXPECT_EQ(view, (TextEngine::Rect{20, 40, 60, 80}));
    EXPECT_EQ(KVFolioUtils::ViewToDocumentRect(scaling, view), document);
    EXPECT_EQ(KVFolioUtils::ScaleValue(scaling, 21), 42);
}

struct ModifierCase {
    bool command;
    bool shift;
    int clicks;
    std::int64_t expected;
};

TEST(KVFolioUtils, MouseModifiers) {
    // Shift adds 0x1 and command 0x200. A double click adds 0x2, three and four clicks both add
    // 0x4, and a single click adds nothing.
    const ModifierCase cases[] = {
        {false, true, 1, 0x1},  {true, false, 2, 0x202}, {false, false, 4, 0x4},
        {false, false, 3, 0x4}, {true, true, 1, 0x201},
    };
    for (const ModifierCase& c : cases) {
        const KVMouseEvent event(c.command, false, c.shift, 0, c.clicks, {0, 0}, false);
        EXPECT_EQ(KVFolioUtils::MouseModifiers(event), c.expected) << c.clicks;
    }
}

TEST(KVFolioUtils, ColoursSurviveTheEngineRoundTrip) {
    for (const KVColor& color :
         {KVColor::Pink, KVColor::Black, KVColor::White, KVColor(0x1234, 0x8000, 0xFFFE)}) {
        const TextEngine::Color engine = KVFolioUtils::ColorToEngineColor(color);
        EXPECT_EQ(engine.red, color.GetRed());
        EXPECT_EQ(KVFolioUtils::EngineColorToColor(engine), color);
    }
}

}  // namespace

namespace {

TEST(KVFolioUtilsShapes, RectsBecomeAStackedShape) {
    // Given as top, left, bottom, right. The second starts at 12, where the first ends, and
    // becomes x 10, y 12, width 60 - 10 = 50 and height 24 - 12 = 12.
    const TextEngine::Rect rects[] = {{0, 10, 12, 110}, {12, 10, 24, 60}};
    const KVShape shape = KVFolioUtils::ShapeFromRects(rects, 2);
    EXPECT_TRUE(shape.IsStacked());
    EXPECT_EQ(shape.GetRects(), (std::vector<KVShape::Rect>{{10, 0, 100, 12}, {10, 12, 50, 12}}));
    EXPECT_TRUE(KVFolioUtils::ShapeFromEngineShape(nullptr).GetRects().empty());
}

}  // namespace
