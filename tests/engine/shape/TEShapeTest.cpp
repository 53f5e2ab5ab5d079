/*
 * Exercises shapes, which are memory blocks of Rect records with the bounds in record 0 and the
 * components from record 1 on. The fixture builds a shape either by adding rectangles, which
 * merges and sorts them on the way in, or by storing records exactly as given; the tests then
 * compare components and bounds after an operation. Search calls answer a component index counted
 * from 1, with 0 for not found. The exclusion tests also use such a block as a plain list of
 * spans, with no bounds in front.
 */
#include "engine/shape/TEShape.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TERect.h"

#include "tests/engine/support/TEGeometryTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace TextEngine {

namespace {

using Testing::Ptr;

using Rects = std::vector<Rect>;

// A memory manager of its own for each test; every shape is freed at shut-down.
class ShapeTest : public ::testing::Test {
protected:
    // Has to run before the first NewShape, since the blocks are allocated from this manager.
    void SetUp() override { InitMemoryManager(mMemory.get(), 0); }
    void TearDown() override { ShutdownMemoryManager(mMemory.get()); }

    // Goes through AddRectToShape, so the result may hold fewer components than rectangles given,
    // and in another order.
    Shape Make(const Rects& rects) {
        Shape shape = NewShape(mMemory.get(), nullptr);
        for (const Rect& r : rects) AddRectToShape(shape, &r);
        return shape;
    }

    // A shape holding exactly these records (bounds first), as stored areas may hold them.
    Shape Raw(const Rects& records) {
        // Bypasses merging, sorting and the bounds calculation, which lets a test hold overlaps,
        // empty components or bounds that don't fit. The block is resized before the lock is
        // taken, so that the copy has room for the records.
        Shape shape = NewShape(mMemory.get(), nullptr);
        SetRecordCount(shape, static_cast<std::int64_t>(records.size()));
        MemoryLock lock(shape);
        std::copy(records.begin(), records.end(), lock.As<Rect>());
        return shape;
    }

    // Leaves out record 0, the bounds. The shape must hold at least that record, or the range
    // would run backwards.
    static Rects Components(Shape shape) {
        MemoryLock lock(shape);
        const Rect* records = lock.As<Rect>();
        return Rects(records + 1, records + GetRecordCount(shape));
    }

    static Rect Bounds(Shape shape) {
        Rect bounds{};
        GetShapeBounds(shape, &bounds);
        return bounds;
    }

