/*
 * Draws hand-made lines through the port into a small image or a PDF and checks single pixels,
 * rows and columns. A test sets a style and places lines with OneLine or SetLines; then either
 * Render runs DrawText on a fresh port record, or WithDocumentPort lends the document's own port a
 * painter for the highlight and caret procedures. The expected numbers rest on a shared geometry:
 * left edge and top at 10, a 7-unit advance, ascent 8 and descent 4. Other tests follow the
 * nesting of current ports and the text and fonts of a PDF.
 */
#include "engine/port/detail/TEPortDraw.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TETextFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfText.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 60;
constexpr std::int64_t kLeft = 10;
constexpr std::int64_t kTop = 10;
constexpr std::int64_t kBaseline = 18;  // line bottom 22 less the descent 4
constexpr std::uint16_t kOneSegmentLine = kLineFirstSegment | kLineLastSegment | kLineLaidOut;

// Middle grey, 128, does not count as dark, so the faint edges of smoothed glyphs read as light.
bool IsDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Columns (within rows top..bottom) that hold a dark pixel.
std::vector<int> DarkColumns(const QImage& image, int top, int bottom) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (IsDark(image, x, y)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

bool RowDarkBetween(const QImage& image, int y, int from, int to) {
    for (int x = from; x < to; ++x)
        if (!IsDark(image, x, y)) return false;
    return true;
}

bool AnyDark(const QImage& image, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (IsDark(image, x, y)) return true;
    return false;
}

class PortDrawTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // The hand-made lines count as laid out under the current system direction, so that the
        // drawing pass's direction check does not lay them out again.
        CheckSystemDirection(Doc());
        kvtest::EnsureGuiApplication();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        ResetFontEntries();
        MakeScreenplayStyle();
        // Rect takes top, left, bottom, right, so the height stands before the width here, while
        // the pixel calls further down take x first.
        const Rect page{0, 0, kHeight, kWidth};
        SetShapeRect(Doc()->pageArea, &page);
        SetShapeRect(Doc()->visibleArea, &page);
        Doc()->pageColor = kWhite;
        Doc()->attributes2 |= kAttr2ExternalDrawing;
        mImage = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        mImage.fill(Qt::white);
    }
    void TearDown() override {
        // The highlight fill is set without naming a document, so it is cleared here lest it
        // colour a later test.
        ClearHighlightColors();
        TextFixture::TearDown();
    }

    // Style 0 in Courier Korvel 12 with the port's own procedures.
    void MakeScreenplayStyle() {
        FontRecord font = PortTest::NamedFont(u"Courier Korvel");
        PrepareFontRecord(Doc(), &font);
        // Read before the append, the record count is the index the new font will get: with two
        // fonts present it is 2. Each call appends another font record and moves style 0 to it.
        const std::int64_t fontIndex = GetRecordCount(Doc()->fonts);
        *static_cast<FontRecord*>(AppendRecords(Doc()->fonts, 1, ClearMode::kClear)) = font;
        UnlockMemory(Doc()->fonts);
        MemoryLock styles(Doc()->styles);
        StyleRecord& style = styles.As<StyleRecord>()[0];
        style.procs = Globals()->defaultStyle.procs;
        style.fontIndex = static_cast<std::int16_t>(fontIndex);
        style.pointSize = 12 * kFixedOne;
        style.procs.init(Doc(), &style, &font);
    }

    void ChangeStyle(void (*change)(StyleRecord*)) {
        MemoryLock styles(Doc()->styles);
        change(&styles.As<StyleRecord>()[0]);
    }

    // One line whose baseline is at 18; descent extra units of it lie below the line's own
    // descent (room for a double underline).
    void OneLine(const std::u16string& text, std::uint16_t flags = kOneSegmentLine, std::int16_t extra = 0) {
        SetText(text);
        LineRecord line;
        // Descent and bottom edge grow by the same extra, which holds the baseline: with extra 2
        // the bottom is 24 and the descent 6, and 24 - 6 is still 18.
        line.descent = static_cast<std::int16_t>(4 + extra);
        line.flags = flags;
        line.rect = Rect{kTop, kLeft, kTop + 12 + extra, kWidth - 10};
        SetLines({line});
    }

    // Draws the whole text into the image (or another painter's device).
    std::int64_t Render(std::int64_t mode, QPaintDevice* device = nullptr, double height = kHeight) {
        QPainter painter(device ? device : &mImage);
        auto graphics = PortGraphics::ForPainter(&painter, height);
        PortRecord record;
        NewPortRecordForContext(Globals(), graphics.get(), &record);
        // The end offset -1 stands for the end of the text, so a text of ten characters returns
        // 10.
        const std::int64_t stop = DrawText(Doc(), &record, 0, -1, nullptr, nullptr, mode, false);
        // Ending the painter here completes the device before Render returns, so that the image
        // can be read and the PDF is written out.
        painter.end();
        DisposePortRecord(&record);
        return stop;
    }

    // Runs body with the document's own port drawing into the image.
    template <class Body>
    void WithDocumentPort(Body body) {
        QPainter painter(&mImage);
        auto graphics = PortGraphics::ForPainter(&painter, kHeight);
        void* saved = Doc()->port.context;
        Doc()->port.context = graphics.get();
        body();
        // The context is put back before graphics goes out of scope; otherwise the document's port
        // would keep a pointer to a destroyed object.
        Doc()->port.context = saved;
        painter.end();
    }

    // The process id keeps test processes that run side by side from writing to the same file.
    static std::string TemporaryPdf(const std::string& prefix) {
        return (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + ".pdf"))
            .string();
    }
    // The text drawn on a letter page of a PDF file at the path.
    void RenderPdf(const std::string& path) {
        QPdfWriter writer(QString::fromStdString(path));
        // At 72 dots per inch one device unit is one point, so the text's units carry over
        // unscaled and the letter page is 11 * 72 = 792 high, the height passed to Render.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        Render(kDrawDirect, &writer, 792);
    }

    // Sets an insertion point without ranges and fills in its place by hand. x counts from the
    // line's left edge: offset 2 has x = 2 * 7 = 14 and shows at image column 10 + 14 = 24. The
    // pointer leads into the document's selection records, so use it before setting another
    // selection.
    SelectionPoint* Caret(std::int64_t offset, std::int64_t x) {
        SetSelectionRanges({}, offset);
        auto* point = static_cast<SelectionPoint*>(GetRecordPointer(Doc()->selection, 0, false));
        point->x = x;
        point->lineIndex = 0;
        return point;
    }

    QImage mImage;
};

