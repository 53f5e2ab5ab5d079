/*
 * Exercises the block list that holds a document's text: making blocks, loading their text late
 * from a source file, finding and locking them, visiting their units, splitting, joining and
 * dropping them, and marking lines and selection points after an edit. Most tests divide a known
 * string into blocks with SetText, make one engine call, then read the list back. Block() gives a
 * copy of the record, so a changed copy must go back through StoreBlock before the engine sees it,
 * while the text and line memory it refers to is shared. Many tests also compare lock counts
 * before and after a call.
 */
#include "engine/text/detail/TETextBlocks.h"

#include "engine/core/TEFailure.h"
#include "engine/core/detail/TENoOpProc.h"
#include "engine/format/TERecords.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/port/detail/TEPortMemory.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/TETextUnitsCursor.h"
#include "tests/engine/support/TEBlockTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

using TextBlocksTest = BlockTestDocument;

// Flattens the list into begin, end, begin, end, so a gap or overlap shows as unequal neighbours:
// two adjoining blocks split at 6001 read {0, 6001, 6001, 10241}.
std::vector<std::int64_t> Bounds(const std::vector<TextBlock>& blocks) {
    std::vector<std::int64_t> bounds;
    for (const TextBlock& block : blocks) {
        bounds.push_back(block.begin);
        bounds.push_back(block.end);
    }
    return bounds;
}

// ---- Making blocks ---------------------------------------------------------------------------

TEST_F(TextBlocksTest, NewBlockHasOneLineAndTheEndRecordAndIsMarkedEdited) {
    TextBlock block;
    InitTextBlock(Doc(), 7, nullptr, &block);
    EXPECT_EQ(block.begin, 7);
    EXPECT_EQ(block.end, 7);
    EXPECT_EQ(block.flags, 0x4001);
    EXPECT_EQ(block.encodingClass, 1u);
    ASSERT_NE(block.text, nullptr);
    EXPECT_EQ(GetRecordCount(block.text), 0);
    // Two bytes a record, one UTF-16 unit each, so the record count of a block's text is its
    // length in units.
    EXPECT_EQ(GetRecordSize(block.text), 2);
    EXPECT_EQ(GetMemoryTag(block.text), Doc()->memoryTag);
    EXPECT_EQ(GetPurgeState(block.text) & 0xFF, 32);
    EXPECT_EQ(GetPurgeState(block.lines) & 0xFF, 64);
    EXPECT_EQ(GetMemoryTag(block.lines), Doc()->memoryTag);
    ASSERT_EQ(GetRecordCount(block.lines), 2);
    MemoryLock lock(block.lines);
    const LineRecord* lines = lock.As<LineRecord>();
    // Line offsets count from the block's begin, not from the document's start: the block begins
    // at 7, yet its first line is at 0.
    EXPECT_EQ(lines[0].offset, 0);
    EXPECT_EQ(lines[0].flags, 0x8400);
    EXPECT_EQ(lines[1].flags, 0xFFFF);
    // The end record carries the block's length as its offset, which is 0 while there is no text.
    EXPECT_EQ(lines[1].offset, 0);
}

TEST_F(TextBlocksTest, GivenTextBecomesTheBlocksTextAndMovesItsEnd) {
    // Five records of two bytes, so a block beginning at 10 must end at 10 + 5 = 15, and its end
    // record must stand at 5.
    MemoryRef text = NewTaggedMemory(Memory(), 2, 5, 32, Doc()->memoryTag);
    TextBlock block;
    InitTextBlock(Doc(), 10, text, &block);
    EXPECT_EQ(block.text, text);
    EXPECT_EQ(block.end, 15);
    MemoryLock lock(block.lines);
    EXPECT_EQ(lock.As<LineRecord>()[1].offset, 5);
}

TEST_F(TextBlocksTest, NoTextFlagLeavesTheTextAbsentUntilLoaded) {
    TextBlock block;
    InitTextBlock(Doc(), 0, nullptr, &block, BlockText::kNone);
    EXPECT_EQ(block.text, nullptr);
    // The length to load comes from the block's bounds, since there is no text to measure yet: 0
    // to 4 makes four units.
    block.end = 4;
    LoadBlockText(Doc(), &block);
    ASSERT_NE(block.text, nullptr);
    EXPECT_EQ(GetRecordCount(block.text), 4);
}

// The source file of a lazily read document: bytes served from a buffer; reads outside it fail.
struct SourceFile {
    std::vector<std::uint8_t> bytes;
    int reads = 0;
};

// Stands in for the document's file procedure. It finds its SourceFile through sourceRefCon, which
// must therefore be set before the first load.
std::int64_t ReadSourceFile(Document* doc, std::int64_t verb, std::int64_t position, void* buffer,
                            std::int64_t length) {
    auto* file = static_cast<SourceFile*>(doc->sourceRefCon);
    // Counted before the range check, so a refused read counts too.
    ++file->reads;
    // The whole range must lie inside the bytes. A request that runs past the end is refused
    // outright rather than shortened, and the buffer is left untouched.
    if (verb != 0 || position < 0 || position + length > static_cast<std::int64_t>(file->bytes.size()))
        return -39;
    std::memcpy(buffer, file->bytes.data() + position, static_cast<std::size_t>(length));
    return 0;
}

