// Zoom rounding, metric rounding and the short-text-box rule shared by the graphics implementations.
#include "Common/Graphics/KVGraphicsGeometry.h"

#include <gtest/gtest.h>

namespace {

using Rect = KVGenericRect<int>;

struct ZoomCase {
    Rect rect;
    int zoom;
    Rect expected;
};

TEST(KVGraphicsGeometryTest, ZoomRoundsEachEdgeNotTheSize) {
    const ZoomCase cases[] = {
        {{10, 20, 30, 40}, 1000, {10, 20, 30, 40}}, {{10, 20, 30, 40}, 2000, {20, 40, 60, 80}},
        {{1, 1, 1, 1}, 1500, {2, 2, 1, 1}},      // edges 1.5 → 2 and 3 → 3: size 1, not round(1.5)
        {{1, 3, 2, 2}, 1500, {2, 5, 3, 3}},      // 1.5 → 2, 4.5 → 5; 4.5 → 5, 7.5 → 8
        {{-1, -3, 1, 1}, 1500, {-1, -4, 1, 1}},  // halves toward +infinity: -1.5 → -1, -4.5 → -4
        {{0, 0, 100, 100}, 333, {0, 0, 33, 33}},
    };
    for (const ZoomCase& c : cases) {
        EXPECT_EQ(c.expected, KVGraphicsGeometry::ZoomRect(c.rect, c.zoom)) << c.zoom;
    }
    EXPECT_EQ(15, KVGraphicsGeometry::ZoomValue(10, 1500));
    EXPECT_EQ(4, KVGraphicsGeometry::ZoomValue(3, 1250));  // 3.75
}

TEST(KVGraphicsGeometryTest, UnzoomDividesEachEdgeAndIgnoresABadZoom) {
    EXPECT_EQ(Rect(10, 20, 30, 40), KVGraphicsGeometry::UnzoomRect(Rect(20, 40, 60, 80), 2000));
    EXPECT_EQ(Rect(1, 1, 0, 0),
              KVGraphicsGeometry::UnzoomRect(Rect(1, 1, 1, 1), 1500));  // edges 0.67 and 1.33 → 1
    EXPECT_EQ(Rect(5, 6, 7, 8), KVGraphicsGeometry::UnzoomRect(Rect(5, 6, 7, 8), 0));
    EXPECT_EQ(Rect(5, 6, 7, 8), KVGraphicsGeometry::UnzoomRect(Rect(5, 6, 7, 8), -1000));
}

TEST(KVGraphicsGeometryTest, MetricsRoundByAddingHalfAndTruncating) {
    const std::pair<double, int> cases[] = {{10.5, 11}, {10.49, 10}, {9.0, 9},
                                            {0.2, 0},   {-0.4, 0},   {2.999, 3}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(expected, KVGraphicsGeometry::RoundMetric(value)) << value;
}

TEST(KVGraphicsGeometryTest, ShortTextBoxesGrowUpwardByAQuarter) {
    const std::pair<Rect, Rect> cases[] = {
        {{0, 20, 50, 12}, {0, 17, 50, 15}},  // 12 high: 15 high, top 3 higher, bottom unchanged
        {{0, 20, 50, 15}, {0, 17, 50, 18}}, {{0, 20, 50, 3}, {0, 20, 50, 3}},  // 3 / 4 = 0
        {{0, 20, 50, 16}, {0, 20, 50, 16}},                                    // 16 and more unchanged
        {{0, 20, 50, 40}, {0, 20, 50, 40}},
    };
    for (const auto& [box, expected] : cases)
        EXPECT_EQ(expected, KVGraphicsGeometry::ExpandShortTextBox(box));
}

// A line of text handed on through its box starts where the line does, at every height.
TEST(KVGraphicsGeometryTest, ATextBoxStartingAtALineGrowsBackToThatLinesTop) {
    for (const Rect line : {Rect(0, 20, 50, 12), Rect(4, 7, 30, 15), Rect(0, 20, 50, 3), Rect(0, 20, 50, 16),
                            Rect(0, 20, 50, 40)}) {
        const Rect box = KVGraphicsGeometry::TextBoxStartingAt(line);
        EXPECT_EQ(line.height, box.height);
        EXPECT_EQ(line.y, KVGraphicsGeometry::ExpandShortTextBox(box).y) << line.height;
    }
}

TEST(KVGraphicsGeometryTest, RectFromEdges) {
    EXPECT_EQ(Rect(10, 20, 100, 50), KVGraphicsGeometry::RectFromEdges(10, 20, 110, 70));
}

}  // namespace