// Ten advances of 7 from 10 end at 80. The last H starts at 73, and its right edge must fall in
// columns 76 to 79.
TEST_F(PortDrawTest, TenScreenplayCharactersSpanSeventyPoints) {
    OneLine(u"HHHHHHHHHH");
    EXPECT_EQ(10, Render(kDrawDirect));
    const std::vector<int> columns = DarkColumns(mImage, kTop, kTop + 12);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), kLeft);
    EXPECT_LE(columns.front(), kLeft + 2);
    EXPECT_GE(columns.back(), kLeft + 66);
    EXPECT_LT(columns.back(), kLeft + 70);
    // The glyphs stand on the baseline.
    EXPECT_TRUE(AnyDark(mImage, kLeft, kBaseline - 2, kLeft + 70, kBaseline));
    EXPECT_FALSE(AnyDark(mImage, 0, kBaseline + 1, kWidth, kHeight));
}

// On a transparent image even a painted white page would show, while the returned 4 proves that
// the pass still went through the text.
TEST_F(PortDrawTest, ModeZeroPaintsNothing) {
    OneLine(u"HHHH");
    mImage.fill(Qt::transparent);
    EXPECT_EQ(4, Render(kDrawLayoutOnly));
    QImage untouched(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::transparent);
    EXPECT_EQ(untouched, mImage);
}