class LazyTextTest : public BlockTestDocument {
protected:
    // Blocks "abc" (8-bit at 0) and "de" (UTF-16 after its mark, at 3), neither loaded.
    void SetUp() override {
        BlockTestDocument::SetUp();
        // Gives the blocks their bounds, 0 to 3 and 3 to 5, in text units. These stay in place
        // when the text itself is taken away below.
        SetText(u"abcde", {3, 2});
        mFile.bytes = {'a', 'b', 'c'};
        const char16_t stored[] = {0xFFFE, u'd', u'e'};  // the mark as the writer's byte order reads here
        const auto* raw = reinterpret_cast<const std::uint8_t*>(stored);
        // Nine bytes result: three for "abc", then two each for the mark, 'd' and 'e'. The second
        // block's stored text therefore starts at byte 3, on its mark.
        mFile.bytes.insert(mFile.bytes.end(), raw, raw + sizeof stored);
        for (std::int64_t i = 0; i < 2; ++i) {
            TextBlock block = Block(i);
            DisposeMemory(block.text);
            // A null text is what makes the block count as not loaded. The reference has to be
            // cleared once its memory is disposed of, or later lookups would use freed memory.
            block.text = nullptr;
            // File positions are in bytes while begin and end are in units. Both happen to be 3
            // for the second block only because the first block stores one byte a unit.
            block.filePosition = i == 0 ? 0 : 3;
            block.stateFlags = i == 0 ? 0 : kBlockStateUTF16;
            StoreBlock(i, block);
        }
        // The document keeps a plain pointer, so the buffer is a member of the fixture and lasts
        // as long as the test body.
        Doc()->sourceRefCon = &mFile;
        Doc()->fileProc = &ReadSourceFile;
    }
    SourceFile mFile;
};

TEST_F(LazyTextTest, BlockIsReadOnlyWhenAnOffsetInsideItIsNeeded) {
    MemoryRef text = nullptr;
    // Offset 4 lies in the second block, 3 to 5, so a single read is enough and the first block
    // keeps its null text.
    const char16_t* unit = TextPointerAt(Doc(), 4, &text, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, u'e');
    // A pointer that was handed out comes with its text locked, and the caller has to unlock it
    // through the reference returned beside it.
    UnlockMemory(text);
    EXPECT_EQ(Block(0).text, nullptr);
    EXPECT_EQ(mFile.reads, 1);
    unit = TextPointerAt(Doc(), 1, &text, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, u'b');
    UnlockMemory(text);
    EXPECT_EQ(Text(), u"abcde");
    EXPECT_EQ(GetMemoryTag(Block(1).text), Doc()->memoryTag);
}

// A style's own conversion: each byte one place up.
std::int64_t ShiftedBytes(Document*, StyleRecord*, const void* in, std::int64_t count, void* out,
                          std::int64_t, std::int64_t) {
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    auto* chars = static_cast<char16_t*>(out);
    for (std::int64_t i = 0; i < count; ++i) chars[i] = static_cast<char16_t>(bytes[i] + 1);
    return count;
}

// One way of turning stored bytes into characters, with the text the whole document should then
// read as. The name in what becomes part of the test's name.
struct ConversionCase {
    const char* what;
    StyleConvertProc proc;
    std::u16string text;
};

class StoredBytesTest : public LazyTextTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(StoredBytesTest, EightBitBlocksAreConvertedThroughTheStyleOrTheEngine) {
    {
        // The lock on the styles ends with this scope, before the loop starts loading blocks that
        // may call the procedure.
        MemoryLock styles(Doc()->styles);
        styles.As<StyleRecord>()->procs.bytesToChars = GetParam().proc;
    }
    std::u16string read;
    // Reading unit by unit crosses from the 8-bit block into the UTF-16 one at offset 3, so both
    // kinds of loading are covered in one pass.
    for (std::int64_t offset = 0; offset < 5; ++offset) {
        MemoryRef text = nullptr;
        const char16_t* unit = TextPointerAt(Doc(), offset, &text, nullptr);
        ASSERT_NE(unit, nullptr);
        read += *unit;
        UnlockMemory(text);
    }
    EXPECT_EQ(read, GetParam().text);
}

// The style's own procedure applies to the 8-bit block alone: "abc" becomes "bcd", while "de" is
// stored as UTF-16 and stays, giving "bcdde". A null procedure and the do-nothing one must both
// fall back to the engine's conversion. GoogleTest needs the generated names to be unique and free
// of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Styles, StoredBytesTest,
                         ::testing::Values(ConversionCase{"None", nullptr, u"abcde"},
                                           ConversionCase{"DoNothingDefault", detail::kNoOp, u"abcde"},
                                           ConversionCase{"OwnProcedure", &ShiftedBytes, u"bcdde"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LazyTextTest, FailedReadLeavesClearedUnits) {
    mFile.bytes.resize(2);  // the first block's bytes run past the end
    TextBlock block = Block(0);
    // The block asks for three bytes where two exist, so the read is refused and writes nothing.
    // The text must still have its full three units, set to zero, so that its length agrees with
    // the block's bounds.
    LoadBlockText(Doc(), &block);
    ASSERT_NE(block.text, nullptr);
    ASSERT_EQ(GetRecordCount(block.text), 3);
    MemoryLock lock(block.text);
    EXPECT_EQ(std::u16string(lock.As<char16_t>(), 3), std::u16string(3, u'\0'));
}

// ---- Finding blocks --------------------------------------------------------------------------

TEST_F(TextBlocksTest, FindsTheFirstBlockWhoseEndIsAfterTheOffsetElseTheLast) {
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    const struct {
        std::int64_t offset;
        // A border belongs to the block after it: offset 5 is the end of block 0 and the begin of
        // block 1, and answers 1. No block ends after 12 or 500, so the last one answers. Offset
        // -3 lies before the first block's end and answers 0.
        std::int64_t index;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {11, 2}, {12, 2}, {500, 2}, {-3, 0}};
    for (const auto& c : cases) {
        const TextBlockLock block = FindTextBlock(Doc(), c.offset, BlockLayout::kAsIs, BlockLoad::kLoad);
        EXPECT_EQ(block.Index(), c.index) << "offset " << c.offset;
        EXPECT_EQ(block->begin, Block(c.index).begin) << "offset " << c.offset;
    }
    // Each lookup's lock ended with its turn of the loop, so none may be left over.
    EXPECT_EQ(GetLockCount(Doc()->blocks), 0);
}

TEST_F(TextBlocksTest, FoundBlockKeepsTheListLockedUntilItGoes) {
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    const std::uint16_t before = GetLockCount(Doc()->blocks);
    {
        const TextBlockLock block = FindTextBlock(Doc(), 7, BlockLayout::kAsIs, BlockLoad::kLoad);
        EXPECT_EQ(GetLockCount(Doc()->blocks), before + 1);
    }
    EXPECT_EQ(GetLockCount(Doc()->blocks), before);
    // The lock belongs to a temporary here, which is destroyed at the end of this statement, so
    // the next line already sees the old count.
    EXPECT_EQ(FindTextBlock(Doc(), 11, BlockLayout::kLayOut, BlockLoad::kLoad).Index(), 2);
    EXPECT_EQ(GetLockCount(Doc()->blocks), before);
}

TEST_F(TextBlocksTest, FoundBlockUnlocksOnceWhenMovedOrUnlockedEarly) {
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    const std::uint16_t before = GetLockCount(Doc()->blocks);
    TextBlockLock first = FindTextBlock(Doc(), 3, BlockLayout::kAsIs, BlockLoad::kAsIs);
    // Moving hands the one lock over. The source must be left empty, or both destructors would
    // unlock the same list.
    TextBlockLock second = std::move(first);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second->begin, 0);
    EXPECT_EQ(GetLockCount(Doc()->blocks), before + 1);
    // Assigning over a held lock has to release the old one. The count stays at before + 1: one
    // lock taken, one given back.
    second = FindTextBlock(Doc(), 6, BlockLayout::kAsIs, BlockLoad::kAsIs);  // the first lock goes
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(GetLockCount(Doc()->blocks), before + 1);
    second.Unlock();
    EXPECT_EQ(second.Get(), nullptr);
    // The index remains readable after an early unlock, although the pointer to the block is gone.
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(GetLockCount(Doc()->blocks), before);
}

