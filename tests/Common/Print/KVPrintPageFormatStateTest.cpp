/*
 * Tests the stream form of a page format and how the object keeps its bytes. Written serialises an
 * object into a memory block and returns hex, while ReadBack parses hand-made bytes into a state
 * that already holds something else. The layout they pin is big-endian: four bytes of kind, four
 * of flag, four of length, then the format bytes. The last test streams a printer configuration
 * through the same kind of block.
 */
#include "Common/Print/KVPageFormatState.h"

#include <gtest/gtest.h>

#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrinterConfig.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"

namespace {

std::string Written(KVStreamObject& object) {
    KVMemObject block;
    {
        KVOStream out(block);
        object.Write(out);
    }
    return kvtest::ToHex(block.GetData(), static_cast<std::size_t>(block.GetLength()));
}

// The state starts with two bytes of its own, so a Read that finds no usable format has to clear
// them; the zero lengths expected further down depend on this.
KVPageFormatState ReadBack(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Reading has to begin at the first byte, not where the write ended.
    block.SetPosition(0);
    KVIStream in(block);
    KVPageFormatState state(KVPageFormatState::kPlatformPageFormat, {9, 9});
    state.Read(in);
    return state;
}

TEST(KVPrintPageFormatStateTest, WritesKindFlagLengthAndTheOpaqueBytes) {
    KVPageFormatState state(KVPageFormatState::kPlatformPageFormat, {0xDE, 0xAD, 0x01});
    EXPECT_EQ("00 00 fd fd 00 00 00 00 00 00 00 03 de ad 01", Written(state));
}

// A wrong kind, an empty byte list or a nonzero flag each suppress the whole record, header
// included.
TEST(KVPrintPageFormatStateTest, WritesNothingUnlessItCarriesAPlatformFormat) {
    KVPageFormatState empty;
    EXPECT_EQ("", Written(empty));
    KVPageFormatState otherKind(7, {1, 2});
    EXPECT_EQ("", Written(otherKind));
    KVPageFormatState noBytes(KVPageFormatState::kPlatformPageFormat, {});
    EXPECT_EQ("", Written(noBytes));
    KVPageFormatState flagged(KVPageFormatState::kPlatformPageFormat, {1, 2});
    flagged.SetFlag(1);
    EXPECT_EQ("", Written(flagged));
}

TEST(KVPrintPageFormatStateTest, RoundTripsTheBytes) {
    const KVPageFormatState state = ReadBack(kvtest::HexBytes("00 00 fd fd 00 00 00 00 00 00 00 02 ab cd"));
    EXPECT_TRUE(state.HasFormat());
    EXPECT_EQ(KVPageFormatState::kPlatformPageFormat, state.GetKind());
    EXPECT_EQ(2, state.GetLength());
    EXPECT_EQ((std::vector<std::uint8_t>{0xAB, 0xCD}), state.GetBytes());
}

TEST(KVPrintPageFormatStateTest, ReadsOtherKindsFlagsAndEmptyFormatsAsNoFormat) {
    // In turn: kind 7, a length of zero, flag 1, and an empty stream, which must not throw.
    for (const char* hex : {"00 00 00 07 00 00 00 00 00 00 00 01 ff", "00 00 fd fd 00 00 00 00 00 00 00 00",
                            "00 00 fd fd 00 00 00 01 00 00 00 01 ff", ""}) {
        const KVPageFormatState state = ReadBack(kvtest::HexBytes(hex));
        EXPECT_FALSE(state.HasFormat()) << hex;
        EXPECT_EQ(0, state.GetLength()) << hex;
    }
}

TEST(KVPrintPageFormatStateTest, ALengthBeyondTheDataIsACorruptedFile) {
    // Regression: a damaged length must not allocate or read what the data does not hold.
    EXPECT_THROW(ReadBack(kvtest::HexBytes("00 00 fd fd 00 00 00 00 7f ff ff ff 01")), KVException);
    // As a signed 32-bit number this length is -2, so a check against the upper bound alone would
    // let it through.
    EXPECT_THROW(ReadBack(kvtest::HexBytes("00 00 fd fd 00 00 00 00 ff ff ff fe")), KVException);
}

TEST(KVPrintPageFormatStateTest, CopiesOwnTheirBytes) {
    KVPageFormatState original(KVPageFormatState::kPlatformPageFormat, {1, 2, 3});
    KVPageFormatState copy;
    copy = original;
    // Replacing the source after the assignment would show up as {4} in the copy if the two shared
    // storage.
    original = KVPageFormatState(KVPageFormatState::kPlatformPageFormat, {4});
    EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3}), copy.GetBytes());
    EXPECT_EQ("00 00 fd fd 00 00 00 00 00 00 00 03 01 02 03", Written(copy));
}

TEST(KVPrintPageFormatStateTest, PrinterConfigStreamsAsAnEmptyRecord) {
    KVPrinterConfig config;
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(config);
    }
    EXPECT_EQ("00 00 00 00", kvtest::ToHex(block.GetData(), static_cast<std::size_t>(block.GetLength())));
    block.SetPosition(0);
    KVIStream in(block);
    // Reading has to consume exactly the four bytes written, or whatever follows in a larger
    // stream would be misread.
    in.ReadObject(config);
    EXPECT_TRUE(in.IsAtEnd());
}

}  // namespace
