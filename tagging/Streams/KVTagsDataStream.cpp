/*
 * Carries tags between screenplay texts in two halves that share mEntries. On the copying side
 * Fill walks the tagged runs and their links to collect entries and category ids, and the write
 * functors look the records up in the manager as they run. On the receiving side the read functors
 * only store what arrives, and PostRead then merges it into the receiving script's manager and
 * renumbers the pasted runs. PostRead therefore has to follow both the reading and the insertion
 * of the text.
 */
#include "tagging/Streams/KVTagsDataStream.h"

#include <algorithm>
#include <map>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Embedded/KVUUIDStream.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "tagging/Manager/KVTagManager.h"

namespace {

constexpr std::int32_t kCategoryField = 0;
constexpr std::int32_t kEntryField = 1;
constexpr std::int32_t kDefinitionField = 2;

// The tagged runs of the range, each cut to it, in text order.
std::vector<KVTaggedRun> TaggedRuns(KVFolioText& text, const KVGenericRange<int>& range) {
    std::vector<KVTaggedRun> runs;
    KVStyleRunIterator iterator(text, KVRangeSpec(range));
    for (const KVStyleRun* run = iterator.Next(); run != nullptr; run = iterator.Next()) {
        const int number = run->GetTagNumber();
        // A run of 5 to 14 in a range of 10 to 20 is cut to 10 to 14. One of 5 to 10 is cut to
        // nothing and dropped by the test below.
        const int start = std::max(static_cast<int>(run->GetStart()), range.start);
        const int end = std::min(static_cast<int>(run->GetEnd()), range.end);
        if (end > start && KVTagManager::IsValidTagNumber(number))
            runs.push_back({static_cast<std::uint16_t>(number), {start, end}});
    }
    return runs;
}

}  // namespace

KVTagsDataStream::KVTagsDataStream(KVTagManager* manager) : mManager(manager) {
    SetStreamID(kStreamID);
}

bool KVTagsDataStream::Fill(const KVGenericRange<int>& range) {
    if (!mManager || range.IsUnresolved() || range.start >= range.end) return false;
    const std::vector<KVTaggedRun> runs =
        TaggedRuns(KVSPTextParts::Of(mManager->GetText()).GetPagedText(), range);
    std::set<std::uint16_t> numbers;
    std::set<KVUUID> listed;
    for (const KVTaggedRun& run : runs) {
        // A number used by several runs is expanded at its first run only, so its tags are entered
        // once.
        if (!numbers.insert(run.tagNumber).second) continue;
        for (const KVUUID& id : mManager->GetDefinitionIds(run.tagNumber)) {
            AddEntry(run.tagNumber, id);
            listed.insert(id);
        }
    }
    if (runs.empty()) return false;
    // Tags reached through links travel too, under number 0.
    std::vector<KVUUID> pending(listed.begin(), listed.end());
    while (!pending.empty()) {
        const KVUUID id = pending.back();
        pending.pop_back();
        const KVTagDefinition* tag = mManager->FindDefinition(id);
        if (!tag) continue;
        AddCategoryId(tag->GetCategoryId());
        for (const KVUUID& linked : tag->GetLinks()) {
            // The set ends the walk when tags link to each other in a circle, and keeps a tag
            // already entered under a run's number from getting a second entry under 0.
            if (!listed.insert(linked).second) continue;
            AddEntry(0, linked);
            pending.push_back(linked);
        }
    }
    return true;
}

KVStructuredStream::ReadFunctors KVTagsDataStream::GetReadFunctors() {
    ReadFunctors readers;
    readers.emplace_back(kCategoryField, [this](KVIStream& stream) {
        KVTagCategory category;
        stream.ReadObject(category);
        mReadCategories.push_back(category);
    });
    readers.emplace_back(kEntryField, [this](KVIStream& stream) {
        Entry entry;
        if (stream.CanRead()) {
            std::uint8_t bytes[2] = {0, 0};
            stream.ReadBytes(bytes, 2);
            // High byte first: bytes 1 and 2 give 258.
            entry.tagNumber = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
        }
        stream >> entry.definitionId;
        // Number and id are compared together, so a tag held by two numbers keeps both entries.
        if (std::find(mEntries.begin(), mEntries.end(), entry) == mEntries.end()) mEntries.push_back(entry);
    });
    readers.emplace_back(kDefinitionField, [this](KVIStream& stream) {
        KVTagDefinition tag;
        stream.ReadObject(tag);
        mReadDefinitions.push_back(tag);
    });
    return readers;
}

