#pragma once
// KVCollabPayload: the fields of a structured collaboration packet payload.

#include <cstdint>
#include <string>

#include "Common/Graphics/KVColor.h"

// Writes payload fields in the packets' binary form: strings as a big-endian int32 byte count
// and the bytes, booleans as a big-endian int16, colours as three big-endian int32 (red, green,
// blue) and connection ids as a big-endian uint64.
class KVCollabPayloadWriter {
public:
    KVCollabPayloadWriter& String(const std::string& text);
    KVCollabPayloadWriter& Bool(bool value);
    KVCollabPayloadWriter& Color(const KVColor& color);
    KVCollabPayloadWriter& Id(std::uint64_t id);
    const std::string& Bytes() const { return mBytes; }

private:
    void Int32(std::uint32_t value);
    std::string mBytes;
};

// Reads payload fields from a peer's bytes. A field missing at the end reads as empty, false or
// 0; a string longer than what is left, or a truncated number, throws KVException "Corrupted
// file". Never reads past the payload.
class KVCollabPayloadReader {
public:
    // The most bytes of a participant's name.
    static constexpr std::size_t kMaxNameBytes = 1024;
    // The largest colour channel.
    static constexpr std::int32_t kMaxChannel = 0xFFFF;

    explicit KVCollabPayloadReader(const std::string& payload) : mPayload(payload) {}
    std::string String();
    // A participant's name: a string of at most kMaxNameBytes bytes of valid UTF-8, else
    // KVException "Corrupted file".
    std::string Name();
    bool Bool();
    // Each channel 0 to kMaxChannel (or the three of "no colour"), else KVException.
    KVColor Color();
    std::uint64_t Id();
    bool AtEnd() const { return mOffset >= mPayload.size(); }

    // Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
    // U+10FFFF).
    static bool IsValidUTF8(const std::string& text);
    // A name as Name reads it, for names that travel as a whole payload.
    static std::string CheckedName(const std::string& text);

private:
    std::uint64_t Number(int bytes);
    const std::string& mPayload;
    std::size_t mOffset = 0;
};
