// The colour swatch: a square image of its colour, filling whatever it is drawn into.
#include "app/platform/Colors/KMColorSwatchTransformer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// Every pixel of the rectangle of the image has the colour.
bool Filled(const QImage& image, const QRect& rect, QRgb color) {
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != color) return false;
    return true;
}

TEST(KMColorSwatchTransformerTest, OneWayToATwentyPointSquare) {
    EXPECT_FALSE(KMColorSwatchTransformer::AllowsReverseTransformation());
    const QIcon swatch = KMColorSwatchTransformer::TransformedValue(QColor(Qt::red));
    EXPECT_EQ(QSize(20, 20), swatch.availableSizes().value(0));
    const QImage image = swatch.pixmap(KMColorSwatchTransformer::SwatchSize()).toImage();
    EXPECT_EQ(QSize(20, 20), image.size());
    EXPECT_TRUE(Filled(image, image.rect(), QColor(Qt::red).rgb()));
}

TEST(KMColorSwatchTransformerTest, NoColourGivesABlackSwatch) {
    // No colour comes in two forms, an empty optional and an invalid QColor, and both must give a
    // black image rather than a null icon.
    for (const auto& value : {std::optional<QColor>(), std::optional<QColor>(QColor())}) {
        const QIcon swatch = KMColorSwatchTransformer::TransformedValue(value);
        ASSERT_FALSE(swatch.isNull());
        const QImage image = swatch.pixmap(KMColorSwatchTransformer::SwatchSize()).toImage();
        EXPECT_TRUE(Filled(image, image.rect(), QColor(Qt::black).rgb()));
    }
}

TEST(KMColorSwatchTransformerTest, DrawnAtAnotherSizeItFillsTheWholeRectangle) {
    const QColor blue(0x30, 0x60, 0xC0);
    const QIcon swatch = KMColorSwatchTransformer::TransformedValue(blue);
    // Larger than the 20 by 20 swatch on purpose: an icon made from a plain pixmap isn't scaled up
    // beyond its own size.
    const QImage large = swatch.pixmap(QSize(44, 32)).toImage();
    EXPECT_EQ(QSize(44, 32), large.size());
    EXPECT_TRUE(Filled(large, large.rect(), blue.rgb()));

    QImage canvas(60, 50, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        swatch.paint(&painter, QRect(7, 9, 31, 17));
    }
    EXPECT_TRUE(Filled(canvas, QRect(7, 9, 31, 17), blue.rgb()));
    // The rectangle covers columns 7 to 37 and rows 9 to 25, so columns 6 and 38 and row 26 are
    // the nearest pixels outside and must stay white.
    EXPECT_EQ(QColor(Qt::white).rgb(), canvas.pixel(6, 9));
    EXPECT_EQ(QColor(Qt::white).rgb(), canvas.pixel(38, 9));
    EXPECT_EQ(QColor(Qt::white).rgb(), canvas.pixel(7, 26));
}

}  // namespace
