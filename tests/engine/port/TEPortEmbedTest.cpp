// The port procedures embedded objects draw with, on an image: an outline stroked inside its
// rectangle, a filled rectangle, and clipping to a rectangle (intersected, old bounds kept).

#include "engine/port/detail/TEPortEmbed.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "tests/engine/support/TETextFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

constexpr int kSize = 40;

class PortEmbedTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        mImage = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        mImage.fill(Qt::white);
    }

    // Runs body inside a drawing bracket of the document's port painting into the image.
    template <class Body>
    void Paint(Body body) {
        QPainter painter(&mImage);
        auto graphics = PortGraphics::ForPainter(&painter, kSize);
        void* saved = Doc()->port.context;
        Doc()->port.context = graphics.get();
        Doc()->hooks.drawingBracketProc(Doc(), kBracketOpen, &Doc()->port);
        body();
        Doc()->hooks.drawingBracketProc(Doc(), kBracketClose, &Doc()->port);
        Doc()->port.context = saved;
        painter.end();
    }

    bool Dark(int x, int y) const { return qGray(mImage.pixel(x, y)) < 128; }

    QImage mImage;
};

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