    MemoryGlobals* Memory() { return mMemory.get(); }

private:
    std::unique_ptr<MemoryGlobals> mMemory = std::make_unique<MemoryGlobals>();
};

TEST_F(ShapeTest, NewShapeHoldsTheRectangleTwice) {
    const Rect r{1, 2, 3, 4};
    Shape shape = NewShape(Memory(), &r);
    EXPECT_EQ(GetRecordCount(shape), 2);
    EXPECT_EQ(GetRecordSize(shape), static_cast<std::int16_t>(sizeof(Rect)));
    EXPECT_EQ(GetHeader(shape)->growBy, kShapeGrowBy);
    EXPECT_EQ(Bounds(shape), r);
    EXPECT_EQ(Components(shape), Rects{r});
    EXPECT_FALSE(IsEmptyShape(shape));
    // A null rectangle resets the shape to one empty component. The record count stays at 2, so
    // emptiness can't be read from the count.
    SetShapeRect(shape, nullptr);
    EXPECT_EQ(GetRecordCount(shape), 2);
    EXPECT_EQ(Components(shape), Rects{Rect{}});
    EXPECT_TRUE(IsEmptyShape(shape));
    DisposeShape(shape);
}

TEST_F(ShapeTest, ShapesCarryTheCurrentMemoryTag) {
    Memory()->currentTag = 42;
    Shape shape = NewShape(Memory(), nullptr);
    EXPECT_EQ(GetMemoryTag(shape), 42u);
}

TEST_F(ShapeTest, EmptinessAndCounts) {
    EXPECT_TRUE(IsEmptyShape(nullptr));
    EXPECT_EQ(ShapeRectCount(nullptr), 0);
    // Zero height is enough to make a shape empty, although a component is present and the width
    // is 10.
    Shape flat = Raw({{5, 0, 5, 10}, {5, 0, 5, 10}});
    EXPECT_TRUE(IsEmptyShape(flat)) << "bounds without area";
    Shape shape = Make({{0, 0, 10, 10}, {20, 0, 30, 5}});
    EXPECT_EQ(ShapeRectCount(shape), 2);
}

// Lines that share a whole edge, here left 0 and right 500, melt together as they are added, so
// five lines of 12 end as one component of height 60.
TEST_F(ShapeTest, StackedFullWidthLinesMergeIntoOneComponent) {
    Shape shape = NewShape(Memory(), nullptr);
    for (int line = 0; line < 5; ++line) {
        const Rect r{line * 12, 0, line * 12 + 12, 500};
        AddRectToShape(shape, &r);
    }
    EXPECT_EQ(Components(shape), (Rects{{0, 0, 60, 500}}));
    EXPECT_EQ(Bounds(shape), (Rect{0, 0, 60, 500}));
}

TEST_F(ShapeTest, ARectangleBridgingTwoComponentsJoinsThemAll) {
    Shape shape = Make({{0, 0, 10, 100}, {20, 0, 30, 100}});
    ASSERT_EQ(ShapeRectCount(shape), 2);
    // The bridge fits the first component exactly, and the grown {0, 0, 20, 100} then fits the
    // second. Merging therefore has to continue after the first success.
    const Rect bridge{10, 0, 20, 100};
    AddRectToShape(shape, &bridge);
    EXPECT_EQ(Components(shape), (Rects{{0, 0, 30, 100}}));
}

TEST_F(ShapeTest, RaggedLinesStayOneComponentEach) {
    Shape shape = NewShape(Memory(), nullptr);
    for (int line = 0; line < 300; ++line) {
        // The widths alternate between 400 and 401, so no line shares a whole edge with its
        // neighbour and none of the 300 merge. The bounds still take the widest right edge, 401.
        const Rect r{line * 12, 0, line * 12 + 12, 400 + line % 2};
        AddRectToShape(shape, &r);
    }
    EXPECT_EQ(ShapeRectCount(shape), 300);
    EXPECT_EQ(Bounds(shape), (Rect{0, 0, 3600, 401}));
}

TEST_F(ShapeTest, AReferenceOfOtherRecordsReadsAsEmpty) {
    // The records here are 8 bytes, not the size of a Rect. The shape calls treat such a block as
    // an empty shape instead of reading its bytes as rectangles.
    MemoryRef other = NewMemory(Memory(), 8, 4, 0, ClearMode::kClear);
    EXPECT_TRUE(IsEmptyShape(other));
    EXPECT_EQ(PointInShape(other, Ptr(Point{0, 0}), nullptr, nullptr, nullptr), 0);
    Shape out = NewShape(Memory(), nullptr);
    CopyShape(other, out);
    EXPECT_TRUE(IsEmptyShape(out));
}

// Neither a rectangle inside an existing component nor one without height leaves a trace, down to
// the record bytes.
TEST_F(ShapeTest, AddingACoveredRectangleChangesNothing) {
    Shape shape = Make({{0, 0, 100, 100}, {200, 0, 300, 50}});
    Shape before = Make({{0, 0, 100, 100}, {200, 0, 300, 50}});
    const Rect inside{10, 10, 20, 20};
    AddRectToShape(shape, &inside);
    EXPECT_TRUE(EqualShapes(shape, before));
    const Rect empty{40, 40, 40, 90};
    AddRectToShape(shape, &empty);
    EXPECT_TRUE(EqualShapes(shape, before));
}

// The larger rectangle takes the place of the component it covers, and the one outside it at v 100
// stays as it was.
TEST_F(ShapeTest, AddingAContainingRectangleAbsorbsTheComponentsItCovers) {
    Shape shape = Make({{10, 10, 20, 20}, {100, 0, 110, 10}});
    const Rect big{0, 0, 50, 50};
    AddRectToShape(shape, &big);
    EXPECT_EQ(Components(shape), (Rects{{0, 0, 50, 50}, {100, 0, 110, 10}}));
}

TEST_F(ShapeTest, ComponentsAreSortedByTopAndSideBySideBandsMerge) {
    // The last two share the edge at h 10 over the same rows and become {0, 0, 10, 20}. That
    // component comes first although {50, 0, 60, 10} was added before it.
    Shape shape = Make({{50, 0, 60, 10}, {0, 0, 10, 10}, {0, 10, 10, 20}});
    EXPECT_EQ(Components(shape), (Rects{{0, 0, 10, 20}, {50, 0, 60, 10}}));
}

TEST_F(ShapeTest, NormalizeUnitesWhatOthersCanTake) {
    // After the bounds come an empty component, a square, a part inside that square and a square
    // stacked below it. The inner part is absorbed and the two squares unite along v 10.
    Shape shape = Raw({{0, 0, 20, 10}, {5, 0, 5, 0}, {0, 0, 10, 10}, {2, 2, 5, 5}, {10, 0, 20, 10}});
    NormalizeShape(shape);
    EXPECT_EQ(Components(shape), (Rects{{0, 0, 20, 10}})) << "the empty first component gives way";
    // An empty component that follows one with area and lies apart from it is kept, so normalising
    // does not guarantee that the components left have area.
    Shape lateEmpty = Raw({{0, 0, 10, 40}, {0, 0, 10, 10}, {30, 30, 30, 40}});
    NormalizeShape(lateEmpty);
    EXPECT_EQ(Components(lateEmpty), (Rects{{0, 0, 10, 10}, {30, 30, 30, 40}}));
}

TEST_F(ShapeTest, RecomputeBoundsUnitesTheComponents) {
    Shape shape = Raw({{0, 0, 0, 0}, {0, 0, 10, 10}, {20, 30, 40, 50}});
    RecomputeShapeBounds(shape);
    EXPECT_EQ(Bounds(shape), (Rect{0, 0, 40, 50}));
    // With the bounds record alone there is nothing to unite. The shape is brought to two records
    // and its bounds become empty, so the old {1, 1, 2, 2} is lost.
    Shape shortShape = Raw({{1, 1, 2, 2}});
    RecomputeShapeBounds(shortShape);
    EXPECT_EQ(GetRecordCount(shortShape), 2);
    EXPECT_EQ(Bounds(shortShape), Rect{});
}

// The comparison is by content and covers the count as well: one edge off by a unit or one more
// component makes the shapes differ.
TEST_F(ShapeTest, EqualShapesComparesRecordBytes) {
    Shape a = Make({{0, 0, 10, 10}});
    Shape b = Make({{0, 0, 10, 10}});
    Shape c = Make({{0, 0, 10, 11}});
    Shape d = Make({{0, 0, 10, 10}, {20, 20, 30, 30}});
    EXPECT_TRUE(EqualShapes(a, b));
    EXPECT_FALSE(EqualShapes(a, c));
    EXPECT_FALSE(EqualShapes(a, d));
}

// If no two parts overlap, their areas add up to the area covered: 100 + 100 less the shared 25 is
// 175. Checking the sum and the pairs avoids fixing how the union is cut up.
TEST_F(ShapeTest, DisjointUnionSplitsOverlaps) {
    Shape shape = Make({{0, 0, 10, 10}});
    const Rect r{5, 5, 15, 15};
    UnionRectWithShape(shape, &r);
    const Rects parts = Components(shape);
    std::int64_t area = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        area += (parts[i].bottom - parts[i].top) * (parts[i].right - parts[i].left);
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(SectRect(&parts[i], &parts[j], nullptr));
    }
    EXPECT_EQ(area, 100 + 100 - 25);
    EXPECT_EQ(Bounds(shape), (Rect{0, 0, 15, 15}));
}

