// Text through KMGraphicsImp: the screenplay face's fixed measures, truncation, where ink lands, and
// drawing and measuring in one pass.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVParagraphSpec.h"
#include "platform/App/KMPlatform.h"
#include "platform/Fonts/KMFontInstall.h"
#include "platform/Graphics/KMGraphicsFont.h"
#include "platform/Graphics/KMGraphicsImp.h"

namespace {

using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;

const KVColor kBlack(0, 0, 0);
const KVColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);

KVFontSpec Courier(int size = 12, int style = 0) {
    return KVFontSpec(KVAppFonts::kScreenplayFamily, size, style, kBlack, kWhite);
}

class KMGraphicsTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
    }
    void SetUp() override {
        if (!KVAbstractSingleton<KVAppFonts>::GetInstance().Contains(KVAppFonts::kScreenplayFamily))
            GTEST_SKIP() << "Courier Prime (fonts-courier-prime) is not installed";
        ASSERT_TRUE(mImp->SetUpOffscreen({0, 0, 200, 100}));
        mImp->SetBounds({0, 0, 200, 100});
        mImp->FillRect({0, 0, 200, 100}, kWhite);
    }

    // The bounding box of every pixel that is not white; empty when there is none.
    QRect Ink() const {
        const QImage& image = *mImp->GetImage();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) box |= QRect(x, y, 1, 1);
        return box;
    }

    KMGraphicsImp* mImp = new KMGraphicsImp;
    KVGraphics mGraphics{mImp};
};

TEST_F(KMGraphicsTextTest, ScreenplayFaceMeasuresSevenPointTwoPerCharacterOnATwelvePointLine) {
    for (int style : {0, KVFontSpec::kBold, KVFontSpec::kItalic, KVFontSpec::kBold | KVFontSpec::kItalic}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(mGraphics.MeasureText("0123456789", Courier(12, style)), (Point{72, 12}));
        EXPECT_EQ(mGraphics.MeasureText("INT. HOUSE - DAY", Courier(12, style)), (Point{116, 12}));  // 115.2
        EXPECT_EQ(mGraphics.GetFontMetrics(Courier(12, style)), KVFontMetrics(8, 4, 0));
    }
    EXPECT_EQ(mGraphics.MeasureText("0123456789", Courier(24)), (Point{144, 24}));
}

TEST_F(KMGraphicsTextTest, MeasuringUsesTheZoomedFontForWidthAndTheUnzoomedHeight) {
    mGraphics.SetZoom(2000);
    EXPECT_EQ(mGraphics.MeasureText("0123456789", Courier()), (Point{144, 12}));
    EXPECT_EQ(mGraphics.GetFontMetrics(Courier()), KVFontMetrics(8, 4, 0));
}

TEST_F(KMGraphicsTextTest, MeasureTextInWidthWrapsAtSpaces) {
    // "AAAA BBBB CCCC": 14 characters, 100.8 wide; in 72 units the lines are "AAAA BBBB " and "CCCC".
    EXPECT_EQ(mGraphics.MeasureTextInWidth("AAAA BBBB CCCC", Courier(), {0, 0, 72, 1000}), (Point{65, 24}));
    // The height stops at the limits.
    EXPECT_EQ(mGraphics.MeasureTextInWidth("AAAA BBBB CCCC", Courier(), {0, 0, 72, 20}), (Point{65, 20}));
    // Line ends start new lines.
    EXPECT_EQ(mGraphics.MeasureTextInWidth("AB\rCD\nEF", Courier(), {0, 0, 500, 1000}), (Point{15, 36}));
}

TEST_F(KMGraphicsTextTest, TruncationKeepsWhatFitsBeforeTheEllipsis) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"ABCDEFGHIJ", 72, "ABCDEFGHIJ"},        // fits exactly
        {"ABCDEFGHIJ", 40, "ABCD\xE2\x80\xA6"},  // 5 × 7.2 = 36
        {"ABCDEF", 2, "A\xE2\x80\xA6"},          // never shorter than the first letter
        {"ABCDEF", 1, ""},
        {"", 50, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mGraphics.TruncateText(c.text, c.width, Courier(), false).StdString(),
                  std::string(c.expected))
            << c.text << " in " << c.width;
}

TEST_F(KMGraphicsTextTest, TextInRectLeavesItsInkInsideTheRectangle) {
    const Rect box{20, 20, 100, 30};
    mGraphics.DrawTextInRect("HELLO WORLD, A LONGER LINE THAT WRAPS AND WRAPS AGAIN", box,
                             KVParagraphSpec::kAlignLeft, Courier(), false);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(box.x, box.y, box.width, box.height).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_LT(ink.left(), box.x + 3);
}

