#include "engine/draw/TEPrint.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/select/TEPositions.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// A drawn segment: its document offset and its baseline in print-context coordinates.
struct DrawnSegment {
    std::int64_t textOffset = 0;
    std::int64_t baseline = 0;
    bool printing = false;
    friend bool operator==(const DrawnSegment&, const DrawnSegment&) = default;
};

struct PrintSpy {
    std::vector<DrawnSegment> drawn;
    std::vector<std::int64_t> pageProcCalls;  // the page number of every call
    std::string order;                        // 't' for a drawn segment, 'p' for a page procedure call
};

PrintSpy& Spy() {
    static PrintSpy spy;
    return spy;
}

void SpyDraw(Document* doc, RunWalker*, const char16_t*, std::int64_t, const float*, void* lineState) {
    const auto* segment = static_cast<const SegmentDraw*>(lineState);
    Spy().drawn.push_back({segment->textOffset, segment->baseline, (doc->attributes & kAttrPrinting) != 0});
    Spy().order += 't';
}

void SpyPage(Document*, const Rect*, std::int64_t, std::int64_t page, const Point*, std::int64_t,
             std::int64_t) {
    Spy().pageProcCalls.push_back(page);
    Spy().order += 'p';
}

// Seven one-line paragraphs on pages of three lines (10 high each) repeating 50 apart:
// lines 0, 5, 10 on the first page, 15, 20, 25 on the second and 30 on the third.
constexpr char16_t kSevenLines[] = u"aaaa\rbbbb\rcccc\rdddd\reeee\rffff\rgggg";
// A page rectangle of a print context, as tall as a document page.
constexpr Rect kPrintPage{100, 50, 130, 250};

class PrintTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        Spy() = PrintSpy{};
        {
            MemoryLock styles(Doc()->styles);
            styles.As<StyleRecord>()[0].procs.draw = &SpyDraw;
        }
        Doc()->hooks.drawPageProc = &SpyPage;
        SetPageArea(Rect{0, 0, 30, 200});
        RepeatPages(20);
    }

    void LayOut(const std::u16string& text) {
        SetText(text);
        Layout();
        CheckSystemDirection(Doc());  // the drawing pass finds the direction unchanged
    }

    std::int64_t Print(std::int64_t start, const Rect& page = kPrintPage, std::int64_t mode = kDrawDirect) {
        return PrintPage(DocRef(), nullptr, start, page, mode);
    }
};

TEST_F(PrintTest, EachPageEndsWhereTheNextDocumentPageBegins) {
    LayOut(kSevenLines);
    EXPECT_EQ(Print(0), 15);
    EXPECT_EQ(Print(15), 30);
    EXPECT_EQ(Print(30), 0);
    EXPECT_EQ(CountPrintPages(DocRef(), kPrintPage), 3);
}

// Regression: a page ended at the next block's start, so the lines between the page's last line
// and the block boundary were never printed.
TEST_F(PrintTest, PagesOfOneLongBlockContinueLineByLineWithNothingSkippedOrRepeated) {
    std::u16string text;
    std::vector<std::int64_t> lineStarts;
    for (int i = 0; i < 20; ++i) {
        lineStarts.push_back(static_cast<std::int64_t>(text.size()));
        text += u"line\r";
    }
    LayOut(text);
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    std::vector<std::int64_t> printed;
    std::int64_t pages = 0;
    std::int64_t start = 0;
    do {
        Spy().drawn.clear();
        start = Print(start);
        ++pages;
        for (const DrawnSegment& segment : Spy().drawn) printed.push_back(segment.textOffset);
    } while (start != 0 && pages < 100);
    EXPECT_EQ(pages, 7);  // three lines a page
    EXPECT_EQ(printed, lineStarts);
    EXPECT_EQ(CountPrintPages(DocRef(), kPrintPage), 7);
}

TEST_F(PrintTest, FindsEachPageStartByReplayingThePagesBeforeIt) {
    LayOut(kSevenLines);
    const std::int64_t expected[] = {0, 0, 15, 30, 0, 0};  // pages 0 to 5
    for (std::int64_t page = 0; page < 6; ++page)
        EXPECT_EQ(FindPrintPageStart(DocRef(), page, kPrintPage), expected[page]) << "page " << page;
}

TEST_F(PrintTest, TheStartLineComesToThePageTopEvenInTheMiddleOfADocumentPage) {
    LayOut(kSevenLines);
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    EXPECT_EQ(Print(5), 15);
    // "bbbb" (top 10) and "cccc" (top 20) come to 100 and 110; baselines are 2 above the bottoms.
    const std::vector<DrawnSegment> expected = {{5, 108, true}, {10, 118, true}};
    EXPECT_EQ(Spy().drawn, expected);
    EXPECT_EQ(Doc()->attributes & kAttrPrinting, 0);
}