// The exception unwinds through the scope holding the lock, so the lock's destructor is what
// brings the count back.
TEST_F(TextBlocksTest, FailureWhileTheBlockIsHeldLeavesTheListUnlocked) {
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    const std::uint16_t before = GetLockCount(Doc()->blocks);
    EXPECT_THROW(
        {
            const TextBlockLock block = FindTextBlock(Doc(), 7, BlockLayout::kAsIs, BlockLoad::kLoad);
            RaiseFailure(Memory(), -108, block->text);
        },
        KVEngineException);
    EXPECT_EQ(GetLockCount(Doc()->blocks), before);
}

TEST_F(TextBlocksTest, FailureWhileLoadingTheBlockLeavesTheListUnlocked) {
    // Before, a load that failed left the block list locked for good.
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    // Makes the load itself fail, while FindTextBlock is still running. The caller never receives
    // a lock object in this case, so the lookup has to release the list on its own way out.
    Doc()->hooks.loadBlockProc = [](Document* doc, TextBlock*) {
        RaiseFailure(doc->globals->memory, -108, nullptr);
    };
    const std::uint16_t before = GetLockCount(Doc()->blocks);
    EXPECT_THROW(FindTextBlock(Doc(), 7, BlockLayout::kAsIs, BlockLoad::kLoad), KVEngineException);
    EXPECT_EQ(GetLockCount(Doc()->blocks), before);
}

TEST_F(TextBlocksTest, CountsAndCopiesBlocksThroughTheDocumentReference) {
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    EXPECT_EQ(CountTextBlocks(Doc()->self), 3);
    TextBlock copy;
    // The answer is the block's index, while the copy receives the record. Only the record is
    // copied: its text is the same memory reference the list holds, not a second copy of the
    // units.
    EXPECT_EQ(GetTextBlock(Doc()->self, 7, &copy, BlockPrepare::kAsIs), 1);
    EXPECT_EQ(copy.begin, 5);
    EXPECT_EQ(copy.text, Block(1).text);
    EXPECT_EQ(GetTextBlock(Doc()->self, 999, &copy, BlockPrepare::kAsIs), 2);  // clamped to the text
    // A null target is allowed when just the index is wanted. The negative offset is clamped, so
    // the first block answers.
    EXPECT_EQ(GetTextBlock(Doc()->self, -4, nullptr, BlockPrepare::kAsIs), 0);
    EXPECT_EQ(GetLockCount(Doc()->blocks), 0);
}

TEST_F(TextBlocksTest, TextPointerAnswersTheUnitAndWhatIsLeftOfItsBlock) {
    SetText(u"aaaaabbbbbcc", {5, 5, 2});
    MemoryRef text = nullptr;
    std::int64_t remaining = 0;
    const char16_t* unit = TextPointerAt(Doc(), 7, &text, &remaining);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, u'b');
    // Counts from the asked unit to the end of its block, that unit included: the block runs from
    // 5 to 10, so offset 7 leaves 10 - 7 = 3.
    EXPECT_EQ(remaining, 3);
    EXPECT_EQ(text, Block(1).text);
    UnlockMemory(text);
    // The text's length is not a unit's offset, so 12 of 12 answers null. This form refuses
    // offsets outside the text instead of clamping them.
    EXPECT_EQ(TextPointerAt(Doc(), 12, &text, &remaining), nullptr);
    EXPECT_EQ(TextPointerAt(Doc(), -1, &text, &remaining), nullptr);
    // The reference form clamps: a negative offset reads the first unit.
    unit = TextPointerAt(Doc()->self, -5, &text, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, u'a');
    UnlockMemory(text);
}

TEST_F(TextBlocksTest, TextPointerRefusesAnOffsetTheStoredTextDoesNotHold) {
    SetText(u"aaaaabbbbb", {5, 5});
    TextBlock damaged = Block(1);
    // Changes the shared text memory directly, so no StoreBlock is needed. Offset 8 is unit 3 of
    // the block, beyond the 2 units left, and is refused; offset 6 is unit 1 and is still
    // answered.
    SetRecordCount(damaged.text, 2);  // the record claims 5 units, its text holds 2
    MemoryRef text = nullptr;
    EXPECT_EQ(TextPointerAt(Doc(), 8, &text, nullptr), nullptr);
    EXPECT_NE(TextPointerAt(Doc(), 6, &text, nullptr), nullptr);
    UnlockMemory(text);
}

