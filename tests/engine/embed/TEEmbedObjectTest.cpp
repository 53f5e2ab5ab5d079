// The embedded-object record: what creation takes from each kind of data, the descent argument,
// frames, and creation from a damaged pixel map.

#include "engine/embed/TEEmbedObject.h"

#include "engine/core/TEFailure.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/embed/TEPixelMap.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace TextEngine::Testing {
namespace {

// Creates embedded-object records straight from sample data, with no document around them, and
// checks the fields creation fills in. Each test builds an object with NewEmbedObject, reads its
// record and disposes of the object at the end. Record copies the structure out by value, so the
// copied fields stay usable without a lock. Its data field is still a reference to the object's
// own memory, so it must be examined before DisposeEmbedObject.
class EmbedObjectTest : public EngineFixture {
protected:
    EmbedObject Record(MemoryRef object) {
        EmbedObject record;
        GetRecord(object, 0, &record);
        return record;
    }
};

// One in 16.16 fixed point, the form the descent argument takes: the whole number sits above the
// low 16 bits.
constexpr std::int64_t kFixedOne = 0x10000;

// The argument is fixed point, while height and the expected descent are whole units.
struct DescentCase {
    std::int64_t argument;
    std::int64_t height;
    std::int64_t descent;
};

TEST_F(EmbedObjectTest, DescentIsAFixedAmountWhenNegativeAndAPercentageOfTheHeightWhenPositive) {
    // For a height of 40, -5 gives a descent of 5 whatever the height, 25 gives 25 percent of 40,
    // which is 10, and zero gives 0.
    const DescentCase cases[] = {{-5 * kFixedOne, 40, 5}, {25 * kFixedOne, 40, 10}, {0, 40, 0}};
    for (const DescentCase& c : cases) {
        // Rect lists top, left, bottom, right, so the third number is the height when top is zero.
        const Rect bounds{0, 0, c.height, 30};
        MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, c.argument, 0, StartUse::kNo);
        EXPECT_EQ(Record(object).descent, c.descent) << c.argument;
        DisposeEmbedObject(object);
    }
}

TEST_F(EmbedObjectTest, AShapeTakesItsRectangleMovedToTheOriginWithInsetsOfOne) {
    // The extent comes from the differences of the edges: 80 - 20 = 60 wide and 50 - 10 = 40 high.
    const Rect bounds{10, 20, 50, 80};
    MemoryRef object = NewEmbedObject(Memory(), kEmbedOval, &bounds, 0, 0, 0, 7, StartUse::kYes);
    const EmbedObject record = Record(object);
    EXPECT_EQ(record.recordVersion, kEmbedRecordVersion);
    EXPECT_EQ(record.width, 60);
    EXPECT_EQ(record.height, 40);
    EXPECT_EQ(record.value, 16);  // an oval made with no value
    EXPECT_EQ(record.ShapeRect(), bounds);
    // Only the sum is checked: four sides of one each make 4.
    EXPECT_EQ(record.insetTop + record.insetBottom + record.insetLeft + record.insetRight, 4);
    // StartUse::kYes both counts the first use and sets the kEmbedStartUsed flag.
    EXPECT_EQ(record.useCount, 1);
    EXPECT_TRUE(record.Has(kEmbedStartUsed));
    EXPECT_EQ(record.refCon, 7);
    DisposeEmbedObject(object);
}

// Regression: the tag current before creation was lost, so later blocks took the object's tag.
TEST_F(EmbedObjectTest, CreationUsesAFreshTagAndPutsTheCurrentOneBack) {
    const std::int64_t before = Memory()->currentTag;
    MemoryRef object = NewEmbedObject(Memory(), kEmbedBytes, "abc", 3, 0, 0, 0, StartUse::kNo);
    EXPECT_EQ(Memory()->currentTag, before);
    EXPECT_NE(GetMemoryTag(object), static_cast<std::uint64_t>(before));
    // The object and the data block it holds must share one tag, so the fresh tag has to stay
    // current until both are allocated.
    EXPECT_EQ(GetMemoryTag(Record(object).data), GetMemoryTag(object));
    DisposeEmbedObject(object);
}

