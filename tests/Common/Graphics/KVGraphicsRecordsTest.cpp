// Pens, brushes and font metrics: defaults, constructors and the metric height.
#include <gtest/gtest.h>

#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVPen.h"

namespace {

using Point = KVGenericPoint<int>;

TEST(KVGraphicsRecordsTest, PenConstructorsAndDefaults) {
    const KVPen byDefault;
    EXPECT_EQ(Point(1, 1), byDefault.GetSize());
    EXPECT_EQ(KVColor::Black, byDefault.GetColor());
    EXPECT_EQ(KVPen::kSolid, byDefault.GetStyle());

    const KVPen dashed(KVColor::Red, KVPen::kDashed);
    EXPECT_EQ(Point(1, 1), dashed.GetSize());
    EXPECT_TRUE(dashed.IsDashed());
    EXPECT_EQ(KVPen(1, 1, KVColor::Red, KVPen::kDashed), dashed);

    KVPen sized(Point(3, 4), KVColor::Blue, KVPen::kSolid);
    EXPECT_EQ(3, sized.GetWidth());
    EXPECT_EQ(4, sized.GetHeight());
    sized.SetSize(Point(5, 6));
    sized.SetStyle(KVPen::kDashed);
    sized.SetColor(KVColor::Green);
    EXPECT_EQ(KVPen(5, 6, KVColor::Green, KVPen::kDashed), sized);
}

TEST(KVGraphicsRecordsTest, BrushConstructorsAndTheSharedHollowBrush) {
    const KVBrush solid(KVColor::Red, 7);
    EXPECT_FALSE(solid.IsHollow());
    EXPECT_EQ(KVColor::Red, solid.GetColor());
    EXPECT_EQ(7, solid.GetPattern());

    const KVBrush hollow(KVBrush::Fill::kHollow, 2);
    EXPECT_TRUE(hollow.IsHollow());
    EXPECT_EQ(KVColor::Black, hollow.GetColor());
    EXPECT_EQ(2, hollow.GetPattern());

    EXPECT_TRUE(KVBrush::Hollow().IsHollow());
    EXPECT_EQ(KVColor::Black, KVBrush::Hollow().GetColor());
    EXPECT_EQ(0, KVBrush::Hollow().GetPattern());
    EXPECT_EQ(&KVBrush::Hollow(), &KVBrush::Hollow());
}

TEST(KVGraphicsRecordsTest, FontMetricsHeightIsAscentPlusDescentLessOverlap) {
    EXPECT_EQ(12, KVFontMetrics(9, 3, 2).GetHeight());
    EXPECT_EQ(10, KVFontMetrics(9, 3, 2, 2).GetHeight());
    EXPECT_EQ(0, KVFontMetrics().GetHeight());
    EXPECT_EQ(2, KVFontMetrics(9, 3, 2).GetLeading());
}

}  // namespace
