#include "FolioText/Text/KVAltManager.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// Every entry starts with its id; all but the one ending the list early go on with a record.
constexpr int kIDBytes = 4;
constexpr int kRecordLengthBytes = 4;

}  // namespace

KVAltManager::KVAltManager() = default;
KVAltManager::~KVAltManager() = default;

void KVAltManager::Read(KVIStream& stream) {
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) return;
    if (count <= 0) return;
    stream.CheckCount(count, kIDBytes);
    // Read apart first, so that damage further on changes nothing.
    Alternates alternates;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = kEndOfList;
        stream.CheckCount(1, kIDBytes);
        stream >> id;
        if (id == kEndOfList) break;
        stream.CheckCount(1, kRecordLengthBytes);
        auto text = std::make_shared<KVFolioText>();
        stream.ReadObject(*text);
        alternates[id] = std::move(text);
    }
    mAlternates = std::move(alternates);
}

void KVAltManager::Write(KVOStream& stream) {
    stream << static_cast<std::int32_t>(mAlternates.size());
    for (const auto& [id, text] : mAlternates) {
        stream << id;
        stream.WriteObject(*text);
    }
}

void KVAltManager::SetAlt(std::int32_t id, std::shared_ptr<KVFolioText> text) {
    // An entry always has a text, so that writing never meets an empty one.
    if (!text) {
        mAlternates.erase(id);
        return;
    }
    mAlternates[id] = std::move(text);
}

KVFolioText* KVAltManager::FindAlt(std::int32_t id) const {
    const auto found = mAlternates.find(id);
    return found == mAlternates.end() ? nullptr : found->second.get();
}
