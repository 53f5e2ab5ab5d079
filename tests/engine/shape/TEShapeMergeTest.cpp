// Adding, merging, normalising, union, subtraction, intersection and insetting give exactly the
// records that the plain every-component scans give (tests/engine/support/TEShapeReference.cpp), on
// shapes of the kinds the engine builds: lines in order (ragged, touching, with page gaps and tails
// beside them), columns, bands, lines in reverse order, and small grids full of shared edges,
// containment and overlap. Long sequences make the shape operations use their search index.

#include "engine/shape/TEShape.h"
#include "engine/shape/detail/TEShapeBuilder.h"

#include "engine/memory/TEMemory.h"
#include "engine/shape/TERect.h"
#include "tests/engine/support/TEShapeReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace TextEngine {
namespace {

using Testing::Reference::Records;
namespace Reference = Testing::Reference;

struct Pattern {
    const char* name;
    std::vector<Rect> (*make)(std::mt19937& random, int count);
    int count;
};

std::int64_t Pick(std::mt19937& random, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// Line rectangles down a page, as a highlight adds them: the selected part of a line, sometimes
// the tail to the page edge beside it, sometimes a band over several lines, pages with gaps.
std::vector<Rect> LinesInOrder(std::mt19937& random, int count) {
    std::vector<Rect> rects;
    std::int64_t top = 0;
    for (int i = 0; i < count; ++i) {
        const std::int64_t height = Pick(random, 0, 3) == 0 ? 14 : 12;
        const std::int64_t left = Pick(random, 0, 2) == 0 ? 20 : 0;
        const std::int64_t right = Pick(random, 0, 1) == 0 ? 400 : 300 + Pick(random, 0, 3) * 25;
        rects.push_back({top, left, top + height, right});
        if (right < 400 && Pick(random, 0, 2) == 0) rects.push_back({top, right, top + height, 400});
        if (Pick(random, 0, 9) == 0) {
            const std::int64_t band = 12 * Pick(random, 2, 6);
            rects.push_back({top + height, 0, top + height + band, 400});
            top += band;
        }
        top += height;
        if (Pick(random, 0, 14) == 0) top += 30;  // the gap to the next page
    }
    return rects;
}

// Two columns filled in turn, line by line, with bands across each.
std::vector<Rect> Columns(std::mt19937& random, int count) {
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i) {
        const std::int64_t column = (i / 8) % 2;
        const std::int64_t page = i / 16;
        const std::int64_t top = page * 120 + (i % 8) * 12;
        const std::int64_t left = column * 210;
        const std::int64_t right = left + (Pick(random, 0, 1) == 0 ? 200 : 150 + Pick(random, 0, 4) * 10);
        rects.push_back({top, left, top + 12, right});
        if (Pick(random, 0, 11) == 0) rects.push_back({page * 120, left, page * 120 + 96, left + 200});
    }
    return rects;
}

std::vector<Rect> LinesReversed(std::mt19937& random, int count) {
    std::vector<Rect> rects = LinesInOrder(random, count);
    std::reverse(rects.begin(), rects.end());
    return rects;
}

// Small coordinates, so that edges, containment and overlap are common; some rectangles empty.
std::vector<Rect> Grid(std::mt19937& random, int count) {
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i) {
        const std::int64_t top = Pick(random, 0, 12);
        const std::int64_t left = Pick(random, 0, 12);
        rects.push_back({top, left, top + Pick(random, 0, 4), left + Pick(random, 0, 4)});
    }
    return rects;
}

// Tall, thin and wide rectangles at random places over a larger area, one spanning much of it.
std::vector<Rect> Scattered(std::mt19937& random, int count) {
    std::vector<Rect> rects{{5, 0, 900, 30}};
    for (int i = 0; i < count; ++i) {
        const std::int64_t top = Pick(random, 0, 80) * 10;
        const std::int64_t left = Pick(random, 0, 20) * 10;
        rects.push_back({top, left, top + Pick(random, 1, 12) * 10, left + Pick(random, 1, 8) * 10});
    }
    return rects;
}

const Pattern kPatterns[] = {
    {"LinesInOrder", &LinesInOrder, 150},  {"Columns", &Columns, 120},
    {"LinesReversed", &LinesReversed, 80}, {"Grid", &Grid, 90},
    {"Scattered", &Scattered, 60},
};

class ShapeMergeTest : public ::testing::TestWithParam<Pattern> {
protected:
    void SetUp() override { InitMemoryManager(mMemory.get(), 0); }
    void TearDown() override { ShutdownMemoryManager(mMemory.get()); }

    Shape FromRecords(const Records& records) {
        Shape shape = NewShape(mMemory.get(), nullptr);
        SetRecordCount(shape, static_cast<std::int64_t>(records.size()));
        MemoryLock lock(shape);
        std::copy(records.begin(), records.end(), lock.As<Rect>());
        return shape;
    }

    static Records ToRecords(Shape shape) {
        Records records(static_cast<std::size_t>(GetRecordCount(shape)));
        MemoryLock lock(shape);
        std::copy_n(lock.As<Rect>(), records.size(), records.begin());
        return records;
    }

