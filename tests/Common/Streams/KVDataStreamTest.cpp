// The data-file header and the chain of identified objects.
#include <gtest/gtest.h>

#include <string>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;
using kvstreamtest::LambdaObject;
using kvtest::HexBytes;
using kvtest::ToHex;

namespace {

// An object whose data is one int32.
class ValueObject : public LambdaObject {
public:
    explicit ValueObject(std::int32_t id = -1, std::int32_t v = 0) : value(v) {
        SetStreamID(id);
        onWrite = [this](KVOStream& s) { s << value; };
        onRead = [this](KVIStream& s) { s >> value; };
    }
    std::int32_t value;
};

}  // namespace

TEST(DataStream, NewStreamHoldsOnlyTheHeader) {
    KVMemObject block;
    KVODataStream out(block);
    EXPECT_EQ("a7 a7 a7 a7 ff ff ff ff", ToHex(BytesOf(block)));
    out.Clear();
    EXPECT_EQ("a7 99 99 99 ff ff ff ff", ToHex(BytesOf(block)));
}

TEST(DataStream, IdentifiedObjectsAreChained) {
    KVMemObject block;
    {
        KVODataStream out(block);
        ValueObject anonymous(-1, 1);
        ValueObject seven(7, 2);
        out.WriteObject(anonymous);
        out.WriteObject(seven);
    }
    EXPECT_EQ(
        "a7 a7 a7 a7 00 00 00 18 "
        "ff ff ff ff ff ff ff ff 00 00 00 04 00 00 00 01 "
        "ff ff ff ff 00 00 00 07 00 00 00 04 00 00 00 02",
        ToHex(BytesOf(block)));
}

TEST(DataStream, ChainLinksEachIdentifiedObjectToTheNext) {
    KVMemObject block;
    {
        KVODataStream out(block);
        ValueObject a(3, 30), none(-1, 0), b(5, 50);
        out.WriteObject(a);
        out.WriteObject(none);
        out.WriteObject(b);
    }
    // a's link word at 8 points to b's link word at 40.
    EXPECT_EQ("00 00 00 08", ToHex(BytesOf(block).data() + 4, 4));
    EXPECT_EQ("00 00 00 28", ToHex(BytesOf(block).data() + 8, 4));
    KVIDataStream in(block);
    ValueObject found;
    EXPECT_TRUE(in.FindObject(found, 5));
    EXPECT_EQ(50, found.value);
    EXPECT_TRUE(in.FindObject(found, 3));
    EXPECT_EQ(30, found.value);
    EXPECT_FALSE(in.FindObject(found, 4));
}

TEST(DataStream, ObjectsReadBackInOrder) {
    KVMemObject block;
    {
        KVODataStream out(block);
        ValueObject a(-1, 11), b(9, 22);
        out.WriteObject(a);
        out.WriteObject(b);
    }
    KVIDataStream in(block);
    EXPECT_EQ(8, in.GetPosition());
    ValueObject a, b;
    in.ReadObject(a);
    in.ReadObject(b);
    EXPECT_EQ(11, a.value);
    EXPECT_EQ(22, b.value);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(DataStream, DamagedChainsThrowInsteadOfLooping) {
    const char* chains[] = {
        "a7 a7 a7 a7 00 00 00 08 00 00 00 08 00 00 00 01 00 00 00 00",  // link to itself
        "a7 a7 a7 a7 00 00 00 02 00 00 00 00",                          // link backwards
        "a7 a7 a7 a7 00 00 01 00 00 00 00 00",                          // link beyond the data
        "a7 a7 a7 a7 00 00 00 08 ff ff ff f0 00 00 00 01 00 00 00 00",  // then negative
    };
    for (const char* chain : chains) {
        KVMemObject block = BlockOf(HexBytes(chain));
        KVIDataStream in(block);
        ValueObject object;
        try {
            in.FindObject(object, 2);
            ADD_FAILURE() << chain;
        } catch (const KVException& e) {
            EXPECT_EQ("Corrupted file", e.GetMessage()) << chain;
        }
    }
}

TEST(DataStream, Signatures) {
    struct Case {
        const char* bytes;
        bool file;
        bool legacy;
    } cases[] = {
        {"a7 a7 a7 a7 ff ff ff ff", true, false},
        {"a7 99 99 99 ff ff ff ff", true, true},
        {"00 11 22 33 ff ff ff ff", false, false},
        {"a7", false, false},
    };
    for (const Case& c : cases) {
        KVMemObject block = BlockOf(HexBytes(c.bytes));
        KVIDataStream in(block);
        EXPECT_EQ(c.file, in.HasFileSignature()) << c.bytes;
        EXPECT_EQ(c.legacy, in.HasLegacySignature()) << c.bytes;
    }
}

TEST(DataStream, OpenHeaderAcceptsA128BytePrefix) {
    kvtest::Bytes data(200, 0x11);
    const kvtest::Bytes header = HexBytes("a7 a7 a7 a7 00 00 00 88");
    std::copy(header.begin(), header.end(), data.begin() + 128);
    KVMemObject block = BlockOf(data);
    KVIDataStream in(block);
    EXPECT_TRUE(in.OpenHeader());
    EXPECT_EQ(136, in.GetPosition());
    EXPECT_EQ(0x88, in.GetNextLink());
}

TEST(DataStream, OpenHeaderAtTheStart) {
    KVMemObject block = BlockOf(HexBytes("a7 99 99 99 ff ff ff ff 00"));
    KVIDataStream in(block);
    EXPECT_TRUE(in.OpenHeader());
    EXPECT_EQ(8, in.GetPosition());
}

TEST(DataStream, OpenHeaderRejectsOtherData) {
    for (int size : {100, 128, 129, 300}) {
        KVMemObject block = BlockOf(kvtest::Bytes(static_cast<std::size_t>(size), 0x42));
        KVIDataStream in(block);
        EXPECT_FALSE(in.OpenHeader()) << size;
        EXPECT_EQ(8, in.GetPosition()) << size;
    }
}
