/*
 * Turns a list of ids into one flat byte block and back. Encode and Decode share the record size
 * and the big-endian helpers, so a change to the layout must be made in both. Decode answers the
 * whole list or nothing.
 */
#include "app/platform/Boards/KMItemBoxDragData.h"

#include <cstdint>
#include <string>

namespace KMItemBoxDragData {

namespace {

// One record is a 4-byte length and 36 characters, 40 bytes, so a block of two ids has 4 + 2 * 40
// = 84 bytes.
constexpr qsizetype kRecordSize = 4 + kIDLength;

void AppendInt(QByteArray& data, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    data.append(static_cast<char>((u >> 24) & 0xFF));
    data.append(static_cast<char>((u >> 16) & 0xFF));
    data.append(static_cast<char>((u >> 8) & 0xFF));
    data.append(static_cast<char>(u & 0xFF));
}

// The caller has checked that four bytes are there.
std::int32_t IntAt(const QByteArray& data, qsizetype at) {
    std::uint32_t u = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from sign-extending over the bytes
    // already read.
    for (qsizetype i = 0; i < 4; ++i) u = (u << 8) | static_cast<unsigned char>(data[at + i]);
    return static_cast<std::int32_t>(u);
}

}  // namespace

QByteArray Encode(const std::vector<KVUUID>& ids) {
    QByteArray data;
    data.reserve(4 + static_cast<qsizetype>(ids.size()) * kRecordSize);
    AppendInt(data, static_cast<std::int32_t>(ids.size()));
    for (const KVUUID& id : ids) {
        AppendInt(data, kIDLength);
        data.append(KVUUID::ToString(id).c_str(), kIDLength);
    }
    return data;
}

std::optional<std::vector<KVUUID>> Decode(const QByteArray& data) {
    if (data.size() < 4) return std::nullopt;
    const std::int32_t count = IntAt(data, 0);
    // The count must match the bytes exactly before anything is allocated for it.
    if (count < 0 || (data.size() - 4) / kRecordSize < count || data.size() != 4 + count * kRecordSize)
        return std::nullopt;
    std::vector<KVUUID> ids;
    ids.reserve(static_cast<std::size_t>(count));
    // The size check above makes these steps end exactly at the last byte, so each record read
    // here is complete.
    for (qsizetype at = 4; at < data.size(); at += kRecordSize) {
        if (IntAt(data, at) != kIDLength) return std::nullopt;
        const std::string text(data.constData() + at + 4, kIDLength);
        KVUUID id;
        if (!KVUUID::FromString(text, id)) return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

}  // namespace KMItemBoxDragData