KVStructuredStream::WriteFunctors KVTagsDataStream::GetWriteFunctors() const {
    WriteFunctors writers;
    for (const KVUUID& id : mCategoryIds) {
        // The id is captured by value because the functor outlives the loop; the stream is
        // captured by pointer and must still exist when the functor runs.
        writers.emplace_back(kCategoryField, [this, id](KVOStream& stream) {
            const KVTagCategory* category = mManager ? mManager->FindCategory(id) : nullptr;
            if (!category) return;
            KVTagCategory copy = *category;
            stream.WriteObject(copy);
        });
    }
    for (const Entry& entry : mEntries) {
        writers.emplace_back(kEntryField, [entry](KVOStream& stream) {
            const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(entry.tagNumber >> 8),
                                           static_cast<std::uint8_t>(entry.tagNumber & 0xFF)};
            stream.WriteBytes(bytes, 2);
            stream << entry.definitionId;
        });
        // Written once per entry, so a tag under two numbers goes out twice. A tag the manager no
        // longer finds leaves the field without a record.
        writers.emplace_back(kDefinitionField, [this, entry](KVOStream& stream) {
            const KVTagDefinition* tag = mManager ? mManager->FindDefinition(entry.definitionId) : nullptr;
            if (!tag) return;
            KVTagDefinition copy = *tag;
            stream.WriteObject(copy);
        });
    }
    return writers;
}

void KVTagsDataStream::PostRead(const KVGenericRange<int>& range, KVTextInterface* text) {
    auto* screenplay = dynamic_cast<KVSPTextParts*>(text);
    KVScript* script = screenplay ? screenplay->GetScript() : nullptr;
    KVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager) return;
    // A category renamed on the way in keeps its id, so the tags that name it still find it.
    for (const KVTagCategory& category : mReadCategories) manager->MergeCategory(category);
    for (const KVTagDefinition& tag : mReadDefinitions) manager->MergeDefinition(tag);
    // Emptied so that a second call does not merge the same records again; mEntries stays, as the
    // renumbering below reads it.
    mReadCategories.clear();
    mReadDefinitions.clear();
    if (range.IsUnresolved() || range.start >= range.end) return;

    KVMultiPageText& paged = screenplay->GetPagedText();
    std::vector<KVTaggedRun> runs = TaggedRuns(paged, range);
    // Runs are handled by old number, then by position: 7 at 0, 3 at 10 and 7 at 20 are taken as
    // 3, 7, 7, and each of the two runs of 7 asks for a number of its own.
    std::sort(runs.begin(), runs.end(), [](const KVTaggedRun& a, const KVTaggedRun& b) {
        return a.tagNumber != b.tagNumber ? a.tagNumber < b.tagNumber : a.range.start < b.range.start;
    });
    paged.SuspendDrawing();
    for (const KVTaggedRun& run : runs) {
        std::uint16_t renumbered = 0;
        for (const Entry& entry : mEntries) {
            if (entry.tagNumber != run.tagNumber || !manager->FindDefinition(entry.definitionId)) continue;
            // A new number is requested only at the first entry whose tag the manager knows; the
            // run's further tags join that number.
            if (renumbered == 0) {
                renumbered = manager->NextTagNumber();
                if (renumbered == 0) break;
                manager->AddTag(renumbered, entry.definitionId, false);
            } else {
                manager->AddDefinitionToTagNumber(entry.definitionId, renumbered);
            }
        }
        if (renumbered != 0) manager->SetTagNumberOfRange(renumbered, run.range);
    }
    paged.ResumeDrawing(KVFolioText::Redraw::kYes);
}
