// The runs of a line drawn together: backgrounds filled first (abutting ones of one colour as one
// rectangle), then one glyph run for each font and colour, before anything else is painted.

#include "engine/port/detail/TEPortLineBatch.h"

#include "engine/draw/TEDraw.h"
#include "engine/port/TEGlyphRunSink.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortPainter.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/support/KVGuiApplication.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// What reached the device, one line per drawing: "fill x..right colour" or "text colour".
class RecordingEngine : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyBrush) mBrush = state.brush().color();
        if (state.state() & DirtyPen) {
            mPen = state.pen().color();
            ++penChanges;
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            drawn.push_back("fill " + std::to_string(static_cast<int>(rects[i].left())) + ".." +
                            std::to_string(static_cast<int>(rects[i].right())) + " " +
                            mBrush.name().toStdString());
    }
    void drawTextItem(const QPointF&, const QTextItem&) override {
        drawn.push_back("text " + mPen.name().toStdString());
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { drawn.push_back("polygon"); }
    Type type() const override { return User; }

    std::vector<std::string> drawn;
    int penChanges = 0;

private:
    QColor mBrush;
    QColor mPen;
};

// A writer of text that takes lent runs: one line per text item, "runs" and each run's colour
// and glyph count, or "outline" for an item's own run it does not take (those in `refused`).
class RecordingSink : public RecordingEngine, public GlyphRunSink {
public:
    void drawTextItem(const QPointF&, const QTextItem&) override {
        std::string item = "runs";
        std::size_t taken = 0;
        for (const LentGlyphs& run : LentRuns()) {
            if (*run.color == refused) break;
            item += " " + run.color->name().toStdString() + "x" + std::to_string(run.glyphs->size());
            ++taken;
        }
        if (taken == 0) {
            item = "outline";
            taken = 1;
        }
        drawn.push_back(item);
        SetLentRunsDrawn(taken);
    }
    Type type() const override { return kEngineType; }

    QColor refused;
};

template <class Engine>
class Device : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 400;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }
    mutable Engine engine;
};

using RecordingDevice = Device<RecordingEngine>;
using SinkDevice = Device<RecordingSink>;

class LineBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::EnsureGuiApplication();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mFont = RawFontForFile(std::string(PortTest::kCourierPrimeFolder) + "Courier Prime.otf", 0, 12);
        ASSERT_TRUE(mFont.isValid());
        LineBatch::Get().Open();
    }
    void TearDown() override { LineBatch::Get().Close(); }

    // The glyph of the character at x on the baseline y.
    void AddLetter(QPainter* painter, char16_t letter, double x, double y, const QColor& color) {
        const QList<quint32> glyphs = mFont.glyphIndexesForString(QString(QChar(letter)));
        LineBatch::Get().AddGlyphs(painter, mFont, color, QVector<quint32>(glyphs), QVector<QPointF>{{x, y}});
    }

    QRawFont mFont;
};

struct FillCase {
    const char* label;
    std::vector<QRectF> rects;
    std::vector<QColor> colors;
    std::vector<std::string> drawn;
};

TEST_F(LineBatchTest, AbuttingBackgroundsOfOneColourAreFilledAsOne) {
    const QColor yellow(Qt::yellow);
    const QColor blue(Qt::blue);
    const FillCase cases[] = {
        {"three abutting",
         {{10, 0, 20, 12}, {30, 0, 20, 12}, {50, 0, 5, 12}},
         {yellow, yellow, yellow},
         {"fill 10..55 #ffff00"}},
        {"another colour between",
         {{10, 0, 20, 12}, {30, 0, 20, 12}, {50, 0, 5, 12}},
         {yellow, blue, yellow},
         {"fill 10..30 #ffff00", "fill 30..50 #0000ff", "fill 50..55 #ffff00"}},
        {"a gap",
         {{10, 0, 20, 12}, {31, 0, 20, 12}},
         {yellow, yellow},
         {"fill 10..30 #ffff00", "fill 31..51 #ffff00"}},
        {"another height (a bigger font)",
         {{10, 0, 20, 12}, {30, 0, 20, 14}},
         {yellow, yellow},
         {"fill 10..30 #ffff00", "fill 30..50 #ffff00"}},
    };
    for (const FillCase& c : cases) {
        RecordingDevice device;
        QPainter painter(&device);
        for (std::size_t i = 0; i < c.rects.size(); ++i)
            LineBatch::Get().AddBackground(&painter, c.rects[i], c.colors[i]);
        LineBatch::Get().Flush();
        painter.end();
        EXPECT_EQ(device.engine.drawn, c.drawn) << c.label;
    }
}