TEST_F(PrintTest, PageTopIsThePageOrTheBottomOfTheLineBeforeOnTheSamePage) {
    LayOut(kSevenLines);
    const struct {
        std::int64_t offset;
        std::int64_t top;
    } cases[] = {
        {0, 0},    // the first line of the first page: the page's top
        {5, 10},   // the second line: the bottom of the first
        {15, 50},  // the first line of the second page: that page's top
        {25, 70},  // the last line of the second page
        {30, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(PageTopOfOffset(Doc(), c.offset), c.top) << "offset " << c.offset;
}

TEST_F(PrintTest, ShortTextsAndStartsAtOrBeyondTheEndPrintOnePage) {
    const struct {
        const char16_t* text;
        std::int64_t start;
        std::int64_t secondPage;  // FindPrintPageStart of page 2
    } cases[] = {
        {u"", 0, 0},
        {u"aaaa\rbbbb", 0, 0},  // fits one page
        {kSevenLines, 34, 15},  // the text's end
        {kSevenLines, 90, 15},  // beyond it
    };
    for (const auto& c : cases) {
        LayOut(c.text);
        EXPECT_EQ(Print(c.start), 0) << "start " << c.start;
        EXPECT_EQ(FindPrintPageStart(DocRef(), 2, kPrintPage), c.secondPage) << "start " << c.start;
    }
    LayOut(u"");
    EXPECT_EQ(CountPrintPages(DocRef(), kPrintPage), 1);
}

// Regression: a line taller than the page answered its own start again, so counting pages and the
// printing loop never ended.
TEST_F(PrintTest, LinesTallerThanThePageStillMoveEachPageOn) {
    LayOut(kSevenLines);
    const Rect pages[] = {
        Rect{100, 50, 105, 250},  // half a line
        Rect{100, 50, 100, 250},  // no height at all
    };
    for (const Rect& page : pages) {
        EXPECT_EQ(Print(0, page), 5);
        EXPECT_EQ(CountPrintPages(DocRef(), page), 7);
        EXPECT_EQ(FindPrintPageStart(DocRef(), 7, page), 30);
    }
}

TEST_F(PrintTest, DecorationsComeBeforeAndAfterTheTextUnlessOnlyMeasuring) {
    LayOut(kSevenLines);
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    Print(0, kPrintPage, kDrawLayoutOnly);
    EXPECT_TRUE(Spy().pageProcCalls.empty());
    EXPECT_TRUE(Spy().drawn.empty());

    Print(0, kPrintPage, kDrawPreferred);
    EXPECT_EQ(Spy().drawn.size(), 3u);
    EXPECT_EQ(Spy().pageProcCalls.size() % 2, 0u);
    EXPECT_FALSE(Spy().pageProcCalls.empty());
}

// Decorations come before and after the text on a page of the port's page bracket; the direct
// form draws the text first and the decorations once after it. Both end the page alike.
TEST_F(PrintTest, TheDirectFormDrawsTheTextBeforeASingleDecorationPass) {
    LayOut(kSevenLines);
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    EXPECT_EQ(Print(0), 15);
    const std::string bracketed = Spy().order;
    Spy() = PrintSpy{};
    EXPECT_EQ(PrintPageDirect(DocRef(), nullptr, 0, kPrintPage, kDrawDirect), 15);
    const std::string direct = Spy().order;

    EXPECT_EQ(bracketed.front(), 'p');
    EXPECT_EQ(bracketed.back(), 'p');
    EXPECT_EQ(direct.substr(0, 3), "ttt");
    EXPECT_EQ(direct.find('t', 3), std::string::npos);
    EXPECT_EQ(2 * (direct.size() - 3), bracketed.size() - 3);
}

TEST_F(PrintTest, PrintingLeavesTheLayoutAndTheSelectionAlone) {
    LayOut(kSevenLines);
    SetSelectionRanges({OffsetRange{2, 12}});
    const std::vector<LineRecord> before = Records();
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    for (std::int64_t start = 0; (start = Print(start)) != 0;) {
    }
    EXPECT_EQ(Records().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Records()[i].rect, before[i].rect) << i;
        EXPECT_EQ(Records()[i].container, before[i].container) << i;
    }
    EXPECT_EQ(Doc()->selectionRangeCount, 1);
    EXPECT_EQ(Doc()->visualOrigin, (Point{}));
}

}  // namespace
}  // namespace TextEngine::Testing
