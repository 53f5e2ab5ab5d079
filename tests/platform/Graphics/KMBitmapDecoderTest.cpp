// Picture files decoded by Qt's image readers and drawn through KMGraphicsImp.
#include "platform/Graphics/KMBitmapDecoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVGraphics.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsImp.h"

namespace {

// A picture file of the format: the left half red, the right half blue; `dotsPerInch` 0 stores
// no resolution.
std::vector<std::uint8_t> PictureFile(int width, int height, const char* format, int dotsPerInch) {
    QImage image(width, height, QImage::Format_RGB32);
    // At width 40, columns 0 to 19 are red and 20 to 39 are blue.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, x < width / 2 ? QColor(Qt::red) : QColor(Qt::blue));
    if (dotsPerInch > 0) {
        // Qt keeps resolution in whole dots per metre, so the value is rounded: 144 / 0.0254 is
        // 5669.3 and becomes 5669, while 72 gives 2834.6 and becomes 2835.
        image.setDotsPerMeterX(static_cast<int>(dotsPerInch / 0.0254 + 0.5));
        image.setDotsPerMeterY(static_cast<int>(dotsPerInch / 0.0254 + 0.5));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, since a fatal assertion can't return from a function that has a
    // result.
    EXPECT_TRUE(image.save(&buffer, format));
    return {bytes.begin(), bytes.end()};
}

// A point is 1/72 inch, so 40 by 20 pixels at 144 dots per inch measure 20 by 10 points, and at 72
// they measure 40 by 20.
TEST(KMBitmapDecoderTest, APictureFileDecodesToItsPixelsAndItsSizeInPoints) {
    const KMBitmapDecoder decoder;
    struct Case {
        const char* format;
        int dotsPerInch;
        KVGenericDimension<int> points;
    };
    const Case cases[] = {{"PNG", 144, {20, 10}}, {"PNG", 72, {40, 20}}, {"BMP", 0, {40, 20}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.format) + " at " + std::to_string(test.dotsPerInch));
        const std::vector<std::uint8_t> file = PictureFile(40, 20, test.format, test.dotsPerInch);
        const std::shared_ptr<const KVBitmap> bitmap = decoder.Decode(file);
        ASSERT_NE(nullptr, bitmap);
        EXPECT_EQ(40, bitmap->GetWidth());
        EXPECT_EQ(20, bitmap->GetHeight());
        if (test.dotsPerInch > 0) {
            EXPECT_EQ(test.points, bitmap->GetPointSize());
        }
        // Pixels are 0xAARRGGBB with full alpha. Index 0 is the left end of the top row and 39 its
        // right end, so a swap of red and blue or a mirrored row would show.
        EXPECT_EQ(0xFFFF0000u, bitmap->GetPixels()[0]);
        EXPECT_EQ(0xFF0000FFu, bitmap->GetPixels()[39]);
    }
}

TEST(KMBitmapDecoderTest, BytesThatAreNoPictureDecodeToNothing) {
    const KMBitmapDecoder decoder;
    const std::string garbage = "not a picture at all";
    EXPECT_EQ(nullptr, decoder.Decode(
                           std::span(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size())));
    EXPECT_EQ(nullptr, decoder.Decode({}));
    std::vector<std::uint8_t> cut = PictureFile(40, 20, "PNG", 72);
    cut.resize(cut.size() / 3);
    // A file cut to a third may decode to nothing or to a partial picture. Both are accepted, as
    // long as a returned bitmap is not empty.
    const std::shared_ptr<const KVBitmap> partial = decoder.Decode(cut);
    if (partial) {
        EXPECT_FALSE(partial->IsEmpty());
    }
}

// One const decoder and one file are shared by eight threads. Each thread writes only its own
// element of a vector that is not resized, so no lock is needed, and the results are read after
// every join.
TEST(KMBitmapDecoderTest, SeveralThreadsDecodeAtOnce) {
    const KMBitmapDecoder decoder;
    const std::vector<std::uint8_t> file = PictureFile(64, 32, "PNG", 72);
    std::vector<int> widths(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&, i] {
            const std::shared_ptr<const KVBitmap> bitmap = decoder.Decode(file);
            // A failed decode leaves 0, which the comparison with 64 reports.
            widths[i] = bitmap ? bitmap->GetWidth() : 0;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::vector<int>(8, 64), widths);
}

TEST(KMBitmapDecoderTest, ADecodedPictureIsDrawnScaledIntoItsRectangle) {
    KMPlatform::InstallGraphics();
    const std::shared_ptr<const KVBitmap> bitmap = KMBitmapDecoder().Decode(PictureFile(4, 2, "PNG", 72));
    ASSERT_NE(nullptr, bitmap);
    auto* imp = new KMGraphicsImp;
    // The graphics object takes ownership of the imp; the raw pointer remains usable as long as
    // graphics lives.
    KVGraphics graphics(imp);
    ASSERT_TRUE(imp->SetUpOffscreen({0, 0, 100, 60}));
    imp->SetBounds({0, 0, 100, 60});
    imp->FillRect({0, 0, 100, 60}, KVColor(0xFFFF, 0xFFFF, 0xFFFF));
    // Four by two pixels stretched to 80 by 40 put the colour boundary at x = 50. The picture ends
    // at x = 90 and y = 50, so (95, 55) must keep the white background.
    graphics.DrawBitmap(*bitmap, {10, 10, 80, 40});
    const QImage& image = *imp->GetImage();
    const double ratio = image.devicePixelRatio();
    // Takes the middle of a logical pixel in device pixels: x = 20 reads column 20 at ratio 1 and
    // column 41 at ratio 2.
    const auto at = [&](int x, int y) {
        return image.pixelColor(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
    };
    EXPECT_EQ(QColor(Qt::red), at(20, 30));
    EXPECT_EQ(QColor(Qt::blue), at(80, 30));
    EXPECT_EQ(QColor(Qt::white), at(5, 5));
    EXPECT_EQ(QColor(Qt::white), at(95, 55));
}

}  // namespace