// The backgrounds go under every glyph of the line, and the glyphs of one font and colour are
// one glyph run, in the order the colours first came.
TEST_F(LineBatchTest, TheLinesGlyphsAreOneRunForEachFontAndColourOverItsBackgrounds) {
    RecordingDevice device;
    QPainter painter(&device);
    AddLetter(&painter, u'A', 10, 20, Qt::black);
    LineBatch::Get().AddBackground(&painter, {17, 10, 7, 12}, Qt::yellow);
    AddLetter(&painter, u'B', 17, 20, Qt::red);
    AddLetter(&painter, u'C', 24, 20, Qt::black);
    LineBatch::Get().Close();
    painter.end();
    EXPECT_EQ(device.engine.drawn,
              (std::vector<std::string>{"fill 17..24 #ffff00", "text #000000", "text #ff0000"}));
    LineBatch::Get().Open();
}

// A writer of text is lent the line's runs for one text item, each in its colour; a run it does
// not take as glyphs is the next item's own, and the runs after it follow in the item after.
TEST_F(LineBatchTest, AWriterOfTextIsLentTheLinesRunsTogether) {
    const struct {
        const char* label;
        QColor refused;
        std::vector<std::string> drawn;
    } cases[] = {
        {"every run taken", Qt::green, {"runs #000000x2 #ff0000x1 #0000ffx1"}},
        {"the first refused", Qt::black, {"outline", "runs #ff0000x1 #0000ffx1"}},
        {"one between refused", Qt::red, {"runs #000000x2", "outline", "runs #0000ffx1"}},
        {"the last refused", Qt::blue, {"runs #000000x2 #ff0000x1", "outline"}},
    };
    for (const auto& c : cases) {
        SinkDevice device;
        device.engine.refused = c.refused;
        QPainter painter(&device);
        AddLetter(&painter, u'A', 10, 20, Qt::black);
        AddLetter(&painter, u'B', 17, 20, Qt::red);
        AddLetter(&painter, u'C', 24, 20, Qt::black);
        AddLetter(&painter, u'D', 31, 20, Qt::blue);
        LineBatch::Get().Flush();
        painter.end();
        EXPECT_EQ(device.engine.drawn, c.drawn) << c.label;
    }
}

// Lines held (a printed page's) have their backgrounds filled together, with the painter's pen
// put aside once for them all, and then their glyph runs line by line; a line drawn within a line
// and the release draw what waits.
TEST_F(LineBatchTest, HeldLinesFillTheirBackgroundsTogetherBeforeTheirGlyphsLineByLine) {
    LineBatch& batch = LineBatch::Get();
    batch.Close();
    RecordingDevice device;
    QPainter painter(&device);
    painter.setPen(Qt::black);
    batch.Hold();
    for (int line = 0; line < 3; ++line) {
        const double y = 20.0 + 14 * line;
        batch.Open();
        AddLetter(&painter, u'A', 10, y, line == 1 ? QColor(Qt::red) : QColor(Qt::black));
        batch.AddBackground(&painter, {17, y - 10, 7, 12}, Qt::yellow);
        batch.AddBackground(&painter, {40, y - 10, 7, 12}, Qt::cyan);
        AddLetter(&painter, u'B', 17, y, Qt::black);
        batch.Close();
    }
    EXPECT_TRUE(device.engine.drawn.empty());
    const int pensBefore = device.engine.penChanges;
    batch.Release();
    const std::vector<std::string> held{"fill 17..24 #ffff00", "fill 40..47 #00ffff", "fill 17..24 #ffff00",
                                        "fill 40..47 #00ffff", "fill 17..24 #ffff00", "fill 40..47 #00ffff",
                                        "text #000000",        "text #ff0000",        "text #000000",
                                        "text #000000"};
    EXPECT_EQ(device.engine.drawn, held);
    // Once to no pen for the fills, once back for the black glyphs, twice around the red ones.
    EXPECT_EQ(device.engine.penChanges - pensBefore, 4);

    device.engine.drawn.clear();
    batch.Hold();
    batch.Open();
    batch.AddBackground(&painter, {17, 0, 7, 12}, Qt::yellow);
    batch.Open();  // a line drawn within the line
    EXPECT_EQ(device.engine.drawn, (std::vector<std::string>{"fill 17..24 #ffff00"}));
    batch.AddBackground(&painter, {40, 0, 7, 12}, Qt::cyan);
    batch.Close();
    EXPECT_EQ(device.engine.drawn, (std::vector<std::string>{"fill 17..24 #ffff00", "fill 40..47 #00ffff"}));
    batch.Close();
    batch.Release();
    painter.end();
    batch.Open();
}

