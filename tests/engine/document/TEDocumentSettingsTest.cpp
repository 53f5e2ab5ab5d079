/*
 * Sets document values through the public calls and reads them back through the getters or a copy
 * of the record, from attributes, page information and owner to scaling, hooks, areas, default
 * formats and port. Side effects are checked along with the stored value: the change count, the
 * port's change bits and the flags of the text blocks. Setters with a draw mode leave the layout
 * undone when it is 0 and lay the text out when it is not. The later tests insert real text to
 * show when layout, page drawing and change marks follow.
 */
#include "engine/document/TEDocumentSettings.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TEInsertText.h"
#include "engine/port/TEPort.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// A test gets its own document, made from the engine's globals; TearDown therefore disposes of it
// before the engine goes.
class SettingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        doc = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        DisposeDocument(doc);
        EngineFixture::TearDown();
    }
    // Runs an edit on the locked record.
    template <class Fn>
    void Edit(Fn edit) {
        // The edit writes the record directly, past the setters and their side effects. The
        // pointer is good while the lock lives, which is until edit returns, so it must not be
        // kept.
        MemoryLock lock(doc);
        edit(lock.As<Document>());
    }
    // The copy does not follow later changes, so take a fresh one for a new check. The MemoryRefs
    // in it still name the document's live blocks and tables.
    Document Snapshot() {
        Document copy;
        GetRecord(doc, 0, &copy);
        return copy;
    }
    TextBlock Block0() {
        TextBlock block;
        GetRecord(Snapshot().blocks, 0, &block);
        return block;
    }

    MemoryRef doc = nullptr;
};

// The value before is written straight into the record, given goes through SetAttributes. The flag
// changed is the expected return value, which can be true without a rise in the change count.
struct AttributeCase {
    friend void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::int64_t before;
    std::int64_t given;
    std::int64_t stored;
    bool changed;
    std::int64_t changeCountRise;
};

class SetAttributesTest : public SettingsTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(SetAttributesTest, StoresByTheRules) {
    const AttributeCase& c = GetParam();
    Edit([&](Document* d) { d->attributes = c.before; });
    // Read after the direct edit, so the difference comes from SetAttributes alone.
    const std::int64_t changesBefore = GetChangeCount(doc);
    EXPECT_EQ(SetAttributes(doc, c.given), c.changed);
    // Invalidating the text also marks the selection stale.
    EXPECT_EQ(GetAttributes(doc) & ~kAttrSelectionChanged, c.stored);
    EXPECT_EQ(GetChangeCount(doc) - changesBefore, c.changeCountRise);
    // The document made its own port: without the borrowed-port bit it disposes of it again.
    Edit([](Document* d) { d->attributes &= ~kAttrBorrowedPort; });
}

