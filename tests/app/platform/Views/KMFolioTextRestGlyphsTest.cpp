// The SmartType rest's glyph pictures: drawn where the glyphs themselves are drawn, at every
// scale and place between pixels, the same from the pictures kept as from those first made, and
// never beyond their limit.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontSpec.h"
#include "app/platform/Views/KMFolioTextRestGlyphs.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsFont.h"

namespace {

const KVColor kBlack(0, 0, 0);
const KVColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);
constexpr int kWidth = 240;
constexpr int kHeight = 60;

KVFontSpec Screenplay(int style = 0) {
    return KVFontSpec(KVAppFonts::kScreenplayFamily, 12, style, kBlack, kWhite);
}

QImage White() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The largest difference of one colour channel between the two pictures, and where the first
// is not white.
struct Difference {
    int most = 0;
    int inked = 0;
};
Difference Compare(const QImage& a, const QImage& b) {
    Difference difference;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            difference.most = std::max({difference.most, std::abs(qRed(p) - qRed(q)),
                                        std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (p != qRgb(255, 255, 255)) ++difference.inked;
        }
    return difference;
}

class KMFolioTextRestGlyphsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KMPlatform::InstallFonts(); }
    void SetUp() override {
        if (!KVAbstractSingleton<KVAppFonts>::GetInstance().Contains(KVAppFonts::kScreenplayFamily))
            GTEST_SKIP() << "the screenplay family is not installed";
    }

    // The text drawn as the rest draws it, in the painter scaled by `scale`, the pen at `pen`.
    static QImage Drawn(KMFolioTextRestGlyphs& glyphs, const KMGraphicsFont& face, const QString& text,
                        double scale, const QPointF& pen, const QColor& colour,
                        const QRect& limit = QRect(0, 0, kWidth, kHeight)) {
        QImage image = White();
        QPainter painter(&image);
        painter.scale(scale, scale);
        EXPECT_TRUE(glyphs.Draw(painter, face, face.Shape(text), pen, colour, limit));
        // The painter's own transform is given back.
        EXPECT_EQ(painter.worldTransform(), QTransform::fromScale(scale, scale));
        return image;
    }
    // The same glyphs drawn as text.
    static QImage AsText(const KMGraphicsFont& face, const QString& text, double scale, const QPointF& pen,
                         const QColor& colour) {
        QImage image = White();
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.setPen(colour);
        const KMGraphicsFont::Line line = face.Shape(text);
        painter.drawGlyphRun(pen, face.MakeGlyphRun(line, 0, static_cast<int>(line.glyphs.size())));
        return image;
    }
};

// The rest's glyphs are drawn as a glyph run of the text draws them: the very same pixels at every
// scale and place between pixels.
TEST_F(KMFolioTextRestGlyphsTest, GlyphsAreDrawnAsTheTextsGlyphsAtEveryScaleAndPlace) {
    struct Case {
        double scale;
        QPointF pen;
        int style;
    };
    const Case cases[] = {
        {1.0, {10, 30}, 0},
        {1.0, {10.3, 30}, 0},
        {1.0, {17.2, 30.5}, 0},
        {1.5, {10, 25}, 0},
        {1.5, {12.4, 25}, KVFontSpec::kBold},
        {1.25, {9.6, 27}, KVFontSpec::kItalic},
        {2.0, {3.6, 20}, 0},
        {0.75, {40.8, 50}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " at " + std::to_string(c.pen.x()) + ", style " +
                     std::to_string(c.style));
        const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(c.style), 1000);
        KMFolioTextRestGlyphs glyphs;
        const QString text = QStringLiteral("NAME0 (O.S.)");
        const QImage made = Drawn(glyphs, face, text, c.scale, c.pen, Qt::black);
        const QImage direct = AsText(face, text, c.scale, c.pen, Qt::black);
        const Difference difference = Compare(made, direct);
        EXPECT_GT(difference.inked, 40);
        EXPECT_EQ(difference.most, 0);
        // Drawn again: the very same pixels.
        EXPECT_EQ(Drawn(glyphs, face, text, c.scale, c.pen, Qt::black), made);
    }
}

