// Drawing through KMGraphicsImp into an offscreen image, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVRegion.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMImageFactory.h"

namespace {

using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;

const KVColor kBlack(0, 0, 0);
const KVColor kRed(0xFFFF, 0, 0);
const KVColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);

// A white offscreen canvas of 100 × 60 points.
class Canvas {
public:
    explicit Canvas(int width = 100, int height = 60) : mImp(new KMGraphicsImp), mGraphics(mImp) {
        EXPECT_TRUE(mImp->SetUpOffscreen({0, 0, width, height}));
        mImp->SetBounds({0, 0, width, height});
        mImp->FillRect({0, 0, width, height}, kWhite);
    }
    KVGraphics& Graphics() { return mGraphics; }
    KMGraphicsImp& Imp() { return *mImp; }
    // The colour at a logical pixel (the middle of the device pixels that cover it).
    QColor At(int x, int y) const {
        const QImage& image = *mImp->GetImage();
        const double ratio = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
    }
    bool IsWhite(int x, int y) const { return At(x, y) == QColor(Qt::white); }
    bool IsBlack(int x, int y) const { return At(x, y) == QColor(Qt::black); }

private:
    KMGraphicsImp* mImp;
    KVGraphics mGraphics;
};

class KMGraphicsImpTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallGraphics();
        KVAbstractSingleton<KMImageFactory>::Reset();
    }
};

TEST_F(KMGraphicsImpTest, OffscreenNeedsAPositiveSize) {
    const Rect cases[] = {
        {0, 0, 0, 10}, {0, 0, 10, 0}, {0, 0, -5, 10}, {0, 0, 10, -1}, {0, 0, 100000, 100000}};
    for (const Rect& rect : cases) {
        KMGraphicsImp imp;
        EXPECT_FALSE(imp.SetUpOffscreen(rect)) << rect.width << " x " << rect.height;
    }
    KMGraphicsImp imp;
    EXPECT_TRUE(imp.SetUpOffscreen({0, 0, 10, 10}));
    ASSERT_NE(imp.GetImage(), nullptr);
    EXPECT_EQ(imp.GetImage()->deviceIndependentSize(), QSizeF(10, 10));
}

// An offscreen made to be copied into a context has that context's device pixels: its painter's
// scale (a zoomed view) times its device's pixel ratio, so that the copy is not stretched.
TEST_F(KMGraphicsImpTest, AnOffscreenForAContextIsAsFineAsItsDevicePixels) {
    struct Case {
        double painterScale;
        double deviceRatio;
    };
    for (const Case& c : {Case{1.0, 1.0}, Case{1.5, 1.0}, Case{1.0, 2.0}, Case{1.5, 2.0}}) {
        SCOPED_TRACE(std::to_string(c.painterScale) + " on " + std::to_string(c.deviceRatio));
        QImage device(200, 200, QImage::Format_RGB32);
        device.setDevicePixelRatio(c.deviceRatio);
        QPainter painter(&device);
        painter.scale(c.painterScale, c.painterScale);
        const KVGraphics target(std::make_unique<KMGraphicsImp>(painter, Rect{0, 0, 100, 100}));
        EXPECT_DOUBLE_EQ(c.painterScale * c.deviceRatio, target.GetImp()->GetPixelScale());
        const std::unique_ptr<KVGraphics> offscreen = KVGraphics::CreateOffscreenFor(target, {0, 0, 40, 20});
        ASSERT_NE(offscreen, nullptr);
        const QImage* bitmap = dynamic_cast<const KMGraphicsImp&>(*offscreen->GetImp()).GetImage();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(QSize(static_cast<int>(40 * c.painterScale * c.deviceRatio),
                        static_cast<int>(20 * c.painterScale * c.deviceRatio)),
                  bitmap->size());
        EXPECT_EQ(QSizeF(40, 20), bitmap->deviceIndependentSize());
    }
    EXPECT_EQ(0, KMGraphicsImp().GetPixelScale()) << "no painter, no device to match";
}

