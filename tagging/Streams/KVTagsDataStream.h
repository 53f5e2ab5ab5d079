#pragma once
// KVTagsDataStream: the tagging of copied screenplay text, carried beside its styled scrap on the
// clipboard and in drag data.

#include <cstdint>
#include <set>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Streams/KVStructuredStream.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVClipboardType.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

class KVFolioText;
class KVTagManager;
class KVTextInterface;

// Stream id "pTaD": field 0 per category (a nested category record, in id order), then per entry a
// field 1 (the tag number as 2 bytes high byte first, then the tag id's text) followed by a field 2
// (the nested tag record). Entries with number 0 carry tags reached only through links.
//
// Tag numbers are private to each script, so the receiving side renumbers the pasted runs. Reading
// only keeps what the record holds: the categories and tags join the receiving manager in PostRead,
// which the paste runs once its text is in (inside the paste's undo step), so a paste that is
// refused registers nothing. Main thread only.
class KVTagsDataStream : public KVStructuredStream {
public:
    static constexpr std::int32_t kStreamID = ('p' << 24) | ('T' << 16) | ('a' << 8) | 'D';
    static constexpr const char* kScrapType = KVClipboardType::kTagsTypeString;
    struct Entry {
        std::uint16_t tagNumber = 0;
        KVUUID definitionId;
        bool operator==(const Entry&) const = default;
    };

    // The manager written from (not owned; may be null when only reading).
    explicit KVTagsDataStream(KVTagManager* manager);
    KVTagsDataStream(const KVTagsDataStream&) = default;
    KVTagsDataStream& operator=(const KVTagsDataStream&) = default;
    ~KVTagsDataStream() override = default;

    // Every tag of every tagged run of the range of the manager's text, the tags reached through
    // their links (number 0) and their categories. False when the range holds no tagged run (then
    // no record is to be written).
    bool Fill(const KVGenericRange<int>& range);
    void AddEntry(std::uint16_t tagNumber, const KVUUID& definitionId) {
        mEntries.push_back({tagNumber, definitionId});
    }
    void AddCategoryId(const KVUUID& id) { mCategoryIds.insert(id); }
    const std::vector<Entry>& GetEntries() const { return mEntries; }

    ReadFunctors GetReadFunctors() override;
    WriteFunctors GetWriteFunctors() const override;

    // After the pasted text went into the range of the receiving text (a screenplay text): merges
    // the categories and tags into its script's manager, a category whose name is taken under
    // another id getting "_1" (or the next free number), then gives each tagged run of the range a
    // new number holding the tags its old number had on the copying side.
    void PostRead(const KVGenericRange<int>& range, KVTextInterface* text);

private:
    KVTagManager* mManager;
    std::set<KVUUID> mCategoryIds;
    std::vector<Entry> mEntries;
    // What reading found, held until PostRead.
    std::vector<KVTagCategory> mReadCategories;
    std::vector<KVTagDefinition> mReadDefinitions;
};