// A rest drawn in one colour and scale draws in another as one drawn first in it.
TEST_F(KMFolioTextRestGlyphsTest, AnotherColourOrScaleDrawsAfresh) {
    const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(), 1000);
    KMFolioTextRestGlyphs glyphs;
    const QString text = QStringLiteral("BARBARA");
    Drawn(glyphs, face, text, 1.0, {10, 30}, Qt::black);
    const QColor grey(0xC0, 0xC0, 0xC0);
    KMFolioTextRestGlyphs fresh;
    EXPECT_EQ(Drawn(glyphs, face, text, 1.0, {10, 30}, grey), Drawn(fresh, face, text, 1.0, {10, 30}, grey));
    KMFolioTextRestGlyphs freshScaled;
    EXPECT_EQ(Drawn(glyphs, face, text, 1.5, {10, 20}, grey),
              Drawn(freshScaled, face, text, 1.5, {10, 20}, grey));
}

// A limit across the text: nothing is drawn outside it, and inside it the pixels are those of the
// whole drawing.
TEST_F(KMFolioTextRestGlyphsTest, NothingIsDrawnBeyondTheLimit) {
    const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(), 1000);
    KMFolioTextRestGlyphs glyphs;
    const QString text = QStringLiteral("DISSOLVE TO:");
    const QImage whole = Drawn(glyphs, face, text, 1.5, {10.4, 25}, Qt::black);
    const QRect limit(30, 24, 50, 10);
    const QImage limited = Drawn(glyphs, face, text, 1.5, {10.4, 25}, Qt::black, limit);
    int inside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!limit.contains(x, y)) {
                ASSERT_EQ(limited.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
            } else {
                ASSERT_EQ(limited.pixel(x, y), whole.pixel(x, y)) << x << ", " << y;
                if (whole.pixel(x, y) != qRgb(255, 255, 255)) ++inside;
            }
        }
    EXPECT_GT(inside, 0);
}

// A paint clipped to part of the rest, over white or over ink, leaves the very pixels a glyph run
// of the text drawn under the same clip leaves, at every scale and place between pixels.
TEST_F(KMFolioTextRestGlyphsTest, AClippedPaintLeavesWhatTheTextsGlyphsDrawnUnderTheClipLeave) {
    struct Case {
        const char* what;
        double scale;
        QPointF pen;
        std::vector<QRect> clip;
        bool inkUnder;
    };
    const Case cases[] = {
        {"a clip across a glyph", 1.0, {10.3, 30}, {QRect(30, 10, 9, 30)}, false},
        {"over ink", 1.0, {10.3, 30}, {QRect(30, 10, 9, 30)}, true},
        {"a clip a row high", 1.0, {17.2, 30.5}, {QRect(12, 24, 80, 1)}, false},
        {"scaled", 1.5, {12.4, 25}, {QRect(40, 5, 14, 40)}, true},
        {"scaled down", 0.75, {40.8, 50}, {QRect(28, 20, 20, 30)}, false},
        {"two rectangles", 1.25, {9.6, 27}, {QRect(20, 10, 6, 30), QRect(50, 18, 7, 12)}, true},
    };
    const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(), 1000);
    const KMGraphicsFont::Line line = face.Shape(QStringLiteral("NAME0 (O.S.)"));
    // The picture on white (a grey bar under the clip where asked), clipped in the painter's
    // device before it is scaled, as a view clips its paint; `draw` draws the glyphs.
    const auto picture = [&](const Case& c, const std::function<void(QPainter&)>& draw) {
        QImage image = White();
        QPainter painter(&image);
        if (c.inkUnder) painter.fillRect(c.clip.front().adjusted(2, 8, -2, -8), QColor(0x80, 0x80, 0x80));
        QRegion clip;
        for (const QRect& rect : c.clip) clip += rect;
        painter.setClipRegion(clip);
        painter.scale(c.scale, c.scale);
        draw(painter);
        return image;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KMFolioTextRestGlyphs glyphs;
        const QImage made = picture(c, [&](QPainter& painter) {
            EXPECT_TRUE(glyphs.Draw(painter, face, line, c.pen, Qt::black, QRect(0, 0, kWidth, kHeight)));
        });
        const QImage direct = picture(c, [&](QPainter& painter) {
            painter.setPen(Qt::black);
            painter.drawGlyphRun(c.pen, face.MakeGlyphRun(line, 0, static_cast<int>(line.glyphs.size())));
        });
        EXPECT_EQ(Compare(made, direct).most, 0);
        EXPECT_GT(Compare(made, picture(c, [](QPainter&) {})).most, 0);
    }
}