    // A shape built by adding the rectangles one by one, checked against the reference.
    Records Added(const std::vector<Rect>& rects) {
        Records expected = Reference::EmptyShape();
        Shape shape = NewShape(mMemory.get(), nullptr);
        for (const Rect& rect : rects) {
            Reference::AddRect(expected, rect);
            AddRectToShape(shape, &rect);
        }
        EXPECT_EQ(ToRecords(shape), expected);
        return expected;
    }

    MemoryGlobals* MemoryFor() { return mMemory.get(); }

    std::vector<std::vector<Rect>> Sequences() {
        std::vector<std::vector<Rect>> sequences;
        for (unsigned seed = 1; seed <= 6; ++seed) {
            std::mt19937 random(seed);
            sequences.push_back(GetParam().make(random, GetParam().count));
        }
        return sequences;
    }

private:
    std::unique_ptr<MemoryGlobals> mMemory = std::make_unique<MemoryGlobals>();
};

TEST_P(ShapeMergeTest, AddingRectanglesOneByOneGivesTheSameRecords) {
    for (const std::vector<Rect>& rects : Sequences()) Added(rects);
}

TEST_P(ShapeMergeTest, CollectingRectanglesAndNormalisingOnceGivesTheSameRecords) {
    for (const std::vector<Rect>& rects : Sequences()) {
        // The highlight's way: sorted after every addition, normalised at the end.
        Records expected = Added(rects);
        Reference::Normalize(expected);
        ShapeBuilder sorted;
        for (const Rect& rect : rects) sorted.AddSorted(rect);
        sorted.Normalize();
        Shape shape = NewShape(MemoryFor(), nullptr);
        sorted.Write(shape);
        EXPECT_EQ(ToRecords(shape), expected);
        // The set operations' way: pieces collected in order, normalised at the end.
        ShapeBuilder collected;
        for (const Rect& rect : rects) collected.Add(rect);
        collected.Normalize();
        collected.Write(shape);
        EXPECT_EQ(ToRecords(shape), Reference::AddAllThenNormalize(rects));
    }
}

TEST_P(ShapeMergeTest, NormalisingStoredRecordsGivesTheSameRecords) {
    for (const std::vector<Rect>& rects : Sequences()) {
        // Records as stored areas may hold them: unmerged and out of order.
        Records raw{rects.empty() ? Rect{} : rects[0]};
        raw.insert(raw.end(), rects.begin(), rects.end());
        Records expected = raw;
        Reference::Normalize(expected);
        Shape shape = FromRecords(raw);
        NormalizeShape(shape);
        EXPECT_EQ(ToRecords(shape), expected);
    }
}

TEST_P(ShapeMergeTest, SetOperationsGiveTheSameRecords) {
    const std::vector<std::vector<Rect>> sequences = Sequences();
    for (std::size_t i = 0; i + 1 < sequences.size(); ++i) {
        const Records a = Added(sequences[i]);
        Records b = Added(sequences[i + 1]);
        if (i % 2 == 1) {
            for (std::size_t k = 1; k < b.size(); ++k) OffsetRect(&b[k], 7, 5);
            OffsetRect(&b[0], 7, 5);
        }
        Shape shapeA = FromRecords(a);
        Shape shapeB = FromRecords(b);
        Shape out = NewShape(MemoryFor(), nullptr);
        SubtractShape(shapeA, shapeB, out);
        EXPECT_EQ(ToRecords(out), Reference::Subtract(a, b)) << "B minus A, pair " << i;
        SubtractShape(shapeB, shapeA, out);
        EXPECT_EQ(ToRecords(out), Reference::Subtract(b, a)) << "A minus B, pair " << i;
        Records intersection;
        const bool met = Reference::Intersect(a, b, &intersection);
        EXPECT_EQ(IntersectShapes(shapeA, shapeB, out), met) << i;
        EXPECT_EQ(ToRecords(out), intersection) << "A and B, pair " << i;
        EXPECT_EQ(IntersectShapes(shapeA, shapeB, nullptr), Reference::Intersect(a, b, nullptr)) << i;
    }
}

TEST_P(ShapeMergeTest, UnionAndInsetGiveTheSameRecords) {
    for (const std::vector<Rect>& rects : Sequences()) {
        const Records added = Added(rects);
        Rect bounds = added[0];
        const Rect column{bounds.top, (bounds.left + bounds.right) / 2 - 3, (bounds.top + bounds.bottom) / 2,
                          (bounds.left + bounds.right) / 2 + 3};
        Records expected = added;
        Reference::UnionRect(expected, column);
        Shape shape = FromRecords(added);
        UnionRectWithShape(shape, &column);
        EXPECT_EQ(ToRecords(shape), expected);
        for (const auto& [h, v] : {std::pair<std::int64_t, std::int64_t>{0, -1}, {2, 3}}) {
            Records inset = added;
            Reference::Inset(inset, h, v);
            Shape insetShape = FromRecords(added);
            InsetShape(insetShape, h, v);
            EXPECT_EQ(ToRecords(insetShape), inset) << h << "," << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, ShapeMergeTest, ::testing::ValuesIn(kPatterns),
                         [](const ::testing::TestParamInfo<Pattern>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TextEngine
