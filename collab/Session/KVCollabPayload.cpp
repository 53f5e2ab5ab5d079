/*
 * Packs fields one after another into a byte string and takes them out again through a moving
 * offset. Nothing in the bytes names or tags a field, so a reader must ask for the same fields in
 * the order they were written. The multi-byte numbers go through Int32 and Id on one side and
 * Number on the other, most significant byte first. Names get a further check of length and
 * encoding.
 */
#include "collab/Session/KVCollabPayload.h"

#include "Common/Core/KVException.h"

// The count is in bytes, not characters: "ab" is written as 00 00 00 02 61 62.
KVCollabPayloadWriter& KVCollabPayloadWriter::String(const std::string& text) {
    Int32(static_cast<std::uint32_t>(text.size()));
    mBytes += text;
    return *this;
}

KVCollabPayloadWriter& KVCollabPayloadWriter::Bool(bool value) {
    // The high byte of the 16-bit value, zero for both answers.
    mBytes.push_back(0);
    mBytes.push_back(value ? 1 : 0);
    return *this;
}

KVCollabPayloadWriter& KVCollabPayloadWriter::Color(const KVColor& color) {
    Int32(static_cast<std::uint32_t>(color.GetRed()));
    Int32(static_cast<std::uint32_t>(color.GetGreen()));
    Int32(static_cast<std::uint32_t>(color.GetBlue()));
    return *this;
}

KVCollabPayloadWriter& KVCollabPayloadWriter::Id(std::uint64_t id) {
    for (int i = 0; i < 8; ++i) mBytes.push_back(static_cast<char>(id >> (56 - 8 * i)));
    return *this;
}

void KVCollabPayloadWriter::Int32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) mBytes.push_back(static_cast<char>(value >> (24 - 8 * i)));
}

// Only a payload used up exactly counts as a missing field: with 0 bytes left the result is 0,
// with 3 left of a wanted 4 it throws. The AtEnd test also keeps the subtraction below from
// wrapping.
std::uint64_t KVCollabPayloadReader::Number(int bytes) {
    if (AtEnd()) return 0;
    if (mPayload.size() - mOffset < static_cast<std::size_t>(bytes)) throw KVException("Corrupted file", 0);
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<std::uint8_t>(mPayload[mOffset++]);
    return value;
}

std::string KVCollabPayloadReader::String() {
    if (AtEnd()) return std::string();
    // Read as signed, so a count of FF FF FF FF becomes -1 and is refused by the next test.
    const auto length = static_cast<std::int32_t>(Number(4));
    if (length < 0 || static_cast<std::size_t>(length) > mPayload.size() - mOffset)
        throw KVException("Corrupted file", 0);
    std::string text = mPayload.substr(mOffset, static_cast<std::size_t>(length));
    mOffset += static_cast<std::size_t>(length);
    return text;
}

bool KVCollabPayloadReader::Bool() {
    return Number(2) != 0;
}

KVColor KVCollabPayloadReader::Color() {
    // Separate statements fix the reading order; as constructor arguments the three calls could
    // run in any order and swap the channels.
    const auto red = static_cast<std::int32_t>(Number(4));
    const auto green = static_cast<std::int32_t>(Number(4));
    const auto blue = static_cast<std::int32_t>(Number(4));
    const KVColor color(red, green, blue);
    // Tested before the range, so the channel values that mean no colour pass whatever they are.
    if (color == KVColor::None) return color;
    for (const std::int32_t channel : {red, green, blue})
        if (channel < 0 || channel > kMaxChannel) throw KVException("Corrupted file", 0);
    return color;
}

std::string KVCollabPayloadReader::Name() {
    return CheckedName(String());
}

std::string KVCollabPayloadReader::CheckedName(const std::string& text) {
    if (text.size() > kMaxNameBytes || !IsValidUTF8(text)) throw KVException("Corrupted file", 0);
    return text;
}

// Decodes each sequence to its value, then checks that the value needed that many bytes. E2 82 AC
// gives 0x2, then 0x82, then 0x20AC: at least 0x800, so three bytes are right and i moves on by 3.
bool KVCollabPayloadReader::IsValidUTF8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t value = 0;
        if (lead < 0x80) {
            ++i;
            // Leads start at C2 because C0 and C1 could only encode values below 0x80, which fit
            // in one byte.
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads length - 1 bytes past the lead.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // E0 80 80 decodes to 0 and is refused as overlong; ED A0 80 decodes to 0xD800, a
        // surrogate.
        if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
            (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::uint64_t KVCollabPayloadReader::Id() {
    return Number(8);
}
