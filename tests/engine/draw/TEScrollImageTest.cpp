// What scrolling draws, as pixels: the images made of the visible area, and the strips redrawn
// for pixels that the view moved itself. Twenty lines of one to four letters "H" in turn, in the
// screenplay face (12 points high, each letter 7 wide), under a view 60 high and 120 wide.

#include "engine/draw/TEScroll.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/embed/TEPixelMap.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TELayoutTestFixture.h"
#include "tests/support/KVGuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace TextEngine::Testing {
namespace {

constexpr int kLines = 20;
constexpr int kScreenplayLine = 12;
constexpr Rect kView{0, 0, 60, 120};

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Whether a pixel of the rows from top to bottom (exclusive), at a column from left on, is dark.
bool AnyDark(const QImage& image, int top, int bottom, int left = 0) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < image.width(); ++x)
            if (IsDark(image.pixel(x, y))) return true;
    return false;
}

// The rows from top for count rows of an image.
QImage Rows(const QImage& image, int top, int count) {
    return image.copy(0, top, image.width(), count);
}

// A 32-bit map's pixels as an image: each pixel's bytes are alpha, red, green, blue.
QImage ImageOfColourMap(MemoryRef map) {
    const PixelMapHeader header = ReadPixelMapHeader(map);
    QImage image(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
    MemoryLock lock(map);
    const auto* pixels = static_cast<const std::uint8_t*>(lock.Data()) + sizeof(PixelMapHeader);
    for (int y = 0; y < header.height; ++y) {
        const std::uint8_t* row = pixels + y * header.rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < header.width; ++x, row += 4) out[x] = qRgba(row[1], row[2], row[3], row[0]);
    }
    return image;
}

class ScrollImageTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        kvtest::EnsureGuiApplication();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        ResetFontEntries();
        UsePortFace(u"Courier Korvel");
        std::u16string text;
        for (int i = 0; i < kLines; ++i)
            text += std::u16string(1 + i % 4, u'H') + (i + 1 < kLines ? u"\r" : u"");
        SetText(text);
        SetPageArea(Rect{0, 0, 1000, 200});
        SetView(kView);
        Layout();
        ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
        Doc()->pageColor = Color{0xFFFF, 0xFFFF, 0xFFFF, 0};
    }

    void SetView(const Rect& view) { SetShapeRect(Doc()->visibleArea, &view); }
    void ScrollTo(std::int64_t v) {
        Doc()->currentScroll.v = v;
        Doc()->visualOrigin.v = v;
    }

    // The visible area as the window shows it: the text drawn straight into a white window, cut
    // to the visible bounds.
    QImage Drawn() {
        Rect view{};
        GetShapeBounds(Doc()->visibleArea, &view);
        QImage window(static_cast<int>(view.right), static_cast<int>(view.bottom),
                      QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::white);
        WithPortOn(window,
                   [this] { DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirectNoPages, false); });
        return window.copy(static_cast<int>(view.left), static_cast<int>(view.top),
                           static_cast<int>(view.right - view.left),
                           static_cast<int>(view.bottom - view.top));
    }

    // Runs body with the document's own port drawing into the window, and drawing enabled.
    template <class Body>
    void WithPortOn(QImage& window, Body body) {
        QPainter painter(&window);
        auto graphics = PortGraphics::ForPainter(&painter, window.height());
        void* saved = Doc()->port.context;
        const std::int64_t attributes2 = Doc()->attributes2;
        Doc()->port.context = graphics.get();
        Doc()->attributes2 |= kAttr2ExternalDrawing;
        body();
        Doc()->attributes2 = attributes2;
        Doc()->port.context = saved;
    }

    MemoryRef Capture(VisibleImageKind kind = VisibleImageKind::kColour,
                      CaptureFirst first = CaptureFirst::kYes) {
        return CaptureVisibleImage(DocRef(), kind, first);
    }
};

}  // namespace

TEST_F(ScrollImageTest, TheImageIsTheVisibleAreaAsItIsDrawnAtTheScrollPosition) {
    for (const Rect& view : {kView, Rect{10, 3, 70, 123}}) {
        SetView(view);
        for (const std::int64_t scroll : {0, 2 * kScreenplayLine}) {
            SCOPED_TRACE(std::to_string(view.top) + " scrolled " + std::to_string(scroll));
            ScrollTo(scroll);
            const MemoryRef map = Capture();
            ASSERT_NE(map, nullptr);
            const PixelMapHeader header = ReadPixelMapHeader(map);
            EXPECT_EQ(header.bounds, view);
            EXPECT_EQ(header.width, 120);
            EXPECT_EQ(header.height, 60);
            EXPECT_EQ(header.bitsPerPixel, 32);
            EXPECT_TRUE(PixelMapIsWhole(map));
            const QImage image = ImageOfColourMap(map);
            EXPECT_EQ(image, Drawn());
            EXPECT_TRUE(AnyDark(image, 0, kScreenplayLine));
        }
    }
}

