// The pair list of the engine stream (key 14) carries the document's anchored exclusions: the
// exact bytes written, when no record is written, the round trip, a count of 0, damaged lists,
// pairs that name no exclusion rectangle; and a third run list (key 26), which is checked and
// dropped.

#include "tests/engine/support/TEDocumentStreamFixture.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/shape/TEShape.h"
#include "engine/stream/TEStream.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::int16_t kPairListKey = 14;
constexpr std::int16_t kExclusionKey = 11;
constexpr std::int16_t kThirdRunsKey = 26;

// {text offset, rectangle index} per anchored exclusion.
using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The helpers fill a document's lists directly and build records by hand, because the writer sorts
// pairs and leaves out bad offsets, and so could not produce the damaged records that the reader
// tests need.
class StreamPairListTest : public DocumentStreamFixture {
protected:
    static Document* DocOf(MemoryRef ref) { return static_cast<Document*>(GetRecordPointer(ref, 0, false)); }

    static void SetPairs(Document* doc, const Pairs& pairs) {
        // The list must exist; it is resized first and then filled. Asking for a pointer with true
        // takes a lock, which UnlockMemory in the loop gives back. Offsets and indexes are not
        // checked, so out-of-range pairs can be planted.
        SetRecordCount(doc->anchoredExclusions, static_cast<std::int64_t>(pairs.size()));
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            *static_cast<AnchoredExclusion*>(
                GetRecordPointer(doc->anchoredExclusions, static_cast<std::int64_t>(i), true)) = {
                pairs[i].first, pairs[i].second};
            UnlockMemory(doc->anchoredExclusions);
        }
    }
    static Pairs PairsOf(const Document* doc) {
        Pairs pairs;
        const std::int64_t count = doc->anchoredExclusions ? GetRecordCount(doc->anchoredExclusions) : 0;
        for (std::int64_t i = 0; i < count; ++i) {
            AnchoredExclusion pair;
            GetRecord(doc->anchoredExclusions, i, &pair);
            pairs.emplace_back(pair.textOffset, pair.rectIndex);
        }
        return pairs;
    }
    // An exclusion area of `count` rectangles, one below the other.
    static void SetExclusionRects(Document* doc, int count) {
        SetShapeRect(doc->exclusionArea, nullptr);
        for (int i = 0; i < count; ++i) {
            // The rectangles run from 0 to 10, 20 to 30 and so on, so they neither touch nor
            // overlap and each keeps its own index. If the count check below fails, it leaves this
            // helper and not the calling test.
            const Rect rect{i * 20, 0, i * 20 + 10, 50};
            AddRectToShape(doc->exclusionArea, &rect);
        }
        ASSERT_EQ(ShapeRectCount(doc->exclusionArea), count);
    }

    // The parameter is the count the record claims and is separate from the pairs written, so a
    // test can claim -1 or 0x7FFFFFFF pairs over a single real one.
    StreamBytes PairRecord(std::int64_t parameter, const Pairs& pairs) {
        return Record(kPairListKey, parameter, Items([&](ItemStream* s) {
                          for (const auto& [offset, index] : pairs) WriteNumberPair(s, offset, index);
                      }));
    }
    // The records of a document of `text` (settings, blocks, text, an exclusion area of two
    // rectangles), followed by `more` and the end record.
    StreamBytes TextStreamWith(const std::u16string& text, const StreamBytes& more) {
        SetText(text);
        SetExclusionRects(Doc(), 2);
        StreamBytes bytes = Save(DocRef(), {0, 1, 2, kExclusionKey});
        // Save has already closed the stream, so its end record is cut off by length and put back
        // behind the added records. These then come after the text and the area they are checked
        // against.
        bytes.resize(bytes.size() - EndRecord().size());
        return Join({bytes, more, EndRecord()});
    }
};

