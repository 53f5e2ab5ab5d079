/*
 * Turns a packet into one self-delimiting byte frame and back. Serialize writes the fields in
 * order, and the string_view constructor checks that the lengths account for every byte before it
 * copies anything out. The vector constructor delegates to it, so both inputs meet the same
 * checks. The publisher and the recipients are not in the frame; a parsed packet has publisher 0
 * until SetPublisher is called.
 */
#include "collab/Session/KVCollabPacket.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Shifts rather than copies memory, so the byte order is the same on any machine: 300 (0x012C)
// becomes six zero bytes, then 01 and 2C.
void StoreBE64(char* out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(value >> (56 - 8 * i));
}

std::uint64_t LoadBE64(const char* in) {
    std::uint64_t value = 0;
    // The cast to an unsigned byte matters: where char is signed, a byte of 0x80 or more would be
    // sign-extended and overwrite the higher bits with ones.
    for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<std::uint8_t>(in[i]);
    return value;
}

}  // namespace

KVCollabPacket::KVCollabPacket(std::string type, std::uint8_t destination)
    : mType(std::move(type)), mDestination(destination) {}

KVCollabPacket::KVCollabPacket(std::string type, std::string payload, std::uint8_t destination)
    : mType(std::move(type)), mDestination(destination), mPayload(std::move(payload)) {}

KVCollabPacket::KVCollabPacket(const std::vector<char>& frame)
    : KVCollabPacket(std::string_view(frame.data(), frame.size())) {}

// Type "chat" with payload "hi" makes 17 bytes: the 11 of overhead, 4 of name and 2 of payload.
// The checks run in order, each making the next read or subtraction valid.
KVCollabPacket::KVCollabPacket(std::string_view frame) {
    const std::size_t size = frame.size();
    if (size < kFrameOverhead) throw std::runtime_error("collaboration frame too short");
    const std::size_t nameLength = static_cast<std::uint8_t>(frame[0]);
    // The header must fit before its payload length can be read.
    if (nameLength > size - kFrameOverhead) throw std::runtime_error("collaboration frame name too long");
    const char* data = frame.data();
    // The length follows the count byte, the name and the destination, hence offset 2 +
    // nameLength: 6 for "chat".
    const std::uint64_t payloadLength = LoadBE64(data + 2 + nameLength);
    // Compared without a sum that could wrap: the payload must leave room for the closing byte.
    if (payloadLength > size - kFrameOverhead - nameLength)
        throw std::runtime_error("collaboration frame payload too long");
    // Bytes after the closing zero belong to no packet: such a frame is not one the client wrote.
    if (payloadLength < size - kFrameOverhead - nameLength)
        throw std::runtime_error("collaboration frame too long");
    // Index 10 + name + payload is the last byte of the frame, 16 in the "chat" example, because
    // the two checks above leave only an exact fit.
    if (frame[kFrameOverhead - 1 + nameLength + payloadLength] != 0)
        throw std::runtime_error("collaboration frame not closed");
    mType.assign(data + 1, nameLength);
    mDestination = static_cast<std::uint8_t>(data[1 + nameLength]);
    mPayload.assign(data + 10 + nameLength, static_cast<std::size_t>(payloadLength));
}

KVCollabPacket::KVCollabPacket(const KVCollabPacket& other)
    : mType(other.mType),
      mDestination(other.mDestination),
      mPayload(other.mPayload),
      mPublisher(other.mPublisher) {}

// The target keeps the recipients it already had, whereas a copy-constructed packet starts with
// none.
KVCollabPacket& KVCollabPacket::operator=(const KVCollabPacket& other) {
    if (this != &other) {
        mType = other.mType;
        mDestination = other.mDestination;
        mPayload = other.mPayload;
        mPublisher = other.mPublisher;
    }
    return *this;
}

KVCollabPacket::KVCollabPacket(KVCollabPacket&& other) noexcept
    : mType(std::move(other.mType)),
      mDestination(other.mDestination),
      mPayload(std::move(other.mPayload)),
      mPublisher(other.mPublisher) {}

KVCollabPacket& KVCollabPacket::operator=(KVCollabPacket&& other) noexcept {
    mType = std::move(other.mType);
    mDestination = other.mDestination;
    mPayload = std::move(other.mPayload);
    mPublisher = other.mPublisher;
    return *this;
}

std::vector<char> KVCollabPacket::Serialize() const {
    // The name's length travels in one byte, so 255 is the limit; a longer one would be cut to its
    // low 8 bits and the frame would parse wrongly.
    if (mType.size() > std::numeric_limits<std::uint8_t>::max())
        throw std::runtime_error("collaboration packet type name too long");
    // Zero-filled, so the closing byte is already in place and is not written below.
    std::vector<char> frame(mType.size() + mPayload.size() + kFrameOverhead, 0);
    char* out = frame.data();
    *out++ = static_cast<char>(mType.size());
    std::memcpy(out, mType.data(), mType.size());
    out += mType.size();
    *out++ = static_cast<char>(mDestination);
    StoreBE64(out, mPayload.size());
    out += 8;
    if (!mPayload.empty()) std::memcpy(out, mPayload.data(), mPayload.size());
    return frame;
}

std::vector<char> KVCollabPacket::TakeFrame() {
    std::vector<char> frame = Serialize();
    // Done after Serialize, so a throw there leaves the payload intact. Swapping with a temporary
    // frees the buffer, which clear() need not do. The type and destination stay.
    std::string().swap(mPayload);
    return frame;
}