// A paint that draws the rest over the pixels earlier paints drew it over puts back the pixels
// they left; over other pixels, at another place between pixels or scale, or under a clip of
// more than one rectangle (which keeps nothing) it draws. Every paint leaves the pixels a
// fresh drawing of the rest under that clip leaves.
TEST_F(KMFolioTextRestGlyphsTest, APaintOverPixelsPaintedBeforePutsBackWhatItLeft) {
    const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(), 1000);
    const KMGraphicsFont::Line line = face.Shape(QStringLiteral("NAME0 (O.S.)"));
    const QRect across(30, 10, 9, 30);
    const QRect further(60, 10, 5, 30);
    struct Paint {
        const char* what;
        QPointF pen;
        double scale;
        std::vector<QRect> clip;
        bool inkUnder;
        bool putBack;
    };
    // A paint is kept the second time it is asked for, and put back from the third.
    const Paint paints[] = {
        {"a clip across a glyph", {10.3, 30}, 1.0, {across}, false, false},
        {"the same again", {10.3, 30}, 1.0, {across}, false, false},
        {"the same a third time", {10.3, 30}, 1.0, {across}, false, true},
        {"over other ink", {10.3, 30}, 1.0, {across}, true, false},
        {"over that ink again", {10.3, 30}, 1.0, {across}, true, false},
        {"over that ink a third time", {10.3, 30}, 1.0, {across}, true, true},
        {"a quarter pixel on", {10.55, 30}, 1.0, {across}, false, false},
        {"scaled", {10.3, 25}, 1.5, {across}, false, false},
        {"scaled again", {10.3, 25}, 1.5, {across}, false, false},
        {"scaled a third time", {10.3, 25}, 1.5, {across}, false, true},
        {"two rectangles", {10.3, 30}, 1.0, {across, further}, false, false},
        {"the two again", {10.3, 30}, 1.0, {across, further}, false, false},
        {"the two a third time", {10.3, 30}, 1.0, {across, further}, false, false},
        {"the first clip once more", {10.3, 30}, 1.0, {across}, false, true},
    };
    // The paint on white (with a grey bar under the clip where asked), the painter clipped in its
    // device before it is scaled, as a view clips its paint.
    const auto paint = [&](KMFolioTextRestGlyphs& glyphs, const Paint& p) {
        QImage image = White();
        QPainter painter(&image);
        if (p.inkUnder) painter.fillRect(QRect(32, 20, 3, 12), QColor(0x80, 0x80, 0x80));
        QRegion clip;
        for (const QRect& rect : p.clip) clip += rect;
        painter.setClipRegion(clip);
        painter.scale(p.scale, p.scale);
        EXPECT_TRUE(glyphs.Draw(painter, face, line, p.pen, Qt::black, image.rect()));
        // The painter is left as it was, pixels put back or drawn.
        EXPECT_EQ(painter.worldTransform(), QTransform::fromScale(p.scale, p.scale));
        EXPECT_TRUE(painter.worldMatrixEnabled());
        EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
        return image;
    };
    KMFolioTextRestGlyphs glyphs;
    std::size_t putBack = 0;
    for (const Paint& p : paints) {
        SCOPED_TRACE(p.what);
        const QImage painted = paint(glyphs, p);
        KMFolioTextRestGlyphs fresh;
        const QImage expected = paint(fresh, p);
        EXPECT_EQ(Compare(painted, expected).most, 0);
        EXPECT_GT(Compare(painted, White()).most, 0);
        putBack += p.putBack ? 1 : 0;
        EXPECT_EQ(glyphs.GetPutBackCount(), putBack);
        EXPECT_EQ(fresh.GetPutBackCount(), 0u);
    }
}

