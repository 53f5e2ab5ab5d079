/*
 * Exercises the cache of per-character positions that layout reads, along with the measuring
 * routines beneath it. The cache tests share a fixture that sets a block's text, asks for its
 * positions and compares them with expected values, with the recorded measure calls, or with a
 * measurement made outside the cache. An edit first changes the text and then reports the change
 * to the cache, which shifts its positions, or frees the entry so that the next request measures
 * the whole block. Each reference obtained from the cache has to be released again, since an entry
 * still in use is not updated in place.
 */
#include "engine/layout/detail/TEPositionCache.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

class PositionCacheTest : public TextFixture {
protected:
    // Copies the values out before releasing the reference, so the tests compare their own vector
    // and leave no entry in use. A block of n units has n + 1 positions, one for each boundary:
    // "abc" at width 10 gives 0, 10, 20, 30.
    std::vector<float> Positions() {
        MemoryRef ref = nullptr;
        const float* positions = GetCharPositions(Doc(), Block(), &ref, nullptr);
        std::vector<float> values(positions, positions + Block()->Length() + 1);
        ReleaseCharPositions(Doc(), ref);
        return values;
    }

    // The block's positions measured apart from the cache.
    std::vector<float> FreshPositions() {
        MemoryRef ref = MeasureCharacters(Doc(), Block(), nullptr, Block()->Length(), 0, 0);
        std::vector<float> values;
        {
            // The lock sits in its own scope so that it has ended before the memory is disposed
            // of. Unlike cached positions, this memory belongs to the caller.
            MemoryLock lock(ref);
            values.assign(lock.As<float>(), lock.As<float>() + Block()->Length() + 1);
        }
        DisposeMemory(ref);
        return values;
    }

    // Inserts units into the block's text as the insertion code would, then updates the cache.
    void InsertUnits(std::int64_t index, const std::u16string& units) {
        std::u16string text = Text();
        text.insert(static_cast<std::size_t>(index), units);
        SetText(text);
        // Comes after SetText, so the block already holds the new units when the cache measures
        // them. Index and count describe the inserted stretch in the new text.
        UpdatePositionsAfterInsert(Doc(), Block(), index, static_cast<std::int64_t>(units.size()));
    }

    // Here too the text changes first. The index and count name units that are already gone, so
    // the cache can take their width only from the positions it still holds.
    void DeleteUnits(std::int64_t index, std::int64_t count) {
        std::u16string text = Text();
        text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
        SetText(text);
        UpdatePositionsAfterDelete(Doc(), Block(), index, count);
    }

    std::u16string Text() {
        MemoryLock lock(Block()->text);
        const char16_t* chars = lock.As<char16_t>();
        return std::u16string(chars, chars + Block()->Length());
    }

    // The tests look at entries by index: with an empty cache the first block measured lands in
    // entry 0. A start of -1 marks a free entry.
    const BlockCacheEntry& Entry(int index) { return Globals()->blockCaches[index]; }
};

struct ChunkCase {
    double wWidth;
    std::int64_t chunk;
};

TEST(MeasureChunkSize, IsTheBudgetOverTheWholeWidthOfW) {
    // The results fit a budget of 32500 divided by the width with its fraction dropped: 10.9
    // counts as 10 and gives 3250, and 8 gives 4062.5, cut to 4062. Narrow widths stop at 4096 (7
    // would give 4642), which also covers a width of zero, and a huge width still gives a chunk of
    // one unit, so measuring can advance.
    const ChunkCase cases[] = {
        {10.0, 3250}, {10.9, 3250}, {8.0, 4062}, {100.0, 325}, {7.0, 4096},
        {6.0, 4096},  {2.0, 4096},  {0.0, 4096}, {1e12, 1},
    };
    for (const ChunkCase& c : cases)
        EXPECT_EQ(ChunkSizeForWidth(c.wWidth), c.chunk) << "W width " << c.wWidth;
}

TEST_F(PositionCacheTest, MeasuresALongBlockInChunksOfTheChunkSize) {
    SetText(std::u16string(10000, u'a'));
    Positions();
    // Each call lists its unit count, its start and its chunk number. Three chunks of 3250 reach
    // 9750, leaving 250 units, and the final call carries kLastChunk in place of the number 3.
    const std::vector<MeasureCall> expected = {
        {3250, 0, 0}, {3250, 3250, 1}, {3250, 6500, 2}, {250, 9750, kLastChunk}};
    EXPECT_EQ(TextMeasureCalls(), expected);
}

