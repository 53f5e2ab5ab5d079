/*
 * Pins down the item encoding of the engine stream, from single hexadecimal digits up to whole
 * buffers of numbers and blocks. The writing tests compare encoded bytes with literal
 * expectations, and the reading tests decode hand-made bytes or read back what the write functions
 * produced. Reads and writes share their state through one ItemStream, which an ItemStreamScope
 * opens on a memory reference at a given offset. FinishItems has to follow the last write, because
 * it folds repeats, adds the end byte and trims the buffer.
 */
#include "engine/stream/TEStreamItems.h"

#include "tests/engine/support/TEStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace TextEngine::Testing {
namespace {

class StreamItemsTest : public StreamFixture {};

// ---- Hexadecimal text ----

TEST(StreamHex, HexDigitValueAcceptsOnlyUpperCaseHexDigits) {
    struct Case {
        int character;
        int value;
    };
    const Case cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'F', 15}, {':', -1},  {'@', -1},
                          {'G', -1}, {'a', -1}, {'f', -1}, {'-', -1}, {0x01, -1}, {0xFF, -1}};
    for (const Case& c : cases) EXPECT_EQ(HexDigitValue(c.character), c.value) << "character " << c.character;
}

TEST(StreamHex, ParseHexReadsSignAndDigitsUpToTheFirstOther) {
    struct Case {
        const char* what;
        Bytes text;
        std::int64_t used;
        std::int64_t value;
    };
    // The used count includes the sign, so "-1A" uses 3 characters and gives -(16 + 10) = -26. A
    // sign with no digit after it uses nothing and still stores 0, which replaces the 99 set
    // before the call.
    const Case cases[] = {
        {"minus 1A then a type byte", {'-', '1', 'A', 0x01}, 3, -26},
        {"single zero", {'0'}, 1, 0},
        {"type byte only", {0x02}, 0, 0},
        {"lone sign", {'-', 0x01}, 0, 0},
        {"eight digits", Text("FFFFFFFF"), 8, 0xFFFFFFFFLL},
        {"lower case is no digit", Text("1a"), 1, 1},
        {"colon is no digit", Text("1:"), 1, 1},
    };
    for (const Case& c : cases) {
        std::int64_t value = 99;
        EXPECT_EQ(ParseHex(c.text.data(), static_cast<std::int64_t>(c.text.size()), &value), c.used)
            << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }
}

TEST(StreamHex, ParseHexStopsAtTheAvailableCharacters) {
    const Bytes text = Text("123");
    std::int64_t value = 0;
    EXPECT_EQ(ParseHex(text.data(), 2, &value), 2);
    EXPECT_EQ(value, 0x12);
}

TEST(StreamHex, FormatHex16LeavesOutLeadingZerosUntilStarted) {
    char out[4];
    // The flag carries over from one 16-bit part to the next. 0x00AB gives "AB" and sets it, so
    // the following 0x000C must keep its zeros: together they spell AB000C, where "ABC" would be
    // another number.
    bool started = false;
    EXPECT_EQ(FormatHex16(out, 0x00AB, &started), 2);
    EXPECT_EQ(std::string(out, 2), "AB");
    EXPECT_TRUE(started);
    EXPECT_EQ(FormatHex16(out, 0x000C, &started), 4);
    EXPECT_EQ(std::string(out, 4), "000C");
    started = false;
    EXPECT_EQ(FormatHex16(out, 0, &started), 0);
    EXPECT_FALSE(started);
}

// ---- Golden bytes of written items ----

struct NumberCase {
    const char* what;
    std::vector<std::pair<std::uint8_t, std::int64_t>> numbers;
    Bytes expected;
};

