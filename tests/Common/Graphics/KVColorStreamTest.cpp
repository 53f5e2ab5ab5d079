#include "Common/Graphics/KVColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Graphics/KVColorTestPrinting.h"
#include "tests/support/KVTestSupport.h"

namespace {

kvtest::Bytes Written(const KVColor& color) {
    KVMemObject block;
    {
        KVOStream out(block);
        out << color;
    }
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

KVColor ReadBack(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream in(block);
    KVColor color(7, 7, 7);
    in >> color;
    return color;
}

TEST(KVColorStreamTest, WritesRedGreenBlueAsBigEndianInt32) {
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 ff ff 00 00 7e 7e 00 00 79 79")),
              kvtest::ToHex(Written(KVColor::Red)));
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 01 00 00 00 01 00 00 00 01 00 00")),
              kvtest::ToHex(Written(KVColor::None)));
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("ff ff ff ff ff ff ff ff ff ff ff ff")),
              kvtest::ToHex(Written(KVColor::Unset)));
}

TEST(KVColorStreamTest, RoundTripsEveryKindOfValue) {
    for (const KVColor& color : {KVColor::Black, KVColor::White, KVColor::Mint, KVColor::None, KVColor::Unset,
                                 KVColor(0x1234, 0x5678, 0x9ABC)})
        EXPECT_EQ(color, ReadBack(Written(color)));
}

TEST(KVColorStreamTest, ShortDataKeepsTheChannelsThatCouldNotBeRead) {
    // Only red is present; the other reads cannot start, so green and blue keep their preset 0.
    EXPECT_EQ(KVColor(0x1234, 0, 0), ReadBack(kvtest::HexBytes("00 00 12 34")));
}

// A labelled stream that has no "Green" value.
class StreamWithoutGreen : public KVIStream {
public:
    using KVIStream::KVIStream;
    bool BeginKey(const std::string& key) override { return key != "Green"; }
};

TEST(KVColorStreamTest, AChannelWhoseKeyIsMissingReadsAsZero) {
    const kvtest::Bytes bytes = kvtest::HexBytes("00 00 11 11 00 00 33 33");
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    StreamWithoutGreen in(block);
    KVColor color(9, 9, 9);
    in >> color;
    EXPECT_EQ(KVColor(0x1111, 0, 0x3333), color);
}

}  // namespace
