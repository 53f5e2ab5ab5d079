// Streams over a byte vector, as preference records use them.
#include <gtest/gtest.h>

#include "Common/Streams/KVByteVectorStreamIMP.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::LambdaObject;
using kvtest::ToHex;

TEST(KVByteVectorStreamIMP, WholeObjectAsRecordRoundTrip) {
    std::vector<std::uint8_t> bytes{9, 9, 9};
    LambdaObject object;
    std::int32_t value = 0;
    std::string name;
    object.onWrite = [](KVOStream& s) { s << std::int32_t{300} << std::string("AutO"); };
    object.onRead = [&](KVIStream& s) { s >> value >> name; };
    {
        KVByteVectorStreamIMP imp(bytes);
        KVOStream out(&imp);  // empties the vector
        out.WriteObject(object);
    }
    EXPECT_EQ("00 00 00 0c 00 00 01 2c 00 00 00 04 41 75 74 4f", ToHex(bytes));
    KVByteVectorStreamIMP imp(bytes);
    KVIStream in(&imp);
    in.ReadObject(object);
    EXPECT_EQ(300, value);
    EXPECT_EQ("AutO", name);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(KVByteVectorStreamIMP, PositionAndLength) {
    std::vector<std::uint8_t> bytes{1, 2, 3};
    KVByteVectorStreamIMP imp(bytes);
    imp.SetPosition(7);
    EXPECT_EQ(3, imp.GetPosition());
    imp.SetLength(1);
    EXPECT_EQ(1, imp.GetPosition());
    std::uint8_t b[4];
    EXPECT_EQ(0, imp.Read(b, 4));
    imp.Write("\x05\x06", 2);
    EXPECT_EQ("01 05 06", ToHex(bytes));
}