TEST_F(PositionCacheTest, ChunksStopAtStyleRuns) {
    SetText(u"abcdef");
    // The added style equals the base style, so it is the run boundary itself that splits the
    // measuring, not a difference in looks. Positions still run on across it: the second call
    // starts from 40.
    StartStyleRun(4, AddTestStyle(BaseStyle()));
    const std::vector<float> positions = Positions();
    const std::vector<MeasureCall> expected = {{4, 0, 0}, {2, 4, kLastChunk}};
    EXPECT_EQ(TextMeasureCalls(), expected);
    EXPECT_EQ(positions, (std::vector<float>{0, 10, 20, 30, 40, 50, 60}));
}

TEST_F(PositionCacheTest, ABlockIsMeasuredOnceAndThenComesFromTheCache) {
    SetText(u"abc");
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 20, 30}));
    ClearMeasureCalls();
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 20, 30}));
    // The second request makes no measure call, so its values can only come from the entry the
    // first one filled.
    EXPECT_TRUE(TextMeasureCalls().empty());
    EXPECT_EQ(Entry(0).start, 0);
    EXPECT_EQ(Entry(0).tag, Doc()->memoryTag);
    EXPECT_EQ(Entry(0).useCount, 0);
}

TEST_F(PositionCacheTest, HiddenTextTakesNoWidthWhenTheDocumentHidesIt) {
    SetText(u"abcd");
    StyleRecord hidden = BaseStyle();
    hidden.SetSlot(kSlotHidden, 1);
    StartStyleRun(1, AddTestStyle(hidden));
    // Goes back to style 0 from "d" on, which leaves just "b" and "c" hidden. Both stay at 10, and
    // "d" then advances to 20.
    StartStyleRun(3, 0);
    Doc()->attributes |= kAttrHideHidden;
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 10, 10, 20}));
}

TEST_F(PositionCacheTest, HiddenTextIsMeasuredWhenTheDocumentShowsIt) {
    SetText(u"abcd");
    StyleRecord hidden = BaseStyle();
    hidden.SetSlot(kSlotHidden, 1);
    StartStyleRun(1, AddTestStyle(hidden));
    // The hidden slot alone changes nothing. Without kAttrHideHidden on the document, "b", "c" and
    // "d" keep their full width.
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 20, 30, 40}));
}

// The later positions moved by whole units only (41.5 and 52 here), so they drifted from a
// measurement of the whole block by the fraction on every insertion.
TEST_F(PositionCacheTest, TypingMeasuresOnlyTheNewUnitAndShiftsLaterOnesByItsWidth) {
    sUnitWidth = 10.5f;
    SetText(u"abcd");
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10.5f, 21, 31.5f, 42}));
    ClearMeasureCalls();
    InsertUnits(2, u"X");
    // One unit at index 2 is measured, and the call has chunk number 0 rather than the kLastChunk
    // that ends a whole-block measurement.
    const std::vector<MeasureCall> expected = {{1, 2, 0}};
    EXPECT_EQ(TextMeasureCalls(), expected);
    // Positions before the insertion stay; the one after the new unit is measured (31.5); the
    // later ones move by its width, as a measurement of "abXcd" places them.
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10.5f, 21, 31.5f, 42, 52.5f}));
    EXPECT_EQ(Entry(0).end, 5);
}

// A measuring procedure of a style's own that writes only the first position of its stretch.
std::int64_t FirstPositionOnly(Document*, RunWalker*, const char16_t*, std::int64_t count, Fixed,
                               float* positions, std::uint16_t*, std::int16_t, std::int64_t, std::int16_t,
                               std::uint16_t) {
    // Returns the full count all the same, so the caller gets no sign that the positions after
    // this one were left unwritten.
    positions[1] = positions[0] + 7.0f;
    return count;
}

