/*
 * Decodes dragged board items in two stages: ReadEntries pulls the strings out of its own copy of
 * the data, and ReadItemIDs parses them one for one, keeping order and count.
 */
#include "script/Scrap/KVItemBox.h"

#include <algorithm>
#include <cstdint>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"

namespace {

// The next string of the data; nothing when its length word or its bytes are not all there.
std::optional<std::string> ReadEntry(KVIStream& in) {
    if (in.GetBytesLeft() < 4) return std::nullopt;
    std::int32_t length = -1;
    in >> length;
    // Tested before the allocation below, where a negative length would convert to a huge size.
    if (length < 0 || length > in.GetBytesLeft()) return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (length > 0 && in.ReadBytes(text.data(), length) != length) return std::nullopt;
    return text;
}

}  // namespace

std::vector<std::string> KVItemBox::ReadEntries(const KVMemObject& data) {
    KVMemObject block(data);
    block.SetPosition(0);
    KVIStream in(block);
    std::vector<std::string> entries;
    if (in.GetBytesLeft() < 4) return entries;
    std::int32_t count = 0;
    in >> count;
    if (count <= 0) return entries;
    // With 85 bytes left after the count, 85 / 40 gives at most 2 entries, whatever the count
    // claims.
    const int fitting = in.GetBytesLeft() / kMinEntryBytes;
    count = std::min({count, static_cast<std::int32_t>(fitting), static_cast<std::int32_t>(kMaxItems)});
    for (std::int32_t i = 0; i < count; ++i) {
        std::optional<std::string> entry = ReadEntry(in);
        if (!entry) break;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<std::optional<KVUUID>> KVItemBox::ReadItemIDs(const KVMemObject& data) {
    std::vector<std::optional<KVUUID>> ids;
    for (const std::string& entry : ReadEntries(data)) {
        KVUUID id;
        // A failed parse still takes a slot, because KVSPDropHandler::DropText types a return for
        // each entry.
        if (KVUUID::FromString(entry, id))
            ids.emplace_back(id);
        else
            ids.emplace_back();
    }
    return ids;
}
