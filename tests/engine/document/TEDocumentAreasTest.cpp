// The area setters, the page count, rescaling and the document values, on the fixed-width layout
// fixture (units 10 wide, lines 10 high).

#include "engine/document/TEDocumentAreas.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// A Rect lists top, left, bottom, right, so this page is 100 high and 50 wide and holds five units
// a line. The text from SetUp then breaks into "abcd ", "efgh" and "ijkl": three lines, 30 high.
class DocumentAreasTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea({0, 0, 100, 50});
        SetText(u"abcd efgh\rijkl");
        Layout();
    }

    bool NeedsLayout() { return (Block()->flags & kBlockNeedsLayout) != 0; }
    // Record 0 of a shape is its bounds and its rectangles follow from index 1, so a page area
    // with one rectangle has two records.
    Rect Record(MemoryRef shape, std::int64_t index) {
        Rect rect{};
        GetRecord(shape, index, &rect);
        return rect;
    }
};

TEST_F(DocumentAreasTest, APageRectangleLaysTheTextOutAgainOnlyWhenItsTopLeftOrRightChanges) {
    struct Case {
        const char* name;
        Rect page;
        bool relayout;
        bool changed;
    };
    // Moving the bottom from 100 to 300 marks the page area as changed but keeps the line breaks;
    // a new right edge or a new top makes them stale.
    const std::vector<Case> cases{{"Same", {0, 0, 100, 50}, false, false},
                                  {"TallerOnly", {0, 0, 300, 50}, false, true},
                                  {"Wider", {0, 0, 100, 80}, true, true},
                                  {"Lower", {20, 0, 100, 50}, true, true}};
    for (const Case& c : cases) {
        SetPageArea({0, 0, 100, 50});
        Layout();
        SetPageArea({0, 0, 100, 50});  // the layout fitted the rectangle to the text
        // The bits add up across calls, so they are cleared here to leave what SetAreaRects itself
        // reports.
        Doc()->port.changeBits = 0;
        const std::int64_t changes = Doc()->changeCount;
        SetAreaRects(DocRef(), &c.page, nullptr);
        EXPECT_EQ(NeedsLayout(), c.relayout) << c.name;
        EXPECT_EQ((Doc()->port.changeBits & kAreaPage) != 0, c.changed) << c.name;
        EXPECT_EQ(GetRecordCount(Doc()->pageArea), 2) << c.name;
        EXPECT_EQ(Record(Doc()->pageArea, 1), c.page) << c.name;
        EXPECT_EQ(Doc()->extent.left, c.page.left) << c.name;
        EXPECT_EQ(Doc()->extent.right, c.page.right) << c.name;
        // The count rises by one even for "Same", where neither the layout nor the page bit is
        // touched.
        EXPECT_EQ(Doc()->changeCount, changes + 1) << c.name;
    }
}

TEST_F(DocumentAreasTest, AVisibleRectangleBecomesTheVisibleAreaAndItsOrigin) {
    const Rect visible{5, 7, 60, 90};
    Doc()->port.changeBits = 0;
    SetAreaRects(DocRef(), nullptr, &visible);
    Rect page{};
    Rect shown{};
    GetAreaBounds(DocRef(), &page, &shown);
    EXPECT_EQ(shown, visible);
    EXPECT_EQ(page, (Rect{0, 0, 30, 50}));  // the page follows the three lines of text
    EXPECT_EQ(Doc()->visibleTopLeft, (Point{5, 7}));
    EXPECT_EQ(Doc()->port.changeBits, kAreaVisible);
    EXPECT_FALSE(NeedsLayout());
    // Placing the area at a scroll position moves the whole shape there from its origin.
    const Point scroll{100, 0};
    const Point delta{10, 2};
    // The shift is scroll minus delta, here 90 down and 2 to the left, so {5, 7, 60, 90} becomes
    // {95, 5, 150, 88}; the bounds and the rectangle move alike.
    PlaceVisibleArea(DocRef(), &delta, &scroll);
    EXPECT_EQ(Record(Doc()->visibleArea, 0), (Rect{95, 5, 150, 88}));
    EXPECT_EQ(Record(Doc()->visibleArea, 1), (Rect{95, 5, 150, 88}));
}