// Independent of how the window draws: two lines' scroll moves the image up by two lines, and the
// letters end where four letters end.
TEST_F(ScrollImageTest, TheImageFollowsTheScrollAndHoldsOnlyTheText) {
    const QImage top = ImageOfColourMap(Capture());
    ScrollTo(2 * kScreenplayLine);
    const QImage scrolled = ImageOfColourMap(Capture());
    EXPECT_EQ(Rows(top, 2 * kScreenplayLine, 36), Rows(scrolled, 0, 36));
    EXPECT_NE(top, scrolled);
    EXPECT_FALSE(AnyDark(top, 0, 60, 30)) << "nothing right of the four letters";
}

TEST_F(ScrollImageTest, TheLastImageIsKeptUntilTheNextOneIsMade) {
    EXPECT_EQ(Capture(VisibleImageKind::kColour, CaptureFirst::kNo), nullptr) << "none made yet";
    const MemoryRef colour = Capture();
    EXPECT_EQ(Capture(VisibleImageKind::kGrey, CaptureFirst::kNo), colour);

    SetView(Rect{0, 0, 0, 120});
    EXPECT_EQ(Capture(), colour) << "an empty view makes none";
    EXPECT_EQ(Capture(static_cast<VisibleImageKind>(16)), colour) << "nor does a kind the port lacks";

    SetView(kView);
    const MemoryRef grey = Capture(VisibleImageKind::kGrey);
    ASSERT_NE(grey, nullptr);
    const PixelMapHeader header = ReadPixelMapHeader(grey);
    EXPECT_EQ(header.bitsPerPixel, 8);
    EXPECT_TRUE(PixelMapIsWhole(grey));
    const QImage expected = Drawn().convertToFormat(QImage::Format_Grayscale8);
    MemoryLock lock(grey);
    const auto* pixels = static_cast<const std::uint8_t*>(lock.Data()) + sizeof(PixelMapHeader);
    for (int y = 0; y < header.height; ++y)
        EXPECT_EQ(0, std::memcmp(pixels + y * header.rowBytes, expected.constScanLine(y), 120)) << y;
}

// The view moved its pixels up a line and cleared the row it exposed; told where it scrolled to,
// the document draws that row as it now stands.
TEST_F(ScrollImageTest, TheStripsOfAMoveTheViewMadeAreDrawnAtThePositionItWentTo) {
    QImage window = Drawn();
    const QImage moved = Rows(window, kScreenplayLine, 60 - kScreenplayLine);
    {
        QPainter painter(&window);
        painter.fillRect(0, 0, 120, 60, Qt::white);
        painter.drawImage(0, 0, moved);
    }
    const Point origin{kScreenplayLine, 0};
    WithPortOn(window, [&] { ScrollRegion(Doc(), 0, -kScreenplayLine, &origin, nullptr, kDrawPreferred); });
    EXPECT_EQ(Doc()->currentScroll.v, kScreenplayLine);
    EXPECT_EQ(Doc()->visualOrigin.v, kScreenplayLine);
    EXPECT_EQ(Doc()->previousScroll.v, 0);
    EXPECT_EQ(window, Drawn());
}

// The offset moves the text drawn in the strip, not the strip.
TEST_F(ScrollImageTest, TheExtraOffsetMovesTheTextOfTheStrips) {
    const Point extra{0, 40};
    for (const Point* offset : {static_cast<const Point*>(nullptr), &extra}) {
        QImage window(120, 60, QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::white);
        WithPortOn(window, [&] { ScrollRegion(Doc(), 0, kScreenplayLine, nullptr, offset, kDrawPreferred); });
        const QImage strip = Rows(window, 0, kScreenplayLine);
        EXPECT_EQ(offset != nullptr, !AnyDark(strip.copy(0, 0, 40, kScreenplayLine), 0, kScreenplayLine));
        EXPECT_TRUE(AnyDark(strip, 0, kScreenplayLine, offset ? 40 : 0));
        EXPECT_FALSE(AnyDark(window, kScreenplayLine, 60)) << "only the strip is drawn";
        EXPECT_EQ(Doc()->currentScroll.v, 0);
    }
}

}  // namespace TextEngine::Testing