// A range to visit and the pieces expected from it, one for each block that contributes units.
struct VisitCase {
    std::int64_t start;
    std::int64_t count;
    std::vector<std::u16string> parts;
};

// The units of a range are handed as they lie, one view per block, the same units the copy takes;
// every block is as locked afterwards as before.
TEST_F(TextBlocksTest, VisitedUnitsAreTheCopiedUnitsOnePartABlock) {
    SetText(u"aaaaabbbbbccdddddddeeeeeeef", {5, 5, 2, 7, 7, 1});
    // The range of 22 from offset 4 takes 1 + 5 + 2 + 7 + 7 units and ends at 26, exactly where
    // the last block begins, so "f" must not appear, not even as an empty part. A start at the
    // text's end, a negative start and a count of 0 all give no parts.
    const VisitCase cases[] = {
        {0, 5, {u"aaaaa"}},
        {1, 3, {u"aaa"}},
        {3, 4, {u"aa", u"bb"}},
        {4, 22, {u"a", u"bbbbb", u"cc", u"ddddddd", u"eeeeeee"}},
        {0, 27, {u"aaaaa", u"bbbbb", u"cc", u"ddddddd", u"eeeeeee", u"f"}},
        {25, 10, {u"e", u"f"}},  // past the end: what there is
        {10, 0, {}},
        {27, 3, {}},
        {-1, 3, {}},
    };
    std::vector<std::uint16_t> before;
    for (const TextBlock& block : Blocks()) before.push_back(GetLockCount(block.text));
    for (const VisitCase& visitCase : cases) {
        SCOPED_TRACE(testing::Message() << visitCase.start << " +" << visitCase.count);
        std::vector<std::u16string> parts;
        VisitTextUnits(Doc()->self, visitCase.start, visitCase.count,
                       [&parts](std::span<const std::u16string_view> views) {
                           // The views look into the blocks' own memory, so the units are copied
                           // here, while the visit is still running.
                           for (const std::u16string_view view : views) parts.emplace_back(view);
                       });
        EXPECT_EQ(parts, visitCase.parts);
        std::u16string copied(static_cast<std::size_t>(std::max<std::int64_t>(visitCase.count, 0)), u'\0');
        // The copy runs first, into a buffer with room for the whole count, and its answer then
        // trims the string. For {25, 10} there is room for ten units but two are copied.
        copied.resize(static_cast<std::size_t>(
            CopyTextUnits(Doc()->self, visitCase.start, visitCase.count, copied.data())));
        std::u16string joined;
        for (const std::u16string& part : parts) joined += part;
        EXPECT_EQ(joined, copied);
        std::vector<std::uint16_t> after;
        for (const TextBlock& block : Blocks()) after.push_back(GetLockCount(block.text));
        EXPECT_EQ(after, before);
    }
}

// Random block lengths adding up to length, some of them empty (as a list left unbalanced holds).
std::vector<std::int64_t> RandomBlockLengths(std::mt19937& random, std::int64_t length) {
    std::vector<std::int64_t> lengths;
    std::int64_t left = length;
    while (left > 0) {
        // One draw in five gives an empty block, the others 1 to 9 units. Cutting the length to
        // what is left makes the sum exact, and since an empty block takes nothing off, the loop
        // ends on a block that has units.
        const std::int64_t next = random() % 5 == 0 ? 0 : 1 + static_cast<std::int64_t>(random() % 9);
        lengths.push_back(std::min(next, left));
        left -= lengths.back();
    }
    // A length of 0 never enters the loop, but the list still needs one block.
    if (lengths.empty()) lengths.push_back(0);
    return lengths;
}

// A lookup that starts at any hint answers as the search over the whole list.
TEST_F(TextBlocksTest, BlockNearAHintIsTheBlockTheSearchFinds) {
    // A fixed seed with plain remainders repeats the same cases everywhere, because the standard
    // fixes this generator's sequence but not that of its distributions.
    std::mt19937 random(50);
    for (int round = 0; round < 40; ++round) {
        const std::int64_t length = static_cast<std::int64_t>(random() % 60);
        SetText(Units(length), RandomBlockLengths(random, length));
        const std::vector<TextBlock> blocks = Blocks();
        const auto count = static_cast<std::int64_t>(blocks.size());
        // Both loops go one step outside the valid range at either end, so a hint of -1 or of
        // count, as a caller may hold from an older list, must still lead to the right block.
        for (std::int64_t offset = -1; offset <= length + 1; ++offset)
            for (std::int64_t hint = -1; hint <= count; ++hint)
                ASSERT_EQ(BlockIndexNear(blocks.data(), count, offset, hint),
                          BlockIndexFor(blocks.data(), count, offset))
                    << "round " << round << " offset " << offset << " hint " << hint;
    }
}

