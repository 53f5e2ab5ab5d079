// Paint surfaces of widgets and the offscreen surface of the graphics factory.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <memory>

#include "Common/Graphics/KVPaintSurface.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMWidgetPaintSurface.h"

namespace {

using Point = KVGenericPoint<int>;
using Rect = KVGenericRect<int>;

// A widget that records the area of its last repaint.
class RecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    QRegion painted;

protected:
    // Adds each event's region to those before it, so painted holds the union of every repaint
    // until a test clears it.
    void paintEvent(QPaintEvent* event) override { painted |= event->region(); }
};

Point ToPoint(const QPoint& p) {
    return {p.x(), p.y()};
}

TEST(KMPaintSurfaceTest, OffscreenSurfaceFromTheFactoryHasNoWindow) {
    // Comes before the surface is made, because a surface built without an implementation gets one
    // from the installed factory.
    KMPlatform::InstallGraphics();
    KVPaintSurface surface;
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetBounds(), Rect());
    EXPECT_EQ(surface.GetGraphicsPort(), nullptr);
    // The two conversions are not inverses here: ViewToScreen hands {12, 34} back unchanged, while
    // ScreenToView answers the default point for the same input.
    EXPECT_EQ(surface.ViewToScreen({12, 34}), (Point{12, 34}));
    EXPECT_EQ(surface.ScreenToView({12, 34}), Point());
    EXPECT_EQ(surface.GetWindowFrame(), Rect());
    surface.InvalidateRect({0, 0, 10, 10});  // does nothing
}

TEST(KMPaintSurfaceTest, WidgetSurfaceIsValidOnlyWhileItsWindowShows) {
    QWidget window;
    window.resize(300, 200);
    // The window owns the child through Qt's parent link, so nothing deletes view by hand.
    auto* view = new QWidget(&window);
    view->setGeometry(10, 20, 200, 100);
    KVPaintSurface surface(std::make_unique<KMWidgetPaintSurface>(*view));
    EXPECT_EQ(surface.GetView(), view);
    EXPECT_EQ(surface.GetWindow(), &window);
    EXPECT_EQ(surface.GetScale(), 1.0);
    EXPECT_FALSE(surface.IsValid());
    window.show();
    // Showing a window is asynchronous. This runs the event loop until the window system exposes
    // it, and ASSERT stops the test because the checks below mean nothing for an unexposed window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(surface.IsValid());
    window.hide();
    EXPECT_FALSE(surface.IsValid());
}

// A shown widget's surface answered the widget itself as its graphics port, which a text shown
// on the surface then took for an engine port context and drew through.
TEST(KMPaintSurfaceTest, WidgetSurfaceAnswersOnlyTheEnginePortItWasGiven) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // No port is passed here, so the answer is null although the window is shown.
    EXPECT_EQ(KVPaintSurface(std::make_unique<KMWidgetPaintSurface>(window)).GetGraphicsPort(), nullptr);
    // Declared before the surface that is given its address, so it is destroyed after it.
    const KMWidgetEnginePort port;
    const KVPaintSurface surface(std::make_unique<KMWidgetPaintSurface>(window, Point(), &port));
    EXPECT_EQ(surface.GetGraphicsPort(), port.GetContext());
    EXPECT_NE(port.GetContext(), nullptr);
    // The port has a context from the start but no painter, as nothing is being painted. A
    // non-null context therefore does not mean there is a painter to draw with.
    EXPECT_EQ(port.GetPainter(), nullptr);
}

TEST(KMPaintSurfaceTest, WidgetSurfaceConvertsThroughItsWindowAndTheScreen) {
    QWidget window;
    window.resize(300, 200);
    auto* view = new QWidget(&window);
    view->setGeometry(10, 20, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    KMWidgetPaintSurface surface(*view);
    EXPECT_EQ(surface.GetBounds(), (Rect{0, 0, 200, 100}));
    view->resize(150, 80);
    // The bounds follow the widget's current size. Their origin stays {0, 0} although the view
    // lies at {10, 20} in its window.
    EXPECT_EQ(surface.GetBounds(), (Rect{0, 0, 150, 80}));
    // The view's offset in the window is added: 5 + 10 = 15 and 6 + 20 = 26.
    EXPECT_EQ(surface.ViewToWindow({5, 6}), (Point{15, 26}));
    EXPECT_EQ(surface.WindowToView({15, 26}), (Point{5, 6}));
    // Compared with Qt's own mapping, since where the window lands on the screen is not fixed by
    // the test.
    EXPECT_EQ(surface.ViewToScreen({5, 6}), ToPoint(view->mapToGlobal(QPoint(5, 6))));
    EXPECT_EQ(surface.ScreenToView(surface.ViewToScreen({5, 6})), (Point{5, 6}));
    // frameGeometry() includes the title bar and borders that the window system adds, which
    // geometry() leaves out.
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(surface.GetWindowFrame(), (Rect{frame.x(), frame.y(), frame.width(), frame.height()}));
}

TEST(KMPaintSurfaceTest, InvalidatingARectangleRepaintsItOnlyWhenShown) {
    RecordingWidget window;
    window.resize(200, 100);
    KVPaintSurface surface(std::make_unique<KMWidgetPaintSurface>(window));
    surface.InvalidateRect({5, 5, 10, 10});  // not shown: nothing happens
    EXPECT_TRUE(window.painted.isEmpty());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Handles the paint events left over from showing the window. With the record cleared
    // afterwards, what is collected next comes after the InvalidateRect call.
    QCoreApplication::processEvents();
    window.painted = QRegion();
    surface.InvalidateRect({5, 5, 10, 10});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.painted.isEmpty(); }));
    EXPECT_TRUE(window.painted.contains(QRect(5, 5, 10, 10)));
}

TEST(KMPaintSurfaceTest, SurfaceOfADeletedWidgetIsInvalidAndConvertsNothing) {
    auto widget = std::make_unique<QWidget>();
    widget->resize(120, 40);
    KVPaintSurface surface(std::make_unique<KMWidgetPaintSurface>(*widget));
    widget.reset();
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetGraphicsPort(), nullptr);
    // The size from before the deletion is still answered, while point conversion and the window
    // frame fall back to defaults.
    EXPECT_EQ(surface.GetBounds(), (Rect{0, 0, 120, 40}));
    EXPECT_EQ(surface.ViewToScreen({1, 2}), Point());
    EXPECT_EQ(surface.GetWindowFrame(), Rect());
    surface.InvalidateRect({0, 0, 5, 5});
}

TEST(KMPaintSurfaceTest, GraphicsOverADevicePaintsWithItsOwnPainter) {
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the graphics object, and its own painter with it, before the image
        // is read.
        std::unique_ptr<KMGraphicsImp> imp = KMGraphicsFactory::CreateGraphicsImp(image, {0, 0, 50, 50});
        ASSERT_NE(imp->GetPainter(), nullptr);
        imp->FillRect({0, 0, 10, 10}, KVColor(0, 0, 0));
    }
    // Pixel (5, 5) lies inside the 10 by 10 black square on the white image, so black here shows
    // that the fill reached the device.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
}

}  // namespace