// Underlines sit at baseline + ascent / 3 - 1 (ascent 8): row 19; drawn over spaces so that no
// glyph gets in the way.
TEST_F(PortDrawTest, UnderlineKinds) {
    // In whole numbers 18 + 8 / 3 - 1 is 19. The second line of kind A falls on row 22, just past
    // the bottom of a plain line, hence the extra 2 given to OneLine. Kind C repeats two dark and
    // two light columns.
    const struct {
        int slot;
        std::vector<int> rows;
        bool dashed;
    } cases[] = {{kSlotUnderline, {19}, false},
                 {kSlotUnderlineKindA, {19, 22}, false},
                 {kSlotUnderlineKindC, {19}, true}};
    for (const auto& c : cases) {
        mImage.fill(Qt::white);
        ResetFontEntries();
        MakeScreenplayStyle();
        {
            MemoryLock styles(Doc()->styles);
            styles.As<StyleRecord>()[0].SetSlot(c.slot, 1);
        }
        OneLine(u"          ", kOneSegmentLine, 2);
        Render(kDrawDirect);
        for (int row : c.rows) {
            if (c.dashed) {
                EXPECT_TRUE(IsDark(mImage, kLeft, row)) << c.slot;
                EXPECT_TRUE(IsDark(mImage, kLeft + 1, row)) << c.slot;
                EXPECT_FALSE(IsDark(mImage, kLeft + 2, row)) << c.slot;
                EXPECT_FALSE(IsDark(mImage, kLeft + 3, row)) << c.slot;
                EXPECT_TRUE(IsDark(mImage, kLeft + 4, row)) << c.slot;
            } else {
                EXPECT_TRUE(RowDarkBetween(mImage, row, kLeft, kLeft + 70)) << c.slot << " row " << row;
            }
        }
        EXPECT_FALSE(AnyDark(mImage, 0, 20, kWidth, 21)) << c.slot;
        EXPECT_FALSE(IsDark(mImage, kLeft + 70, c.rows.front())) << c.slot;
        // MakeScreenplayStyle does not reset the slots, so this one is cleared by hand to let the
        // next kind be drawn on its own.
        MemoryLock styles(Doc()->styles);
        styles.As<StyleRecord>()[0].SetSlot(c.slot, 0);
    }
}

// The letters of the first segment end at 24 and the second segment starts at 82. The underline
// must bridge that gap and stop at 96, the end of CD: 82 + 2 * 7.
TEST_F(PortDrawTest, AnUnderlinedTabIsUnderlinedToTheNextSegment) {
    ChangeStyle([](StyleRecord* style) { style->SetSlot(kSlotUnderline, 1); });
    SetText(u"AB\tCD");
    LineRecord first;
    first.descent = 4;
    first.flags = kLineFirstSegment | kLineEndsAtTab | kLineLaidOut;
    first.rect = Rect{kTop, kLeft, kTop + 12, kLeft + 14};
    LineRecord second = first;
    second.offset = 3;
    second.flags = kLineLastSegment | kLineLaidOut;
    second.rect = Rect{kTop, 82, kTop + 12, 96};
    SetLines({first, second});
    Render(kDrawDirect);
    EXPECT_TRUE(RowDarkBetween(mImage, kBaseline + 1, kLeft, 96));
    EXPECT_FALSE(IsDark(mImage, 96, kBaseline + 1));
}

// Whole-number division gives 8 / 3 = 2, so the stroke is row 16 alone; the rows above it and from
// 17 down must stay light.
TEST_F(PortDrawTest, StrikeThroughCrossesTheRunAThirdOfTheAscentUp) {
    ChangeStyle([](StyleRecord* style) { style->SetSlot(kSlotStrikeThrough, 1); });
    OneLine(u"          ");
    Render(kDrawDirect);
    EXPECT_TRUE(RowDarkBetween(mImage, kBaseline - 2, kLeft, kLeft + 70));
    EXPECT_FALSE(AnyDark(mImage, 0, 0, kWidth, kBaseline - 2));
    EXPECT_FALSE(AnyDark(mImage, 0, kBaseline - 1, kWidth, kHeight));
}

// Four blanks make the run 28 wide, columns 10 to 37, and 8 + 4 = 12 rows high, 10 to 21. The
// line's rectangle reaches on to 290, so the white pixel at column 38 shows that the fill follows
// the run and not the line. A 16-bit component of 0x8000 becomes 128 in the image.
TEST_F(PortDrawTest, ABackColourFillsAscentPlusDescentBehindTheRun) {
    OneLine(u"    ");
    Render(kDrawDirect);
    EXPECT_EQ(qRgb(255, 255, 255), mImage.pixel(kLeft + 5, kTop + 5));  // white: no background drawn
    ChangeStyle([](StyleRecord* style) { style->backColor = Color{0x8000, 0x8000, 0x8000, 0}; });
    Render(kDrawDirect);
    const QRgb grey = mImage.pixel(kLeft + 5, kTop + 5);
    EXPECT_NEAR(128, qRed(grey), 2);
    EXPECT_NEAR(128, qRed(mImage.pixel(kLeft + 27, kTop + 11)), 2);  // the last row and column
    EXPECT_EQ(qRgb(255, 255, 255), mImage.pixel(kLeft + 28, kTop + 5));
    EXPECT_EQ(qRgb(255, 255, 255), mImage.pixel(kLeft + 5, kTop + 12));
}