TEST_F(StreamPairListTest, PairListRecordHasItsGoldenBytes) {
    SetText(u"Hello");
    SetPairs(Doc(), {{1, 1}, {3, 1}});
    // The pair (1, 1) is an offset of 1 and a repeat, 0x82, for the equal index. After offset 3
    // the index 1 is no repeat and is written out.
    const StreamBytes expected = Join(
        {Signature(), Record(kPairListKey, 2, {0x02, '1', 0x82, 0x02, '3', 0x02, '1', 0x03}), EndRecord()});
    const StreamBytes bytes = Save(DocRef(), {kPairListKey});
    EXPECT_EQ(bytes, expected);
    ASSERT_GE(bytes.size(), 46u);
    // The record's head is hexadecimal text: key 14 in four digits, then 8 item bytes and 2 pairs
    // in eight digits each.
    EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 46), "000E0000000800000002");
}

TEST_F(StreamPairListTest, AnEmptyListWritesNoRecord) {
    SetText(u"Hello");
    SetPairs(Doc(), {});
    EXPECT_EQ(Save(DocRef(), {kPairListKey}), Join({Signature(), EndRecord()}));
    Doc()->anchoredExclusions = DisposeMemoryIfAny(Doc()->anchoredExclusions);
    EXPECT_EQ(Save(DocRef(), {kPairListKey}), Join({Signature(), EndRecord()}));
}

TEST_F(StreamPairListTest, TheWriterSavesOnlyPairsInsideTheTextInOffsetOrder) {
    SetText(u"Hello");
    // "Hello" has five units, and the pair at 5, the very end of the text, still counts as inside.
    // 99 and -1 are left out, the rest is sorted, and the record's count becomes 3.
    SetPairs(Doc(), {{4, 2}, {1, 1}, {99, 1}, {-1, 1}, {5, 1}});
    const StreamBytes bytes = Save(DocRef(), {kPairListKey});
    const StreamBytes expected = Join({Signature(), PairRecord(3, {{1, 1}, {4, 2}, {5, 1}}), EndRecord()});
    EXPECT_EQ(bytes, expected);
    // The document's own list is left as it was.
    EXPECT_EQ(PairsOf(Doc()).size(), 5u);
}

TEST_F(StreamPairListTest, AnchoredExclusionsComeBackThroughTheWholeStream) {
    SetText(u"Anchored text.\rSecond line.");
    SetExclusionRects(Doc(), 2);
    // The text has 27 units, so the last pair sits at its end. Two pairs share offset 3, so the
    // order check has to accept equal offsets.
    const Pairs pairs{{0, 2}, {3, 1}, {3, 2}, {27, 1}};
    SetPairs(Doc(), pairs);
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(PairsOf(DocOf(target)), pairs);
    EXPECT_EQ(ShapeRectCount(DocOf(target)->exclusionArea), 2);
    ExpectWhole(target);
}

TEST_F(StreamPairListTest, ACountOfZeroEmptiesTheList) {
    const StreamBytes bytes = TextStreamWith(u"Hello", Record(kPairListKey, 0, {0x03}));
    MemoryRef target = NewTarget();
    // The planted pair has to disappear, so a record with count 0 must replace the list and not be
    // passed over as having nothing to store.
    SetPairs(DocOf(target), {{0, 1}});
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(PairsOf(DocOf(target)), Pairs{});
}

TEST_F(StreamPairListTest, AListIsMadeWhenTheDocumentHasNone) {
    const StreamBytes bytes = TextStreamWith(u"Hello", PairRecord(1, {{2, 1}}));
    MemoryRef target = NewTarget();
    DocOf(target)->anchoredExclusions = DisposeMemoryIfAny(DocOf(target)->anchoredExclusions);
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(PairsOf(DocOf(target)), (Pairs{{2, 1}}));
}

// A bad index costs just its own pair, while a bad offset ends the read, as
// DamagedPairListsEndTheRead shows. With two rectangles, the indexes 0, 3 and -1 name none.
TEST_F(StreamPairListTest, PairsNamingNoExclusionRectangleAreDropped) {
    // The area has two rectangles, numbered from 1 (record 0 is the bounds).
    const StreamBytes bytes =
        TextStreamWith(u"Hello", PairRecord(5, {{0, 0}, {1, 1}, {2, 3}, {3, -1}, {5, 2}}));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(PairsOf(DocOf(target)), (Pairs{{1, 1}, {5, 2}}));
}