// The units a cursor hands out for ranges walked in order (and sometimes back, and over a block
// list divided anew between walks, as an edit leaves it) are those VisitTextUnits hands out.
TEST_F(TextBlocksTest, CursorHandsTheUnitsAFreshVisitHands) {
    std::mt19937 random(1240);
    std::u16string text;
    for (int i = 0; i < 80; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
    const auto length = static_cast<std::int64_t>(text.size());
    // One cursor serves all the walks, while SetText replaces the blocks beneath it. Whatever it
    // remembers about its place must not be trusted after the list has changed.
    TextUnitsCursor cursor(Doc()->self);
    // Runs either way of visiting with the same collecting visitor, so that the two results can be
    // compared part by part.
    const auto collect = [](auto&& visit) {
        std::vector<std::u16string> parts;
        visit([&parts](std::span<const std::u16string_view> views) {
            for (const std::u16string_view view : views) parts.emplace_back(view);
        });
        return parts;
    };
    for (int walk = 0; walk < 30; ++walk) {
        SetText(text, RandomBlockLengths(random, length));
        std::vector<std::uint16_t> before;
        for (const TextBlock& block : Blocks()) before.push_back(GetLockCount(block.text));
        std::int64_t start = walk % 3 == 0 ? static_cast<std::int64_t>(random() % 40) : 0;
        // Goes on a little past the end, so ranges that start at or after the last unit are
        // compared as well.
        while (start <= length + 2) {
            const std::int64_t count = static_cast<std::int64_t>(random() % 14);
            SCOPED_TRACE(testing::Message() << "walk " << walk << " at " << start << " +" << count);
            const std::vector<std::u16string> fresh =
                collect([&](auto&& visitor) { VisitTextUnits(Doc()->self, start, count, visitor); });
            const std::vector<std::u16string> walked =
                collect([&](auto&& visitor) { cursor.Visit(start, count, visitor); });
            ASSERT_EQ(walked, fresh);
            // Now and then the walk steps back over what it wrote.
            start = random() % 10 == 0 ? std::max<std::int64_t>(start - 20, 0) : start + count;
        }
        // The cursor is still alive at this point, so equal counts show that it keeps no block's
        // text locked between visits.
        std::vector<std::uint16_t> after;
        for (const TextBlock& block : Blocks()) after.push_back(GetLockCount(block.text));
        EXPECT_EQ(after, before);
    }
}

TEST(TextBlockEncoding, ClassFromTheCharacterTypeCode) {
    const struct {
        std::int64_t code;
        std::uint64_t expected;
    } cases[] = {{0x10000001, 1}, {0x00100000, 3}, {0x00000100, 2}, {0x701000AB, 3}, {0x00000200, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(EncodingClass(c.code), c.expected) << std::hex << c.code;
}

// ---- Balancing -------------------------------------------------------------------------------

TEST_F(TextBlocksTest, LongBlockSplitsAfterAParagraphEnd) {
    // One unit over the limit of 10240. The break is at 6000 and stays with the text before it, so
    // the second block begins at 6001 and holds 10241 - 6001 = 4240 units.
    const std::u16string text = Units(10241, {{6000, u'\r'}});
    SetText(text);
    EXPECT_TRUE(BalanceTextBlocks(Doc()));
    EXPECT_EQ(Bounds(Blocks()), (std::vector<std::int64_t>{0, 6001, 6001, 10241}));
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Block(0).flags & 0x4001, 0x4001);
    const TextBlock tail = Block(1);
    EXPECT_EQ(tail.flags & 0x4001, 0x4001);
    EXPECT_EQ(tail.flags & kBlockPaginate, kBlockPaginate);  // after the change
    EXPECT_EQ(GetMemoryTag(tail.text), Doc()->memoryTag);
    const std::vector<LineRecord> lines = Lines(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].flags, 0x8400);
    EXPECT_EQ(lines[1].flags, 0xFFFF);
    // Relative to the new block, so this is its length and not the document offset 10241.
    EXPECT_EQ(lines[1].offset, 4240);
    // The first block's line list ends at its new end.
    const std::vector<LineRecord> head = Lines(0);
    EXPECT_EQ(head.back().flags, 0xFFFF);
    EXPECT_EQ(head.back().offset, 6001);
}

// The limit itself still fits in one block. The count of units since the last balance goes back to
// 0 even though nothing was changed.
TEST_F(TextBlocksTest, BlockAtTheLimitIsNotSplitAndTheInsertedCountRestarts) {
    SetText(Units(10240));
    Doc()->unitsSinceBalance = 300;
    EXPECT_FALSE(BalanceTextBlocks(Doc()));
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Doc()->unitsSinceBalance, 0);
}

TEST_F(TextBlocksTest, SmallLargestBlockSplitsUntilEveryBlockFits) {
    // Lowers the limit so that a short text needs several splits: 70 units in blocks of at most 16
    // make five or more. The exact split points are left open, and the loop checks what must hold
    // for any of them.
    Globals()->largestBlock = 16;
    const std::u16string text = Units(70, {{20, u' '}, {41, u'\r'}});
    SetText(text);
    EXPECT_TRUE(BalanceTextBlocks(Doc()));
    std::int64_t begin = 0;
    for (const TextBlock& block : Blocks()) {
        // Each block has to begin where the one before it ended. Together with the final check for
        // 70, this proves that the blocks cover the text without gap or overlap.
        EXPECT_EQ(block.begin, begin);
        EXPECT_GT(block.Length(), 0);
        EXPECT_LE(block.Length(), 16);
        EXPECT_EQ(GetRecordCount(block.text), block.Length());
        begin = block.end;
    }
    EXPECT_EQ(begin, 70);
    EXPECT_EQ(Text(), text);
}

TEST_F(TextBlocksTest, SplitMarksTheSelectionForRecompute) {
    SetText(Units(10241));
    {
        // Clears the flags first, so a mark found later can come only from the split. The scope
        // gives up the lock before balancing begins.
        MemoryLock lock(Doc()->selection);
        lock.As<SelectionPoint>()[0].flags = 0;
    }
    BalanceTextBlocks(Doc());
    MemoryLock lock(Doc()->selection);
    EXPECT_EQ(lock.As<SelectionPoint>()[0].flags & kPointStale, kPointStale);
}

// Answers 0, which means no split point.
std::int64_t RefuseSplit(Document*, TextBlock*) {
    return 0;
}
// Answers a point past the block's end, 10305 for the 10300 units used below.
std::int64_t SplitBeyondTheBlock(Document*, TextBlock* block) {
    return block->Length() + 5;
}