TEST_F(KMGraphicsTextTest, AlignmentMovesTheLine) {
    const Rect box{0, 20, 200, 20};
    mGraphics.DrawTextInRect("RIGHT", box, KVParagraphSpec::kAlignRight, Courier(), false);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.left(), 200 - 37 - 2);  // 5 × 7.2 = 36 wide, at the right edge
    EXPECT_LE(ink.right(), 199);
}

TEST_F(KMGraphicsTextTest, TruncatedTextStaysOnOneLine) {
    const Rect box{10, 10, 50, 40};
    mGraphics.DrawTextInRect("A TEXT FAR TOO LONG FOR ITS BOX", box, KVParagraphSpec::kAlignLeft, Courier(),
                             true);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.bottom(), 10 + 12 + 1);  // one line only
    EXPECT_LE(ink.right(), 60);
}

TEST_F(KMGraphicsTextTest, DrawTextPutsTheTopLeftAtThePoint) {
    mGraphics.DrawText("HHHH", {30, 40}, Courier(), false);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 40);
    EXPECT_LE(ink.bottom(), 40 + 12);
    EXPECT_GE(ink.left(), 30);
    EXPECT_LE(ink.right(), 30 + 29);
}

// Lines drawn in one go (one glyph run for all) give the pixels each line drawn alone gives: at
// 100 % and zoomed, plain and bold; underlined and on a background (drawn one by one).
TEST_F(KMGraphicsTextTest, TextsDrawnInOneGoAreTheTextsDrawnOneByOne) {
    KVFontSpec onYellow = Courier();
    onYellow.SetBackgroundColor(KVColor(0xFFFF, 0xFFFF, 0));
    const struct {
        const char* label;
        KVFontSpec font;
        int zoom;
    } cases[] = {
        {"plain", Courier(), 1000},          {"bold", Courier(12, KVFontSpec::kBold), 1000},
        {"zoomed", Courier(10), 1500},       {"underlined", Courier(12, KVFontSpec::kUnderline), 1000},
        {"on a background", onYellow, 1000},
    };
    const std::vector<KVGraphicsImp::PlacedText> texts = {
        {"*", {150, 10}}, {"", {5, 5}}, {"**", {150, 30}}, {"Ab (c)", {20, 60}}, {"*", {150, 70}}};
    for (const auto& c : cases) {
        mImp->SetZoom(c.zoom);
        mImp->FillRect({0, 0, 200, 100}, kWhite);
        for (const KVGraphicsImp::PlacedText& placed : texts)
            mGraphics.DrawText(placed.text, placed.point, c.font, false);
        const QImage alone = mImp->GetImage()->copy();
        mImp->FillRect({0, 0, 200, 100}, kWhite);
        mGraphics.DrawTexts(texts, c.font);
        EXPECT_FALSE(Ink().isEmpty()) << c.label;
        EXPECT_EQ(*mImp->GetImage(), alone) << c.label;
    }
    mImp->SetZoom(1000);
}

TEST_F(KMGraphicsTextTest, BackgroundColourFillsBehindTheText) {
    KVFontSpec font = Courier();
    font.SetBackgroundColor(KVColor(0xFFFF, 0xFFFF, 0));
    mGraphics.DrawText("    ", {10, 10}, font, false);
    EXPECT_EQ(mImp->GetImage()->pixelColor(12, 15), QColor(Qt::yellow));
    EXPECT_EQ(mImp->GetImage()->pixelColor(45, 15), QColor(Qt::white));  // 4 × 7.2 = 28.8 wide
}

TEST_F(KMGraphicsTextTest, RotatedTextRunsUpFromTheBoxsBottomLeftCorner) {
    mGraphics.DrawRotatedText("HHHH", {50, 20, 60, 12}, KVParagraphSpec::kAlignLeft, Courier(), 90);
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    // A line 28.8 long and 12 high, turned a quarter counter-clockwise about (50, 32).
    EXPECT_TRUE(QRect(38, 3, 13, 30).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.height(), ink.width());
}

}  // namespace

// ---- Styled text ------------------------------------------------------------------------------

class KMGraphicsStyledTextTest : public KMGraphicsTextTest {
protected:
    using StyledRange = KVGraphics::StyledRange;

    // The picture of the text drawn in the box, with the ranges (styled) or as plain text.
    QImage Drawn(const char* text, const std::vector<StyledRange>& ranges, const Rect& box,
                 bool styled = true) {
        mImp->FillRect({0, 0, 200, 100}, kWhite);
        if (styled)
            mGraphics.DrawStyledTextInRect(text, ranges, box, KVParagraphSpec::kAlignLeft, Courier());
        else
            mGraphics.DrawTextInRect(text, box, KVParagraphSpec::kAlignLeft, Courier(), false);
        return mImp->GetImage()->copy();
    }