// Positions a style's own procedure leaves unwritten take no width from the block's start, also
// in an entry whose memory held a longer block's positions, whether the first stretch is measured
// by a procedure or takes no width (hidden).
TEST_F(PositionCacheTest, PositionsAProcedureLeavesUnwrittenTakeNoWidth) {
    struct Case {
        bool hiddenFirst;
        std::vector<float> expected;
    };
    // Without hiding, "ab" reaches 20 and the procedure writes 27 for "c". The ends of "d" and "e"
    // stay unwritten and read 0, so "f", measured from there, ends at 10. With "ab" hidden the
    // procedure starts from 0 and writes 7 instead.
    const Case cases[] = {{false, {0, 10, 20, 27, 0, 0, 10}}, {true, {0, 0, 0, 7, 0, 0, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hiddenFirst);
        // Ten units leave nonzero positions up to 100 in the entry, so a leftover value would show
        // up in the six-unit result.
        SetText(u"zzzzzzzzzz");
        Positions();
        StyleRecord hidden = BaseStyle();
        hidden.SetSlot(kSlotHidden, 1);
        SetText(u"abcdef");
        if (c.hiddenFirst) {
            const std::int64_t hiddenIndex = AddTestStyle(hidden);
            MemoryLock runs(Doc()->styleRuns);
            // Points the first run at the hidden style and leaves style 0 as it is, so the run
            // started at 5 below is visible in both cases.
            runs.As<FormatRun>()[0].recordIndex = static_cast<std::uint16_t>(hiddenIndex);
            Doc()->attributes |= kAttrHideHidden;
        }
        const std::int64_t own = AddTestStyle(BaseStyle());
        {
            MemoryLock styles(Doc()->styles);
            styles.As<StyleRecord>()[own].procs.measure = &FirstPositionOnly;
        }
        StartStyleRun(2, own);
        StartStyleRun(5, 0);
        // The text and styles were changed without telling the cache, so the entry has to be
        // dropped before positions are asked for.
        InvalidateBlockCache(Doc(), Block());
        EXPECT_EQ(Positions(), c.expected);
        Doc()->attributes &= ~kAttrHideHidden;
    }
}

// Seeded random insertions and deletions at a width of a quarter-unit fraction (exact in float
// arithmetic): the cached positions followed through every edit equal a fresh measurement.
TEST_F(PositionCacheTest, PositionsFollowedThroughEditsEqualAFreshMeasurement) {
    sUnitWidth = 7.25f;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // The seed fixes the generator's numbers, but the standard leaves the distributions'
        // algorithm open, so another standard library may turn the same seed into different edits.
        std::mt19937 random(seed);
        SetText(u"abcdefgh");
        Positions();
        for (int edit = 0; edit < 40; ++edit) {
            const auto length = static_cast<std::int64_t>(Text().size());
            const std::int64_t index = std::uniform_int_distribution<std::int64_t>(0, length)(random);
            if (length > 0 && random() % 2 == 0) {
                // An index at the end of the text leaves nothing to delete, and that round then
                // changes nothing. An empty text always takes the insertion branch instead.
                const std::int64_t most = std::min<std::int64_t>(length - index, 4);
                if (most > 0)
                    DeleteUnits(index, std::uniform_int_distribution<std::int64_t>(1, most)(random));
            } else {
                InsertUnits(index, std::u16string(1 + random() % 4, u'x'));
            }
            // Asking for positions each round also fills an entry that the last edit freed, so the
            // next edit again meets a filled one. The assertion ends the test at the first
            // mismatch, because later edits build on the same positions.
            ASSERT_EQ(Positions(), FreshPositions()) << "seed " << seed << " edit " << edit;
        }
    }
}

TEST_F(PositionCacheTest, DeletingMovesLaterPositionsBackByTheRemovedWidth) {
    SetText(u"abcd");
    Positions();
    ClearMeasureCalls();
    DeleteUnits(1, 2);
    EXPECT_TRUE(TextMeasureCalls().empty());
    // "b" and "c" took 20, so the end of "d" moves from 40 back to 20 by subtraction alone.
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(Entry(0).end, 2);
}

TEST_F(PositionCacheTest, InsertingAUnitThatContinuesAClusterFreesTheEntry) {
    SetText(u"abcd");
    Positions();
    InsertUnits(1, std::u16string(1, kCombiningAcute));
    // The accent joins the "a" before it, so the new unit cannot be measured on its own as a plain
    // insertion is. Measured whole, the accent adds no width and its end stays at 10.
    EXPECT_EQ(Entry(0).start, -1);
    ClearMeasureCalls();
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 10, 20, 30, 40}));
    EXPECT_FALSE(TextMeasureCalls().empty());  // measured whole again
}