TEST_F(TextBlocksTest, SplitProcedureThatAnswersNoneOrOutsideTheBlockLeavesItWhole) {
    for (auto proc : {&RefuseSplit, &SplitBeyondTheBlock}) {
        Doc()->hooks.splitBlockProc = proc;
        // The text is over the limit, so a split is due and the procedure's answer decides. With
        // either answer the block must stay whole, although it remains too long.
        SetText(Units(10300));
        EXPECT_FALSE(BalanceTextBlocks(Doc()));
        EXPECT_EQ(Bounds(Blocks()), (std::vector<std::int64_t>{0, 10300}));
    }
}

TEST_F(TextBlocksTest, EmptiedBlocksAreDroppedAndTheNextIsMarked) {
    SetText(u"aaaaabbbbb", {5, 0, 5, 0});
    TextBlock third = Block(2);
    // Starts with a single flag, so the marks that dropping the empty block before it adds can be
    // told apart from those it already had. After balancing this block is at index 1.
    third.flags = kBlockLinesValid;
    StoreBlock(2, third);
    EXPECT_TRUE(BalanceTextBlocks(Doc()));
    const std::vector<TextBlock> blocks = Blocks();
    EXPECT_EQ(Bounds(blocks), (std::vector<std::int64_t>{0, 5, 5, 10}));
    EXPECT_EQ(blocks[1].flags, kBlockLinesValid | kBlockEditedFlags | kBlockPaginate | kBlockAfterMove);
    EXPECT_EQ(Text(), u"aaaaabbbbb");
}

// The list never becomes empty: a lone block stays even without text, and that counts as no
// change. Of two empty blocks one is dropped, which does count, so the answer is true.
TEST_F(TextBlocksTest, LoneEmptyBlockStaysAtZero) {
    SetText(u"");
    EXPECT_FALSE(BalanceTextBlocks(Doc()));
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Block(0).begin, 0);
    EXPECT_EQ(Block(0).end, 0);

    SetText(u"", {0, 0});  // everything deleted
    EXPECT_TRUE(BalanceTextBlocks(Doc()));
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Block(0).begin, 0);
}

TEST_F(TextBlocksTest, DeletingAWholeBlocksTextDropsItAndKeepsTheCaretInTheText) {
    SetText(u"aaaaabbbbbccccc", {5, 5, 5});
    {
        MemoryLock lock(Doc()->selection);
        // Puts the caret inside the range to be deleted, 5 to 10. It has to end up at 5, where the
        // removed text began.
        lock.As<SelectionPoint>()[0].offset = 8;
    }
    // The deletion code removes the units, shortens the text, then shifts and balances.
    TextBlock middle = Block(1);
    SetRecordCount(middle.text, 0);
    Doc()->textLength = 10;
    ShiftTextOffsets(Doc(), &middle, 1, 5, -5, RunShift::kAfter, RunShift::kAfter, 0);
    // The shift was given this local copy, so it goes back into the list before balancing reads
    // the blocks.
    StoreBlock(1, middle);
    EXPECT_TRUE(BalanceTextBlocks(Doc()));
    EXPECT_EQ(Bounds(Blocks()), (std::vector<std::int64_t>{0, 5, 5, 10}));
    EXPECT_EQ(Text(), u"aaaaaccccc");
    MemoryLock lock(Doc()->selection);
    EXPECT_EQ(lock.As<SelectionPoint>()[0].offset, 5);
    EXPECT_EQ(lock.As<SelectionPoint>()[0].flags & kPointStale, kPointStale);
}

TEST_F(TextBlocksTest, JoinFlagPutsTheBlocksTextInFrontOfTheNext) {
    SetText(u"abcdefghij", {4, 6});
    TextBlock first = Block(0);
    // Leaves out the edited flags and sets the lines as valid, so the checks after the join show
    // that it turned both round.
    first.flags = kBlockJoinNext | kBlockLinesValid;
    first.bounds = Rect{0, 0, 20, 100};
    StoreBlock(0, first);
    TextBlock second = Block(1);
    second.flags = kBlockLinesValid | kBlockJoinNext;  // the last block is joined to nothing
    second.bounds = Rect{20, 0, 50, 100};
    StoreBlock(1, second);
    EXPECT_TRUE(BalanceTextBlocks(Doc()));
    ASSERT_EQ(Blocks().size(), 1u);
    const TextBlock joined = Block(0);
    EXPECT_EQ(joined.begin, 0);
    EXPECT_EQ(joined.end, 10);
    EXPECT_EQ(Text(), u"abcdefghij");
    // The two rectangles lie one after the other, 0 to 20 and 20 to 50, and the joined block must
    // cover both.
    EXPECT_EQ(joined.bounds, (Rect{0, 0, 50, 100}));
    // The old line records describe two separate blocks, so the joined one must not claim valid
    // lines and has to be marked as edited.
    EXPECT_EQ(joined.flags & (kBlockEditedFlags | kBlockLinesValid), kBlockEditedFlags);
    EXPECT_EQ(joined.stateFlags & kBlockStateChanged, kBlockStateChanged);
}

TEST_F(TextBlocksTest, JoinDropsTheCachedPositionsOfBothBlocks) {
    SetText(u"abcdefghij", {4, 6});
    TextBlock first = Block(0);
    first.flags |= kBlockJoinNext;
    StoreBlock(0, first);
    // A reference to the engine's own entry, so the change made by balancing is visible through
    // it.
    BlockCacheEntry& entry = Globals()->blockCaches[0];
    // The entry covers the second block, 4 to 10, while the join flag is on the first. It must go
    // as well, because the second block's text moves behind that of the first; a start of -1 marks
    // the entry as empty.
    entry.start = 4;
    entry.end = 10;
    entry.tag = Doc()->memoryTag;
    BalanceTextBlocks(Doc());
    EXPECT_EQ(entry.start, -1);
}

