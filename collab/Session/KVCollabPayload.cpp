#include "collab/Session/KVCollabPayload.h"

#include "Common/Core/KVException.h"

KVCollabPayloadWriter& KVCollabPayloadWriter::String(const std::string& text) {
    Int32(static_cast<std::uint32_t>(text.size()));
    mBytes += text;
    return *this;
}

KVCollabPayloadWriter& KVCollabPayloadWriter::Bool(bool value) {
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

std::uint64_t KVCollabPayloadReader::Number(int bytes) {
    if (AtEnd()) return 0;
    if (mPayload.size() - mOffset < static_cast<std::size_t>(bytes)) throw KVException("Corrupted file", 0);
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<std::uint8_t>(mPayload[mOffset++]);
    return value;
}

std::string KVCollabPayloadReader::String() {
    if (AtEnd()) return std::string();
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
    const auto red = static_cast<std::int32_t>(Number(4));
    const auto green = static_cast<std::int32_t>(Number(4));
    const auto blue = static_cast<std::int32_t>(Number(4));
    return KVColor(red, green, blue);
}

std::uint64_t KVCollabPayloadReader::Id() {
    return Number(8);
}