TEST_F(StreamItemsTest, NumbersAreWrittenAsHexTextWithRepeatBits) {
    // The magnitude of this value is 2^63, whose low 32 bits are all zero, so it is stored as a
    // plain 0 without a sign.
    const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // A number equal to the one before shrinks to its type byte with 0x80 set. Three or more such
    // repeats of one type fold into the type byte with 0xC0 set and a count. Five 7s are therefore
    // 0x01 '7' 0xC1 0x04, while three 7s keep 0x81 0x81, because a count byte would save nothing
    // there.
    const NumberCase cases[] = {
        {"255 as 64-bit", {{kItemLong, 255}}, {0x02, 'F', 'F', 0x03}},
        {"255 as 16-bit", {{kItemShort, 255}}, {0x01, 'F', 'F', 0x03}},
        {"-1", {{kItemShort, -1}}, {0x01, '-', '1', 0x03}},
        {"0", {{kItemShort, 0}}, {0x01, '0', 0x03}},
        {"format version", {{kItemLong, 0x30001}}, Concat({{0x02}, Text("30001"), {0x03}})},
        {"second 255 is a repeat", {{kItemLong, 255}, {kItemLong, 255}}, {0x02, 'F', 'F', 0x82, 0x03}},
        {"16-bit repeat", {{kItemShort, 255}, {kItemShort, 255}}, {0x01, 'F', 'F', 0x81, 0x03}},
        {"repeat whatever the types", {{kItemShort, 5}, {kItemLong, 5}}, {0x01, '5', 0x82, 0x03}},
        {"two equal after the first",
         {{kItemShort, 7}, {kItemShort, 7}, {kItemShort, 7}},
         {0x01, '7', 0x81, 0x81, 0x03}},
        {"five equal 16-bit",
         {{kItemShort, 7}, {kItemShort, 7}, {kItemShort, 7}, {kItemShort, 7}, {kItemShort, 7}},
         {0x01, '7', 0xC1, 0x04, 0x03}},
        {"four equal 64-bit",
         {{kItemLong, 9}, {kItemLong, 9}, {kItemLong, 9}, {kItemLong, 9}},
         {0x02, '9', 0xC2, 0x03, 0x03}},
        {"mixed repeat types fold apart",
         {{kItemShort, 1}, {kItemShort, 1}, {kItemLong, 1}, {kItemLong, 1}},
         {0x01, '1', 0x81, 0x82, 0x82, 0x03}},
        {"low 32 bits of the magnitude", {{kItemLong, 0x100000005LL}}, {0x02, '5', 0x03}},
        {"magnitude without low bits is 0", {{kItemLong, 0x100000000LL}}, {0x02, '0', 0x03}},
        {"most negative 64-bit", {{kItemLong, kMin}}, {0x02, '0', 0x03}},
        {"most negative 32-bit", {{kItemLong, -0x80000000LL}}, Concat({{0x02}, Text("-80000000"), {0x03}})},
        // Before, a repeat compared whole values, so a number stored like the one before it was
        // written again and the stream read back saved to other bytes.
        {"repeat of the number as stored",
         {{kItemLong, 0x100000005LL}, {kItemShort, 5}},
         {0x02, '5', 0x81, 0x03}},
        {"repeat after a number stored as 0", {{kItemLong, kMin}, {kItemLong, 0}}, {0x02, '0', 0x82, 0x03}},
    };
    for (const NumberCase& c : cases) {
        const Bytes bytes = Encode([&](ItemStream* items) {
            for (auto [type, value] : c.numbers) WriteNumber(items, type, value);
        });
        EXPECT_EQ(bytes, c.expected) << c.what;
    }
}