TEST_F(PortDrawTest, InvisibleMarksForBlanksAndTheParagraphEnd) {
    // "A" at 10..17, the blank at 17..24, "B" at 24..31, the break after it (not drawn).
    OneLine(u"A B\r", kOneSegmentLine | kLineEndsParagraph);
    Render(kDrawDirect);
    // The tested columns lie inside the blank's cell, one column in from either side, so that the
    // edges of A and B cannot be taken for a mark.
    EXPECT_FALSE(AnyDark(mImage, 18, kTop, 23, kBaseline + 1));
    EXPECT_FALSE(AnyDark(mImage, 31, kTop, 40, kHeight));
    Doc()->attributes |= kAttrInvisibles;
    mImage.fill(Qt::white);
    Render(kDrawDirect);
    EXPECT_TRUE(AnyDark(mImage, 18, kTop, 23, kBaseline + 1));
    EXPECT_TRUE(AnyDark(mImage, 31, kTop, 40, kBaseline + 1));
}

TEST_F(PortDrawTest, PagesArePaintedInThePageColour) {
    OneLine(u"HH");
    Doc()->pageColor = Color{0, 0, 0xFFFF, 0};
    mImage.fill(Qt::transparent);
    Render(kDrawDirect);
    EXPECT_EQ(qRgb(0, 0, 255), mImage.pixel(150, 40));  // below the line
    EXPECT_EQ(qRgb(0, 0, 255), mImage.pixel(150, 5));   // above it
    Render(kDrawLineByLine);
    EXPECT_EQ(qRgb(0, 0, 255), mImage.pixel(150, kTop + 5));  // the line's band
}

// A view paints an area of itself with its painter clipped to that area; the text's own clip (its
// visible area) narrows it and never widens it, or a later area of the same paint would draw
// over an earlier one that is not erased again.
TEST_F(PortDrawTest, TheTextsClipStaysWithinThePaintersClip) {
    OneLine(u"HH");
    // On black, the white of the page shows how far the painting reached.
    mImage.fill(Qt::black);
    QPainter painter(&mImage);
    painter.setClipRect(QRect(0, 0, 50, kHeight));
    auto graphics = PortGraphics::ForPainter(&painter, kHeight);
    PortRecord record;
    NewPortRecordForContext(Globals(), graphics.get(), &record);
    DrawText(Doc(), &record, 0, -1, nullptr, nullptr, kDrawLineByLine, false);
    painter.end();
    DisposePortRecord(&record);
    EXPECT_EQ(qRgb(255, 255, 255), mImage.pixel(5, kTop + 1));  // the line's band inside the clip
    EXPECT_EQ(qRgb(0, 0, 0), mImage.pixel(150, kTop + 1));      // and not past it
}

// Multiplying with white yields the fill itself, 0.2 * 255 = 51 for red. On black it would yield 0
// and the highlight would vanish; exclusion, a + b - 2ab, yields b when a is 0. That is why both
// cases expect the same colour.
TEST_F(PortDrawTest, HighlightMultipliesOnALightPageAndExcludesOnADarkOne) {
    OneLine(u"HH");
    SetHighlightFill(PortColor{0.2, 0.4, 0.6, 1});
    Shape shape = NewShape(Memory(), nullptr);
    const Rect rect{30, 100, 40, 140};
    SetShapeRect(shape, &rect);
    const struct {
        Color page;
        QColor background;
        QRgb expected;
    } cases[] = {{kWhite, Qt::white, qRgb(51, 102, 153)}, {Color{0, 0, 0, 0}, Qt::black, qRgb(51, 102, 153)}};
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    // Without this the shape would count as having left the highlight and be cleared to the page
    // colour, as the next test shows.
    SetShapeRect(Doc()->highlight, &rect);  // the document's current highlight region
    for (const auto& c : cases) {
        Doc()->pageColor = c.page;
        mImage.fill(c.background);
        WithDocumentPort([&] { DefaultDrawHighlight(Doc(), shape); });
        const QRgb pixel = mImage.pixel(120, 35);
        EXPECT_NEAR(qRed(c.expected), qRed(pixel), 2);
        EXPECT_NEAR(qGreen(c.expected), qGreen(pixel), 2);
        EXPECT_NEAR(qBlue(c.expected), qBlue(pixel), 2);
        EXPECT_EQ(c.background.rgb(), mImage.pixel(150, 35));
    }
    // On white, exclusion would have given (204, 153, 102).
    DisposeShape(shape);
}

