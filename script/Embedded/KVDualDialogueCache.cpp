/*
 * Hands out a laid-out block per engine record and decodes again only when something that went
 * into it has changed. A look-up gathers the owner's present formatting inputs, compares them and
 * then the record's bytes with those kept beside the block, and on a difference drops the entry
 * and builds a new one. An entry enters the map only after decoding and layout have both
 * succeeded. The block is shared with the caller, so it outlives an entry erased while it is in
 * use.
 */
#include "script/Embedded/KVDualDialogueCache.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Embedded/KVEmbeddedReadFlags.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Elements/KVElementList.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Text/KVSPTextParts.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The serialized bytes a record holds, as the block's reading sees them.
std::int64_t ByteCount(TextEngine::MemoryRef data) {
    // Record count times record size, so 20 records of 4 bytes give 80; a null handle counts as 0
    // and is never queried.
    return data ? TextEngine::GetRecordCount(data) * TextEngine::GetRecordSize(data) : 0;
}

// The copy is complete before the locks are released, so the result does not depend on the record
// staying in place.
Bytes BytesOf(TextEngine::MemoryRef record) {
    const TextEngine::EmbedLock lock(record);
    const std::int64_t count = ByteCount(lock->data);
    if (count <= 0) return {};
    const TextEngine::MemoryLock data(lock->data);
    const auto* start = static_cast<const std::uint8_t*>(data.Data());
    return Bytes(start, start + count);
}

// Lengths are compared first, so memcmp never reads past the shorter side; two empty sides match
// without locking the data, which may be null.
bool HoldsBytes(TextEngine::MemoryRef record, const Bytes& bytes) {
    const TextEngine::EmbedLock lock(record);
    const std::int64_t count = ByteCount(lock->data);
    if (count != static_cast<std::int64_t>(bytes.size())) return false;
    if (count <= 0) return true;
    const TextEngine::MemoryLock data(lock->data);
    return std::memcmp(data.Data(), bytes.data(), bytes.size()) == 0;
}

}  // namespace

// Everything besides the serialized bytes that decoding, laying out and formatting a block read.
struct KVDualDialogueCache::Inputs {
    std::int16_t recordVersion = 0;
    int streamFlags = 0;
    bool oldFormat = false;
    bool scripted = false;
    int generalLeft = 0;
    int generalRight = 0;
    KVStyleSheetID parenthetical;

    // Compares every member, so a field added here takes part by itself, but it must also be
    // filled in CurrentInputs to have any effect.
    bool operator==(const Inputs&) const = default;
};

struct KVDualDialogueCache::Entry {
    Inputs inputs;
    Bytes bytes;
    std::shared_ptr<KVEmbeddedDualDialogue> block;
};

KVDualDialogueCache::KVDualDialogueCache(KVSPText& owner) : mOwner(owner) {}

KVDualDialogueCache::~KVDualDialogueCache() = default;

KVDualDialogueCache::Inputs KVDualDialogueCache::CurrentInputs(TextEngine::MemoryRef record) const {
    Inputs inputs;
    inputs.recordVersion = TextEngine::EmbedLock(record)->recordVersion;
    inputs.streamFlags = KVEmbeddedReadFlags::GetStreamFlags();
    inputs.oldFormat = KVEmbeddedReadFlags::IsOldFormatForced();
    inputs.scripted = KVSPTextParts::Of(mOwner).GetScript() != nullptr;
    // Without a script the element fields keep their defaults and the elements are not asked for.
    // The flag is itself compared, so a block made without a script is not reused once there is
    // one.
    if (!inputs.scripted) return inputs;
    const KVElementList& elements = KVSPTextParts::Of(mOwner).GetElements();
    const KVParagraphSpec& general = elements.GetGeneralElement().GetParagraphSpec();
    inputs.generalLeft = general.GetLeftIndent();
    inputs.generalRight = general.GetRightIndent();
    inputs.parenthetical = elements.GetParentheticalElement().GetParagraphSpec().GetStyleSheetID();
    return inputs;
}

std::unique_ptr<KVDualDialogueCache::Entry> KVDualDialogueCache::MakeEntry(TextEngine::MemoryRef record,
                                                                           const Inputs& inputs) {
    auto entry = std::make_unique<Entry>();
    entry->inputs = inputs;
    // Taken before the block is built from the record: the entry describes what decoding started
    // from.
    entry->bytes = BytesOf(record);
    // Counted before decoding, so an attempt that throws counts too.
    ++mDecodeCount;
    entry->block =
        std::make_shared<KVEmbeddedDualDialogue>(&KVSPTextParts::Of(mOwner).GetPagedText(), record);
    entry->block->LayoutForDrawing();
    return entry;
}

std::shared_ptr<KVEmbeddedDualDialogue> KVDualDialogueCache::GetBlock(TextEngine::MemoryRef record) {
    const Inputs inputs = CurrentInputs(record);
    const auto found = mEntries.find(record);
    // The cheap comparison of inputs runs first; the bytes are only read when it succeeds.
    if (found != mEntries.end() && found->second->inputs == inputs &&
        HoldsBytes(record, found->second->bytes))
        return found->second->block;
    // The stale block goes first, so that a damaged record leaves nothing behind.
    if (found != mEntries.end()) mEntries.erase(found);
    std::unique_ptr<Entry> entry = MakeEntry(record, inputs);
    std::shared_ptr<KVEmbeddedDualDialogue> block = entry->block;
    // Stored by key, since the iterator found above is no longer valid after the erase.
    mEntries[record] = std::move(entry);
    return block;
}

void KVDualDialogueCache::Forget(TextEngine::MemoryRef record) {
    mEntries.erase(record);
}

void KVDualDialogueCache::Clear() {
    mEntries.clear();
}
