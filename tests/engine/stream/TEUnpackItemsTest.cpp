// Packing memory contents into one group of items and unpacking groups back: the exact bytes, the
// round trip of every kind, groups one after another, the empty cases and damaged groups, which
// leave the target as it was.

#include "engine/stream/TEStreamItems.h"

#include "tests/engine/support/TEStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace TextEngine::Testing {
namespace {

class UnpackItemsTest : public StreamFixture {
protected:
    template <typename Field>
    MemoryRef NewFields(const std::vector<Field>& fields) {
        // The size of a field becomes the record size, and the fields are stored in the byte order
        // of the machine. The expected bytes in these tests are low byte first.
        return NewMemoryFromBytes(Memory(), fields.data(), static_cast<std::int16_t>(sizeof(Field)),
                                  static_cast<std::int64_t>(fields.size()));
    }
    template <typename Field>
    std::vector<Field> FieldsOf(MemoryRef ref) {
        const Bytes bytes = BytesOf(ref);
        // The division drops a tail shorter than one field. Copying with memcpy avoids reading
        // through a pointer of the wrong type, and the guard keeps an empty vector's possibly null
        // pointer out of it.
        std::vector<Field> fields(bytes.size() / sizeof(Field));
        if (!fields.empty()) std::memcpy(fields.data(), bytes.data(), fields.size() * sizeof(Field));
        return fields;
    }
    Bytes Packed(MemoryRef source, int kind) {
        // The block that PackItems returns is disposed of here, while the source stays with the
        // caller.
        MemoryRef target = PackItems(source, NewBytes({}), kind);
        Bytes bytes = BytesOf(target);
        DisposeMemory(target);
        return bytes;
    }
    // A target that already holds something, so that emptying and leaving alone both show.
    MemoryRef FilledTarget() { return NewBytes(Text("old")); }
};

TEST_F(UnpackItemsTest, PackedGroupsHaveTheItemBytes) {
    struct Case {
        const char* what;
        Bytes contents;
        int kind;
        Bytes expected;
    };
    const auto shorts = [](std::vector<std::int16_t> values) {
        Bytes bytes(values.size() * 2);
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    };
    // After a number, 0xC1 and a count stand for that many more of it, so five ones are '1'
    // followed by a repeat of 4. 0x01 marks 16-bit and 0x02 marks 64-bit numbers. A block is 0x00,
    // its length in hex, a comma and the raw bytes. Of the three bytes 7, 0, 9 the first two make
    // the number 7, and the last is dropped.
    const Case cases[] = {
        {"five equal 16-bit values fold", shorts({1, 1, 1, 1, 1}), kShortKind, {0x01, '1', 0xC1, 0x04, 0x03}},
        {"a negative 16-bit value", shorts({-1, 255}), kShortKind, {0x01, '-', '1', 0x01, 'F', 'F', 0x03}},
        {"one 64-bit value", {0x2A, 0, 0, 0, 0, 0, 0, 0}, kLongKind, {0x02, '2', 'A', 0x03}},
        {"bytes as one block", Text("AB"), 0, {0x00, '2', ',', 'A', 'B', 0x03}},
        {"empty contents give only the end marker", {}, 0, {0x03}},
        {"an odd byte left over is no number", {7, 0, 9}, kShortKind, {0x01, '7', 0x03}},
    };
    for (const Case& c : cases) {
        MemoryRef source = NewBytes(c.contents);
        EXPECT_EQ(Packed(source, c.kind), c.expected) << c.what;
        DisposeMemory(source);
    }
}

TEST_F(UnpackItemsTest, EveryKindComesBackAsItWasPacked) {
    // A run of equal values comes first, then a negative one, zero and both ends of the 16-bit
    // range.
    MemoryRef shorts = NewFields<std::int16_t>({3, 3, 3, 3, -7, 0, 0x7FFF, -0x8000});
    // 0xFFFFFFFF and -1 stand side by side because they would become the same value if a number
    // were cut to 32 bits on the way.
    MemoryRef longs = NewFields<std::int64_t>({0, 0xFFFFFFFFLL, -1, -0xFFFFFFFFLL, 5, 5});
    // The contents include 0x03 and a comma, which mean something between items. They survive
    // because a block is taken by its length and not searched for an end.
    MemoryRef bytes = NewBytes({0x00, 0x03, 0x2C, 0xFF, 'x'});
    struct Case {
        const char* what;
        MemoryRef source;
        int kind;
    };
    const Case cases[] = {{"16-bit", shorts, kShortKind}, {"64-bit", longs, kLongKind}, {"block", bytes, 0}};
    for (const Case& c : cases) {
        MemoryRef packed = PackItems(c.source, nullptr, c.kind);
        MemoryRef target = FilledTarget();
        // The result is the offset behind the group's end marker, which for a single group is the
        // size of the packed block.
        EXPECT_EQ(UnpackItems(packed, 0, target, c.kind), GetByteSize(packed)) << c.what;
        EXPECT_EQ(BytesOf(target), BytesOf(c.source)) << c.what;
        DisposeMemory(target);
        DisposeMemory(packed);
    }
}

TEST_F(UnpackItemsTest, GroupsOneAfterAnotherAreUnpackedInTurn) {
    MemoryRef first = NewFields<std::int64_t>({10, 20});
    MemoryRef second = NewBytes(Text("tail"));
    MemoryRef packed = PackItems(first, nullptr, kLongKind);
    // Has to be taken before the second PackItems, which appends to the same block. The numbers 10
    // and 20 pack as 0x02 'A' 0x02 '1' '4' 0x03, so the second group starts at 6.
    const std::int64_t firstSize = GetByteSize(packed);
    PackItems(second, packed, 0);
    MemoryRef target = NewBytes({});
    const std::int64_t next = UnpackItems(packed, 0, target, kLongKind);
    EXPECT_EQ(next, firstSize);
    EXPECT_EQ(FieldsOf<std::int64_t>(target), (std::vector<std::int64_t>{10, 20}));
    // The target still holds the 16 bytes of the two numbers. Unpacking replaces its contents, so
    // just the 4 bytes of the text remain.
    EXPECT_EQ(UnpackItems(packed, next, target, 0), GetByteSize(packed));
    EXPECT_EQ(BytesOf(target), Text("tail"));
    // A null target skips a group and still tells where the next one starts.
    EXPECT_EQ(UnpackItems(packed, 0, nullptr, kLongKind), firstSize);
}

TEST_F(UnpackItemsTest, NothingAtTheOffsetEmptiesTheTarget) {
    // A second group follows the lone end marker. Unpacking at offset 0 must stop at the marker
    // and not run on into it.
    MemoryRef endOnly = NewBytes({0x03, 0x02, '1', 0x03});
    MemoryRef empty = NewBytes({});
    struct Case {
        const char* what;
        MemoryRef source;
        std::int64_t offset;
    };
    const Case cases[] = {
        {"a group that is only the end marker", endOnly, 0},
        {"an empty record", empty, 0},
        {"no source", nullptr, 0},
        {"the offset at the end", endOnly, 4},
        {"the offset past the end", endOnly, 40},
        {"a negative offset", endOnly, -3},
    };
    for (const Case& c : cases) {
        MemoryRef target = FilledTarget();
        // The answer is offset + 1 in every case, as if an end marker had been read. It can lie
        // outside the source: 40 gives 41 and -3 gives -2, so it is not proof that another group
        // follows.
        EXPECT_EQ(UnpackItems(c.source, c.offset, target, kLongKind), c.offset + 1) << c.what;
        EXPECT_EQ(GetRecordCount(target), 0) << c.what;
        DisposeMemory(target);
    }
}

TEST_F(UnpackItemsTest, TheTargetIsSizedByTheGroupInWholeRecords) {
    // Three 16-bit numbers are six bytes: one 8-byte record, its tail cleared.
    MemoryRef source = NewBytes({0x01, '1', 0x01, '2', 0x81, 0x03});
    // Two records full of one bits, so that both the shrinking to one record and the cleared tail
    // can be seen.
    MemoryRef target = NewFields<std::int64_t>({-1, -1});
    EXPECT_EQ(UnpackItems(source, 0, target, kShortKind), 6);
    EXPECT_EQ(GetRecordCount(target), 1);
    EXPECT_EQ(BytesOf(target), (Bytes{1, 0, 2, 0, 2, 0, 0, 0}));
    // The kind, not the item type, gives the width of each field.
    EXPECT_EQ(UnpackItems(source, 0, target, kLongKind), 6);
    EXPECT_EQ(FieldsOf<std::int64_t>(target), (std::vector<std::int64_t>{1, 2, 2}));
}

TEST_F(UnpackItemsTest, AGroupWithoutItsEndMarkerEndsAtTheData) {
    MemoryRef source = NewBytes({0x02, '9', 0x82});
    MemoryRef target = NewBytes({});
    // The source has 3 bytes, and the result is 4, as though the absent marker had been there.
    // 0x82 repeats the 9 once.
    EXPECT_EQ(UnpackItems(source, 0, target, kLongKind), 4);
    EXPECT_EQ(FieldsOf<std::int64_t>(target), (std::vector<std::int64_t>{9, 9}));
}

TEST_F(UnpackItemsTest, TheTargetMayBeTheSourceItself) {
    MemoryRef packed = PackItems(NewBytes(Text("self")), nullptr, 0);
    // The packed form is 0x00 '4' ',' "self" 0x03, 8 bytes. The result refers to those old
    // contents, while the block now holds just 4 bytes, so it must not be used as an offset into
    // it. All reading has to be finished before the target is overwritten.
    EXPECT_EQ(UnpackItems(packed, 0, packed, 0), 8);
    EXPECT_EQ(BytesOf(packed), Text("self"));
}

TEST_F(UnpackItemsTest, DamagedGroupsFailAndLeaveTheTargetAlone) {
    struct Case {
        const char* what;
        Bytes items;
        int kind;
        Status status;
    };
    // An item of the wrong kind or an impossible value gives kNotEngineStream; a length or count
    // that the data cannot supply gives kEndOfFile. A repeat needs a number before it, so a group
    // cannot begin with 0x82.
    const Case cases[] = {
        {"numbers asked as a block", {0x02, '1', 0x03}, 0, kNotEngineStream},
        {"two blocks asked as one", {0x00, '1', ',', 'a', 0x00, '1', ',', 'b', 0x03}, 0, kNotEngineStream},
        {"a block among numbers", {0x02, '1', 0x00, '1', ',', 'a', 0x03}, kLongKind, kNotEngineStream},
        {"a repeat first", {0x82, 0x03}, kLongKind, kNotEngineStream},
        {"a byte that is no item", {0x02, '1', 0x07, 0x03}, kLongKind, kNotEngineStream},
        {"a counted repeat of 200", {0x02, '1', 0xC2, 200, 0x03}, kLongKind, kNotEngineStream},
        {"a block longer than the data", {0x00, 'F', 'F', ',', 'a', 0x03}, 0, kEndOfFile},
        {"a block with a huge length",
         {0x00, 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', ',', 0x03},
         0,
         kEndOfFile},
        {"a counted repeat cut short", {0x02, '1', 0xC2}, kLongKind, kEndOfFile},
    };
    for (const Case& c : cases) {
        MemoryRef source = NewBytes(c.items);
        MemoryRef target = FilledTarget();
        // UnpackItems returns an offset, so its failure is picked up by StatusOf around the call
        // and not from the result.
        EXPECT_EQ(StatusOf([&] { UnpackItems(source, 0, target, c.kind); }), c.status) << c.what;
        // Several groups begin with a good number and fail later. The old text must survive there
        // too, so nothing may reach the target before the whole group has been checked.
        EXPECT_EQ(BytesOf(target), Text("old")) << c.what;
        DisposeMemory(target);
        DisposeMemory(source);
    }
}

}  // namespace
}  // namespace TextEngine::Testing
