/*
 * Carries rectangles and points between the KVGeneric types and Qt's, checking that integers come
 * through unchanged and that real values lose their fractions.
 */
#include "platform/Graphics/KMGeometry.h"

#include <gtest/gtest.h>

namespace {

using Rect = KVGenericRect<int>;

TEST(KMGeometryTest, IntegerRectanglesAndPointsCrossUnchanged) {
    for (const Rect& rect : {Rect{0, 0, 0, 0}, Rect{12, -7, 300, 40}, Rect{-5, 9, 1, 1}}) {
        EXPECT_EQ(KMGeometry::ToQRect(rect), QRect(rect.x, rect.y, rect.width, rect.height));
        EXPECT_EQ(KMGeometry::FromQRect(KMGeometry::ToQRect(rect)), rect);
        EXPECT_EQ(KMGeometry::FromQRectF(KMGeometry::ToQRectF(rect)), rect);
    }
    EXPECT_EQ(KMGeometry::FromQPoint(KMGeometry::ToQPoint({3, -4})), (KVGenericPoint<int>{3, -4}));
}

TEST(KMGeometryTest, RealValuesAreTruncatedTowardZero) {
    struct Case {
        QRectF from;
        Rect expected;
    };
    // Truncation differs from rounding down for negatives: -1.9 gives -1 and -0.5 gives 0. Width
    // is cut by itself, not derived from the right edge, so 10.99 gives 10, and a height of 0.4
    // becomes 0.
    for (const Case& c : {Case{QRectF(1.9, 2.5, 10.99, 0.4), Rect{1, 2, 10, 0}},
                          Case{QRectF(-1.9, -0.5, 3.0, 7.7), Rect{-1, 0, 3, 7}}}) {
        EXPECT_EQ(KMGeometry::FromQRectF(c.from), c.expected);
    }
    EXPECT_EQ(KMGeometry::FromQPointF(QPointF(-2.7, 5.99)), (KVGenericPoint<int>{-2, 5}));
}

}  // namespace