TEST_F(EmbedObjectTest, AReferenceWithoutBoundsTakesThirtyTwoSquare) {
    // No rectangle is supplied here, so the 32 by 32 extent is a default. The count of 3 passed to
    // creation does not reach value, which stays 0.
    EmbedReferenceData reference;
    reference.word1 = 4;
    reference.word2 = 5;
    MemoryRef object = NewEmbedObject(Memory(), kEmbedReference, &reference, 3, 0, 0, 0, StartUse::kNo);
    const EmbedObject record = Record(object);
    EXPECT_EQ(record.width, 32);
    EXPECT_EQ(record.height, 32);
    EXPECT_EQ(record.value, 0);
    std::int16_t words[2] = {};
    // The type area is raw bytes, so the two words are copied out instead of being read through a
    // cast pointer. They sit at its start, word1 first.
    std::memcpy(words, record.typeArea, sizeof(words));
    EXPECT_EQ(words[0], 4);
    EXPECT_EQ(words[1], 5);
    DisposeEmbedObject(object);
}

TEST_F(EmbedObjectTest, ApplicationBytesAreCopiedAtCreation) {
    char bytes[] = "scene note";
    MemoryRef object = NewEmbedObject(Memory(), kEmbedBytes, bytes, 10, 0, 0, 0, StartUse::kNo);
    // Changing the caller's buffer after creation separates a copy from a kept pointer: a kept
    // pointer would now show "Xcene note".
    bytes[0] = 'X';
    const EmbedObject record = Record(object);
    ASSERT_NE(record.data, nullptr);
    // The length is the count passed in, 10, without the terminating zero of the literal.
    ASSERT_EQ(GetByteSize(record.data), 10);
    {
        // The inner scope releases the lock before the object and its data are disposed of.
        MemoryLock lock(record.data);
        EXPECT_EQ(std::memcmp(lock.Data(), "scene note", 10), 0);
    }
    EXPECT_TRUE(EmbedHasContent(record));
    EXPECT_FALSE(record.Has(kEmbedWholeLine));
    DisposeEmbedObject(object);
}

TEST_F(EmbedObjectTest, TextLikeObjectsTakeTheirExtentFromTheWholeLine) {
    for (std::int64_t type : {kEmbedLabelText, kEmbedCountedText}) {
        // No data and no bounds are given, so the flag can only follow from the type.
        MemoryRef object = NewEmbedObject(Memory(), type, nullptr, 0, 0, 0, 0, StartUse::kNo);
        EXPECT_TRUE(Record(object).Has(kEmbedWholeLine)) << type;
        DisposeEmbedObject(object);
    }
}

// Regression: the map was copied by its header's row bytes and height, reading past a shorter block.
TEST_F(EmbedObjectTest, APixelMapShorterThanItsHeaderSaysIsRefused) {
    MemoryRef map = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
    PortRecord state;
    NewPixelMap(state, Rect{0, 0, 10, 32}, 1, false, 0, 1, map);
    // NewPixelMap leaves the block locked, so the caller has to unlock it before resizing it or
    // handing it on.
    UnlockMemory(map);
    // The block has records of one byte, so this drops the last 40 bytes. The header at the front
    // still describes the whole map, and creation must compare the two before copying.
    SetRecordCount(map, GetByteSize(map) - 40);
    MemoryRef object = nullptr;
    // Protect turns the failure raised inside the lambda into a status. The assignment then never
    // happens, which is why object is still null afterwards.
    const Status status = Protect(
        Memory(), [&] { object = NewEmbedObject(Memory(), kEmbedPixelMap, map, 0, 0, 0, 0, StartUse::kNo); });
    EXPECT_EQ(status, kEndOfFile);
    EXPECT_EQ(object, nullptr);
    DisposeMemory(map);
}