// A text filled before it is ever shown (a body read from a file) measured every inserted run
// into the entry its empty block had; now the entry goes, nothing is measured until the block's
// positions are asked for, and then they are a measurement of the whole block.
TEST_F(PositionCacheTest, InsertingIntoAnEmptyBlockMeasuresNothingUntilItsPositionsAreAsked) {
    sUnitWidth = 7.25f;
    SetText(u"");
    // Gives the empty block an entry, so that the insertions below have one to free.
    Positions();
    ClearMeasureCalls();
    InsertUnits(0, u"abc");
    InsertUnits(3, u"defg");
    EXPECT_TRUE(TextMeasureCalls().empty());
    EXPECT_EQ(Entry(0).start, -1);
    EXPECT_EQ(Positions(), FreshPositions());
    EXPECT_FALSE(TextMeasureCalls().empty());
}

TEST_F(PositionCacheTest, ALockedEntryIsNotUpdatedInPlaceAndIsMeasuredAgainAfterwards) {
    SetText(u"abcd");
    MemoryRef ref = nullptr;
    // Keeps the entry in use across the insertion. The old positions must not be served once it is
    // released: five units need six values, up to 50.
    GetCharPositions(Doc(), Block(), &ref, nullptr);
    InsertUnits(0, u"X");
    ReleaseCharPositions(Doc(), ref);
    EXPECT_EQ(Positions(), (std::vector<float>{0, 10, 20, 30, 40, 50}));
}

TEST_F(PositionCacheTest, MeasuringAndUpdatingLeaveTheRecordsUnlocked) {
    SetText(u"abcd");
    Positions();
    // This insertion, the deletion and the accent after them take the different update paths, so a
    // lock left behind on one of them shows in the counts below.
    InsertUnits(1, u"xy");
    DeleteUnits(0, 1);
    InsertUnits(1, std::u16string(1, kCombiningAcute));
    Positions();
    EXPECT_EQ(GetLockCount(Block()->text), 0);
    EXPECT_EQ(GetLockCount(Doc()->styles), 0);
    EXPECT_EQ(GetLockCount(Doc()->styleRuns), 0);
    EXPECT_EQ(GetLockCount(Entry(0).positions), 0);
    EXPECT_EQ(GetLockCount(Entry(0).classes), 0);
    EXPECT_EQ(Entry(0).useCount, 0);
}

TEST_F(PositionCacheTest, WithEveryEntryLockedTheBlockIsMeasuredWithoutCaching) {
    SetText(u"ab");
    std::vector<MemoryRef> others;
    std::vector<MemoryRef> held;
    for (int i = 0; i < kBlockCacheCount; ++i) {
        MemoryRef other = NewDefaultDocument(Globals());
        others.push_back(other);
        MemoryLock lock(other);
        Document* doc = lock.As<Document>();
        MemoryLock blocks(doc->blocks);
        MemoryRef positions = nullptr;
        GetCharPositions(doc, blocks.As<TextBlock>(), &positions, nullptr);
        // The references are kept, not released, so each new document has to take another entry
        // until none is free.
        held.push_back(positions);
    }
    MemoryRef positions = nullptr;
    MemoryRef classes = nullptr;
    const float* values = GetCharPositions(Doc(), Block(), &positions, &classes);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(std::vector<float>(values, values + 3), (std::vector<float>{0, 10, 20}));
    // The returned memory belongs to no entry, yet it is released through the same call as cached
    // positions.
    for (int i = 0; i < kBlockCacheCount; ++i) EXPECT_NE(Entry(i).positions, positions);
    EXPECT_EQ(GetRecordCount(classes), 3);
    ReleaseCharPositions(Doc(), positions);
    for (int i = 0; i < kBlockCacheCount; ++i) {
        // The document filled at step i took entry i, so releasing its reference must bring that
        // entry's use count back to zero.
        MemoryLock lock(others[i]);
        ReleaseCharPositions(lock.As<Document>(), held[i]);
        EXPECT_EQ(Entry(i).useCount, 0);
    }
    for (MemoryRef other : others) DisposeDocument(other);
}

