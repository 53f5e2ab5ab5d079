// Screens as the graphics factory reports them from Qt.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMScreens.h"

namespace {

using Rect = KVGenericRect<int>;

Rect ToRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

TEST(KMScreenTest, FramesComeFromQtScreens) {
    KMGraphicsFactory factory;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // ASSERT rather than EXPECT, because the loop below indexes Qt's list with the factory's
    // count.
    ASSERT_EQ(factory.GetScreenCount(), screens.size());
    ASSERT_GE(factory.GetScreenCount(), 1);
    for (int i = 0; i < factory.GetScreenCount(); ++i) {
        // With false the factory answers the whole screen, with true only the part that panels and
        // docks leave free.
        EXPECT_EQ(factory.GetScreenFrame(i, false), ToRect(screens[i]->geometry()));
        EXPECT_EQ(factory.GetScreenFrame(i, true), ToRect(screens[i]->availableGeometry()));
    }
    // Valid indexes end at the count minus one. One past the end and a negative index both answer
    // an empty rectangle.
    EXPECT_EQ(factory.GetScreenFrame(factory.GetScreenCount(), true), Rect());
    EXPECT_EQ(factory.GetScreenFrame(-1, false), Rect());
    EXPECT_EQ(factory.GetScreenResolution(), 72.0f);
}

TEST(KMScreenTest, BoundsJoinTheScreensWithTheSmallSquareAndLeaveOutTheMenuBar) {
    KMGraphicsFactory factory;
    // The joined area starts from this square at the origin, so it contains the origin even if no
    // screen does.
    QRect joined(0, 0, 10, 10);
    for (const QScreen* screen : QGuiApplication::screens()) joined |= screen->geometry();
    const Rect all = ToRect(joined);
    EXPECT_EQ(factory.GetScreenBounds(false), all);
    // Only the height shrinks, the top stays: bounds of height 1080 at y 0 become height 1058,
    // still at y 0.
    EXPECT_EQ(factory.GetScreenBounds(true), (Rect{all.x, all.y, all.width, all.height - 22}));
}

TEST(KMScreenTest, FacadeReachesTheInstalledFactory) {
    KMPlatform::InstallGraphics();
    // Drops any instance made earlier, so that GetInstance() below makes one from what was just
    // installed.
    KVAbstractSingleton<KVGraphicsFactory>::Reset();
    EXPECT_NE(dynamic_cast<KMGraphicsFactory*>(&KVAbstractSingleton<KVGraphicsFactory>::GetInstance()),
              nullptr);
    EXPECT_EQ(KVGraphics::GetScreenFrame(0, true), KMScreens::GetFrame(0, KMScreens::Area::kVisible));
    EXPECT_EQ(KVGraphics::GetScreenResolution(), 72.0f);
    EXPECT_GT(KMScreens::GetBackingScale(), 0.0);
}

}  // namespace
