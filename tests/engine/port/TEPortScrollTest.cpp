// Moving drawn pixels for a scroll: the pixels move, the exposed strip takes the page colour.

#include "engine/port/detail/TEPortScroll.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "tests/engine/support/TETextFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

constexpr int kSize = 20;

class PortScrollTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        Doc()->pageColor = Color{0xFFFF, 0xFFFF, 0xFFFF, 0};
        mImage = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        mImage.fill(Qt::white);
        for (int x = 0; x < kSize; ++x) mImage.setPixel(x, 10, qRgb(0, 0, 0));  // a black row at 10
    }

    // Runs one scroll on the device between BeginDrawing and EndDrawing, with the document's port
    // pointed at a context made for this call. The old context goes back before the return, since
    // the temporary one is destroyed there and the document would be left with a dangling pointer.
    Rect Move(std::int64_t dh, std::int64_t dv, QPaintDevice* device) {
        QPainter painter(device);
        auto graphics = PortGraphics::ForPainter(&painter, kSize);
        void* saved = Doc()->port.context;
        Doc()->port.context = graphics.get();
        BeginDrawing(Doc(), nullptr, nullptr, false);
        const Rect exposed = PortScrollPixels(Doc(), Rect{0, 0, kSize, kSize}, dh, dv);
        EndDrawing(Doc(), nullptr);
        Doc()->port.context = saved;
        return exposed;
    }

    bool Black(int x, int y) const { return qGray(mImage.pixel(x, y)) < 128; }

    QImage mImage;
};

TEST_F(PortScrollTest, PixelsMoveAndTheExposedStripIsErased) {
    // Page and image are both white, so a black pixel inside the strip is what makes the erasing
    // visible. The row at 10 moves up to 6, and row 10 receives the white of row 14.
    mImage.setPixel(3, kSize - 1, qRgb(0, 0, 0));  // in the strip a move up by 4 exposes
    EXPECT_EQ(Move(0, -4, &mImage), (Rect{kSize - 4, 0, kSize, kSize}));
    EXPECT_TRUE(Black(5, 6));
    EXPECT_FALSE(Black(5, 10));
    EXPECT_FALSE(Black(3, kSize - 1)) << "the exposed strip is painted in the page colour";
}

TEST_F(PortScrollTest, MovesAsLargeAsTheBoundsExposeEverything) {
    // A move by the full height leaves no old pixel within the bounds, so the exposed part is the
    // bounds themselves; a move by nothing exposes an empty rectangle.
    EXPECT_EQ(Move(0, kSize, &mImage), (Rect{0, 0, kSize, kSize}));
    EXPECT_EQ(Move(0, 0, &mImage), (Rect{}));
}

}  // namespace
}  // namespace TextEngine::Testing
