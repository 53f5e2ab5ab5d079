/*
 * Pins down, byte for byte, how a collaboration packet is framed and how fields are laid out
 * inside its payload. A frame is a one-byte type length, the type, a destination byte, an
 * eight-byte big-endian payload length, the payload and a closing zero. The golden tests build
 * that layout by hand, so a change made alike to writing and parsing still fails here, which the
 * round-trip tests alone would miss.
 */
#include "collab/Session/KVCollabPacket.h"

#include <gtest/gtest.h>

#include "collab/Session/KVCollabPayload.h"

namespace {

std::vector<char> Bytes(std::initializer_list<int> values) {
    std::vector<char> bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Appends the characters without a terminator, so a zero in an expected frame has to be written
// out by the test.
std::vector<char> Concat(std::vector<char> a, const std::string& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(KVCollabPacketTest, HostBroadcastHasItsGoldenBytes) {
    const std::vector<char> expected = Concat(Bytes({8}), "bcastHst");
    std::vector<char> frame = expected;
    // Destination 4, eight zero bytes for the empty payload's length, then the closing zero: 1 + 8
    // + 1 + 8 + 1 = 19 bytes.
    const std::vector<char> tail = Bytes({4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    frame.insert(frame.end(), tail.begin(), tail.end());
    EXPECT_EQ(KVCollabPacket("bcastHst", 4).Serialize(), frame);
    EXPECT_EQ(frame.size(), 19u);
}

TEST(KVCollabPacketTest, ChatHasItsGoldenBytes) {
    const std::string payload = KVCollabPayloadWriter().String("Ann").String("hi").Bytes();
    std::vector<char> frame = Concat(Bytes({4}), "chat");
    // Destination 1, the payload length 13 in eight bytes, then the first string's own four-byte
    // length, 3. The 13 is (4 + 3) + (4 + 2).
    const std::vector<char> middle = Bytes({1, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0, 3});
    frame.insert(frame.end(), middle.begin(), middle.end());
    frame = Concat(frame, "Ann");
    const std::vector<char> hiLength = Bytes({0, 0, 0, 2});
    frame.insert(frame.end(), hiLength.begin(), hiLength.end());
    frame = Concat(frame, "hi");
    frame.push_back(0);
    const std::vector<char> serialized = KVCollabPacket("chat", payload, 1).Serialize();
    EXPECT_EQ(serialized, frame);
    EXPECT_EQ(serialized.size(), 28u);
}

TEST(KVCollabPacketTest, ParsingThenSerialisingGivesTheSameBytes) {
    // The explicit length is needed because the text starts with a zero byte, which would
    // otherwise end it at once.
    const std::string binary("\x00\xff\x7f\x80 text", 8);
    for (const KVCollabPacket& packet :
         {KVCollabPacket("bcastHst", 4), KVCollabPacket("file", binary, 3), KVCollabPacket("", 0),
          KVCollabPacket("chat", std::string(70000, 'x'), 1)}) {
        const std::vector<char> frame = packet.Serialize();
        const KVCollabPacket parsed(frame);
        EXPECT_EQ(parsed.GetType(), packet.GetType());
        EXPECT_EQ(parsed.GetDestination(), packet.GetDestination());
        EXPECT_EQ(parsed.GetPayload(), packet.GetPayload());
        // The frame has no field for the publisher, so it can't come back from parsing.
        EXPECT_EQ(parsed.GetPublisher(), 0u);
        EXPECT_EQ(parsed.Serialize(), frame);
    }
}

// Before, a payload length near 2^64 wrapped the size check and was read past the frame.
TEST(KVCollabPacketTest, MalformedFramesAreRefusedWithoutReadingPastThem) {
    const std::vector<char> good = KVCollabPacket("chat", "abc", 1).Serialize();  // 18 bytes
    auto withLength = [&](std::uint64_t p) {
        std::vector<char> frame = good;
        // The length field starts at 6, after 1 + 4 bytes of type and the destination, highest
        // byte first.
        for (int i = 0; i < 8; ++i) frame[6 + i] = static_cast<char>(p >> (56 - 8 * i));
        return frame;
    };
    std::vector<char> nameTooLong = good;
    nameTooLong[0] = 100;
    std::vector<char> trailing = good;
    trailing.push_back(0);
    std::vector<char> notClosed = good;
    notClosed.back() = 1;
    struct Case {
        const char* name;
        std::vector<char> frame;
    };
    // Ten zero bytes fall one short of the smallest frame, 11 bytes. A length of 4 ends exactly at
    // byte 18 and so leaves no closing zero.
    const Case cases[] = {
        {"empty", {}},
        {"ten bytes", std::vector<char>(10, 0)},
        {"name past the end", nameTooLong},
        {"payload length 2^64 - 1", withLength(~std::uint64_t{0})},
        {"payload length size - 10", withLength(good.size() - 10)},
        {"payload length one too many", withLength(4)},
        {"no closing zero", notClosed},
        {"bytes after the closing zero", trailing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(KVCollabPacket{c.frame}, std::runtime_error);
    }
    // The true length written by the same helper still parses, so the refusals above come from the
    // values and not from the patching.
    EXPECT_EQ(KVCollabPacket(withLength(3)).GetPayload(), "abc");
}

TEST(KVCollabPacketTest, CopiesCarryThePublisherButNotTheRecipients) {
    KVCollabPacket packet("ctlChg", 3);
    packet.SetPublisher(42);
    packet.SetRecipients({7, 8});
    const KVCollabPacket copy(packet);
    EXPECT_EQ(copy.GetPublisher(), 42u);
    EXPECT_TRUE(copy.GetRecipients().empty());
}

TEST(KVCollabPacketTest, PayloadFieldsRoundTripAndIdsAreBigEndian) {
    const std::string bytes = KVCollabPayloadWriter()
                                  .String("Bob")
                                  .Bool(true)
                                  .Color(KVColor(65535, 0, 32768))
                                  .Id(0x0102030405060708ull)
                                  .Bytes();
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    KVCollabPayloadReader reader(bytes);
    EXPECT_EQ(reader.String(), "Bob");
    EXPECT_TRUE(reader.Bool());
    EXPECT_EQ(reader.Color(), KVColor(65535, 0, 32768));
    EXPECT_EQ(reader.Id(), 0x0102030405060708ull);
    // Missing fields read as empty; a string longer than what is left is refused.
    EXPECT_EQ(reader.String(), "");
    EXPECT_EQ(KVCollabPayloadReader(std::string()).Id(), 0u);
    // Declares 0x1000 = 4096 characters but holds two. The literal is split because "a" and "b"
    // are hex digits and would join the last escape.
    const std::string lying(
        "\x00\x00\x10\x00"
        "ab",
        6);
    EXPECT_ANY_THROW(KVCollabPayloadReader(lying).String());
    const std::string negative("\xff\xff\xff\xff", 4);
    EXPECT_ANY_THROW(KVCollabPayloadReader(negative).String());
}

}  // namespace