TEST_F(KMGraphicsImpTest, FactoryOffscreenGraphicsDrawsAndWithoutContextMeasuresNothing) {
    std::unique_ptr<KVGraphics> offscreen = KVGraphics::CreateOffscreen({0, 0, 40, 20});
    ASSERT_NE(offscreen, nullptr);
    EXPECT_EQ(offscreen->GetBounds(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(KVGraphics::CreateOffscreen({0, 0, 0, 20}), nullptr);

    KMGraphicsImp noContext;
    EXPECT_EQ(noContext.MeasureText("abc", KVFontSpec()), (Point{0, 0}));
    EXPECT_EQ(noContext.GetClipRect(), (Rect{}));
    noContext.FillRect({0, 0, 10, 10}, kRed);  // draws nothing, does not crash
}

TEST_F(KMGraphicsImpTest, HollowBrushDrawsOnlyTheFrame) {
    Canvas canvas;
    canvas.Graphics().DrawRect({10, 10, 30, 20}, KVPen(kBlack), KVBrush::Hollow());
    for (int x = 10; x < 40; ++x) {
        EXPECT_TRUE(canvas.IsBlack(x, 10)) << x;
        EXPECT_TRUE(canvas.IsBlack(x, 29)) << x;
    }
    for (int y = 10; y < 30; ++y) {
        EXPECT_TRUE(canvas.IsBlack(10, y)) << y;
        EXPECT_TRUE(canvas.IsBlack(39, y)) << y;
    }
    for (int y = 11; y < 29; ++y)
        for (int x = 11; x < 39; ++x) ASSERT_TRUE(canvas.IsWhite(x, y)) << x << "," << y;
    // Nothing outside the rectangle.
    EXPECT_TRUE(canvas.IsWhite(9, 10));
    EXPECT_TRUE(canvas.IsWhite(40, 10));
    EXPECT_TRUE(canvas.IsWhite(10, 30));
}

TEST_F(KMGraphicsImpTest, SolidBrushFillsInsideTheFrame) {
    Canvas canvas;
    canvas.Graphics().DrawRect({10, 10, 30, 20}, KVPen(kBlack), KVBrush(kRed));
    EXPECT_TRUE(canvas.IsBlack(10, 15));
    EXPECT_EQ(canvas.At(11, 11), QColor(Qt::red));
    EXPECT_EQ(canvas.At(38, 28), QColor(Qt::red));
    EXPECT_TRUE(canvas.IsWhite(40, 20));
}

TEST_F(KMGraphicsImpTest, DashedPenLeavesThreeUnitGaps) {
    Canvas canvas;
    canvas.Graphics().DrawRect({10, 10, 60, 20}, KVPen(kBlack, KVPen::kDashed), KVBrush::Hollow());
    for (int k = 0; k < 54; ++k) {
        const bool ink = k % 6 < 3;
        EXPECT_EQ(canvas.IsBlack(10 + k, 10), ink) << "x " << 10 + k;
        EXPECT_EQ(canvas.IsWhite(10 + k, 10), !ink) << "x " << 10 + k;
    }
}

TEST_F(KMGraphicsImpTest, FrameRectUsesTheLightAndDarkGreys) {
    Canvas canvas;
    canvas.Graphics().FrameRect({5, 5, 20, 20}, true);
    canvas.Graphics().FrameRect({40, 5, 20, 20}, false);
    EXPECT_EQ(canvas.At(5, 10), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(canvas.At(40, 10), QColor(0x66, 0x66, 0x66));
    EXPECT_TRUE(canvas.IsWhite(15, 15));
}

// Each edge is zoomed and rounded on its own (halves up).
TEST_F(KMGraphicsImpTest, ZoomRoundsEachEdge) {
    struct Case {
        int zoom;
        Rect rect;
        int left, top, right, bottom;  // expected filled device columns [left, right), rows [top, bottom)
    };
    const Case cases[] = {
        {2000, {3, 4, 10, 5}, 6, 8, 26, 18},
        {1500, {3, 3, 3, 3}, 5, 5, 9, 9},  // 4.5 → 5, 9 → 9
        {500, {3, 5, 6, 9}, 2, 3, 5, 7},   // 1.5 → 2, 2.5 → 3, 4.5 → 5, 7 → 7
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.Graphics().SetZoom(c.zoom);
        canvas.Graphics().FillRect(c.rect, kBlack);
        SCOPED_TRACE(c.zoom);
        EXPECT_TRUE(canvas.IsBlack(c.left, c.top));
        EXPECT_TRUE(canvas.IsBlack(c.right - 1, c.bottom - 1));
        EXPECT_TRUE(canvas.IsWhite(c.left - 1, c.top));
        EXPECT_TRUE(canvas.IsWhite(c.left, c.top - 1));
        EXPECT_TRUE(canvas.IsWhite(c.right, c.bottom - 1));
        EXPECT_TRUE(canvas.IsWhite(c.right - 1, c.bottom));
    }
}

// Regression: the zoom used to be kept as a factor and read back truncated (1001 gave 1000).
TEST_F(KMGraphicsImpTest, ZoomReadsBackAsSet) {
    KMGraphicsImp imp;
    EXPECT_EQ(imp.GetZoom(), 1000);
    for (int zoom : {1001, 1003, 999, 2000, 125}) {
        imp.SetZoom(zoom);
        EXPECT_EQ(imp.GetZoom(), zoom);
    }
    imp.SetZoom(0);
    EXPECT_EQ(imp.GetZoom(), 125);
}

TEST_F(KMGraphicsImpTest, OriginMovesLaterDrawingAndStateRestoresIt) {
    Canvas canvas;
    KVGraphics& g = canvas.Graphics();
    g.SaveState();
    g.SetOrigin({20, 10});
    EXPECT_EQ(g.GetOrigin(), (Point{20, 10}));
    g.FillRect({0, 0, 5, 5}, kBlack);
    g.RestoreState();
    EXPECT_EQ(g.GetOrigin(), (Point{0, 0}));
    g.FillRect({0, 0, 2, 2}, kRed);
    EXPECT_TRUE(canvas.IsBlack(20, 10));
    EXPECT_TRUE(canvas.IsBlack(24, 14));
    EXPECT_TRUE(canvas.IsWhite(25, 10));
    EXPECT_EQ(canvas.At(0, 0), QColor(Qt::red));
}

TEST_F(KMGraphicsImpTest, ClipRectIsInLogicalUnits) {
    Canvas canvas(100, 60);
    EXPECT_EQ(canvas.Graphics().GetClipRect(), (Rect{0, 0, 100, 60}));
    canvas.Graphics().SetZoom(2000);
    EXPECT_EQ(canvas.Graphics().GetClipRect(), (Rect{0, 0, 50, 30}));
}

TEST_F(KMGraphicsImpTest, TintedImageFillsThroughThePicture) {
    Canvas canvas;
    const KMImageFactory& images = KVAbstractSingleton<KMImageFactory>::GetInstance();
    ASSERT_NE(images.GetImage(6), nullptr) << "resources/Images not found";
    canvas.Graphics().DrawTintedImage(6, {0, 0, 24, 24}, KVColor(0, 0, 0xFFFF));
    EXPECT_EQ(canvas.At(12, 12), QColor(Qt::blue));  // the picture covers its centre
    EXPECT_TRUE(canvas.IsWhite(0, 0));               // and not its corner
    EXPECT_TRUE(canvas.IsWhite(30, 12));             // nothing beyond the rectangle
}

TEST_F(KMGraphicsImpTest, ImagesDrawAtNaturalSizeAndUnknownIdsDrawNothing) {
    const KMImageFactory& images = KVAbstractSingleton<KMImageFactory>::GetInstance();
    for (unsigned id = 0; id < KMImageFactory::kImageCount; ++id)
        EXPECT_NE(images.GetImage(id), nullptr) << id;
    EXPECT_EQ(images.GetImage(11), nullptr);
    EXPECT_EQ(images.GetImage(static_cast<unsigned>(-1)), nullptr);

    Canvas canvas;
    const QSizeF natural = images.GetImage(6)->deviceIndependentSize();
    EXPECT_EQ(natural, QSizeF(12, 12));
    canvas.Graphics().DrawImage(6, Point{30, 10});
    EXPECT_FALSE(canvas.IsWhite(36, 12));  // the red disc above the cross
    EXPECT_TRUE(canvas.IsWhite(44, 16));
    canvas.Graphics().DrawImage(11, Rect{60, 10, 20, 20});
    canvas.Graphics().DrawImage(-3, Rect{60, 10, 20, 20});
    for (int x = 60; x < 80; ++x) EXPECT_TRUE(canvas.IsWhite(x, 20));
}

TEST_F(KMGraphicsImpTest, DrawGraphicsCopiesTheSourceBitmap) {
    std::unique_ptr<KVGraphics> source = KVGraphics::CreateOffscreen({0, 0, 10, 10});
    ASSERT_NE(source, nullptr);
    source->FillRect({0, 0, 10, 10}, kRed);
    Canvas canvas;
    canvas.Graphics().DrawGraphics(*source, {20, 20, 10, 10});
    EXPECT_EQ(canvas.At(25, 25), QColor(Qt::red));
    EXPECT_TRUE(canvas.IsWhite(31, 25));
}

TEST_F(KMGraphicsImpTest, EllipseAndRegionFillUnlessHollow) {
    Canvas canvas;
    canvas.Graphics().DrawEllipse({0, 0, 40, 40}, KVPen(kBlack), KVBrush(kRed));
    EXPECT_EQ(canvas.At(20, 20), QColor(Qt::red));
    EXPECT_TRUE(canvas.IsWhite(1, 1));
    Canvas hollow;
    hollow.Graphics().DrawEllipse({0, 0, 40, 40}, KVPen(kBlack), KVBrush::Hollow());
    EXPECT_TRUE(hollow.IsWhite(20, 20));
}

// A region is framed inside its area, as a rectangle is: a story map marker's 6-pixel squares and
// 2-pixel stem keep their widths. Before, the frame's pen lay on the edges and reached one pixel
// beyond the right and bottom of every part.
TEST_F(KMGraphicsImpTest, ARegionsFrameLiesInsideTheRegion) {
    Canvas canvas;
    KVRegion shape;
    shape.AddRect({10, 10, 6, 6});
    shape.AddRect({12, 16, 2, 20});
    shape.AddRect({10, 36, 6, 6});
    canvas.Graphics().DrawRegion(shape, KVPen(2, 2, kBlack), KVBrush(kRed));
    for (const int x : {10, 11, 14, 15}) EXPECT_TRUE(canvas.IsBlack(x, 12)) << x;
    EXPECT_EQ(QColor(Qt::red), canvas.At(12, 12));
    EXPECT_TRUE(canvas.IsBlack(12, 25));
    EXPECT_TRUE(canvas.IsBlack(13, 25));
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{16, 12}, {12, 42}, {14, 25}, {11, 25}, {16, 40}})
        EXPECT_TRUE(canvas.IsWhite(x, y)) << x << "," << y;
    // Where the stem meets a square no frame is drawn across it: the outline is the union's.
    Canvas thin;
    thin.Graphics().DrawRegion(shape, KVPen(1, 1, kBlack), KVBrush(kRed));
    EXPECT_EQ(QColor(Qt::red), thin.At(12, 15));
    EXPECT_TRUE(thin.IsWhite(16, 12));
    EXPECT_TRUE(thin.IsWhite(12, 42));
}

TEST_F(KMGraphicsImpTest, PainterConstructorDrawsOnTheCallersDevice) {
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        std::unique_ptr<KMGraphicsImp> imp = KMGraphicsFactory::CreateGraphicsImp(painter, {0, 0, 50, 50});
        KVGraphics graphics(imp.release());
        graphics.FillRect({10, 10, 5, 5}, kBlack);
        EXPECT_EQ(graphics.GetBounds(), (Rect{0, 0, 50, 50}));
    }
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(16, 12), QColor(Qt::white));
}