// The rest as typing leaves it, each text the one before without its first character, and a
// letter taken back: every shaping the same numbers as a fresh shaping of the text, those made
// from the one before included.
TEST_F(KMFolioTextRestGlyphsTest, EachShapingEqualsAFreshShapingOfItsText) {
    const KVFontSpec font = Screenplay();
    const KMGraphicsFont& face = KMGraphicsFont::Get(font, 1000);
    KMFolioTextRestGlyphs glyphs;
    const std::string steps[] = {
        "ANAME0 (V.O.)",
        "NAME0 (V.O.)",
        "AME0 (V.O.)",
        "NAME0 (V.O.)",
        "AME0 (V.O.)",
        "ME0 (V.O.)",
        "\xC3\x89LODIE",
        "LODIE",
        "ODIE",
        "\xE2\x80\x9CQ\xE2\x80\x9D",
        "Q\xE2\x80\x9D",
        "\xE2\x80\x9D",
        "\xF0\x9F\x98\x80"
        "AB",
        "AB",
        "B",
        "B",
        "",
    };
    for (const std::string& text : steps) {
        SCOPED_TRACE(text);
        const KMGraphicsFont::Line fresh =
            face.Shape(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        const KMGraphicsFont::Line& kept = glyphs.Shaped(font, text);
        EXPECT_EQ(kept.glyphs, fresh.glyphs);
        EXPECT_EQ(kept.positions, fresh.positions);
        EXPECT_EQ(kept.advances, fresh.advances);
        EXPECT_EQ(kept.textIndex, fresh.textIndex);
        EXPECT_EQ(kept.width, fresh.width);
    }
    // Made from the one before: each text that drops the first character of the one before
    // (nine); a letter taken back finds its shaping kept, and "" after "B" is shaped.
    EXPECT_EQ(glyphs.GetDerivedShapingCount(), 9u);
    // Another font shapes afresh.
    const KVFontSpec bold = Screenplay(KVFontSpec::kBold);
    glyphs.Shaped(bold, "ANAME0");
    EXPECT_EQ(glyphs.Shaped(font, "NAME0").glyphs, face.Shape("NAME0").glyphs);
    EXPECT_EQ(glyphs.GetDerivedShapingCount(), 9u);
}

// A face that underlines is left to draw the text itself (a glyph run draws no underline).
TEST_F(KMFolioTextRestGlyphsTest, AnUnderliningFaceIsLeftToTheText) {
    KMFolioTextRestGlyphs glyphs;
    QImage image = White();
    const QImage blank = image;
    {
        QPainter painter(&image);
        const KMGraphicsFont& underlined = KMGraphicsFont::Get(Screenplay(KVFontSpec::kUnderline), 1000);
        EXPECT_FALSE(
            glyphs.Draw(painter, underlined, underlined.Shape("CUT TO:"), {10, 30}, Qt::black, image.rect()));
    }
    EXPECT_EQ(image, blank);
}

// Placed: each glyph at its character's given position, a glyph's distance from the first of its
// character kept, the width the last position; positions that do not fit leave the line as shaped.
TEST_F(KMFolioTextRestGlyphsTest, PlacedGlyphsStandAtTheirCharactersPositions) {
    const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(), 1000);
    // A character of two UTF-16 units between others: its glyph at its first unit's position.
    const KMGraphicsFont::Line shaped =
        face.Shape(QString::fromUtf8("AB\xF0\x9F\x98\x80"
                                     "C"));
    std::vector<float> positions = {0.5f, 7.5f, 14.5f, 14.5f, 21.5f, 28.5f};
    const KMGraphicsFont::Line placed = KMFolioTextRestGlyphs::Placed(shaped, positions);
    ASSERT_EQ(placed.glyphs, shaped.glyphs);
    ASSERT_EQ(placed.positions.size(), shaped.positions.size());
    for (qsizetype i = 0; i < placed.positions.size(); ++i) {
        const int index = shaped.textIndex[i];
        EXPECT_GE(placed.positions[i].x(), positions[static_cast<std::size_t>(index)]) << i;
        if (i == 0 || shaped.textIndex[i - 1] != index) {
            EXPECT_EQ(placed.positions[i].x(), positions[static_cast<std::size_t>(index)]) << i;
        }
    }
    EXPECT_EQ(placed.width, 28.5);
    // Too few positions: as shaped.
    positions.resize(3);
    EXPECT_EQ(KMFolioTextRestGlyphs::Placed(shaped, positions).positions, shaped.positions);
}

}  // namespace