// The new rectangle covers 200 and overlaps the two squares by 25 each. Each overlap may count
// once, which leaves 350.
TEST_F(ShapeTest, DisjointUnionAcrossSeveralComponentsLeavesNoOverlap) {
    Shape shape = Make({{0, 0, 10, 10}, {0, 20, 10, 30}});
    const Rect r{5, 5, 15, 25};
    UnionRectWithShape(shape, &r);
    const Rects parts = Components(shape);
    std::int64_t area = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        area += (parts[i].bottom - parts[i].top) * (parts[i].right - parts[i].left);
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(SectRect(&parts[i], &parts[j], nullptr));
    }
    EXPECT_EQ(area, 100 + 100 + 200 - 25 - 25);
}

TEST_F(ShapeTest, SplitRectUnionPieces) {
    Rect pieces[9];
    const Rect a{0, 0, 10, 10};
    const Rect inner{2, 2, 4, 4};
    EXPECT_EQ(SplitRectUnion(&a, &inner, pieces), 1);
    EXPECT_EQ(pieces[0], a);
    // A result of 1 holds just a, both when b lies inside it and when b lies apart, so a caller
    // must tell the two cases apart itself to avoid losing b.
    const Rect apart{20, 20, 30, 30};
    EXPECT_EQ(SplitRectUnion(&a, &apart, pieces), 1);
    EXPECT_EQ(pieces[0], a);
    // Two pieces of a outside b, two pieces of b outside a and the common square make five.
    const Rect corner{5, 5, 15, 15};
    EXPECT_EQ(SplitRectUnion(&a, &corner, pieces), 5);
    EXPECT_EQ(pieces[4], (Rect{5, 5, 10, 10})) << "the intersection comes last";
}