// Allocations succeed until the budget is spent, then every one fails.
std::int64_t gAllocationBudget = 0;
// The count drops with each call and goes on below zero, so once one request has failed, later
// ones fail too until the budget is set again. A budget of 2 serves two calls and refuses the
// third.
void* BudgetAllocate(std::size_t size) {
    return gAllocationBudget-- > 0 ? std::malloc(size) : nullptr;
}
// Draws on the same budget. A refusal leaves the old memory as it was, as realloc itself does when
// it fails.
void* BudgetReallocate(void* block, std::size_t size) {
    return gAllocationBudget-- > 0 ? std::realloc(block, size) : nullptr;
}

TEST_F(TextBlocksTest, RunningOutOfMemoryWhileSplittingLeavesTheBlocksWhole) {
    const std::u16string text = Units(10241, {{6000, u'\r'}});
    // Each budget stops the split at a different allocation, or lets it finish. Only two outcomes
    // are accepted: the complete split with no failure, or the single block untouched with an
    // out-of-memory status.
    for (std::int64_t budget = 0; budget < 8; ++budget) {
        SetText(text);
        // Without its reserve the manager cannot recover, so the failure reaches the frame.
        const PortAllocator saved = SetPortAllocator({&BudgetAllocate, &BudgetReallocate, &std::free});
        // Set after SetText, so that building the document uses up none of it.
        gAllocationBudget = budget;
        const Status status = Protect(Memory(), [&] { BalanceTextBlocks(Doc()); });
        // Restored before the checks, since reading the text and blocks back may need memory of
        // its own.
        SetPortAllocator(saved);
        EXPECT_EQ(Text(), text) << "budget " << budget;
        const std::vector<TextBlock> blocks = Blocks();
        if (status == kNoFailure) {
            EXPECT_EQ(Bounds(blocks), (std::vector<std::int64_t>{0, 6001, 6001, 10241}))
                << "budget " << budget;
        } else {
            EXPECT_EQ(status, kOutOfMemory) << "budget " << budget;
            EXPECT_EQ(Bounds(blocks), (std::vector<std::int64_t>{0, 10241})) << "budget " << budget;
        }
    }
}

// ---- Selection and layout marks --------------------------------------------------------------

TEST_F(TextBlocksTest, RecomputeMarksTwoPointsPerRangeOrTheCaret) {
    SetRecordCount(Doc()->selection, 6);
    const struct {
        std::int64_t ranges;
        int stale;
    } cases[] = {{0, 1}, {2, 4}, {3, 6}, {9, 6}};
    for (const auto& c : cases) {
        {
            MemoryLock lock(Doc()->selection);
            for (int i = 0; i < 6; ++i) lock.As<SelectionPoint>()[i].flags = 0;
        }
        Doc()->selectionRangeCount = c.ranges;
        MarkSelectionForRecompute(Doc());
        MemoryLock lock(Doc()->selection);
        int stale = 0;
        // The mark is a bit of value 1, so adding the masked flags counts the marked points.
        for (int i = 0; i < 6; ++i) stale += lock.As<SelectionPoint>()[i].flags & kPointStale;
        EXPECT_EQ(stale, c.stale) << c.ranges << " ranges";
    }
}

// Tests which lines an edit sends back to layout. The answer of InvalidateEditedLines is the
// offset layout restarts from, and the cleared lines are those that lost their laid-out flag.
class EditedLinesTest : public BlockTestDocument {
protected:
    enum class Wrap { kAfterSpaces, kSecondInsideAWord, kSecondBeforeAFullStopOnTheNextPage };
    // Three lines of ten units: a paragraph start, two more lines of it, each wrapped after a
    // space (or, cut where a page starts, inside a word or after a space before a full stop that
    // may not start a line).
    void SetUp() override {
        BlockTestDocument::SetUp();
        Reset();
    }
    // Rebuilds text, lines and flags, so one test can run several edits, each from the same state.
    // Line n begins at 10n because the spaces sit at 9 and 19, the last units of the first two
    // lines.
    void Reset(Wrap wrap = Wrap::kAfterSpaces) {
        std::vector<std::pair<std::int64_t, char16_t>> placed{{9, u' '}};
        if (wrap != Wrap::kSecondInsideAWord) placed.push_back({19, u' '});
        if (wrap == Wrap::kSecondBeforeAFullStopOnTheNextPage) placed.push_back({20, u'.'});
        SetText(Units(30, placed));
        LineRecord third = Line(20, 0xC400 | kLineLaidOut);
        // Puts the third line in another container than the second, so the cut between them falls
        // where a page starts.
        if (wrap == Wrap::kSecondBeforeAFullStopOnTheNextPage) third.container = 1;
        SetLines(0,
                 {Line(0, 0x8600 | kLineLaidOut), Line(10, 0x8400 | kLineLaidOut), third, Line(30, 0xFFFF)});
        TextBlock block = Block(0);
        // Valid lines and nothing else, so that any other flag found later was added by the edit.
        block.flags = kBlockLinesValid;
        StoreBlock(0, block);
    }
    std::vector<bool> LaidOut() {
        std::vector<bool> marks;
        for (const LineRecord& line : Lines(0))
            if (line.flags != 0xFFFF) marks.push_back((line.flags & kLineLaidOut) != 0);
        return marks;
    }
    // Works on a copy and stores it back, because the call changes the block's flags as well as
    // the shared line list. A positive delta is an insertion at the offset, a negative one a
    // deletion there.
    std::int64_t Invalidate(std::int64_t offset, std::int64_t delta) {
        TextBlock block = Block(0);
        const std::int64_t from = InvalidateEditedLines(Doc(), &block, offset, delta);
        StoreBlock(0, block);
        return from;
    }
};

