/*
 * Builds big-endian test records byte by byte and moves stream objects to and from memory blocks.
 * The SCBytes methods return the object itself, so calls chain, and String and Field rest on Int32
 * for their counts.
 */
#include "tests/script/Paragraphs/SCRunBytes.h"

#include "Common/Streams/KVOStream.h"

namespace ScriptTesting {

SCBytes& SCBytes::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Working on the unsigned bits gives negative values their two's complement bytes: -3 becomes
    // ff ff ff fd.
    for (const int shift : {24, 16, 8, 0}) mBytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    return *this;
}

SCBytes& SCBytes::Int16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    mBytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    mBytes.push_back(static_cast<std::uint8_t>(bits));
    return *this;
}

SCBytes& SCBytes::String(const std::string& text) {
    Int32(static_cast<std::int32_t>(text.size()));
    mBytes.insert(mBytes.end(), text.begin(), text.end());
    return *this;
}

SCBytes& SCBytes::Append(const kvtest::Bytes& bytes) {
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

SCBytes& SCBytes::Field(std::int32_t id, const kvtest::Bytes& body) {
    // The length covers the body alone, so a four-byte body adds twelve bytes.
    return Int32(id).Int32(static_cast<std::int32_t>(body.size())).Append(body);
}

kvtest::Bytes RecordOf(KVStreamObject& object) {
    KVMemObject block;
    KVOStream stream(block);
    stream.WriteObject(object);
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

kvtest::Bytes StreamFormOf(KVStreamObject& object) {
    KVMemObject block;
    KVOStream stream(block);
    object.Write(stream);
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

KVMemObject BlockOf(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Rewinds after the write, so that a stream on the block starts reading at the first byte.
    block.SetPosition(0);
    return block;
}

}  // namespace ScriptTesting