// The result has no area but still has its bounds record and one empty component, the same form
// that a new shape has.
TEST_F(ShapeTest, SubtractingAShapeFromItselfLeavesNothing) {
    Shape a = Make({{0, 0, 10, 100}, {20, 0, 40, 50}});
    Shape out = NewShape(Memory(), nullptr);
    SubtractShape(a, a, out);
    EXPECT_TRUE(IsEmptyShape(out));
    EXPECT_EQ(GetRecordCount(out), 2);
}

TEST_F(ShapeTest, SubtractingADisjointShapeCopiesTheMinuend) {
    Shape minuend = Make({{0, 0, 10, 100}, {20, 0, 40, 50}});
    Shape subtrahend = Make({{200, 200, 300, 300}});
    Shape out = NewShape(Memory(), nullptr);
    // The shape to take away comes first and the one to cut second; swapping them changes the
    // result.
    SubtractShape(subtrahend, minuend, out);
    EXPECT_TRUE(EqualShapes(out, minuend));
}

TEST_F(ShapeTest, SubtractionCutsAndDropsCoveredParts) {
    Shape minuend = Make({{0, 0, 30, 30}, {100, 0, 110, 10}});
    Shape subtrahend = Make({{10, 10, 20, 20}, {95, -5, 120, 20}});
    // The output is the minuend itself, so its records must have been read before the result
    // replaces them. The square at v 100 lies inside the second cut and vanishes; the other breaks
    // into four pieces, which end up sorted by top.
    SubtractShape(subtrahend, minuend, minuend);
    EXPECT_EQ(Components(minuend),
              (Rects{{0, 0, 10, 30}, {10, 0, 20, 10}, {10, 20, 20, 30}, {20, 0, 30, 30}}));
}

// The two cuts overlap between h 5 and h 10. Together they remove 0 to 25, and the strip from 25
// to 30 is left.
TEST_F(ShapeTest, SubtractionByTwoCutsThatTogetherCoverAPiece) {
    Shape minuend = Make({{0, 0, 10, 30}});
    Shape subtrahend = Make({{0, 0, 10, 10}, {0, 5, 10, 25}});
    Shape out = NewShape(Memory(), nullptr);
    SubtractShape(subtrahend, minuend, out);
    EXPECT_EQ(Components(out), (Rects{{0, 25, 10, 30}}));
}

// The answer is -1 when nothing remains, 0 when the rectangles don't meet and otherwise the number
// of pieces. Zero therefore means that the rectangle is still whole, not that it is gone.
TEST_F(ShapeTest, SubtractRectAnswers) {
    Rect pieces[4];
    const Rect r{0, 0, 10, 10};
    EXPECT_EQ(SubtractRect(&r, &r, pieces), -1);
    const Rect apart{20, 20, 30, 30};
    EXPECT_EQ(SubtractRect(&r, &apart, pieces), 0);
    const Rect half{0, 0, 5, 10};
    EXPECT_EQ(SubtractRect(&r, &half, pieces), 1);
    EXPECT_EQ(pieces[0], (Rect{5, 0, 10, 10}));
}