TEST_F(StreamItemsTest, LongRunsFoldAt127AndKeepShortRestsUnfolded) {
    struct Case {
        int repeats;
        Bytes tail;
    };
    // The largest count is 127, so 300 repeats split into 127 + 127 + 46. The rest is folded from
    // 3 upwards: 130 leaves 3 and gives 0xC1 3, while 129 leaves 2 and gives two single 0x81
    // bytes.
    const Case cases[] = {
        {127, {0xC1, 127}},
        {128, {0xC1, 127, 0x81}},
        {129, {0xC1, 127, 0x81, 0x81}},
        {130, {0xC1, 127, 0xC1, 3}},
        {300, {0xC1, 127, 0xC1, 127, 0xC1, 46}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Encode([&](ItemStream* items) {
            for (int i = 0; i <= c.repeats; ++i) WriteNumber(items, kItemShort, 1);
        });
        EXPECT_EQ(bytes, Concat({{0x01, '1'}, c.tail, {0x03}})) << c.repeats << " repeats";
    }
}

TEST_F(StreamItemsTest, BlocksAreLengthSeparatorAndRawBytesAndDoNotBreakRepeats) {
    // The second 5 is still a repeat although a block lies between, so the last number has to be
    // remembered across blocks.
    const Bytes bytes = Encode([](ItemStream* items) {
        WriteNumber(items, kItemShort, 5);
        WriteBytes(items, "ab", 2);
        WriteNumber(items, kItemShort, 5);
    });
    EXPECT_EQ(bytes, (Bytes{0x01, '5', 0x00, '2', ',', 'a', 'b', 0x81, 0x03}));
}

TEST_F(StreamItemsTest, ByteValuesInsideBlocksAreNotFolded) {
    // Four 0x81 bytes in a row would fold to 0xC1 0x04 if they were items, and 0x03 would end the
    // list. Folding therefore has to step over a block by its length and not search the buffer for
    // byte values.
    const std::uint8_t raw[] = {0x81, 0x81, 0x81, 0x81, 0x03};
    const Bytes bytes = Encode([&](ItemStream* items) { WriteBytes(items, raw, sizeof(raw)); });
    EXPECT_EQ(bytes, (Bytes{0x00, '5', ',', 0x81, 0x81, 0x81, 0x81, 0x03, 0x03}));
}

TEST_F(StreamItemsTest, TextBlockCarriesTheOrderMarkerAndLittleEndianUnits) {
    const char16_t units[] = u"Hi";
    // The size passed is in bytes, 4 for two units. The stored length is 6 because the two marker
    // bytes count as content.
    const Bytes bytes = Encode([&](ItemStream* items) { WriteText(items, units, 4); });
    EXPECT_EQ(bytes, (Bytes{0x00, '6', ',', 0xFE, 0xFF, 'H', 0x00, 'i', 0x00, 0x03}));
}

TEST_F(StreamItemsTest, LargeBlockLengthIsHexWithoutLeadingZeros) {
    const Bytes content(300, 0x55);
    const Bytes bytes = Encode([&](ItemStream* items) { WriteBytes(items, content.data(), 300); });
    ASSERT_EQ(bytes.size(), 5u + 300u + 1u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), Concat({{0x00}, Text("12C,")}));
    EXPECT_EQ(bytes.back(), 0x03);
}

TEST_F(StreamItemsTest, EmptyContentsWriteNothing) {
    const Bytes bytes = Encode([](ItemStream* items) {
        WriteBytes(items, "", 0);
        WriteText(items, u"", 0);
        WriteMemoryBlock(items, nullptr);
    });
    EXPECT_EQ(bytes, Bytes{0x03});
}

TEST_F(StreamItemsTest, MemoryBlockWritesTheReferencesBytes) {
    MemoryRef block = NewBytes({1, 2, 3});
    const Bytes bytes = Encode([&](ItemStream* items) { WriteMemoryBlock(items, block); });
    EXPECT_EQ(bytes, (Bytes{0x00, '3', ',', 1, 2, 3, 0x03}));
}

TEST_F(StreamItemsTest, OutputGrowsInStepsBeforeNumbersBlocksAndText) {
    struct Case {
        const char* what;
        std::function<void(ItemStream*)> write;
        std::int64_t count;
    };
    // The counts are the room in the buffer and not the bytes written, since FinishItems has not
    // run yet. Block and text both bring 10 bytes of content, and the text needs 2 more for its
    // order marker: 323 against 321.
    const Case cases[] = {
        {"number", [](ItemStream* s) { WriteNumber(s, kItemLong, 1); }, 300},
        {"block", [](ItemStream* s) { WriteBytes(s, "0123456789", 10); }, 321},
        {"text", [](ItemStream* s) { WriteText(s, u"01234", 10); }, 323},
    };
    for (const Case& c : cases) {
        MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        ItemStreamScope items(buffer, 0);
        c.write(items.Get());
        EXPECT_EQ(GetRecordCount(buffer), c.count) << c.what;
    }
}