// The shape lies outside the document's highlight region, so the procedure that otherwise paints
// erases instead: columns 100 to 139 take the white of the page, and the black around them stays.
TEST_F(PortDrawTest, ARectangleThatLeftTheHighlightIsCleared) {
    OneLine(u"HH");
    SetHighlightFill(PortColor{0.2, 0.4, 0.6, 1});
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    Shape shape = NewShape(Memory(), nullptr);
    const Rect rect{30, 100, 40, 140};
    SetShapeRect(shape, &rect);
    mImage.fill(Qt::black);
    WithDocumentPort([&] { DefaultDrawHighlight(Doc(), shape); });  // the highlight region is empty
    EXPECT_EQ(qRgb(255, 255, 255), mImage.pixel(120, 35));
    EXPECT_EQ(qRgb(0, 0, 0), mImage.pixel(150, 35));
    DisposeShape(shape);
}

// With the attribute off, both procedures must return without leaving a mark. The fill is black so
// that any paint would count as dark.
TEST_F(PortDrawTest, HighlightAndCaretAreDrawnOnlyWhileDrawingIsEnabled) {
    OneLine(u"HHHH");
    SetHighlightFill(PortColor{0, 0, 0, 1});
    Shape shape = NewShape(Memory(), nullptr);
    const Rect rect{30, 100, 40, 140};
    SetShapeRect(shape, &rect);
    SelectionPoint* point = Caret(2, 14);
    Doc()->attributes2 &= ~kAttr2ExternalDrawing;
    WithDocumentPort([&] {
        DefaultDrawHighlight(Doc(), shape);
        DefaultCaret(Doc(), point, kCaretShow);
    });
    EXPECT_FALSE(AnyDark(mImage, 0, 0, kWidth, kHeight));
    DisposeShape(shape);
}

// The text itself is not rendered here, so any dark pixel belongs to the caret, which covers
// column 24 and rows 10 to 21. kAttrCaretShown records whether it is on screen: showing sets the
// bit, hiding clears it, and kCaretHideIfShown acts only while it is set.
TEST_F(PortDrawTest, TheCaretIsOneUnitWideAndHidingTwiceDrawsOnce) {
    OneLine(u"HHHH");
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    SelectionPoint* point = Caret(2, 14);
    const int x = kLeft + 14;
    WithDocumentPort([&] { DefaultCaret(Doc(), point, kCaretShow); });
    EXPECT_TRUE(IsDark(mImage, x, kTop));
    EXPECT_TRUE(IsDark(mImage, x, kTop + 11));
    EXPECT_FALSE(IsDark(mImage, x, kTop + 12));
    EXPECT_FALSE(IsDark(mImage, x - 1, kTop + 5));
    EXPECT_FALSE(IsDark(mImage, x + 1, kTop + 5));
    EXPECT_NE(0, Doc()->attributes & kAttrCaretShown);

    WithDocumentPort([&] { DefaultCaret(Doc(), point, kCaretHideIfShown); });
    EXPECT_FALSE(IsDark(mImage, x, kTop + 5));
    EXPECT_EQ(0, Doc()->attributes & kAttrCaretShown);
    // The second hide finds the caret hidden and draws nothing over what is there now.
    mImage.setPixel(x, kTop + 5, qRgb(0, 0, 0));
    WithDocumentPort([&] { DefaultCaret(Doc(), point, kCaretHideIfShown); });
    EXPECT_TRUE(IsDark(mImage, x, kTop + 5));
}

// A caret left stale by an edit was painted at its old x (the line's start after typing).
TEST_F(PortDrawTest, AStaleCaretIsPaintedWhereItsOffsetIsNow) {
    OneLine(u"HHHH");
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    SelectionPoint* point = Caret(2, 0);
    // The flag keeps DefaultCaret from relying on x: offset 2 leads to column 10 + 14 = 24,
    // whereas the stored 0 would paint at column 10.
    point->flags |= kPointStale;
    WithDocumentPort([&] { DefaultCaret(Doc(), point, kCaretShow); });
    const std::vector<int> columns = DarkColumns(mImage, kTop, kTop + 12);
    ASSERT_EQ(1u, columns.size());
    EXPECT_GE(columns.front(), kLeft + 14);
    EXPECT_LE(columns.front(), kLeft + 15);
}