// 0x40000000 also switches on the two low bits and is stored as 0x40000003. Changing 0x01 or 0x40
// raises the change count, while 0x1000 is stored without counting. 0x800000 is the document's own
// bit: a caller can neither clear nor set it, and trying returns false.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetAttributesTest,
    ::testing::Values(AttributeCase{"same", 0x20, 0x20, 0x20, false, 0},
                      AttributeCase{"estimatedAddsBits01", 0, 0x40000000, 0x40000003, true, 1},
                      AttributeCase{"noWrapChangeCounts", 0, 0x01, 0x01, true, 1},
                      AttributeCase{"showHiddenChangeCounts", 0x40, 0, 0, true, 1},
                      AttributeCase{"hideHiddenChangeCounts", 0, 0x40, 0x40, true, 1},
                      AttributeCase{"otherBitDoesNotCount", 0, 0x1000, 0x1000, true, 0},
                      AttributeCase{"borrowedBitIsKept", 0x800000, 0, 0x800000, false, 0},
                      AttributeCase{"borrowedBitCannotBeClaimed", 0, 0x800000, 0, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, ClearVisualOriginBitResetsTheOrigin) {
    Edit([](Document* d) { d->visualOrigin = Point{30, 40}; });
    SetAttributes(doc, kAttrClearVisualOrigin);
    EXPECT_EQ(Snapshot().visualOrigin, (Point{0, 0}));
}

TEST_F(SettingsTest, ChangingNoWrapMarksTheBlocksForLayout) {
    Edit([](Document* d) {
        MemoryLock lock(d->blocks);
        lock.As<TextBlock>()->flags = kBlockLinesValid | kBlockLinesFixed;
    });
    SetAttributes(doc, kAttrNoWrap);
    // kBlockLinesValid goes, the edited and needs-layout bits come, and kBlockLinesFixed survives,
    // so the flags are changed bit by bit and not overwritten.
    EXPECT_EQ(Block0().flags, kBlockLinesFixed | kBlockEdited | kBlockNeedsLayout);
    EXPECT_EQ(GetAttributes(doc) & kAttrSelectionChanged, kAttrSelectionChanged);
}

TEST_F(SettingsTest, Attributes2AndExternalDrawing) {
    EXPECT_FALSE(SetAttributes2(doc, 0x8000));
    EXPECT_TRUE(SetAttributes2(doc, 0x8001));
    EXPECT_FALSE(IsExternalDrawing(doc));
    SetExternalDrawing(doc);
    EXPECT_TRUE(IsExternalDrawing(doc));
    // The drawing bit shares its word with the other attributes, so switching it on and off again
    // has to bring back exactly 0x8001.
    EXPECT_EQ(GetAttributes2(doc), 0x8001 | kAttr2ExternalDrawing);
    ClearExternalDrawing(doc);
    EXPECT_EQ(GetAttributes2(doc), 0x8001);
}

struct DocInfoCase {
    friend void PrintTo(const DocInfoCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::int64_t given;
    std::int64_t stored;
};

class SetDocInfoFlagsTest : public SettingsTest, public ::testing::WithParamInterface<DocInfoCase> {};

// Bit 0x40 is added unless 0x4 is given: 1 is stored as 0x41, but 5 stays 5.
TEST_P(SetDocInfoFlagsTest, AddsTheDefaultBitUnlessPagesBreakAtBreakCharacters) {
    DocInfo info;
    info.flags = GetParam().given;
    SetDocInfo(doc, &info, TextInvalidation::kKeep, 0);
    DocInfo out;
    GetDocInfo(doc, &out);
    EXPECT_EQ(out.flags, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetDocInfoFlagsTest,
                         ::testing::Values(DocInfoCase{"none", 0, 0x40}, DocInfoCase{"repeatDown", 1, 0x41},
                                           DocInfoCase{"breakChars", 4, 4},
                                           DocInfoCase{"breakCharsDown", 5, 5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, SetDocInfoMarksChangedPageValues) {
    Edit([](Document* d) { d->port.changeBits = 0; });
    DocInfo info;
    // Starting from the stored values makes each call differ in one field. A new pageCount marks
    // nothing; a new widowLines sets both the port's page bit and the attribute.
    GetDocInfo(doc, &info);
    info.pageCount = 9;  // not a page value
    SetDocInfo(doc, &info, TextInvalidation::kInvalidate, 0);
    EXPECT_EQ(Snapshot().port.changeBits & kAreaPage, 0);
    EXPECT_EQ(GetAttributes(doc) & kAttrPageSettingsChanged, 0);
    info.widowLines = 2;
    SetDocInfo(doc, &info, TextInvalidation::kInvalidate, 0);
    EXPECT_EQ(Snapshot().port.changeBits & kAreaPage, kAreaPage);
    EXPECT_EQ(GetAttributes(doc) & kAttrPageSettingsChanged, kAttrPageSettingsChanged);
}

// A claim succeeds when there is no owner, when the same owner claims again, or when it is null,
// which releases the document. Here second gets it only after that release.
TEST_F(SettingsTest, ASecondDifferentOwnerIsRefusedAndTheFirstKept) {
    int first = 0;
    int second = 0;
    EXPECT_TRUE(ClaimOwner(doc, &first));
    EXPECT_TRUE(ClaimOwner(doc, &first));
    EXPECT_FALSE(ClaimOwner(doc, &second));
    EXPECT_EQ(GetOwner(doc), &first);
    EXPECT_TRUE(ClaimOwner(doc, nullptr));
    EXPECT_EQ(GetOwner(doc), nullptr);
    EXPECT_TRUE(ClaimOwner(doc, &second));
    EXPECT_EQ(GetOwner(doc), &second);
}

// Index i lives in record i + 16, so -16 is the first record and 0 the seventeenth. The first
// store makes a table of 16 records, and storing at 0 grows it to 17.
TEST_F(SettingsTest, UserPointersStartAtMinusSixteen) {
    int a = 0;
    int b = 0;
    EXPECT_EQ(GetUserPointer(doc, -16), nullptr);
    EXPECT_EQ(FirstFreeUserPointer(doc), 16);
    ASSERT_TRUE(SetUserPointer(doc, &a, -16));
    EXPECT_EQ(GetUserPointer(doc, -16), &a);
    const MemoryRef table = Snapshot().userPointers;
    ASSERT_NE(table, nullptr);
    void* first = nullptr;
    GetRecord(table, 0, &first);
    EXPECT_EQ(first, &a);
    EXPECT_EQ(GetRecordCount(table), 16);
    EXPECT_EQ(GetMemoryTag(table), Snapshot().memoryTag);
    EXPECT_EQ(GetUserPointer(doc, 0), nullptr);  // beyond the table
    ASSERT_TRUE(SetUserPointer(doc, &b, 0));
    EXPECT_EQ(GetUserPointer(doc, 0), &b);
    EXPECT_EQ(GetRecordCount(Snapshot().userPointers), 17);
    // The answer was 16 before a table existed and is 17 with 17 records; unset entries inside the
    // table, such as index -15, are not offered.
    EXPECT_EQ(FirstFreeUserPointer(doc), 17);
    EXPECT_EQ(GetUserPointer(doc, 1000), nullptr);
}

TEST_F(SettingsTest, UserPointerIndexesOutsideTheTableStoreNothing) {
    int a = 0;
    // Index -17 would be record -1, just below the table. A refused index does not even create the
    // table.
    EXPECT_FALSE(SetUserPointer(doc, &a, -17));
    EXPECT_FALSE(SetUserPointer(doc, &a, kMaxUserPointerIndex + 1));
    EXPECT_EQ(Snapshot().userPointers, nullptr);
    EXPECT_EQ(GetUserPointer(doc, -17), nullptr);
    EXPECT_EQ(GetUserPointer(doc, INT64_MIN + 1), nullptr);
}

// The indexes -1 and 8 lie just outside the range, and a document cannot be its own subordinate.
// Reading outside the range gives null.
TEST_F(SettingsTest, SubordinateIndexesAreChecked) {
    MemoryRef other = NewDefaultDocument(Globals());
    EXPECT_FALSE(SetSubordinateDocument(doc, -1, other));
    EXPECT_FALSE(SetSubordinateDocument(doc, 8, other));
    EXPECT_FALSE(SetSubordinateDocument(doc, 0, doc));
    EXPECT_EQ(GetSubordinateDocument(doc, 8), nullptr);
    EXPECT_TRUE(SetSubordinateDocument(doc, 3, other));
    EXPECT_EQ(GetSubordinateDocument(doc, 3), other);
}

struct ScalingCase {
    friend void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::int64_t given;
    std::int64_t stored;
};

class SetScalingTest : public SettingsTest, public ::testing::WithParamInterface<ScalingCase> {};

// The factor packs the numerator into the high 16 bits and the denominator into the low 16.
// 0x00020001 is two to one and is kept; 0x00020002 is two to two and is stored as 0, which means
// no scaling. The origin is stored either way.
TEST_P(SetScalingTest, EqualNumeratorAndDenominatorMeanNoScaling) {
    const ScalingRecord given{5, 6, GetParam().given};
    SetScaling(doc, &given, 0);
    ScalingRecord out;
    GetScaling(doc, &out);
    EXPECT_EQ(out.factor, GetParam().stored);
    EXPECT_EQ(out.originV, 5);
    EXPECT_EQ(out.originH, 6);
    // The factor is kept here as it was given, even where the scaling record got 0.
    EXPECT_EQ(Snapshot().lastScaleFactor, GetParam().given);
}

// 0xFFFCFFFD is -0x00030003 in 32 bits without sign extension to 64, so it has to be read as the
// same divided three to three and also ends as 0.
INSTANTIATE_TEST_SUITE_P(Cases, SetScalingTest,
                         ::testing::Values(ScalingCase{"none", 0, 0}, ScalingCase{"twoToTwo", 0x00020002, 0},
                                           ScalingCase{"twoToOne", 0x00020001, 0x00020001},
                                           ScalingCase{"dividedThreeToThree", -0x00030003, 0},
                                           ScalingCase{"dividedTwoToOne", -0x00020001, -0x00020001},
                                           ScalingCase{"dividedThreeToThreeIn32Bits", 0xFFFCFFFD, 0}),
                         [](const auto& info) { return info.param.name; });

// A null buildLineProc is replaced by a working procedure, while pageDecorationProc and
// selectionChangedProc may be null and stay so. Code that calls those two has to allow for null.
TEST_F(SettingsTest, HooksRoundTripAndNullSlotsFallBack) {
    HookTable hooks;
    GetHooks(doc, &hooks);
    EXPECT_EQ(hooks.lineValueProc, Globals()->defaultHooks.lineValueProc);
    hooks.buildLineProc = nullptr;
    hooks.pageDecorationProc = nullptr;
    SetHooks(doc, &hooks, TextInvalidation::kKeep);
    HookTable back;
    GetHooks(doc, &back);
    EXPECT_NE(back.buildLineProc, nullptr);
    EXPECT_EQ(back.pageDecorationProc, nullptr);
    EXPECT_EQ(back.selectionChangedProc, nullptr);
    EXPECT_EQ(back.paragraphRangeProc, hooks.paragraphRangeProc);
}

TEST_F(SettingsTest, SetAreasCopiesShapesAndRecordsWhichChanged) {
    Edit([](Document* d) { d->port.changeBits = 0; });
    const Rect pageRect{0, 10, 700, 510};
    MemoryRef page = NewShape(Memory(), &pageRect);
    const std::int64_t changes = GetChangeCount(doc);
    // The arguments are the visible, page and exclusion areas, in that order; null leaves that
    // area unmarked and unchanged.
    SetAreas(doc, nullptr, page, nullptr);
    MemoryRef own = NewShape(Memory(), nullptr);
    GetAreas(doc, nullptr, own, nullptr);
    Rect bounds;
    GetShapeBounds(own, &bounds);
    EXPECT_EQ(bounds, pageRect);
    // The document copies the shape into one of its own. The caller still owns page, may refill it
    // for the visible area below and has to dispose of it.
    EXPECT_NE(GetPageArea(doc), page);
    EXPECT_EQ(Snapshot().port.changeBits, kAreaPage);
    EXPECT_EQ(Snapshot().extent.left, 10);
    EXPECT_EQ(Snapshot().extent.right, 510);
    EXPECT_EQ(GetChangeCount(doc), changes + 1);
    const Rect visibleRect{50, 60, 150, 160};
    SetShapeRect(page, &visibleRect);
    SetAreas(doc, page, nullptr, nullptr);
    EXPECT_EQ(Snapshot().visibleTopLeft, (Point{50, 60}));
    EXPECT_EQ(Snapshot().port.changeBits, kAreaPage | kAreaVisible);
    // The change count rises for a new page area but not for a new visible area, though both set
    // their change bit.
    EXPECT_EQ(GetChangeCount(doc), changes + 1);
    DisposeShape(page);
    DisposeShape(own);
}

TEST_F(SettingsTest, OffsetVisibleAreaMovesEachCorner) {
    const Rect rect{0, 0, 100, 200};
    MemoryRef visible = NewShape(Memory(), &rect);
    SetAreas(doc, visible, nullptr, nullptr);
    // The first point moves the top left corner and the second the bottom right, so {0, 0, 100,
    // 200} becomes {0 + 1, 0 + 2, 100 + 3, 200 + 4} and the area grows as it moves.
    OffsetVisibleArea(doc, Point{1, 2}, Point{3, 4});
    Rect bounds;
    GetShapeBounds(GetVisibleArea(doc), &bounds);
    EXPECT_EQ(bounds, (Rect{1, 2, 103, 204}));
    DisposeShape(visible);
}

TEST_F(SettingsTest, OffsetAreasMovesLaidOutTextWithThePageArea) {
    const Rect rect{0, 0, 100, 200};
    MemoryRef page = NewShape(Memory(), &rect);
    SetAreas(doc, nullptr, page, nullptr);
    Edit([](Document* d) {
        d->port.changeBits = 0;
        MemoryLock lock(d->blocks);
        TextBlock* block = lock.As<TextBlock>();
        block->flags = kBlockLinesValid;
        block->bounds = Rect{0, 0, 12, 200};
    });
    // A zero offset must not report a change.
    OffsetAreas(doc, 0, 0, kAreaPage);
    EXPECT_EQ(Snapshot().port.changeBits, 0);
    OffsetAreas(doc, 5, 7, kAreaPage);
    Rect bounds;
    GetShapeBounds(GetPageArea(doc), &bounds);
    EXPECT_EQ(bounds, (Rect{7, 5, 107, 205}));
    // Line breaks still hold when the page merely moves, so the block travels along, its bottom
    // going from 12 to 19, and stays valid instead of being laid out again.
    EXPECT_EQ(Block0().bounds, (Rect{7, 5, 19, 205}));
    EXPECT_EQ(Block0().flags, kBlockLinesValid);
    EXPECT_EQ(Snapshot().port.changeBits, kAreaPage);
    DisposeShape(page);
}

// The exclusion area stays at {10, 10, 20, 20} while the page moves, so the text meets it in other
// places and the old line breaks no longer hold.
TEST_F(SettingsTest, OffsetPageAreaAwayFromTheExclusionAreaInvalidatesTheText) {
    const Rect rect{0, 0, 100, 200};
    const Rect hole{10, 10, 20, 20};
    MemoryRef page = NewShape(Memory(), &rect);
    MemoryRef exclusion = NewShape(Memory(), &hole);
    SetAreas(doc, nullptr, page, exclusion);
    Edit([](Document* d) {
        MemoryLock lock(d->blocks);
        lock.As<TextBlock>()->flags = kBlockLinesValid;
    });
    OffsetAreas(doc, 5, 7, kAreaPage);
    EXPECT_EQ(Block0().flags & kBlockNeedsLayout, kBlockNeedsLayout);
    DisposeShape(page);
    DisposeShape(exclusion);
}

TEST_F(SettingsTest, DefaultFormatSettersKeepUseCounts) {
    StyleRecord style = Globals()->defaultStyle;
    style.pointSize = 14 * 0x10000;
    style.useCount = 99;
    style.procs.draw = nullptr;
    SetDefaultStyle(doc, &style, 0);
    StyleRecord out;
    GetDefaultStyle(doc, &out);
    EXPECT_EQ(out.pointSize, 14 * 0x10000);
    // The caller's 99 here and 0 below are ignored: the record holds the document's own count of
    // 2. The null draw procedure is filled in as well.
    EXPECT_EQ(out.useCount, 2);
    EXPECT_NE(out.procs.draw, nullptr);
    ParagraphRecord paragraph = Globals()->defaultParagraph;
    paragraph.leftIndent = 36;
    paragraph.useCount = 0;
    SetDefaultParagraph(doc, &paragraph, 0);
    ParagraphRecord first;
    GetRecord(Snapshot().paragraphs, 0, &first);
    EXPECT_EQ(first.leftIndent, 36);
    EXPECT_EQ(first.useCount, 2);
}

TEST_F(SettingsTest, AnOutOfRangeCurrentStyleReadsStyleZero) {
    Edit([](Document* d) { d->currentStyleIndex = 40; });
    StyleRecord out;
    GetDefaultStyle(doc, &out);
    // Index 40 lies beyond the style table, so record 0 is read instead; its use count of 2 shows
    // that a real record came back.
    EXPECT_EQ(out.useCount, 2);
}

TEST_F(SettingsTest, PortOriginContextAndSimpleValues) {
    SetPortOrigin(doc, Point{3, 4});
    EXPECT_EQ(GetPortOrigin(doc), (Point{3, 4}));
    SetRefCon(doc, 77);
    EXPECT_EQ(GetRefCon(doc), 77);
    SetChangeCount(doc, 12);
    EXPECT_EQ(GetChangeCount(doc), 12);
    EXPECT_EQ(GetTextLength(doc), 0);
    EXPECT_EQ(GetDocumentGlobals(doc), Globals());
    EXPECT_EQ(GetDocumentHeight(doc, HeightRecompute::kNo), 0);
}

TEST_F(SettingsTest, SetPortTakesTheRecordAndItsOwnership) {
    MemoryRef borrowed = NewDefaultDocument(Globals());
    PortRecord port;
    GetPort(doc, &port);
    PortRecord fresh;
    NewOffscreenPortRecord(Globals(), &fresh);
    SetPort(borrowed, &fresh);
    // The document now owns the port and disposes of it with itself, so the test must not dispose
    // of fresh.
    EXPECT_EQ(GetAttributes(borrowed) & kAttrBorrowedPort, 0);
    PortRecord back;
    GetPort(borrowed, &back);
    EXPECT_EQ(back.bracketStack, fresh.bracketStack);
    EXPECT_TRUE(back.needsSetUp);
    DisposeDocument(borrowed);
}

// A document with a page and visible area and some text inserted without layout.
class SettingsLayoutTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        const Rect rect{0, 0, 400, 300};
        area = NewShape(Memory(), &rect);
        // One shape can serve for both areas because SetAreas copies it; the test still owns it
        // until TearDown.
        SetAreas(doc, area, area, nullptr);
        const std::u16string text = u"Some words to lay out on a page.";
        InsertText(doc, text.data(), static_cast<std::int64_t>(text.size()), 0, 2, 0, 0);
        // Marks the text stale whatever the insertion left behind, so a test starts with
        // LinesValid() false.
        Edit([](Document* d) { InvalidateTextRange(d, 0, d->textLength); });
        pagesDrawn = 0;
    }
    void TearDown() override {
        DisposeShape(area);
        SettingsTest::TearDown();
    }
    // Judged by the needs-layout bit, not by kBlockLinesValid.
    bool LinesValid() { return (Block0().flags & kBlockNeedsLayout) == 0; }
    // Static, because drawPageProc takes a plain function pointer; the counter is static for the
    // same reason and is reset in SetUp.
    static void CountPage(Document*, const Rect*, std::int64_t, std::int64_t, const Point*, std::int64_t,
                          std::int64_t) {
        ++pagesDrawn;
    }

    MemoryRef area = nullptr;
    static inline int pagesDrawn = 0;
};

TEST_F(SettingsLayoutTest, SettersLayTheTextOutOnlyWithANonzeroDrawMode) {
    StyleRecord style;
    GetDefaultStyle(doc, &style);
    SetDefaultStyle(doc, &style, 0);
    EXPECT_FALSE(LinesValid());
    SetDefaultStyle(doc, &style, 1);
    EXPECT_TRUE(LinesValid());

    DocInfo info;
    GetDocInfo(doc, &info);
    // The information is unchanged, yet kInvalidate makes the valid lines stale again, which gives
    // the next call something to lay out.
    SetDocInfo(doc, &info, TextInvalidation::kInvalidate, 0);
    EXPECT_FALSE(LinesValid());
    SetDocInfo(doc, &info, TextInvalidation::kInvalidate, 1);
    EXPECT_TRUE(LinesValid());
}

TEST_F(SettingsLayoutTest, HeightRecomputeLaysOutTheLastBlock) {
    EXPECT_FALSE(LinesValid());
    const std::int64_t height = GetDocumentHeight(doc, HeightRecompute::kYes);
    EXPECT_TRUE(LinesValid());
    // Taken after the height query, because that call updates the extent.
    const Document d = Snapshot();
    EXPECT_EQ(height, d.extent.bottom - d.extent.top);
}

TEST_F(SettingsLayoutTest, RedrawPagesDrawsPagesOnlyWhileDrawingIsEnabled) {
    Edit([](Document* d) { d->hooks.drawPageProc = &SettingsLayoutTest::CountPage; });
    // Drawing is not enabled for this document yet, so the first call draws nothing. External
    // drawing counts as enabled: the second call draws at least one page and leaves the text laid
    // out.
    RedrawPages(doc, nullptr);
    EXPECT_EQ(pagesDrawn, 0);
    SetExternalDrawing(doc);
    RedrawPages(doc, nullptr);
    EXPECT_GE(pagesDrawn, 1);
    EXPECT_TRUE(LinesValid());
    ClearExternalDrawing(doc);
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

// A mark names one state of one document: an edit moves it, a change count set back (as undo
// sets it) does not bring an earlier mark back, and a new document starts with a mark of its own.
TEST_F(SettingsTest, TheChangeMarkMovesWithEveryChangeAndNeverComesBack) {
    std::vector<std::uint64_t> marks{GetChangeMark(doc)};
    const std::u16string text = u"abc";
    InsertText(doc, text.data(), static_cast<std::int64_t>(text.size()), 0, 2, 0, 0);
    marks.push_back(GetChangeMark(doc));
    const std::int64_t changes = GetChangeCount(doc);
    SetChangeCount(doc, changes - 1);
    marks.push_back(GetChangeMark(doc));
    // The count is back at the value it had for the second mark, but the mark taken next is a new
    // one. Comparing marks therefore tells these two moments apart, where comparing counts would
    // not.
    SetChangeCount(doc, changes);
    EXPECT_EQ(GetChangeCount(doc), changes);
    marks.push_back(GetChangeMark(doc));
    MemoryRef other = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    marks.push_back(GetChangeMark(other));
    DisposeDocument(other);
    // The five marks, the other document's included, are compared pair by pair, which makes ten
    // comparisons.
    for (std::size_t a = 0; a < marks.size(); ++a) {
        EXPECT_NE(marks[a], 0u) << a;
        for (std::size_t b = a + 1; b < marks.size(); ++b) EXPECT_NE(marks[a], marks[b]) << a << " " << b;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