TEST_F(StreamPairListTest, RectanglesAreCheckedAgainstTheAreaReadAfterThePairs) {
    // A writer's key list may put the pairs ahead of the area they name.
    SetText(u"Hello");
    SetExclusionRects(Doc(), 3);
    SetPairs(Doc(), {{1, 3}});
    // Key 14 comes before key 11, so the area is still empty when the pairs are read. Checking
    // indexes at that moment would drop the pair naming rectangle 3; the check has to wait until
    // the area is in.
    StreamBytes bytes = Save(DocRef(), {0, 1, 2, kPairListKey, kExclusionKey});
    MemoryRef target = NewTarget();
    ASSERT_TRUE(IsEmptyShape(DocOf(target)->exclusionArea));
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(PairsOf(DocOf(target)), (Pairs{{1, 3}}));
}

TEST_F(StreamPairListTest, DamagedPairListsEndTheRead) {
    struct Case {
        const char* what;
        StreamBytes record;
        Status status;
    };
    // Offset 6 is the first one past the end of a five-unit text.
    const Case cases[] = {
        {"offsets going back", PairRecord(2, {{3, 1}, {2, 1}}), kNotEngineStream},
        {"an offset past the text", PairRecord(1, {{6, 1}}), kNotEngineStream},
        {"a negative offset", PairRecord(1, {{-2, 1}}), kNotEngineStream},
        {"a negative count", PairRecord(-1, {{0, 1}}), kNotEngineStream},
        {"more pairs than the data can hold", PairRecord(0x7FFFFFFF, {{0, 1}}), kEndOfFile},
        {"a damaged item", Record(kPairListKey, 1, {0x02, '1', 0x07, 0x03}), kNotEngineStream},
    };
    for (const Case& c : cases) {
        const StreamBytes bytes = TextStreamWith(u"Hello", c.record);
        MemoryRef target = NewTarget();
        SetPairs(DocOf(target), {{0, 1}});
        EXPECT_EQ(ReadInto(target, bytes), c.status) << c.what;
        // The list read so far stays the document's own; nothing half-read replaces it.
        EXPECT_EQ(PairsOf(DocOf(target)), (Pairs{{0, 1}})) << c.what;
        ExpectWhole(target);
    }
}

TEST_F(StreamPairListTest, AThirdRunListIsCheckedAndDropped) {
    const auto runs = [&](std::int64_t count, const std::vector<std::int64_t>& offsets) {
        return Record(kThirdRunsKey, count, Items([&](ItemStream* s) {
                          for (std::int64_t offset : offsets) {
                              WriteNumber(s, kItemLong, offset);
                              WriteNumber(s, kItemShort, 0);
                          }
                      }));
    };
    struct Case {
        const char* what;
        StreamBytes record;
        Status status;
    };
    // The accepted list ends at 7 although the text has five units, and 9 is refused, so the bound
    // is not the text length itself. An empty list passes even though it has no run at 0.
    const Case cases[] = {
        {"a whole list", runs(3, {0, 2, 7}), kNoFailure},
        {"an empty list", runs(0, {}), kNoFailure},
        {"offsets going back", runs(3, {0, 4, 2}), kNotEngineStream},
        {"a run past the text", runs(2, {0, 9}), kNotEngineStream},
        {"a first run not at 0", runs(2, {1, 7}), kNotEngineStream},
        {"more runs than the data can hold", runs(0x7FFFFFFF, {0, 7}), kEndOfFile},
    };
    for (const Case& c : cases) {
        const StreamBytes bytes = TextStreamWith(u"Hello", c.record);
        MemoryRef target = NewTarget();
        EXPECT_EQ(ReadInto(target, bytes), c.status) << c.what;
        // The text was read ahead of the run list and stays in the document even when that list
        // ends the read.
        EXPECT_EQ(TextOf(target), u"Hello") << c.what;
        ExpectWhole(target);
    }
}

}  // namespace
}  // namespace TextEngine::Testing
