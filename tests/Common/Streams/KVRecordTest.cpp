// Records: the patched body length, nesting, skipping and damaged lengths.
#include <gtest/gtest.h>

#include <string>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;
using kvstreamtest::LambdaObject;
using kvtest::HexBytes;
using kvtest::ToHex;

// The length covers the body alone: here four bytes for the int32 and two for the int16, giving 6,
// with the length field itself left out.
TEST(Record, LengthIsPatchedBeforeTheBody) {
    LambdaObject object;
    object.onWrite = [](KVOStream& s) { s << std::int32_t{7} << std::int16_t{1}; };
    KVMemObject block;
    {
        KVOStream out(block);
        out << 'x';
        out.WriteObject(object);
        out << 'y';
    }
    // 78 is 'x', then come the length 6 and the body 00 00 00 07 00 01. The 79 of 'y' lands right
    // after the body, so writing the length back into its slot must not leave the stream
    // positioned there.
    EXPECT_EQ("78 00 00 00 06 00 00 00 07 00 01 79", ToHex(BytesOf(block)));
}

TEST(Record, NestedRecordsRoundTrip) {
    LambdaObject inner;
    std::int32_t innerValue = 0;
    inner.onWrite = [](KVOStream& s) { s << std::int32_t{5}; };
    inner.onRead = [&](KVIStream& s) { s >> innerValue; };
    LambdaObject outer;
    outer.onWrite = [&](KVOStream& s) {
        s << std::int16_t{2};
        s.WriteObject(inner);
    };
    outer.onRead = [&](KVIStream& s) {
        std::int16_t v = 0;
        s >> v;
        s.ReadObject(inner);
    };
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(outer);
    }
    // The inner record counts in full towards the outer one: two bytes of int16, four of inner
    // length and four of inner body make 0x0a.
    EXPECT_EQ("00 00 00 0a 00 02 00 00 00 04 00 00 00 05", ToHex(BytesOf(block)));
    KVIStream in(block);
    in.ReadObject(outer);
    EXPECT_EQ(5, innerValue);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(Record, UnreadTailIsSkipped) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 08 00 00 00 01 00 00 00 02 00 00 00 03"));
    LambdaObject object;
    std::int32_t first = 0;
    object.onRead = [&](KVIStream& s) { s >> first; };
    KVIStream in(block);
    // The handler takes only the first of two int32 values, so ReadObject itself has to move on to
    // 4 + 8 = 12, where the 3 starts.
    in.ReadObject(object);
    std::int32_t after = 0;
    in >> after;
    EXPECT_EQ(1, first);
    EXPECT_EQ(3, after);
}

TEST(Record, ReadsPastTheEndAreWoundBackAndDoNotStart) {
    // A 2-byte body; the object reads an int32 across its end, then another that cannot start.
    KVMemObject block = BlockOf(HexBytes("00 00 00 02 00 01 00 02 00 00 00 09"));
    LambdaObject object;
    std::int32_t across = 0, beyond = 42;
    object.onRead = [&](KVIStream& s) { s >> across >> beyond; };
    KVIStream in(block);
    in.ReadObject(object);
    // The record ends at offset 6, yet a read that starts inside it is completed from the bytes
    // beyond, 00 01 00 02. The next read would start past the end, so its target keeps 42.
    EXPECT_EQ(0x00010002, across);
    EXPECT_EQ(42, beyond);
    EXPECT_EQ(6, in.GetPosition());
    // -1 means that no record is open; a limit left over would hinder later reads at the top
    // level.
    EXPECT_EQ(-1, in.GetRecordEnd());
}

TEST(Record, UnreadableLengthSkipsTheObject) {
    KVMemObject block = BlockOf(HexBytes("ff ff ff ff 00 00 00 05"));
    LambdaObject object;
    bool called = false;
    object.onRead = [&](KVIStream&) { called = true; };
    KVIStream in(block);
    // The length ff ff ff ff is -1, which marks an object to be passed over: four bytes are
    // consumed and Read is not called. Other negative lengths, such as -2, throw instead.
    in.ReadObject(object);
    EXPECT_FALSE(called);
    EXPECT_EQ(4, in.GetPosition());
}

TEST(Record, DamagedLengthsThrowCorruptedFile) {
    struct Case {
        const char* bytes;
    } cases[] = {
        {"00 00 00 09 00 00 00 00"},                    // longer than the data
        {"ff ff ff fe 00 00 00 00"},                    // negative
        {"00 00 00 08 00 00 00 09 00 00 00 00 00 00"},  // inner record past the outer one's end
    };
    for (const Case& c : cases) {
        KVMemObject block = BlockOf(HexBytes(c.bytes));
        LambdaObject inner;
        LambdaObject object;
        // The third case needs this nested read. The outer record ends at 4 + 8 = 12, while the
        // inner body starts at 8 and would run to 8 + 9 = 17.
        object.onRead = [&](KVIStream& s) { s.ReadObject(inner); };
        KVIStream in(block);
        try {
            in.ReadObject(object);
            ADD_FAILURE() << c.bytes;
        } catch (const KVException& e) {
            EXPECT_EQ("Corrupted file", e.GetMessage()) << c.bytes;
        }
        // The record limit must be cleared on the way out of a throw too.
        EXPECT_EQ(-1, in.GetRecordEnd()) << c.bytes;
    }
}

TEST(Record, StringInsideRecordCannotReachPastIt) {
    // The string's count fits in the stream but not in its record.
    KVMemObject block = BlockOf(HexBytes("00 00 00 06 00 00 00 04 61 62 63 64"));
    LambdaObject object;
    std::string text = "kept";
    object.onRead = [&](KVIStream& s) { s >> text; };
    KVIStream in(block);
    // The record ends at offset 10 and the count occupies 4 to 8, so two bytes remain for a string
    // of four. The check comes before the target is touched, hence the unchanged text.
    EXPECT_THROW(in.ReadObject(object), KVException);
    EXPECT_EQ("kept", text);
}