TEST_F(StreamItemsTest, NoGrowthWhileTheRoomSuffices) {
    MemoryRef buffer = NewMemory(Memory(), 1, 40, 0, ClearMode::kKeep);
    ItemStreamScope items(buffer, 0);
    // Each number is a type byte and five digits, 10000 to 10002, so three take 18 bytes of the
    // 40. Finishing adds the end byte and trims the buffer to 19.
    for (int i = 0; i < 3; ++i) WriteNumber(items.Get(), kItemLong, 0x10000 + i);
    EXPECT_EQ(GetRecordCount(buffer), 40);
    FinishItems(items.Get());
    EXPECT_EQ(GetRecordCount(buffer), 3 * 6 + 1);
}

TEST_F(StreamItemsTest, FinishingFoldsOnlyAfterTheOpeningOffset) {
    // The stream opens at offset 3, behind three bytes that look just like repeats. Folding from
    // the start of the buffer would turn them into 0xC1 0x03 and change bytes this stream did not
    // write.
    MemoryRef buffer = NewBytes({0x81, 0x81, 0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ItemStreamScope items(buffer, 3);
    WriteNumber(items.Get(), kItemShort, 2);
    WriteNumber(items.Get(), kItemShort, 2);
    FinishItems(items.Get());
    EXPECT_EQ(BytesOf(buffer), (Bytes{0x81, 0x81, 0x81, 0x01, '2', 0x81, 0x03}));
}

// ---- Reading ----

TEST_F(StreamItemsTest, EveryPrimitiveRoundTrips) {
    const Rect rect{-5, 6, 0x7FFFFFFF, -0x7FFFFFFF};
    const Point point{12, -13};
    const std::int16_t shorts[4] = {-1, 0, 32767, -32768};
    // 0xFFFFFFFF and its negative are the largest magnitudes that come back unchanged, as an item
    // keeps 32 bits. The three 3s send repeats through the array functions.
    const std::int64_t longs[5] = {3, 3, 3, 0xFFFFFFFFLL, -0xFFFFFFFFLL};
    const char16_t text[] = u"Scene";
    MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    {
        ItemStreamScope items(buffer, 0);
        WriteRect(items.Get(), rect);
        WritePoint(items.Get(), point);
        WriteShortRect(items.Get(), shorts);
        WriteBytes(items.Get(), "xyz", 3);
        WriteNumberArray(items.Get(), longs, 5, kLongKind);
        WriteText(items.Get(), text, 10);
        // The first 42 is written in full and 199 follow as repeats, stored as counts of 127 and
        // 72. The 42 of the pair repeats once more but as a 64-bit item, so the reader has to go
        // from one run to the next and then to a single 0x82.
        for (int i = 0; i < 200; ++i) WriteNumber(items.Get(), kItemShort, 42);
        WriteNumberPair(items.Get(), 42, 43);
        FinishItems(items.Get());
    }
    ItemStreamScope scope(buffer, 0);
    ItemStream* items = scope.Get();
    Rect rectBack;
    ReadRect(items, &rectBack);
    EXPECT_EQ(rectBack, rect);
    Point pointBack;
    ReadPoint(items, &pointBack);
    EXPECT_EQ(pointBack, point);
    std::int16_t shortsBack[4] = {};
    ReadShortRect(items, shortsBack);
    EXPECT_EQ(std::vector<std::int16_t>(shortsBack, shortsBack + 4),
              std::vector<std::int16_t>(shorts, shorts + 4));
    char block[3] = {};
    // ReadBytes returns the bytes used up in the stream: type byte, one digit, comma and 3 of
    // content make 6. ReadBlock further down returns the content length alone, 12 for the marker
    // and five units.
    EXPECT_EQ(ReadBytes(items, block, 3), 6);
    EXPECT_EQ(std::string(block, 3), "xyz");
    std::int64_t longsBack[5] = {};
    ReadNumberArray(items, longsBack, 5, kLongKind);
    EXPECT_EQ(std::vector<std::int64_t>(longsBack, longsBack + 5),
              std::vector<std::int64_t>(longs, longs + 5));
    MemoryRef units = NewMemory(Memory(), 2, 0, 0, ClearMode::kKeep);
    EXPECT_EQ(ReadBlock(items, units), 12);
    EXPECT_EQ(BytesOf(units), Concat({{0xFE, 0xFF}, {'S', 0, 'c', 0, 'e', 0, 'n', 0, 'e', 0}}));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(ReadNumber(items), 42) << "repeat " << i;
    std::int64_t first = 0;
    std::int64_t second = 0;
    ReadNumberPair(items, &first, &second);
    EXPECT_EQ(first, 42);
    EXPECT_EQ(second, 43);
    EXPECT_EQ(ReadNumber(items), 0);
    EXPECT_EQ(*items->cursor, kItemEnd);
}

// Asking for a number where a block or the end stands gives 0 and moves nothing, so the item is
// still there for the right call. The block takes bytes 0 to 3 and the number 4 and 5, which
// leaves position 6 on the end byte.
TEST_F(StreamItemsTest, NumbersReadAsZeroAtBlocksAndTheEndWithoutConsuming) {
    MemoryRef buffer = NewBytes({0x00, '1', ',', 'q', 0x01, '4', 0x03});
    ItemStreamScope scope(buffer, 0);
    ItemStream* items = scope.Get();
    EXPECT_EQ(ReadNumber(items), 0);
    EXPECT_EQ(items->position, 0);
    EXPECT_EQ(ReadBlock(items, nullptr), 1);
    EXPECT_EQ(ReadNumber(items), 4);
    EXPECT_EQ(ReadNumber(items), 0);
    EXPECT_EQ(items->position, 6);
    EXPECT_EQ(ReadBlock(items, nullptr), 0);
}

TEST_F(StreamItemsTest, ReadingPastTheDataGivesZeros) {
    MemoryRef buffer = NewBytes({0x02, '7'});
    ItemStreamScope scope(buffer, 0);
    EXPECT_EQ(ReadNumber(scope.Get()), 7);
    EXPECT_EQ(ReadNumber(scope.Get()), 0);
    EXPECT_EQ(ReadNumber(scope.Get()), 0);
}

TEST_F(StreamItemsTest, ReadBytesCopiesAtMostTheDestinationAndSkipsTheRest) {
    MemoryRef buffer = NewBytes({0x00, '5', ',', 'a', 'b', 'c', 'd', 'e', 0x01, '9', 0x03});
    ItemStreamScope scope(buffer, 0);
    char field[4] = {'-', '-', '-', '-'};
    // All 8 bytes of the block are used up although 2 are copied; otherwise the next read would
    // start inside the content at 'c'. The dashes show that nothing is written past the size
    // given.
    EXPECT_EQ(ReadBytes(scope.Get(), field, 2), 8);
    EXPECT_EQ(std::string(field, 4), "ab--");
    EXPECT_EQ(ReadNumber(scope.Get()), 9);
}

TEST_F(StreamItemsTest, ReadBlockRoundsUpToRecordsAndClearsTheTail) {
    MemoryRef buffer = NewBytes({0x00, '3', ',', 1, 2, 3, 0x03});
    MemoryRef target = NewMemory(Memory(), 2, 5, 0, ClearMode::kKeep);
    {
        MemoryLock lock(target);
        // The fill makes leftovers visible: three bytes need two 2-byte records, and the fourth
        // byte must become 0 and not stay 0xEE. The braces release the lock before ReadBlock
        // changes the record count.
        std::memset(lock.Data(), 0xEE, 10);
    }
    ItemStreamScope scope(buffer, 0);
    EXPECT_EQ(ReadBlock(scope.Get(), target), 3);
    EXPECT_EQ(GetRecordCount(target), 2);
    EXPECT_EQ(BytesOf(target), (Bytes{1, 2, 3, 0}));
}

TEST_F(StreamItemsTest, OptionalBlockAndPeek) {
    MemoryRef buffer = NewBytes({0x00, '2', ',', 'o', 'k', 0x03});
    ItemStreamScope scope(buffer, 0);
    const std::uint8_t* bytes = nullptr;
    EXPECT_EQ(PeekBlock(scope.Get(), &bytes), 2);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 'o');
    EXPECT_EQ(scope.Get()->position, 0);
    MemoryRef block = ReadOptionalBlock(scope.Get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(BytesOf(block), Text("ok"));
    EXPECT_EQ(ReadOptionalBlock(scope.Get()), nullptr);
    EXPECT_EQ(PeekBlock(scope.Get(), &bytes), 0);
    EXPECT_EQ(bytes, nullptr);
}

TEST_F(StreamItemsTest, MeasureItemsCountsUnpackedBytesWithoutReading) {
    // 16-bit 5 (2), counted repeat of 4 more (8), 64-bit 7 (8), block of 3.
    MemoryRef buffer =
        NewBytes({0x01, '5', 0xC1, 0x04, 0x02, '7', 0x00, '3', ',', 'a', 'b', 'c', 0x03, 0x01, '1'});
    ItemStreamScope scope(buffer, 0);
    EXPECT_EQ(MeasureItems(scope.Get()), 2 + 4 * 2 + 8 + 3);
    EXPECT_EQ(scope.Get()->position, 0);
    EXPECT_EQ(ReadNumber(scope.Get()), 5);
    EXPECT_EQ(ReadNumber(scope.Get()), 5);
    // One of the four folded repeats has been read, so 3 remain and the sum is 6 + 8 + 3 = 17.
    // Measuring has to respect a counted run that is partly used.
    EXPECT_EQ(MeasureItems(scope.Get()), 3 * 2 + 8 + 3);
}

TEST_F(StreamItemsTest, UnpackedLimitStopsNumbers) {
    MemoryRef buffer = NewBytes({0x02, '1', 0x02, '2', 0x02, '3', 0x03});
    ItemStreamScope scope(buffer, 0);
    // Two 64-bit numbers use up the 16 unpacked bytes. The third reads as 0, like a number at the
    // end, and raises nothing.
    scope.Get()->unpackedLimit = 16;
    EXPECT_EQ(ReadNumber(scope.Get()), 1);
    EXPECT_EQ(ReadNumber(scope.Get()), 2);
    EXPECT_EQ(ReadNumber(scope.Get()), 0);
}

// ---- Damaged items ----

struct DamagedItems {
    const char* what;
    Bytes data;
    Status status;
};

TEST_F(StreamItemsTest, DamagedItemsRaiseTheirStatus) {
    // Bytes that cannot form an item give kNotEngineStream, while data that stops before the count
    // byte gives kEndOfFile. The writer produces counts from 3 to 127, so 2 and 200 are refused.
    // Sixteen digits fill 64 bits, and a seventeenth is too many.
    const DamagedItems cases[] = {
        {"lower-case digit", {0x01, '1', 'a', 0x03}, kNotEngineStream},
        {"colon in the digits", {0x01, '1', ':', 0x03}, kNotEngineStream},
        {"number without digits", {0x01, 0x03}, kNotEngineStream},
        {"sign without digits", {0x02, '-', 0x03}, kNotEngineStream},
        {"seventeen digits", Concat({{0x02}, Text("11111111111111111"), {0x03}}), kNotEngineStream},
        {"repeat as first number", {0x81, 0x03}, kNotEngineStream},
        {"counted repeat of 2", {0x01, '1', 0xC1, 0x02, 0x03}, kNotEngineStream},
        {"counted repeat of 200", {0x01, '1', 0xC1, 200, 0x03}, kNotEngineStream},
        {"counted repeat without count", {0x01, '1', 0xC1}, kEndOfFile},
        {"unknown type byte", {0x01, '1', 0x05}, kNotEngineStream},
        {"unknown type byte first", {0x44, '1'}, kNotEngineStream},
    };
    for (const DamagedItems& c : cases) {
        MemoryRef buffer = NewBytes(c.data);
        const Status status = StatusOf([&] {
            ItemStreamScope scope(buffer, 0);
            // Several cases begin with a well-formed number, so the failure may come from a later
            // read than the first.
            for (int i = 0; i < 4; ++i) ReadNumber(scope.Get());
        });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(GetLockCount(buffer), 0) << c.what;
    }
}

TEST_F(StreamItemsTest, DamagedBlocksRaiseBeforeAnythingIsCopied) {
    // Sixteen F digits are -1 as a signed 64-bit value and would pass a bare comparison with the
    // bytes left, so a negative length has to be caught too. The target staying empty shows that
    // the length is checked before anything is resized, which for FFFFFFFF would mean about 4 GB.
    const DamagedItems cases[] = {
        {"length past the data", {0x00, 'F', 'F', ',', 'a', 0x03}, kEndOfFile},
        {"giant length", Concat({{0x00}, Text("FFFFFFFF,"), {'a'}}), kEndOfFile},
        {"length that is negative as 64 bits", Concat({{0x00}, Text("FFFFFFFFFFFFFFFF,"), {'a'}}),
         kEndOfFile},
        {"signed length", {0x00, '-', '1', ',', 'a'}, kNotEngineStream},
        {"no separator", {0x00, '3', 'a', 'b', 'c'}, kNotEngineStream},
        {"no length digits", {0x00, ',', 'a'}, kNotEngineStream},
        {"ends inside the length", {0x00, '3'}, kEndOfFile},
    };
    for (const DamagedItems& c : cases) {
        MemoryRef buffer = NewBytes(c.data);
        MemoryRef target = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        const Status status = StatusOf([&] {
            ItemStreamScope scope(buffer, 0);
            ReadBlock(scope.Get(), target);
        });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(GetRecordCount(target), 0) << c.what;
    }
}

TEST_F(StreamItemsTest, MeasureItemsRaisesForDamage) {
    MemoryRef buffer = NewBytes({0x01, '1', 0x00, '9', ',', 'a', 0x03});
    EXPECT_EQ(StatusOf([&] {
                  ItemStreamScope scope(buffer, 0);
                  MeasureItems(scope.Get());
              }),
              kEndOfFile);
}

TEST_F(StreamItemsTest, RequireItemCountRejectsCountsTheDataCannotHold) {
    // These seven bytes unpack to 1 + 127 + 127 = 255 numbers, which is why a count cannot simply
    // be compared with the byte length.
    MemoryRef buffer = NewBytes({0x01, '1', 0xC1, 127, 0xC1, 127, 0x03});
    struct Case {
        std::int64_t count;
        std::int64_t each;
        Status status;
    };
    // 10 records of 20 numbers need 200 of the 255. 0x7FFFFFFF times 44 would wrap to -44 in 32
    // bits and look small, so the check needs wider arithmetic. A negative count is malformed and
    // not a shortage of data.
    const Case cases[] = {
        {255, 1, kNoFailure},         {10, 20, kNoFailure},      {0x7FFFFFFF, 1, kEndOfFile},
        {0x7FFFFFFF, 44, kEndOfFile}, {-1, 1, kNotEngineStream},
    };
    for (const Case& c : cases) {
        const Status status = StatusOf([&] {
            ItemStreamScope scope(buffer, 0);
            RequireItemCount(scope.Get(), c.count, c.each);
        });
        EXPECT_EQ(status, c.status) << c.count << " x " << c.each;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