// The glyphs a paint draws within its clip and limit are worked out once for paints that come
// again alike: a seeded run of paints of two texts under clips, limits, places and scales that
// recur leaves after each paint the pixels a drawing of a fresh rest leaves.
TEST_F(KMFolioTextRestGlyphsTest, APaintLikeAnEarlierOneDrawsWhatAFreshRestDraws) {
    const KMGraphicsFont& face = KMGraphicsFont::Get(Screenplay(), 1000);
    const KMGraphicsFont::Line lines[] = {face.Shape(QStringLiteral("ANAME12")),
                                          face.Shape(QStringLiteral("NAME12"))};
    const QRect clips[] = {QRect(0, 0, kWidth, kHeight), QRect(20, 10, 12, 30), QRect(40, 0, 30, kHeight)};
    const QRect limits[] = {QRect(0, 0, kWidth, kHeight), QRect(15, 12, 60, 20)};
    const QPointF pens[] = {{10, 30}, {10.5, 30}};
    const double scales[] = {1.0, 1.5};
    KMFolioTextRestGlyphs kept;
    std::mt19937 random(7);
    // Each paint like one of the two before it, or made anew.
    struct Paint {
        int line, clip, limit, pen, scale;
    };
    std::vector<Paint> paints;
    for (int paint = 0; paint < 80; ++paint) {
        const unsigned roll = random() % 3;
        if (paints.size() >= 2 && roll < 2) {
            paints.push_back(paints[paints.size() - 2 + roll]);
        } else {
            paints.push_back({static_cast<int>(random() % 2), static_cast<int>(random() % 3),
                              static_cast<int>(random() % 2), static_cast<int>(random() % 2),
                              static_cast<int>(random() % 2)});
        }
        const KMGraphicsFont::Line& line = lines[paints.back().line];
        const QRect& clip = clips[paints.back().clip];
        const QRect& limit = limits[paints.back().limit];
        const QPointF& pen = pens[paints.back().pen];
        const double scale = scales[paints.back().scale];
        const auto draw = [&](KMFolioTextRestGlyphs& glyphs) {
            QImage image = White();
            QPainter painter(&image);
            painter.setClipRect(clip);
            painter.scale(scale, scale);
            EXPECT_TRUE(glyphs.Draw(painter, face, line, pen, Qt::black, limit));
            return image;
        };
        KMFolioTextRestGlyphs fresh;
        ASSERT_EQ(draw(kept), draw(fresh)) << "paint " << paint;
    }
}