TEST_F(ShapeTest, IntersectShapes) {
    Shape a = Make({{0, 0, 10, 10}, {20, 0, 30, 10}});
    // Reaches from v 5 to 25 across the gap between a's components, so it meets both and yields
    // two parts.
    Shape b = Make({{5, 5, 25, 8}});
    Shape c = Make({{100, 100, 110, 110}});
    Shape out = NewShape(Memory(), nullptr);
    // With a null output the call just answers whether the shapes meet. With an output and no
    // meeting, as below, the output is emptied rather than left with the earlier result.
    EXPECT_TRUE(IntersectShapes(a, b, nullptr));
    EXPECT_TRUE(IntersectShapes(a, b, out));
    EXPECT_EQ(Components(out), (Rects{{5, 5, 10, 8}, {20, 5, 25, 8}}));
    EXPECT_FALSE(IntersectShapes(a, c, out));
    EXPECT_TRUE(IsEmptyShape(out));
    Shape empty = NewShape(Memory(), nullptr);
    EXPECT_FALSE(IntersectShapes(empty, a, nullptr));
}

TEST_F(ShapeTest, FirstIntersectingAndTouchingRect) {
    Shape shape = Make({{0, 0, 10, 10}, {20, 0, 30, 10}});
    // Lies against the right edge of the second component at h 10. It shares no area with it, so
    // only the touching search finds it, and the answer is a strip of zero width.
    const Rect beside{22, 10, 28, 20};
    Rect out{};
    EXPECT_EQ(FirstIntersectingRect(shape, &beside, &out), 0);
    EXPECT_EQ(FirstTouchingRect(shape, &beside, &out), 2);
    EXPECT_EQ(out, (Rect{22, 10, 28, 10}));
    const Rect over{25, 5, 35, 8};
    EXPECT_EQ(FirstIntersectingRect(shape, &over, &out), 2);
    EXPECT_EQ(out, (Rect{25, 5, 30, 8}));
}

TEST_F(ShapeTest, OffsetMovesEveryRecord) {
    Shape shape = Make({{0, 0, 10, 10}, {20, 0, 30, 10}});
    // The horizontal amount comes first: 5 goes to left and right, 100 to top and bottom.
    OffsetShape(shape, 5, 100);
    EXPECT_EQ(Bounds(shape), (Rect{100, 5, 130, 15}));
    EXPECT_EQ(Components(shape), (Rects{{100, 5, 110, 15}, {120, 5, 130, 15}}));
}

TEST_F(ShapeTest, InsetKeepsSharedEdges) {
    // Two touching line rectangles of different widths (so they stay two components).
    Shape shape = Make({{0, 0, 10, 100}, {10, 0, 20, 80}});
    const Rect bounds = Bounds(shape);
    // A vertical inset of -1 moves the outer edges to -1 and 21, but the edge at 10, where one
    // line ends and the next begins, stays. Moving it would make the lines overlap.
    InsetShape(shape, 0, -1);
    EXPECT_EQ(Components(shape), (Rects{{-1, 0, 10, 100}, {10, 0, 21, 80}}));
    EXPECT_EQ(Bounds(shape), bounds) << "the bounds are left as they were";
    InsetShape(shape, 2, 0);
    EXPECT_EQ(Components(shape), (Rects{{-1, 2, 10, 98}, {10, 2, 21, 78}}));
}

TEST_F(ShapeTest, ScaleShapeAndScaleAboutThePortOrigin) {
    Shape shape = Make({{10, 10, 20, 20}});
    const ScalingRecord twice{0, 0, 0x00020001};
    ScaleShape(shape, &twice);
    EXPECT_EQ(Components(shape), (Rects{{20, 20, 40, 40}}));
    EXPECT_EQ(Bounds(shape), (Rect{20, 20, 40, 40}));
    Document doc;
    doc.port.originV = 20;
    doc.port.originH = 20;
    // Halves about the port origin at 20: the far edges at 40 lie 20 away and move to 30, while
    // the near edges lie on the origin and stay.
    ScaleShapeAbout(&doc, shape, 1, 2);
    EXPECT_EQ(Components(shape), (Rects{{20, 20, 30, 30}}));
}