TEST_F(PositionCacheTest, InvalidatingADocumentFreesOnlyItsEntries) {
    SetText(u"ab");
    Positions();
    MemoryRef other = NewDefaultDocument(Globals());
    {
        MemoryLock lock(other);
        Document* doc = lock.As<Document>();
        MemoryLock blocks(doc->blocks);
        MemoryRef positions = nullptr;
        GetCharPositions(doc, blocks.As<TextBlock>(), &positions, nullptr);
        ReleaseCharPositions(doc, positions);
    }
    InvalidateDocumentCache(Doc());
    EXPECT_EQ(Entry(0).start, -1);
    // Both blocks start at 0, so matching entries by start alone would free the other document's
    // entry too.
    EXPECT_EQ(Entry(1).start, 0);
    InvalidateBlockCache(Doc(), Block());
    EXPECT_EQ(Entry(1).start, 0);
    DisposeDocument(other);
}

TEST_F(PositionCacheTest, MeasureCharactersMeasuresFromZeroAtThePoint) {
    SetText(u"abcdef");
    SelectionPoint point;
    point.offset = 2;
    // Covers "cde" with four positions. They count from the point, so the first is 0 and not the
    // 20 that "c" has within the block.
    MemoryRef ref = MeasureCharacters(Doc(), Block(), &point, 3, 0, 0);
    ASSERT_EQ(GetRecordCount(ref), 4);
    MemoryLock lock(ref);
    const float* values = lock.As<float>();
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{0, 10, 20, 30}));
}

TEST_F(PositionCacheTest, MeasureCharactersClampsTheCountToTheBlock) {
    SetText(u"abc");
    SelectionPoint point;
    point.offset = 2;
    MemoryRef ref = MeasureCharacters(Doc(), Block(), &point, 10, 0, 0);
    // Only one unit follows offset 2, so the ten asked for shrink to one, with two positions.
    EXPECT_EQ(GetRecordCount(ref), 2);
    DisposeMemory(ref);
}

// The default style measures through the drawing port's font.
class PortMeasureTest : public EngineFixture {};

TEST_F(PortMeasureTest, TheDefaultStyleMeasuresThroughThePort) {
    MemoryRef ref = NewDefaultDocument(Globals());
    ASSERT_NE(ref, nullptr);
    {
        MemoryLock lock(ref);
        Document* doc = lock.As<Document>();
        MemoryLock blocks(doc->blocks);
        TextBlock* block = blocks.As<TextBlock>();
        const std::u16string text = u"ab cd";
        SetRecordCount(block->text, 5);
        {
            MemoryLock chars(block->text);
            std::copy(text.begin(), text.end(), chars.As<char16_t>());
        }
        // The text was written straight into the block's memory, so the block's end, the
        // document's length and the last style run's offset have to be brought in line by hand.
        // That last offset lies beyond the five units, so the run before it reaches over all of
        // them.
        block->end = 5;
        doc->textLength = 5;
        MemoryLock runs(doc->styleRuns);
        runs.As<FormatRun>()[GetRecordCount(doc->styleRuns) - 1].offset = 7;
        MemoryRef positionsRef = nullptr;
        MemoryRef classesRef = nullptr;
        const float* positions = GetCharPositions(doc, block, &positionsRef, &classesRef);
        EXPECT_EQ(positions[0], 0.0f);
        // Real font widths vary with the face in use, so only growth from unit to unit is checked.
        for (int i = 0; i < 5; ++i) EXPECT_GT(positions[i + 1], positions[i]) << i;
        std::uint16_t space = 0;
        // Index 2 is the space in "ab cd".
        GetRecord(classesRef, 2, &space);
        EXPECT_EQ(space, 0x0001);
        ReleaseCharPositions(doc, positionsRef);
    }
    DisposeDocument(ref);
}

TEST(FillZeroWidth, CopiesTheFirstPositionAndClearsClasses) {
    float positions[] = {5, 6, 7, 8};
    std::uint16_t classes[] = {1, 2, 3};
    // A count of 3 writes positions 1 to 3 and leaves position 0 as the source, so there is one
    // more position than there are classes.
    FillZeroWidth(positions, classes, 3);
    EXPECT_EQ(std::vector<float>(positions, positions + 4), (std::vector<float>{5, 5, 5, 5}));
    EXPECT_EQ(std::vector<std::uint16_t>(classes, classes + 3), (std::vector<std::uint16_t>{0, 0, 0}));
}

}  // namespace
}  // namespace TextEngine::Testing
