// The rectangle operations every layer shares: the common area, whether two rectangles meet, and
// emptiness and containment.
#include "Common/Graphics/KVGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Rect = KVGenericRect<int>;

struct IntersectionCase {
    const char* what;
    Rect a;
    Rect b;
    Rect expected;
};

TEST(KVGeometryTest, IntersectionIsTheCommonAreaOrTheZeroRectangle) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const IntersectionCase cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 4, 10, 10}, {5, 4, 5, 6}},
        {"one inside the other", {0, 0, 100, 50}, {10, 20, 5, 5}, {10, 20, 5, 5}},
        {"side by side", {0, 0, 10, 10}, {10, 0, 10, 10}, {}},
        {"one above the other", {0, 0, 10, 10}, {0, 10, 10, 10}, {}},
        {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, {}},
        {"empty width", {0, 0, 0, 10}, {-5, -5, 20, 20}, {}},
        {"negative size", {10, 10, -5, -5}, {0, 0, 20, 20}, {}},
        // The far edges pass the int range: they are compared as the rectangles reach.
        {"past the range", {kMax - 10, 0, 100, 10}, {kMax - 5, 5, 100, 100}, {kMax - 5, 5, 95, 5}},
    };
    for (const IntersectionCase& c : cases) {
        EXPECT_EQ(c.expected, c.a.Intersection(c.b)) << c.what;
        EXPECT_EQ(c.expected, c.b.Intersection(c.a)) << c.what;
        EXPECT_EQ(!c.expected.IsEmpty(), c.a.Intersects(c.b)) << c.what;
    }
}

TEST(KVGeometryTest, EmptinessAndContainment) {
    EXPECT_TRUE(Rect(3, 4, 0, 5).IsEmpty());
    EXPECT_TRUE(Rect(3, 4, 5, -1).IsEmpty());
    EXPECT_FALSE(Rect(3, 4, 1, 1).IsEmpty());
    const double nan = std::nan("");
    EXPECT_TRUE(KVGenericRect<double>(0, 0, nan, 1).IsEmpty());
    EXPECT_EQ(KVGenericRect<double>(0.5, 0, 0.25, 1),
              KVGenericRect<double>(0, 0, 0.75, 1).Intersection({0.5, -1, 2, 3}));

    const Rect outer{0, 0, 10, 10};
    EXPECT_TRUE(outer.Contains(outer));  // edges may coincide
    EXPECT_TRUE(outer.Contains({2, 2, 3, 3}));
    EXPECT_FALSE(outer.Contains({8, 2, 3, 3}));
    EXPECT_FALSE(outer.Contains({-1, 2, 3, 3}));
}

}  // namespace