// A hook that paints over the text by other means than the port's has the held lines drawn first,
// so that what it paints goes over them.
TEST_F(LineBatchTest, AHookPaintingOverHeldLinesHasThemDrawnFirst) {
    LineBatch& batch = LineBatch::Get();
    batch.Close();
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    batch.Hold();
    batch.Open();
    batch.AddBackground(&painter, {0, 0, 60, 30}, Qt::yellow);
    batch.Close();
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::white));
    FlushWaitingRuns();
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::yellow));
    painter.fillRect(QRectF(20, 10, 20, 10), Qt::blue);
    batch.Release();
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::blue));
    batch.Open();
}

// Anything else the port paints draws the waiting runs first, so that it goes over them.
TEST_F(LineBatchTest, WhatIsPaintedNextGoesOverTheWaitingRuns) {
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    LineBatch::Get().AddBackground(&painter, {0, 0, 60, 30}, Qt::yellow);
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::white));
    // The port asks for its painter before any other drawing.
    CurrentPainter(nullptr);
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::yellow));
    painter.fillRect(QRectF(20, 10, 20, 10), Qt::blue);
    LineBatch::Get().Flush();
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::blue));
}

// A glyph that reached past its run into the next run's background lost that part of its ink:
// the next run's background was filled after the glyph was drawn.
TEST_F(LineBatchTest, AGlyphReachingIntoTheNextRunsBackgroundKeepsItsInk) {
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The "W" of the first run spans about 7 units from 10; the second run's background starts
    // at 13, under its right half.
    AddLetter(&painter, u'W', 10, 20, Qt::black);
    LineBatch::Get().AddBackground(&painter, {13, 8, 30, 16}, Qt::yellow);
    LineBatch::Get().Flush();
    painter.end();
    int dark = 0;
    for (int y = 8; y < 24; ++y)
        for (int x = 13; x < 20; ++x)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 3);
}

// A line drawn under a narrow clip, zoomed or not, upright or slanted, shows there exactly
// what the whole line drawn unclipped shows: the glyphs left out for lying beside the clip drew
// nothing inside it.
TEST_F(LineBatchTest, ALineDrawnUnderANarrowClipShowsWhatTheWholeLineShowsThere) {
    const QString text = QStringLiteral("WAVY MIRRORS jump quickly over the lazy fox, fjord 1234567890");
    for (const char* face : {"Courier Prime.otf", "Courier Prime Italic.otf", "Courier Prime Bold Italic.otf",
                             "Courier Prime Sans Italic.otf"}) {
        const QRawFont font = RawFontForFile(std::string(PortTest::kCourierPrimeFolder) + face, 0, 14);
        ASSERT_TRUE(font.isValid()) << face;
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        QVector<QPointF> points;
        double x = 4;
        for (const QPointF& advance : advances) {
            points.push_back({x, 20});
            x += advance.x();
        }
        const auto draw = [&](double scale, const QRect& clip) {
            QImage image(static_cast<int>(x * scale) + 20, static_cast<int>(30 * scale),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (!clip.isEmpty()) painter.setClipRect(clip);
            painter.scale(scale, scale);
            LineBatch::Get().AddGlyphs(&painter, font, Qt::black, QVector<quint32>(glyphs),
                                       QVector<QPointF>(points));
            LineBatch::Get().Flush();
            painter.end();
            return image;
        };
        for (const double scale : {1.0, 1.5, 2.0}) {
            const QImage whole = draw(scale, {});
            for (int left = 0; left + 3 < whole.width(); left += 7) {
                const QRect clip(left, 0, 3, whole.height());
                EXPECT_EQ(whole.copy(clip), draw(scale, clip).copy(clip))
                    << face << ", scale " << scale << ", left " << left;
            }
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