    // Pixels darker than mid grey in the area.
    static int Dark(const QImage& image, const QRect& area) { return Inked(image, area, 128); }
    // Pixels with any ink (the thin underline is light grey) in the area.
    static int Inked(const QImage& image, const QRect& area, int below = 250) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < below) ++count;
        return count;
    }
};

// Styled summaries were drawn as plain text: their bold, italic and underlined words showed plain.
TEST_F(KMGraphicsStyledTextTest, EachRangeIsDrawnInItsStyleAndTheRestAsThePlainText) {
    const Rect box{0, 0, 200, 40};
    const char* text = "AAAAA BBBBB";  // the second word from 7.2 × 6 = 43.2
    const QImage plain = Drawn(text, {}, box, false);
    // The capitals' ink lies in the line's top 9 rows, the underline below them.
    const QRect first(0, 0, 40, 16);
    const QRect second(44, 0, 40, 9);
    const QRect underSecond(44, 9, 36, 4);
    struct Case {
        const char* name;
        std::int32_t style;
        bool inkChanges;  // in the second word's letters
        bool underlined;
    };
    const Case cases[] = {
        {"bold", KVFontSpec::kBold, true, false},
        {"italic", KVFontSpec::kItalic, true, false},
        {"underline", KVFontSpec::kUnderline, false, true},
        {"bold italic underline", KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline, true,
         true},
        // Other bits (upper case, say) are not the ranges' to add.
        {"upper case", KVFontSpec::kUpperCase, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage styled = Drawn(text, {{6, 11, c.style}}, box);
        EXPECT_EQ(styled.copy(first), plain.copy(first)) << "the first word stays plain";
        EXPECT_EQ(styled.copy(second) != plain.copy(second), c.inkChanges);
        EXPECT_EQ(Inked(styled, underSecond) > Inked(plain, underSecond) + 20, c.underlined);
    }
    // Bold ink is heavier.
    EXPECT_GT(Dark(Drawn(text, {{6, 11, KVFontSpec::kBold}}, box), second), Dark(plain, second) + 10);
}

TEST_F(KMGraphicsStyledTextTest, StylesFollowTheTextAcrossLineAndParagraphBreaks) {
    // In 72 units "AAAA BBBB CCCC" wraps after "BBBB "; a break starts "DD" on a third line.
    const Rect box{0, 0, 72, 60};
    const char* text = "AAAA BBBB CCCC\rDD";
    EXPECT_EQ(Drawn(text, {}, box), Drawn(text, {}, box, false)) << "no ranges: the plain drawing";
    EXPECT_EQ(Drawn(text, {{0, 4, 0}}, box), Drawn(text, {}, box, false)) << "no bits: the plain drawing";
    const QImage plain = Drawn(text, {}, box, false);
    // "CCCC" (10-13) underlined: the underline lies under the second line only, at its start.
    const QImage underlined = Drawn(text, {{10, 14, KVFontSpec::kUnderline}}, box);
    EXPECT_EQ(underlined.copy(QRect(0, 0, 72, 12)), plain.copy(QRect(0, 0, 72, 12)));
    EXPECT_GT(Inked(underlined, QRect(0, 21, 29, 4)), Inked(plain, QRect(0, 21, 29, 4)) + 20);
    // "DD" (15-16) after the break: bold on the third line.
    const QImage bold = Drawn(text, {{15, 17, KVFontSpec::kBold}}, box);
    EXPECT_EQ(bold.copy(QRect(0, 0, 72, 24)), plain.copy(QRect(0, 0, 72, 24)));
    EXPECT_GT(Dark(bold, QRect(0, 24, 20, 12)), Dark(plain, QRect(0, 24, 20, 12)) + 5);
    // Ranges past the text's end are cut to it, and reversed or outside ranges change nothing.
    EXPECT_EQ(Drawn(text, {{15, 99, KVFontSpec::kBold}}, box), bold);
    EXPECT_EQ(Drawn(text, {{9, 3, KVFontSpec::kBold}, {40, 50, KVFontSpec::kBold}}, box), plain);
}

// ---- Drawing and measuring in one pass --------------------------------------------------------

namespace {

// A picture of its own for each way of drawing, so that the two can be compared pixel by pixel.
class KMGraphicsDrawAndMeasureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
    }

    struct Drawn {
        QImage picture;
        int height = 0;
    };

    // The text drawn into a white 200 × 100 picture at the zoom, in one pass or by the two calls.
    static Drawn Draw(const char* text, const Rect& rect, const KVFontSpec& font, int zoom, bool onePass) {
        auto* imp = new KMGraphicsImp;
        KVGraphics graphics(imp);
        EXPECT_TRUE(imp->SetUpOffscreen({0, 0, 200, 100}));
        imp->SetBounds({0, 0, 200, 100});
        imp->FillRect({0, 0, 200, 100}, kWhite);
        graphics.SetZoom(zoom);
        Drawn drawn;
        if (onePass) {
            drawn.height = graphics.DrawTextInRectAndMeasure(text, rect, KVParagraphSpec::kAlignLeft, font);
        } else {
            graphics.DrawTextInRect(text, rect, KVParagraphSpec::kAlignLeft, font, false);
            drawn.height =
                std::clamp(graphics.MeasureTextInWidth(text, font, rect).y, 0, std::max(rect.height, 0));
        }
        drawn.picture = imp->GetImage()->copy();
        return drawn;
    }
};

