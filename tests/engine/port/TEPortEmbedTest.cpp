// The port procedures embedded objects draw with, on an image: an outline stroked inside its
// rectangle, a filled rectangle, and clipping to a rectangle (intersected, old bounds kept).

#include "engine/port/detail/TEPortEmbed.h"

#include "tests/engine/support/TEImagePortFixture.h"

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

using PortEmbedTest = ImagePortFixture;

TEST_F(PortEmbedTest, AnOutlineIsStrokedInsideItsRectangle) {
    Paint([&] { PortFrameRect(Doc(), Rect{10, 10, 20, 30}, 2); });
    EXPECT_TRUE(Dark(10, 10));
    EXPECT_TRUE(Dark(29, 10));
    EXPECT_TRUE(Dark(29, 19));
    EXPECT_TRUE(Dark(11, 15));
    EXPECT_FALSE(Dark(15, 15));  // inside the outline
    EXPECT_FALSE(Dark(30, 15));  // right of it
    EXPECT_FALSE(Dark(9, 9));
}

TEST_F(PortEmbedTest, ClippingToARectangleKeepsDrawingInsideItAndAnswersTheOldBounds) {
    Rect old;
    Paint([&] {
        ClipBounds* bounds = ClipToRect(Doc(), Rect{5, 5, 15, 15}, ClipIntersect::kYes, ClipKeepOld::kYes);
        old = ClipBoundsRect(bounds);
        ReleaseClipBounds(bounds);
        PortPaintRect(Doc(), Rect{0, 0, kSize, kSize});
    });
    EXPECT_EQ(old, (Rect{0, 0, kSize, kSize}));
    EXPECT_TRUE(Dark(5, 5));
    EXPECT_TRUE(Dark(14, 14));
    EXPECT_FALSE(Dark(15, 15));
    EXPECT_FALSE(Dark(4, 10));
}

TEST_F(PortEmbedTest, WithoutAPainterNothingIsDrawnOrClipped) {
    PortFrameRect(Doc(), Rect{10, 10, 20, 30}, 1);
    PortPaintRect(Doc(), Rect{10, 10, 20, 30});
    EXPECT_EQ(ClipToRect(Doc(), Rect{0, 0, 5, 5}, ClipIntersect::kNo, ClipKeepOld::kYes), nullptr);
}

}  // namespace
}  // namespace TextEngine::Testing
