// Paragraph iteration and the lookup of a paragraph by its index.

#include <gtest/gtest.h>

#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

namespace {

using Range = KVGenericRange<int>;

// Collects the ranges that the iterator yields from the given position up to the end iterator; a
// null position is handed on as it is.
std::vector<Range> Walk(KVTextInterface& text, const KVPositionSpec* from) {
    std::vector<Range> visited;
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, from); it != end; ++it) {
        visited.push_back(*it);
        // The limit is far above the longest expected list, so a runaway walk returns 101 ranges
        // and fails the comparison instead.
        if (visited.size() > 100) break;  // a broken walk must not hang the test
    }
    return visited;
}

TEST(KVParagraphIteratorTest, VisitsEveryParagraphWithItsCarriageReturn) {
    struct Case {
        std::u16string text;
        int from;
        std::vector<Range> expected;
    };
    // Ranges are half open and include the return: in "Ab\rCde\rF" the return at index 2 closes
    // {0, 3}, and the one at 6 closes {3, 7}. A start inside a paragraph, such as 4, begins with
    // the whole of {3, 7}. A final return opens no further paragraph, yet an empty text still has
    // one, {0, 0}.
    const std::vector<Case> cases = {
        {u"Ab\rCde\rF", 0, {{0, 3}, {3, 7}, {7, 8}}},
        {u"Ab\rCde\rF", 4, {{3, 7}, {7, 8}}},
        {u"Ab\rCde\r", 0, {{0, 3}, {3, 7}}},
        {u"", 0, {{0, 0}}},
        {u"\r\r", 0, {{0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        KVFakeTextInterface text(c.text);
        const KVPositionSpec from(c.from);
        EXPECT_EQ(c.expected, Walk(text, &from)) << "from " << c.from;
    }
}

TEST(KVParagraphIteratorTest, NullPositionStartsAtTheTextStart) {
    KVFakeTextInterface text(u"Ab\rCd");
    EXPECT_EQ((std::vector<Range>{{0, 3}, {3, 5}}), Walk(text, nullptr));
}

TEST(KVParagraphIteratorTest, CopiesShareTheirState) {
    KVFakeTextInterface text(u"Ab\rCd");
    KVParagraphIterator first = KVParagraphIterator::Begin(text, nullptr);
    const KVParagraphIterator copy = first;
    // Advancing one iterator moves its copies too, since they hold the same implementation object.
    // A copy therefore cannot serve as a bookmark for an earlier paragraph.
    ++first;
    EXPECT_EQ(first.GetImp(), copy.GetImp());
    EXPECT_EQ((Range{3, 5}), *copy);
    ++first;
    EXPECT_TRUE(copy == KVParagraphIterator::End(text));
}

TEST(KVParagraphIteratorTest, EqualityLooksAtRangesOnlyBeforeTheEnd) {
    KVFakeTextInterface text(u"Ab\rCd");
    const KVPositionSpec inFirst(1);
    const KVPositionSpec inSecond(4);
    // Position 1 lies within {0, 3}, so both iterators stand on the same range and are equal
    // although they were started differently; position 4 leads to {3, 5}.
    EXPECT_TRUE(KVParagraphIterator::Begin(text, nullptr) == KVParagraphIterator::Begin(text, &inFirst));
    EXPECT_FALSE(KVParagraphIterator::Begin(text, nullptr) == KVParagraphIterator::Begin(text, &inSecond));
    // The end iterator's range is the first paragraph's, yet it differs from the first paragraph.
    EXPECT_FALSE(KVParagraphIterator::Begin(text, nullptr) == KVParagraphIterator::End(text));
    EXPECT_TRUE(KVParagraphIterator::End(text) == KVParagraphIterator::End(text));
}

TEST(KVParagraphIteratorTest, IncrementPastTheEndStaysAtTheEnd) {
    KVFakeTextInterface text(u"Ab");
    KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr);
    ++it;
    // The first increment already reaches the end; this one must change nothing.
    ++it;
    EXPECT_TRUE(it == KVParagraphIterator::End(text));
}

// A text whose paragraphs never move forward (a damaged layout) must not make the walk endless.
class StuckText : public KVFakeTextInterface {
public:
    using KVFakeTextInterface::KVFakeTextInterface;
    // Whatever the position, the answer is {0, 2}, so asking for the paragraph after the first
    // yields the first again.
    KVGenericRange<int> GetParagraphRange(int) override { return {0, 2}; }
};

TEST(KVParagraphIteratorTest, AWalkThatCannotAdvanceEnds) {
    StuckText text(u"Ab\rCd");
    // The walk reports the range once and then ends, because the next one does not start further
    // on. The lookup by index has to give up in the same way.
    EXPECT_EQ((std::vector<Range>{{0, 2}}), Walk(text, nullptr));
    EXPECT_TRUE(GetParagraphRangeByIndex(text, 1).IsUnresolved());
}

TEST(KVParagraphIteratorTest, ParagraphByIndex) {
    KVFakeTextInterface text(u"Ab\rCde\rF");
    EXPECT_EQ((Range{0, 3}), GetParagraphRangeByIndex(text, 0));
    EXPECT_EQ((Range{3, 7}), GetParagraphRangeByIndex(text, 1));
    EXPECT_EQ((Range{7, 8}), GetParagraphRangeByIndex(text, 2));
    // An index past the last paragraph or below zero gives an unresolved range rather than an
    // error, so callers have to test for it. In an empty text index 0 still resolves, to {0, 0}.
    EXPECT_TRUE(GetParagraphRangeByIndex(text, 3).IsUnresolved());
    EXPECT_TRUE(GetParagraphRangeByIndex(text, -1).IsUnresolved());

    KVFakeTextInterface empty;
    EXPECT_EQ((Range{0, 0}), GetParagraphRangeByIndex(empty, 0));
    EXPECT_TRUE(GetParagraphRangeByIndex(empty, 1).IsUnresolved());
}

}  // namespace