TEST_F(KMGraphicsImpTest, GradientRunsBetweenItsPointsInsideItsRectangle) {
    Canvas canvas;
    canvas.Graphics().DrawGradient({10, 10, 50, 10}, {20, 0}, {50, 0}, KVColor(0, 0, 0),
                                   KVColor(0xFFFF, 0, 0));
    EXPECT_TRUE(canvas.IsBlack(12, 15));            // before the start: the start colour
    EXPECT_GT(canvas.At(49, 15).red(), 230);        // near the end: nearly the end colour
    EXPECT_NEAR(canvas.At(35, 15).red(), 128, 20);  // halfway: halfway
    EXPECT_TRUE(canvas.IsWhite(55, 15));            // past the end: nothing
    EXPECT_TRUE(canvas.IsWhite(12, 25));            // outside the rectangle: nothing
}

// Thin frames and straight lines on a raster device are filled rather than stroked pixel by pixel;
// every pixel must come out as Qt's own stroke puts it, at 1x and 2x and at any pen width, for
// aliased and antialiased painters alike.
// A canvas of the logical size at the device pixel ratio, filled with the colour.
QImage PaperOf(int width, int height, double ratio, const QColor& paper) {
    QImage image(static_cast<int>(width * ratio), static_cast<int>(height * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(paper);
    return image;
}

// The frame as Qt strokes it with the test's ink, aliased, inside the rectangle.
void StrokeFrame(QPainter& painter, const Rect& r, int width) {
    QPen qpen(QColor(0xC8, 0x1E, 0x3C));
    qpen.setWidthF(width);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(qpen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double half = width / 2.0;
    painter.drawRect(QRectF(r.x + half, r.y + half, std::max(0.0, r.width - 1.0 * width),
                            std::max(0.0, r.height - 1.0 * width)));
}

TEST_F(KMGraphicsImpTest, FramesAndStraightLinesCoverTheStrokesPixels) {
    struct Shape {
        const char* name;
        Rect rect;  // a frame, or the line from its top left to (x + width, y + height)
        bool line;
    };
    const Shape shapes[] = {
        {"frame", {3, 4, 30, 20}, false},      {"thin frame", {5, 5, 3, 9}, false},
        {"flat frame", {2, 7, 25, 2}, false},  {"empty frame", {6, 6, 0, 8}, false},
        {"across", {4, 9, 33, 0}, true},       {"down", {11, 2, 0, 27}, true},
        {"leftwards", {30, 12, -21, 0}, true}, {"upwards", {17, 28, 0, -19}, true},
        {"slanted", {2, 3, 20, 11}, true},     {"a point", {8, 8, 0, 0}, true},
    };
    const QColor paper(40, 90, 160);
    const KVColor ink(0xC8C8, 0x1E1E, 0x3C3C);
    for (const double ratio : {1.0, 2.0})
        for (const bool antialiased : {false, true})
            for (const int width : {1, 2, 3})
                for (const Shape& shape : shapes) {
                    SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(ratio) + "x, width " +
                                 std::to_string(width) + (antialiased ? ", antialiased" : ""));
                    const auto canvas = [&] { return PaperOf(50, 40, ratio, paper); };
                    const Rect& r = shape.rect;
                    const KVPen pen(width, width, ink);
                    QImage drawn = canvas();
                    {
                        QPainter painter(&drawn);
                        painter.setRenderHint(QPainter::Antialiasing, antialiased);
                        painter.translate(3, 2);
                        KVGraphics graphics(KMGraphicsFactory::CreateGraphicsImp(painter, {0, 0, 50, 40}));
                        if (shape.line)
                            graphics.DrawLine({r.x, r.y}, {r.x + r.width, r.y + r.height}, pen);
                        else
                            graphics.DrawRect(r, pen, KVBrush::Hollow());
                    }
                    QImage stroked = canvas();
                    {
                        QPainter painter(&stroked);
                        painter.setRenderHint(QPainter::Antialiasing, antialiased);
                        painter.translate(3, 2);
                        if (shape.line) {
                            QPen qpen(QColor(0xC8, 0x1E, 0x3C));
                            qpen.setWidthF(width);
                            qpen.setCapStyle(Qt::FlatCap);
                            qpen.setJoinStyle(Qt::MiterJoin);
                            painter.setPen(qpen);
                            painter.drawLine(QPoint(r.x, r.y), QPoint(r.x + r.width, r.y + r.height));
                        } else {
                            StrokeFrame(painter, r, width);
                        }
                    }
                    EXPECT_TRUE(drawn == stroked);
                }
}

// A frame is not stroked where the clip cannot see it (a repaint inside a page), and wherever
// the clip lies the pixels are those of the frame stroked under that clip: the clip inside the
// frame, on or across its edges, beside it and far from it, at whole and fractional scales.
TEST_F(KMGraphicsImpTest, AFrameUnderAClipDrawsWhatItsStrokeDrawsThere) {
    const Rect frame{10, 10, 60, 40};
    const QRectF clips[] = {{20, 20, 30, 15}, {12, 12, 50, 30}, {10, 10, 60, 40}, {5, 15, 10, 10},
                            {60, 40, 20, 20}, {68, 20, 5, 5},   {0, 0, 8, 8},     {75, 55, 10, 4},
                            {14, 14, 1, 1},   {30, 11, 5, 5}};
    const QColor paper(40, 90, 160);
    const KVColor ink(0xC8C8, 0x1E1E, 0x3C3C);
    for (const double ratio : {1.0, 2.0})
        for (const double scale : {1.0, 4.0 / 3.0, 0.5, 2.5})
            for (const int width : {1, 2, 3})
                for (const QRectF& clip : clips) {
                    SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", scale " << scale << ", width "
                                                    << width << ", clip " << clip.x() << "," << clip.y()
                                                    << " " << clip.width() << "x" << clip.height());
                    const auto canvas = [&] { return PaperOf(220, 160, ratio, paper); };
                    const auto prepare = [&](QPainter& painter) {
                        painter.scale(scale, scale);
                        painter.setClipRect(clip);
                    };
                    QImage drawn = canvas();
                    {
                        QPainter painter(&drawn);
                        prepare(painter);
                        KVGraphics graphics(KMGraphicsFactory::CreateGraphicsImp(painter, {0, 0, 220, 160}));
                        graphics.DrawRect(frame, KVPen(width, width, ink), KVBrush::Hollow());
                    }
                    QImage stroked = canvas();
                    {
                        QPainter painter(&stroked);
                        prepare(painter);
                        StrokeFrame(painter, frame, width);
                    }
                    EXPECT_TRUE(drawn == stroked);
                }
}

}  // namespace