TEST_F(KMGraphicsDrawAndMeasureTest, OnePassDrawsAndMeasuresWhatDrawingThenMeasuringDoes) {
    struct Case {
        const char* text;
        Rect rect;
        KVFontSpec font;
        int zoom;
        bool inked;
    };
    const KVFontSpec arial("Arial", 11, 0, kBlack, kWhite);
    const KVFontSpec capitals("Arial", 11, KVFontSpec::kUpperCase, kBlack, kWhite);
    const char* wraps = "Mirror now warm night kitchen still just from listens clock turns shrugs runs";
    const Case cases[] = {
        {wraps, {5, 5, 150, 90}, arial, 1000, true},                      // every line fits
        {wraps, {5, 5, 150, 20}, arial, 1000, true},                      // cut at the bottom
        {wraps, {5, 5, 150, 9}, arial, 1000, true},                       // a short box grows upward
        {wraps, {5, 5, 150, 0}, arial, 1000, false},                      // no room
        {"One\nTwo\rThree\r\nFour", {5, 5, 150, 90}, arial, 1000, true},  // line ends inside
        {"", {5, 5, 150, 90}, arial, 1000, false},                        // nothing
        {wraps, {5, 5, 150, 90}, capitals, 1000, true},                   // measured in capitals
        {wraps, {5, 5, 90, 60}, arial, 1500, true},                       // zoomed
        {wraps, {5, 5, 0, 60}, arial, 1000, false},                       // no width
        {"AAAA BBBB CCCC", {0, 0, 72, 1000}, Courier(), 1000, true},      // the screenplay face
    };
    QImage blank(200, 100, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.rect.width) + "x" +
                     std::to_string(c.rect.height) + " at " + std::to_string(c.zoom));
        const Drawn twoCalls = Draw(c.text, c.rect, c.font, c.zoom, false);
        const Drawn onePass = Draw(c.text, c.rect, c.font, c.zoom, true);
        EXPECT_EQ(twoCalls.height, onePass.height);
        EXPECT_TRUE(twoCalls.picture == onePass.picture);
        EXPECT_EQ(c.inked, onePass.picture.convertToFormat(blank.format()) != blank);
    }
}

// Glyphs kept in the Latin-1 table and in the map for other code points, and a copy of the face
// (the styled text keeps copies) shapes the same as the face it was copied from.
TEST_F(KMGraphicsDrawAndMeasureTest, ShapingAnswersTheSameForEveryCodePointAndFromACopiedFace) {
    const KMGraphicsFont& face = KMGraphicsFont::Get(KVFontSpec("Arial", 11, 0, kBlack, kWhite), 1000);
    const QString text = QString::fromUtf8("Caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve \xF0\x9F\x98\x80 end");
    const KMGraphicsFont::Line first = face.Shape(text);
    const KMGraphicsFont::Line again = face.Shape(text);
    const KMGraphicsFont copy = face;
    const KMGraphicsFont::Line copied = copy.Shape(text);
    for (const KMGraphicsFont::Line* line : {&again, &copied}) {
        EXPECT_EQ(first.glyphs, line->glyphs);
        EXPECT_EQ(first.positions, line->positions);
        EXPECT_EQ(first.advances, line->advances);
        EXPECT_EQ(first.textIndex, line->textIndex);
        EXPECT_EQ(first.width, line->width);
    }
    // One glyph for the surrogate pair: a glyph per code point, each at the UTF-16 index it starts at.
    EXPECT_EQ(text.size() - 1, first.glyphs.size());
    EXPECT_EQ(first.textIndex.back(), text.size() - 1);
}

}  // namespace