TEST_F(EditedLinesTest, InsertionClearsTheLinesItTouches) {
    const struct {
        const char* name;
        std::int64_t offset;
        std::int64_t delta;
        std::int64_t from;
        std::vector<bool> laidOut;
        bool linesValid = true;  // false: every line was cleared, so the list is built anew
    } cases[] = {
        // The first line wrapped: a word the edit changes may move back onto it.
        {"inside the second line", 12, 3, 0, {false, false, true}},
        {"across the second and third", 15, 7, 0, {false, false, false}, false},
        {"at the second line's start", 10, 2, 0, {false, false, true}},
        {"inside the third line", 25, 1, 10, {true, false, false}},
        {"deletion ending at a line start", 10, -2, 0, {false, true, true}},
    };
    for (const auto& c : cases) {
        Reset();
        EXPECT_EQ(Invalidate(c.offset, c.delta), c.from) << c.name;
        EXPECT_EQ(LaidOut(), c.laidOut) << c.name;
        EXPECT_EQ(Block(0).flags, (c.linesValid ? kBlockLinesValid : 0) | 0x4001) << c.name;
    }
}

// An edit on the third line, after the second line was cut short where a page starts, changes
// where the first line broke: what came after the cut decided it. A cut after a space, before a
// full stop starting the next page, once cleared only the second line.
TEST_F(EditedLinesTest, AnEditAfterALineCutShortClearsTheLineBeforeIt) {
    for (const Wrap wrap : {Wrap::kSecondInsideAWord, Wrap::kSecondBeforeAFullStopOnTheNextPage}) {
        Reset(wrap);
        // The same edit after an ordinary wrap restarts at 10. Here the second line's end depended
        // on the page cut, so clearing has to reach one line further back, to 0.
        EXPECT_EQ(Invalidate(25, 1), 0);
        EXPECT_EQ(LaidOut(), (std::vector<bool>{false, false, false}));
    }
}

TEST_F(EditedLinesTest, DeletionEndingAtAParagraphLineClearsThatLineToo) {
    // Makes each line a paragraph of its own. With wrapped lines the same deletion leaves the
    // second line alone; here that line has to be laid out again as well.
    SetLines(0, {Line(0, 0xC600 | kLineLaidOut), Line(10, 0xC600 | kLineLaidOut),
                 Line(20, 0xC600 | kLineLaidOut), Line(30, 0xFFFF)});
    EXPECT_EQ(Invalidate(10, -2), 0);
    EXPECT_EQ(LaidOut(), (std::vector<bool>{false, false, true}));
}

TEST_F(EditedLinesTest, AnEditAfterAParagraphEndKeepsTheLineBefore) {
    SetLines(0, {Line(0, 0xC600 | kLineLaidOut), Line(10, 0xC600 | kLineLaidOut),
                 Line(20, 0xC600 | kLineLaidOut), Line(30, 0xFFFF)});
    // With wrapped lines an insertion at 12 restarts at 0, as a word might move back. Nothing can
    // move back across a paragraph end, so here the restart is at 10.
    EXPECT_EQ(Invalidate(12, 3), 10);
    EXPECT_EQ(LaidOut(), (std::vector<bool>{true, false, true}));
}

TEST_F(EditedLinesTest, EditInALaterSegmentRestartsAtTheLinesFirstSegment) {
    // The first line consists of two records, at 0 and 5. The edit at 7 falls in the second, but a
    // line is laid out as a whole, so both are cleared and the restart is at 0, while the line at
    // 10 is kept.
    SetLines(0, {Line(0, 0x0600 | kLineLaidOut), Line(5, 0x8000 | kLineLaidOut),
                 Line(10, 0x8400 | kLineLaidOut), Line(30, 0xFFFF)});
    EXPECT_EQ(Invalidate(7, 1), 0);
    EXPECT_EQ(LaidOut(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Block(0).flags & kBlockLinesValid, kBlockLinesValid);
}

TEST_F(EditedLinesTest, ClearingEveryLineFromTheFirstInvalidatesTheLines) {
    // Reaches from 2 to 27, into the third line, so no line keeps its layout and the valid flag
    // has to go.
    EXPECT_EQ(Invalidate(2, 25), 0);
    EXPECT_EQ(LaidOut(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Block(0).flags & kBlockLinesValid, 0);
}

TEST_F(EditedLinesTest, BlockWithoutValidLinesAnswersItsBegin) {
    for (std::uint16_t flags : {std::uint16_t{0}, std::uint16_t{kBlockLinesValid | kBlockLinesFixed}}) {
        TextBlock block = Block(0);
        block.flags = flags;
        block.begin = 0;
        // With no valid lines, or with fixed ones, there is nothing to clear: the block's begin is
        // answered and the flags stay exactly as they were, without even the edited marks.
        EXPECT_EQ(InvalidateEditedLines(Doc(), &block, 12, 3), 0);
        EXPECT_EQ(block.flags, flags);
    }
}

TEST_F(EditedLinesTest, DamagedLineListIsRebuiltWhole) {
    SetLines(0, {Line(0, 0x8600 | kLineLaidOut), Line(10, 0x8400 | kLineLaidOut)});  // no end record
    // Without an end record the list cannot be walked reliably, so the edit gives up the whole
    // list and restarts at the block's begin instead of clearing single lines.
    EXPECT_EQ(Invalidate(12, 3), 0);
    EXPECT_EQ(Block(0).flags & kBlockLinesValid, 0);
}

// ---- Trailing break --------------------------------------------------------------------------

TEST_F(TextBlocksTest, TrailingBreakIsTheLastUnitsParagraphBreakClass) {
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::int64_t> blocks;
        bool expected;
    } cases[] = {{"empty text", u"", {}, false},
                 {"final break", u"ab\r", {}, true},
                 {"break inside", u"a\rb", {}, false},
                 {"final break before an empty last block", u"ab\r", {3, 0}, true},
                 {"unit after the break in the last block", u"ab\rc", {3, 1}, false}};
    for (const auto& c : cases) {
        SetText(c.text, c.blocks);
        // Starts with the opposite of the expected value, so the check passes only if the call
        // really writes the document's field as well as answering.
        Doc()->endsWithBreak = c.expected ? 0 : 1;
        EXPECT_EQ(CheckTrailingBreak(Doc()), c.expected) << c.name;
        EXPECT_EQ(Doc()->endsWithBreak, c.expected ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
