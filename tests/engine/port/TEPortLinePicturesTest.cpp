// Kept line pictures: a line drawn again as it was, where it stood or moved by whole pixels (down
// by any amount that keeps its baseline's row), is put back from its picture and shows what a
// fresh drawing of it shows; a line that changed in any way is drawn anew; painters that are not
// on pixels draw as always; the pictures kept stay within their bound.

#include "engine/port/TELinePictures.h"

#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortLineBatch.h"
#include "engine/port/detail/TEPortPainter.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/support/KVGuiApplication.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace TextEngine::Testing {
namespace {

// One line of text as the port hands it to the batch: the glyphs of the string at their
// advances from x on the baseline y, in the painter's units.
struct Line {
    QString text = QStringLiteral("WAVY MIRRORS jump quickly over the lazy fox");
    double x = 6;
    double y = 20.25;
    QColor color = Qt::black;
    double size = 12;
};

class LinePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::EnsureGuiApplication();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        DropLinePictures();
    }
    void TearDown() override { DropLinePictures(); }

    static QRawFont Font(double size) {
        return RawFontForFile(std::string(PortTest::kCourierPrimeFolder) + "Courier Prime.otf", 0, size);
    }

    // Draws the line through the batch with the painter, as the engine ends a line.
    static void DrawLine(QPainter& painter, const Line& line) {
        const QRawFont font = Font(line.size);
        const QList<quint32> glyphs = font.glyphIndexesForString(line.text);
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        QVector<QPointF> points;
        double x = line.x;
        for (const QPointF& advance : advances) {
            points.push_back({x, line.y});
            x += advance.x();
        }
        LineBatch& batch = LineBatch::Get();
        batch.Open();
        // The rows of a line of the size: its ascent and descent, as the layout gives them.
        batch.SetBand(line.y - std::ceil(font.ascent()), line.y + std::ceil(font.descent()), line.x, 360);
        batch.AddGlyphs(&painter, font, line.color, QVector<quint32>(glyphs), std::move(points));
        batch.Close();
    }

    // The line drawn on a white surface at the scale, with pictures kept.
    static QImage Drawn(const Line& line, double scale) {
        QImage image(static_cast<int>(420 * scale), static_cast<int>(60 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        const KeptLinePicturesScope pictures;
        DrawLine(painter, line);
        return image;
    }

    static QImage Fresh(const Line& line, double scale) {
        const FreshLinePicturesScope fresh;
        return Drawn(line, scale);
    }

    static std::int64_t PutBack() { return GetLinePictureCounts().putBack; }
    static std::int64_t Made() { return GetLinePictureCounts().drawn; }
};

TEST_F(LinePicturesTest, ALineDrawnAgainMovedByWholePixelsIsPutBackAsAFreshDrawingShowsIt) {
    struct Case {
        const char* label;
        double scale;
        double dx;
        double dy;
        bool putBack;
    } const cases[] = {
        {"where it stood", 1.0, 0, 0, true},
        {"a whole line down", 1.0, 0, 16, true},
        {"down by a line of 15.996 pixels", 1.0, 0, 15.996, true},
        {"up by 0.2 pixels, its rows kept", 1.0, 0, -0.2, true},
        {"down by half a pixel, onto another row", 1.0, 0, 0.5, false},
        {"three pixels across", 1.0, 3, 0, true},
        {"a quarter pixel across", 1.0, 0.25, 0, false},
        {"zoomed, down by a zoomed line", 1.5, 0, 10.664, true},
        {"zoomed, across by a whole pixel", 2.0, 0.5, 0, true},
        {"zoomed, across by a third of a pixel", 1.5, 0.111, 0, false},
    };
    for (const Case& c : cases) {
        DropLinePictures();
        const Line first;
        Drawn(first, c.scale);
        Line moved = first;
        moved.x += c.dx;
        moved.y += c.dy;
        const std::int64_t putBack = PutBack();
        const std::int64_t made = Made();
        const QImage again = Drawn(moved, c.scale);
        EXPECT_EQ(PutBack() - putBack, c.putBack ? 1 : 0) << c.label;
        EXPECT_EQ(Made() - made, c.putBack ? 0 : 1) << c.label;
        const std::int64_t freshBefore = PutBack();
        EXPECT_EQ(again, Fresh(moved, c.scale)) << c.label;
        EXPECT_EQ(PutBack(), freshBefore) << c.label << ": the fresh drawing used a kept picture";
    }
}

TEST_F(LinePicturesTest, ALineThatChangedIsDrawnAnew) {
    const Line first;
    Line letter = first;
    letter.text[3] = QChar(u'X');
    Line colour = first;
    colour.color = Qt::red;
    Line bigger = first;
    bigger.size = 13;
    Line shorter = first;
    shorter.text.chop(1);
    for (const Line& changed : {letter, colour, bigger, shorter}) {
        Drawn(first, 1.0);
        const std::int64_t made = Made();
        const QImage image = Drawn(changed, 1.0);
        EXPECT_EQ(Made() - made, 1) << changed.text.toStdString();
        EXPECT_EQ(image, Fresh(changed, 1.0)) << changed.text.toStdString();
    }
    // At another scale the same line is another picture.
    Drawn(first, 1.0);
    const std::int64_t made = Made();
    Drawn(first, 1.25);
    EXPECT_EQ(Made() - made, 1);
}

// A picture shows the glyphs as drawing them straight does, its whole ink kept.
TEST_F(LinePicturesTest, APictureShowsWhatTheGlyphsDrawnStraightShow) {
    for (const double scale : {1.0, 1.5, 2.0}) {
        Line line;
        line.text = QStringLiteral("gjpqy WMW |}{ fjord 1234567890 Qg_");
        const QImage pictured = Fresh(line, scale);
        QImage straight(pictured.size(), QImage::Format_RGB32);
        straight.fill(Qt::white);
        {
            QPainter painter(&straight);
            painter.scale(scale, scale);
            DrawLine(painter, line);
        }
        EXPECT_EQ(pictured, straight) << "scale " << scale;
    }
}

// Under the line: a page of another colour (a picture of its own), a band across part of it or a
// neighbour's ink (drawn straight, no picture made); and under a clip, only the clip changes.
TEST_F(LinePicturesTest, ALineOverMoreThanOneColourIsDrawnStraight) {
    struct Case {
        const char* label;
        QColor page;
        QRect band;
        QRect clip;
        bool pictured;
    } const cases[] = {
        {"a yellow page", Qt::yellow, {}, {}, true},
        {"a band under its middle", Qt::white, {100, 14, 60, 8}, {}, false},
        {"a neighbour's ink at its foot", Qt::white, {40, 22, 2, 2}, {}, false},
        {"clipped to its left half", Qt::white, {}, {0, 0, 200, 60}, true},
        {"a band outside the clip", Qt::white, {300, 14, 60, 8}, {0, 0, 200, 60}, true},
    };
    for (const Case& c : cases) {
        DropLinePictures();
        const auto draw = [&](bool pictures) {
            QImage image(420, 60, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QPainter painter(&image);
            if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
            painter.fillRect(image.rect(), c.page);
            if (!c.band.isEmpty()) painter.fillRect(c.band, Qt::blue);
            std::optional<KeptLinePicturesScope> scope;
            if (pictures) scope.emplace();
            DrawLine(painter, Line{});
            return image;
        };
        const std::int64_t made = Made();
        const QImage pictured = draw(true);
        EXPECT_EQ(Made() - made, c.pictured ? 1 : 0) << c.label;
        EXPECT_EQ(pictured, draw(false)) << c.label;
    }
}

TEST_F(LinePicturesTest, PaintersNotOnPixelsAndLinesOutsideAScopeDrawAsAlways) {
    const std::int64_t made = Made();
    const std::int64_t putBack = PutBack();
    {
        QPicture recorded;
        QPainter painter(&recorded);
        const KeptLinePicturesScope pictures;
        DrawLine(painter, Line{});
    }
    {
        QImage image(420, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawLine(painter, Line{});
    }
    {
        // A slanted painter draws its glyphs itself.
        QImage image(420, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.rotate(3);
        const KeptLinePicturesScope pictures;
        DrawLine(painter, Line{});
    }
    EXPECT_EQ(Made(), made);
    EXPECT_EQ(PutBack(), putBack);
    EXPECT_EQ(GetLinePictureCounts().keptBytes, 0);
}

TEST_F(LinePicturesTest, TheKeptPicturesStayWithinTheirBound) {
    QImage image(1800, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(2, 2);
    const KeptLinePicturesScope pictures;
    std::int64_t most = 0;
    for (int k = 0; k < 1500; ++k) {
        Line line;
        line.text = QString::number(k) + line.text + line.text;
        painter.fillRect(QRectF(0, 0, 900, 30), Qt::white);
        DrawLine(painter, line);
        most = std::max(most, GetLinePictureCounts().keptBytes);
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 1024 * 1024);
    DropLinePictures();
    EXPECT_EQ(GetLinePictureCounts().keptBytes, 0);
}

// Extra glyphs (a completion's rest after the caret) go with the first line whose rows hold
// them, as the line's last glyph run: the picture shows what the line and then the extra glyphs
// drawn straight over it show. A line whose rows do not hold them, and lines after the one that
// took them, draw nothing more.
TEST_F(LinePicturesTest, ExtraGlyphsAreDrawnOnceWithTheLineWhoseRowsHoldThem) {
    const Line line;
    const QRawFont font = Font(line.size);
    const QString restText = QStringLiteral("ANAME12");
    LineExtraGlyphs rest{{font, QColor(128, 128, 128), font.glyphIndexesForString(restText), {}},
                         line.y - std::ceil(font.ascent()),
                         line.y + std::ceil(font.descent())};
    double x = 330;
    for (const QPointF& advance : font.advancesForGlyphIndexes(rest.run.glyphs)) {
        rest.run.points.push_back({x, line.y});
        x += advance.x();
    }
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        QImage straight = Fresh(line, scale);
        {
            QPainter painter(&straight);
            painter.scale(scale, scale);
            DrawGlyphRun(&painter, rest.run.font, rest.run.color, rest.run.glyphs, rest.run.points);
        }
        for (const bool fresh : {true, false}) {
            std::optional<FreshLinePicturesScope> freshPictures;
            if (fresh) freshPictures.emplace();
            const LineExtraGlyphsScope extra(rest);
            EXPECT_EQ(Drawn(line, scale), straight) << (fresh ? "a fresh picture" : "a kept one");
            EXPECT_TRUE(extra.WereDrawn());
            // Once taken, the next line holding the rows draws only its own glyphs.
            EXPECT_EQ(Drawn(line, scale), Fresh(line, scale));
        }
    }
    // Rows another line's, or a start beyond the line's box (a column beside it on the same rows):
    // the line draws its own glyphs alone.
    LineExtraGlyphs below = rest;
    below.top += 16;
    below.bottom += 16;
    LineExtraGlyphs beside = rest;
    for (QPointF& point : beside.run.points) point.rx() += 40;
    for (const LineExtraGlyphs* other : {&below, &beside}) {
        const LineExtraGlyphsScope elsewhere(*other);
        EXPECT_EQ(Drawn(line, 1.0), Fresh(line, 1.0));
        EXPECT_FALSE(elsewhere.WereDrawn());
    }
}

}  // namespace
}  // namespace TextEngine::Testing