// Opening makes a record current and keeps the one before; closing brings that one back, so
// brackets must be closed in the reverse order of opening. The outermost close leaves no current
// port.
TEST_F(PortDrawTest, NestedBracketsRestoreTheOuterRecord) {
    PortRecord outer;
    PortRecord inner;
    NewPortRecord(Globals(), nullptr, &outer);
    NewPortRecord(Globals(), nullptr, &inner);
    PortDrawingBracket(Doc(), kBracketOpen, &outer);
    EXPECT_EQ(&outer, CurrentPort(Globals()));
    PortDrawingBracket(Doc(), kBracketOpen, &inner);
    EXPECT_EQ(&inner, CurrentPort(Globals()));
    PortDrawingBracket(Doc(), kBracketClose, &inner);
    EXPECT_EQ(&outer, CurrentPort(Globals()));
    PortDrawingBracket(Doc(), kBracketClose, &outer);
    EXPECT_EQ(nullptr, CurrentPort(Globals()));
    // A close without an open changes nothing.
    PortDrawingBracket(Doc(), kBracketClose, &outer);
    EXPECT_EQ(nullptr, CurrentPort(Globals()));
    DisposePortRecord(&outer);
    DisposePortRecord(&inner);
}

TEST_F(PortDrawTest, BracketsOnCopiesOfOnePortRecordNestToo) {
    // A document drawn in another's port takes a copy of that port record, bracket stack and all.
    PortRecord outer;
    NewPortRecord(Globals(), nullptr, &outer);
    // Taken before either bracket opens, the copy has the same contents at another address.
    // CurrentPort is compared by address, which tells the two apart.
    PortRecord copy = outer;
    PortDrawingBracket(Doc(), kBracketOpen, &outer);
    PortDrawingBracket(Doc(), kBracketOpen, &copy);
    EXPECT_EQ(&copy, CurrentPort(Globals()));
    PortDrawingBracket(Doc(), kBracketClose, &copy);
    EXPECT_EQ(&outer, CurrentPort(Globals()));
    PortDrawingBracket(Doc(), kBracketClose, &outer);
    EXPECT_EQ(nullptr, CurrentPort(Globals()));
    DisposePortRecord(&outer);
}

// Black as the page colour makes a stray erase visible. The empty rectangle has top and bottom
// both at 5, so it is 15 wide but has no height. The open bracket gives PortErase a current port,
// which leaves the rectangle as the reason for drawing nothing.
TEST_F(PortDrawTest, FillsWithoutAPortOrWithAnEmptyRectangleDrawNothing) {
    const Rect rect{0, 0, 10, 10};
    PortFillRect(Globals(), &rect, nullptr, nullptr);  // no current port
    Doc()->pageColor = Color{0, 0, 0, 0};
    WithDocumentPort([&] {
        Doc()->hooks.drawingBracketProc(Doc(), kBracketOpen, &Doc()->port);
        const Rect empty{5, 5, 5, 20};
        PortErase(Doc(), &empty);
        Doc()->hooks.drawingBracketProc(Doc(), kBracketClose, &Doc()->port);
    });
    EXPECT_FALSE(AnyDark(mImage, 0, 0, kWidth, kHeight));
}

TEST_F(PortDrawTest, APdfKeepsTheDrawnWordsAsText) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    OneLine(u"FADE IN: A QUIET ROOM");
    const std::string path = TemporaryPdf("korvel-draw-");
    RenderPdf(path);
    const std::string text = kvtest::PdfText(path, kvtest::PdfTextLayout::kLayout);
    std::filesystem::remove(path);
    EXPECT_NE(std::string::npos, text.find("FADE IN: A QUIET ROOM")) << text;
}

// The embedded font was named after the copy registered for drawing ("KorvelDrawingFace1"), so a
// reader's font list did not show which face the script is set in.
TEST_F(PortDrawTest, APdfNamesTheEmbeddedFaceByItsFilesPostscriptName) {
    const std::string path = TemporaryPdf("korvel-draw-fonts-");
    OneLine(u"FADE IN:");
    RenderPdf(path);
    std::string fonts;
    // Error output is dropped, so a missing tool just gives an empty list, which the test takes as
    // its cue to skip. Lines longer than the buffer arrive in pieces and are joined again by
    // appending.
    if (FILE* list = ::popen(("pdffonts '" + path + "' 2>/dev/null").c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), list)) fonts += buffer.data();
        ::pclose(list);
    }
    std::filesystem::remove(path);
    if (fonts.empty()) GTEST_SKIP() << "pdffonts is not installed";
    EXPECT_NE(std::string::npos, fonts.find("CourierPrime-Regular")) << fonts;
    EXPECT_EQ(std::string::npos, fonts.find("KorvelDrawingFace")) << fonts;
}

}  // namespace
}  // namespace TextEngine::Testing