// Offset, slop and scaling are each optional. The offset is taken from the point, so v 125 becomes
// 25; a slop of -2 moves the bottom edge from 30 to 32, which takes in 31; doubling puts the
// second component at v 40 to 60, which takes in 55.
TEST_F(ShapeTest, PointInShapeAnswersTheComponentIndex) {
    Shape shape = Make({{0, 0, 10, 100}, {20, 0, 30, 50}});
    EXPECT_EQ(PointInShape(shape, Ptr(Point{25, 10}), nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(PointInShape(shape, Ptr(Point{5, 10}), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(PointInShape(shape, Ptr(Point{15, 10}), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(PointInShape(shape, Ptr(Point{125, 10}), Ptr(Point{100, 0}), nullptr, nullptr), 2)
        << "minus the offset";
    EXPECT_EQ(PointInShape(shape, Ptr(Point{31, 10}), nullptr, Ptr(Point{-2, -2}), nullptr), 2)
        << "with slop";
    const ScalingRecord twice{0, 0, 0x00020001};
    EXPECT_EQ(PointInShape(shape, Ptr(Point{55, 10}), nullptr, nullptr, &twice), 2);
    EXPECT_EQ(PointInShape(nullptr, Ptr(Point{5, 5}), nullptr, nullptr, nullptr), 0);
}

// The rectangle is moved by the point before the search. At v 22 it lies inside the second
// component, while at v 12 to 17 it falls into the gap between the two.
TEST_F(ShapeTest, FindRectInShapeMovesTheRectangle) {
    Shape shape = Make({{0, 0, 10, 100}, {20, 0, 30, 50}});
    Rect out{};
    const Rect r{0, 0, 5, 5};
    EXPECT_EQ(FindRectInShape(shape, &r, Ptr(Point{22, 10}), &out), 2);
    EXPECT_EQ(out, (Rect{22, 10, 27, 15}));
    EXPECT_EQ(FindRectInShape(shape, &r, Ptr(Point{12, 0}), &out), 0);
}

// The records include the bounds, since they are stored without merging; adding them one by one
// would unite the stacked column.
struct ClassCase {
    const char* what;
    Rects records;
    std::uint32_t bits;
};

std::ostream& operator<<(std::ostream& os, const ClassCase& c) {
    return os << c.what;
}

// ShapeTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ClassifyTest : public ShapeTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassifyTest, AnswersTheBits) {
    Shape shape = Raw(GetParam().records);
    EXPECT_EQ(ClassifyShape(shape), GetParam().bits);
}

// The bits add up: 0x01 for more than one component, 0x02 for unequal heights, 0x04 for a
// component that does not start below the one before, 0x08 for overlap and 0x10 for an empty
// component. Overlapping squares give 0x01 + 0x04 + 0x08 = 0x0D.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyTest,
    ::testing::Values(
        ClassCase{"one component", {{0, 0, 10, 10}, {0, 0, 10, 10}}, 0},
        ClassCase{"stacked column", {{0, 0, 20, 10}, {0, 0, 10, 10}, {10, 0, 20, 10}}, 0x01},
        ClassCase{"uneven heights", {{0, 0, 30, 10}, {0, 0, 10, 10}, {10, 0, 30, 10}}, 0x03},
        ClassCase{"side by side", {{0, 0, 10, 30}, {0, 0, 10, 10}, {0, 20, 10, 30}}, 0x05},
        ClassCase{"starts above without meeting", {{0, 0, 20, 30}, {5, 0, 20, 10}, {0, 20, 15, 30}}, 0x05},
        ClassCase{"overlap", {{0, 0, 20, 30}, {0, 0, 10, 20}, {5, 10, 15, 30}}, 0x0D},
        ClassCase{"empty component", {{0, 0, 20, 30}, {0, 0, 10, 20}, {10, 0, 20, 0}}, 0x11}));

// The search starts at the component in index and runs down while the next one begins where the
// last ended. The line from 5 to 17 crosses v 10 into the second component, so it is narrowed to
// 10 to 90 and index moves to 2.
TEST_F(ShapeTest, FitRectInShapeColumnRunsDownTouchingComponents) {
    Shape shape = Raw({{0, 0, 40, 100}, {0, 0, 10, 100}, {10, 10, 20, 90}, {25, 0, 40, 100}});
    Rect line{5, 0, 17, 100};
    std::int64_t index = 1;
    EXPECT_TRUE(FitRectInShapeColumn(shape, &line, 16, &index, nullptr));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(line, (Rect{5, 10, 17, 90}));

    Rect tall{5, 0, 30, 100};
    index = 1;
    EXPECT_FALSE(FitRectInShapeColumn(shape, &tall, 16, &index, nullptr)) << "the run ends at a gap";
    EXPECT_EQ(index, 2);

    // The same line shifted by {100, 50}. The offset is taken off for the search and added again
    // to the result.
    Rect moved{105, 50, 117, 150};
    index = 1;
    EXPECT_TRUE(FitRectInShapeColumn(shape, &moved, 16, &index, Ptr(Point{100, 50})));
    EXPECT_EQ(moved, (Rect{105, 60, 117, 140})) << "moved back by the offset";

    index = 9;
    EXPECT_FALSE(FitRectInShapeColumn(shape, &line, 16, &index, nullptr)) << "an index outside the shape";
}

// The second component is 10 wide, less than the 16 asked for. Both line and index are changed
// although the answer is false, so a caller that wants to try elsewhere must keep its own copy.
TEST_F(ShapeTest, FitRectInShapeColumnStopsWhenTooNarrow) {
    Shape shape = Raw({{0, 0, 20, 100}, {0, 0, 10, 100}, {10, 40, 20, 50}});
    Rect line{5, 0, 17, 100};
    std::int64_t index = 1;
    EXPECT_FALSE(FitRectInShapeColumn(shape, &line, 16, &index, nullptr));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(line.right - line.left, 10);
}

class ExclusionTest : public ShapeTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the two shapes made next need its memory manager.
        ShapeTest::SetUp();
        mDoc.exclusionArea = NewShape(Memory(), nullptr);
        mSpans = NewShape(Memory(), nullptr);
    }

    // Exclusion rectangles are stored as given (they may lie close without merging).
    void Exclude(const Rects& rects) {
        // One record more than the rectangles, for the bounds in front. These are out of date
        // until they are recomputed at the end.
        SetRecordCount(mDoc.exclusionArea, static_cast<std::int64_t>(rects.size()) + 1);
        {
            MemoryLock lock(mDoc.exclusionArea);
            Rect* records = lock.As<Rect>() + 1;
            for (std::size_t i = 0; i < rects.size(); ++i) records[i] = rects[i];
        }
        RecomputeShapeBounds(mDoc.exclusionArea);
    }

    // Returns the records from the very first, because a span list has no bounds record. The
    // closing sentinel is included.
    Rects Spans() {
        MemoryLock lock(mSpans);
        const Rect* records = lock.As<Rect>();
        return Rects(records, records + GetRecordCount(mSpans));
    }

    Document mDoc;
    Shape mSpans = nullptr;
};

// When no exclusion meets the line, the answer is 0 and next keeps the caller's value.
TEST_F(ExclusionTest, NothingToAvoid) {
    Rect line{0, 0, 12, 400};
    std::int64_t next = -1;
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 0, mSpans), 0);
    Exclude({{100, 0, 200, 50}});
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 0, mSpans), 0) << "the exclusion misses the line";
    EXPECT_EQ(next, -1);
}