TEST_F(DocumentAreasTest, CountPagesFindsThePageOfTheLastLine) {
    SetPageArea({0, 0, 20, 50});
    // The pages lie 5 apart. With a height of 20 they start at 0, 25, 50 and 75, so the fourth
    // page spans 75 to 95.
    RepeatPages(5);
    std::u16string text;
    // The seventh \r opens an empty eighth line, which still counts as the last line.
    for (int i = 0; i < 7; ++i) text += u"ab\r";
    SetText(text);  // eight lines, two a page
    Layout();
    Rect last{};
    EXPECT_EQ(CountPages(DocRef(), &last), 4);
    EXPECT_EQ(last, (Rect{75, 0, 95, 50}));
    EXPECT_EQ(CountPages(DocRef(), nullptr), 4);
}

TEST_F(DocumentAreasTest, ChangeResolutionScalesAreasAndFormatsAndLaysTheTextOutAgain) {
    SetPageArea({0, 0, 100, 60}, {{10, 10, 90, 50}});
    RepeatPages(0);  // the rectangle then keeps its height
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 8;
    StartParagraphRun(0, AddTestParagraph(indented));
    Layout();
    // A zero on either side or two equal values leave the rectangle untouched and the lines valid.
    for (const auto& [to, from] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 72}, {72, 0}, {72, 72}}) {
        ChangeResolution(DocRef(), to, from, PageAreaScaling::kScale);
        EXPECT_EQ(Record(Doc()->pageArea, 1), (Rect{10, 10, 90, 50})) << to << "/" << from;
        EXPECT_FALSE(NeedsLayout()) << to << "/" << from;
    }
    // The factor is 144 / 72 = 2: the rectangle, the bounds and the indent of 8 double, and the
    // old lines no longer fit the new measures.
    ChangeResolution(DocRef(), 144, 72, PageAreaScaling::kScale);
    EXPECT_TRUE(NeedsLayout());
    EXPECT_EQ(Record(Doc()->pageArea, 1), (Rect{20, 20, 180, 100}));
    // The paper around the page rectangle stays the bounds.
    EXPECT_EQ(Record(Doc()->pageArea, 0), (Rect{0, 0, 200, 120}));
    // The indented paragraph was added last, so it is the last record of the table.
    ParagraphRecord scaled{};
    GetRecord(Doc()->paragraphs, GetRecordCount(Doc()->paragraphs) - 1, &scaled);
    EXPECT_EQ(scaled.leftIndent, 16);
    // With kKeep the rectangle stays at its doubled size although the resolution halves.
    ChangeResolution(DocRef(), 72, 144, PageAreaScaling::kKeep);
    EXPECT_EQ(Record(Doc()->pageArea, 1), (Rect{20, 20, 180, 100}));
}

TEST_F(DocumentAreasTest, PageColourAndValuesAreKept) {
    const Color blue{0, 0, 0xFFFF, 0};
    const std::int64_t changes = Doc()->changeCount;
    SetDocumentPageColor(DocRef(), &blue);
    Color read{};
    GetDocumentPageColor(DocRef(), &read);
    EXPECT_EQ(read, blue);
    EXPECT_EQ(Doc()->changeCount, changes + 1);
    SetDocumentValue(DocRef(), -42);
    EXPECT_EQ(GetDocumentValue(DocRef()), -42);
    EXPECT_EQ(GetDocumentTag(DocRef()), Doc()->memoryTag);
}

// NextEmbedId climbs the parentDocument links and counts in the top document, so one sequence 1,
// 2, 3 serves the three documents and the counter of inner stays 0.
TEST_F(DocumentAreasTest, NestedTextsTakeEmbedIdsFromTheirTopDocument) {
    MemoryRef middle = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    MemoryRef inner = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    MemoryLock(middle).As<Document>()->parentDocument = DocRef();
    MemoryLock(inner).As<Document>()->parentDocument = middle;
    EXPECT_EQ(NextEmbedId(DocRef()), 1);
    EXPECT_EQ(NextEmbedId(inner), 2);
    EXPECT_EQ(NextEmbedId(middle), 3);
    EXPECT_EQ(Doc()->embedCounter, 3);
    EXPECT_EQ(MemoryLock(inner).As<Document>()->embedCounter, 0);
    // Inner goes first, because its parentDocument still refers to middle.
    DisposeDocument(inner);
    DisposeDocument(middle);
}

}  // namespace
}  // namespace TextEngine::Testing