TEST_F(EmbedObjectTest, APixelMapIsCopiedWithItsSizeFromTheHeader) {
    MemoryRef map = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
    PortRecord state;
    NewPixelMap(state, Rect{0, 0, 10, 32}, 1, false, 0, 1, map);
    UnlockMemory(map);
    MemoryRef object = NewEmbedObject(Memory(), kEmbedPixelMap, map, 0, 0, 0, 0, StartUse::kNo);
    const EmbedObject record = Record(object);
    EXPECT_EQ(record.width, 32);
    EXPECT_EQ(record.height, 10);
    // The object must own a separate block, because both the object and the source map are
    // disposed of below.
    ASSERT_NE(record.data, map);
    EXPECT_TRUE(EqualMemory(record.data, map));
    DisposeEmbedObject(object);
    DisposeMemory(map);
}

// Expected insets run top, bottom, left, right, unlike the top, left, bottom, right order of Rect.
// The last field is the frame width stored in the record.
struct FrameCase {
    std::uint16_t type;
    std::uint16_t kind;
    std::int16_t top, bottom, left, right, width;
};

TEST_F(EmbedObjectTest, AFrameGrowsTheInsetsOfTheSidesItDraws) {
    // Insets start at 1 because bounds are given, and a drawn side adds the frame width: 1 + 2 =
    // 3. A shadow adds 2 more at the bottom and right, giving 5. A thick frame asked for at 2 is
    // stored as 8, so its sides become 1 + 8 = 9.
    const FrameCase cases[] = {
        {kFrameBox, 0, 3, 3, 3, 3, 2},           {kFrameBox, kFrameShadow, 3, 5, 3, 5, 2},
        {kFrameBox, kFrameThick, 9, 9, 9, 9, 8}, {kFrameTop, 0, 3, 1, 1, 1, 2},
        {kFrameBottom, 0, 1, 3, 1, 1, 2},        {kFrameLeft, 0, 1, 1, 3, 1, 2},
        {kFrameRight, 0, 1, 1, 1, 3, 2},
    };
    for (const FrameCase& c : cases) {
        const Rect bounds{0, 0, 20, 20};
        MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo);
        const std::int64_t color = 0x1234;
        SetEmbedFrame(object, c.type, c.kind, &color, 2);
        const EmbedObject record = Record(object);
        EXPECT_EQ(record.insetTop, c.top) << c.type << "/" << c.kind;
        EXPECT_EQ(record.insetBottom, c.bottom) << c.type << "/" << c.kind;
        EXPECT_EQ(record.insetLeft, c.left) << c.type << "/" << c.kind;
        EXPECT_EQ(record.insetRight, c.right) << c.type << "/" << c.kind;
        EXPECT_EQ(record.frameWidth, c.width);
        EXPECT_EQ(record.frameColor, color);
        DisposeEmbedObject(object);
    }
}

TEST_F(EmbedObjectTest, TheTwoUnitCharacterInformationMasksByUnit) {
    const char16_t units[] = {u'[', u']'};
    // The last argument is a bit mask over the result: 0x1036 and 0x3000 leave 0x1000. The
    // argument before it selects which of two values is returned, and both leading pointers may be
    // null here.
    EXPECT_EQ(EmbedTwoUnitCharInfo(nullptr, nullptr, units, 0, 2, 1, 0xFFFFFFFF), 0x1036u);
    EXPECT_EQ(EmbedTwoUnitCharInfo(nullptr, nullptr, units, 0, 2, 0, 0xFFFFFFFF), 0x0806u);
    EXPECT_EQ(EmbedTwoUnitCharInfo(nullptr, nullptr, units, 0, 2, 1, 0x3000), 0x1000u);
}

}  // namespace
}  // namespace TextEngine::Testing
