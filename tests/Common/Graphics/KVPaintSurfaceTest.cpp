// Paint surface handles: the offscreen surface, field-wise equality, shared state and invalidation.
#include "Common/Graphics/KVPaintSurface.h"

#include <gtest/gtest.h>

#include <vector>

#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "tests/Common/fakes/KVFakeGraphics.h"

namespace {

using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;

int sWindow = 0;
int sView = 0;

// A view surface whose window may or may not be on screen; records invalidated rectangles.
class FakeViewSurface : public KVPaintSurfaceImp {
public:
    FakeViewSurface(void* window, void* view, bool onScreen, std::vector<Rect>* invalidated)
        : KVPaintSurfaceImp(window, view, Rect(0, 0, 300, 200), Point(0, 40), 1.0),
          mOnScreen(onScreen),
          mInvalidated(invalidated) {}

    bool IsValid() const override { return KVPaintSurfaceImp::IsValid() && mOnScreen; }
    Point ViewToScreen(const Point& p) const override { return Point(p.x + 100, p.y + 50); }
    Point ScreenToView(const Point& p) const override { return Point(p.x - 100, p.y - 50); }
    Point ViewToWindow(const Point& p) const override { return Point(p.x, p.y + 20); }
    Point WindowToView(const Point& p) const override { return Point(p.x, p.y - 20); }
    Rect GetWindowFrame() const override { return Rect(100, 30, 300, 220); }
    void InvalidateViewRect(const Rect& rect) override { mInvalidated->push_back(rect); }

private:
    bool mOnScreen;
    std::vector<Rect>* mInvalidated;
};

TEST(KVPaintSurfaceTest, DefaultSurfaceIsOffscreenAndInert) {
    const KVPaintSurface surfaces[] = {KVPaintSurface(), KVPaintSurface(new KVPaintSurfaceOffscreen())};
    for (const KVPaintSurface& surface : surfaces) {
        EXPECT_FALSE(surface.IsValid());
        EXPECT_EQ(Rect(0, 0, 0, 0), surface.GetBounds());
        EXPECT_EQ(nullptr, surface.GetGraphicsPort());
        EXPECT_EQ(nullptr, surface.GetWindow());
        EXPECT_EQ(nullptr, surface.GetView());
        EXPECT_EQ(Point(7, -3), surface.ViewToScreen(Point(7, -3)));
        EXPECT_EQ(Point(0, 0), surface.ScreenToView(Point(7, -3)));
        EXPECT_EQ(Point(0, 0), surface.ViewToWindow(Point(7, -3)));
        EXPECT_EQ(Point(0, 0), surface.WindowToView(Point(7, -3)));
        EXPECT_EQ(Rect(), surface.GetWindowFrame());
        EXPECT_EQ(1.0, surface.GetScale());
    }
}

TEST(KVPaintSurfaceTest, DefaultSurfaceComesFromTheGraphicsFactory) {
    kvtest::ScopedGraphicsFactory factory;
    KVPaintSurface surface;
    EXPECT_NE(nullptr, dynamic_cast<KVPaintSurfaceOffscreen*>(surface.GetImp()));
    EXPECT_FALSE(surface.IsValid());
}

TEST(KVPaintSurfaceTest, HandlesOverDistinctSurfacesWithEqualFieldsCompareEqual) {
    std::vector<Rect> invalidated;
    KVPaintSurface a(new FakeViewSurface(&sWindow, &sView, true, &invalidated));
    KVPaintSurface b(new FakeViewSurface(&sWindow, &sView, false, &invalidated));
    EXPECT_NE(a.GetImp(), b.GetImp());
    EXPECT_EQ(a, b);
    b.SetScrollPosition(Point(0, 41));
    EXPECT_NE(a, b);
    EXPECT_NE(a, KVPaintSurface(new FakeViewSurface(&sWindow, nullptr, true, &invalidated)));
    EXPECT_NE(a, KVPaintSurface(new KVPaintSurfaceOffscreen(Rect(0, 0, 300, 200))));
}

TEST(KVPaintSurfaceTest, CopiesShareTheSurface) {
    std::vector<Rect> invalidated;
    KVPaintSurface surface(new FakeViewSurface(&sWindow, &sView, true, &invalidated));
    KVPaintSurface copy = surface;
    copy.SetScrollPosition(Point(5, 6));
    EXPECT_EQ(Point(5, 6), surface.GetScrollPosition());
    EXPECT_EQ(surface.GetImp(), copy.GetImp());
}

TEST(KVPaintSurfaceTest, ConversionsForwardToTheSurface) {
    std::vector<Rect> invalidated;
    const KVPaintSurface surface(new FakeViewSurface(&sWindow, &sView, true, &invalidated));
    EXPECT_TRUE(surface.IsValid());
    EXPECT_EQ(Point(110, 70), surface.ViewToScreen(Point(10, 20)));
    EXPECT_EQ(Point(10, 20), surface.ScreenToView(Point(110, 70)));
    EXPECT_EQ(Point(10, 40), surface.ViewToWindow(Point(10, 20)));
    EXPECT_EQ(Point(10, 0), surface.WindowToView(Point(10, 20)));
    EXPECT_EQ(Rect(100, 30, 300, 220), surface.GetWindowFrame());
    EXPECT_EQ(Rect(0, 0, 300, 200), surface.GetBounds());
    EXPECT_EQ(&sWindow, surface.GetWindow());
    EXPECT_EQ(&sView, surface.GetView());
}

TEST(KVPaintSurfaceTest, InvalidateRectOnlyForAValidSurfaceWithAView) {
    std::vector<Rect> invalidated;
    KVPaintSurface(new FakeViewSurface(&sWindow, &sView, false, &invalidated))
        .InvalidateRect(Rect(1, 1, 1, 1));
    KVPaintSurface(new FakeViewSurface(&sWindow, nullptr, true, &invalidated))
        .InvalidateRect(Rect(2, 2, 2, 2));
    KVPaintSurface(new FakeViewSurface(nullptr, &sView, true, &invalidated)).InvalidateRect(Rect(3, 3, 3, 3));
    KVPaintSurface().InvalidateRect(Rect(4, 4, 4, 4));
    EXPECT_TRUE(invalidated.empty());
    KVPaintSurface(new FakeViewSurface(&sWindow, &sView, true, &invalidated))
        .InvalidateRect(Rect(5, 6, 7, 8));
    EXPECT_EQ(std::vector<Rect>{Rect(5, 6, 7, 8)}, invalidated);
}

}  // namespace