// Spans are clipped to the line's rows 10 to 22 and ordered by left edge, whatever the stored
// order. The count leaves out the sentinel, which sits at 401, one past the line's right edge.
// Next becomes 30, the nearer bottom of the two exclusions.
TEST_F(ExclusionTest, SpansAreSortedAndEndWithASentinel) {
    Exclude({{0, 300, 50, 340}, {0, 100, 30, 150}});
    Rect line{10, 0, 22, 400};
    std::int64_t next = 0;
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 0, mSpans), 2);
    EXPECT_EQ(Spans(),
              (Rects{{10, 100, 22, 150}, {10, 300, 22, 340}, {0x7FFFFFFF - 10, 401, 0x7FFFFFFF - 10, 401}}));
    EXPECT_EQ(next, 30);
    EXPECT_EQ(line, (Rect{10, 0, 22, 400}));
}

// The exclusions lie flush with both ends of the line, so no usable space remains outside them.
// The line itself is pulled in to 10 and 390, and the count still reports both spans.
TEST_F(ExclusionTest, NarrowFreePartsNarrowTheLine) {
    Exclude({{0, 0, 50, 10}, {0, 390, 50, 400}});
    Rect line{10, 0, 22, 400};
    std::int64_t next = 0;
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 0, mSpans), 2);
    EXPECT_EQ(line, (Rect{10, 10, 22, 390}));
}

