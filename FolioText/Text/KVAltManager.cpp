#include "FolioText/Text/KVAltManager.h"

#include <algorithm>
#include <utility>

#include "Common/Core/KVException.h"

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
    if (count <= 0) {
        mAlternates.clear();
        return;
    }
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

std::int32_t KVAltManager::AddAlt(std::shared_ptr<KVFolioText> text) {
    const std::int32_t id = NextAltId();
    if (id == kNoFreeID) throw KVException(kTooManyAlternates, 0);
    return SetAlt(id, std::move(text));
}

std::int32_t KVAltManager::NextAltId() {
    if (mAlternates.size() >= static_cast<std::size_t>(kMaxAlternates)) return kNoFreeID;
    // Fewer than kMaxAlternates entries leave one of the kMaxAlternates + 1 ids free.
    do {
        mLastID = mLastID >= kMaxAlternates ? 0 : mLastID + 1;
    } while (mAlternates.contains(mLastID));
    return mLastID;
}

std::int32_t KVAltManager::SetAlt(std::int32_t id, std::shared_ptr<KVFolioText> text) {
    // An entry always has a text, so that writing never meets an empty one.
    if (!text) {
        RemoveAlt(id);
        return id;
    }
    if (id == kEndOfList) throw KVException(kInvalidAlternateID, 0);
    mAlternates[id] = std::move(text);
    return id;
}

std::int32_t KVAltManager::NoteAltId(std::int32_t id) {
    mLastID = std::max(mLastID, id);
    return mLastID;
}

void KVAltManager::RemoveAlt(std::int32_t id) {
    mAlternates.erase(id);
}

KVFolioText* KVAltManager::FindAlt(std::int32_t id) const {
    return GetAlt(id).get();
}

std::shared_ptr<KVFolioText> KVAltManager::GetAlt(std::int32_t id) const {
    const auto found = mAlternates.find(id);
    return found == mAlternates.end() ? nullptr : found->second;
}

std::vector<std::int32_t> KVAltManager::GetAltIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(mAlternates.size());
    for (const auto& entry : mAlternates) ids.push_back(entry.first);
    return ids;
}