// The free part from 150 to 160 is narrower than the 16 asked for, so the two exclusions become
// one span from 100 to 200.
TEST_F(ExclusionTest, NearbyExclusionsShareOneSpan) {
    Exclude({{0, 100, 50, 150}, {0, 160, 40, 200}});
    Rect line{10, 0, 22, 400};
    std::int64_t next = 0;
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 0, mSpans), 1);
    EXPECT_EQ(Spans()[0], (Rect{10, 100, 22, 200}));
}

// The record pairs the offset 7 with component 2, the exclusion at h 300. Asked for offset 7 the
// call leaves that one out; asked for 8 it reports both.
TEST_F(ExclusionTest, AnchoredExclusionsAreSkippedAtTheirOffset) {
    Exclude({{0, 100, 50, 150}, {0, 300, 50, 340}});
    mDoc.anchoredExclusions =
        NewMemory(Memory(), sizeof(AnchoredExclusion), 1, kAnchoredExclusionGrowBy, ClearMode::kClear);
    {
        MemoryLock lock(mDoc.anchoredExclusions);
        *lock.As<AnchoredExclusion>() = {7, 2};
    }
    Rect line{10, 0, 22, 400};
    std::int64_t next = 0;
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 7, mSpans), 1);
    EXPECT_EQ(Spans()[0], (Rect{10, 100, 22, 150}));
    EXPECT_EQ(ExclusionSpans(&mDoc, &line, 16, &next, 8, mSpans), 2);
}

TEST(ShortRectTest, ConversionsClampAndScale) {
    Rect wide{};
    ShortRectToRect(Ptr(ShortRect{-1, 2, 3, 4}), &wide);
    EXPECT_EQ(wide, (Rect{-1, 2, 3, 4}));
    ShortRect s{};
    RectToShortRect(Ptr(Rect{-40000, 10, 40000, 20}), &s, nullptr);
    EXPECT_EQ(s, (ShortRect{-32768, 10, 32767, 20}));
    // The offset is added before the limits apply: right 32767 + 1 is held at 32767 instead of
    // wrapping to a negative number.
    RectToShortRect(Ptr(Rect{0, 0, 10, 32767}), &s, Ptr(Point{5, 1}));
    EXPECT_EQ(s, (ShortRect{5, 1, 15, 32767}));
    ShortRect t{10, 10, 20, 20};
    // The origin is v 10 and h 0, so top 10 stays, bottom 20 goes to 30, and left and right simply
    // double.
    const ScalingRecord twice{10, 0, 0x00020001};
    ScaleShortRect(&twice, &t);
    EXPECT_EQ(t, (ShortRect{10, 20, 30, 40}));
}

// A shape with just a bounds record answers with those bounds if they have area. Once components
// exist the bounds are left out, and a null shape gives an empty list.
TEST_F(ShapeTest, ShapeComponentsAreTheRectanglesWithAreaOrTheBoundsAlone) {
    const struct {
        const char* what;
        Rects records;  // bounds first
        Rects expected;
    } cases[] = {
        {"bounds alone", {Rect{0, 0, 10, 20}}, {Rect{0, 0, 10, 20}}},
        {"components",
         {Rect{0, 0, 30, 20}, Rect{0, 0, 10, 20}, Rect{20, 0, 30, 20}},
         {Rect{0, 0, 10, 20}, Rect{20, 0, 30, 20}}},
        {"an empty component is left out",
         {Rect{0, 0, 30, 20}, Rect{5, 5, 5, 5}, Rect{20, 0, 30, 20}},
         {Rect{20, 0, 30, 20}}},
        {"empty bounds alone", {Rect{}}, {}},
    };
    for (const auto& c : cases) {
        Shape shape = Raw(c.records);
        EXPECT_EQ(c.expected, ShapeComponents(shape)) << c.what;
        DisposeShape(shape);
    }
    EXPECT_EQ(Rects{}, ShapeComponents(nullptr));
}

}  // namespace
}  // namespace TextEngine
