#pragma once
// KVTagManager: the per-script store of production tagging and the tagging of its text.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Core/KVKeptForm.h"
#include "Common/Core/KVUUID.h"
#include "Common/Text/KVGenericRange.h"
#include "tagging/Manager/KVTagChanges.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

class KVFolioText;
class KVLegacyTagImporter;
class KVScript;
class KVSPText;
class KVUndoObject;

// A stretch of text that one tag covers (GetOverlappingDefinitions). Ordered by range start, then
// by id: two extents of one tag with the same start are one.
struct KVTagExtent {
    KVGenericRange<int> range;
    KVUUID definitionId;
    bool operator<(const KVTagExtent& other) const;
};

// Holds the script's categories and tags by id, and the table that gives each 16-bit tag number of
// the text's style runs (0 untagged, 1 to 65535) the ordered list of tag ids it stands for. Tagging
// a range gives each of its runs a fresh number, so numbers are private to a script and are handed
// out upwards only. Before every elementary change the data of the change goes to the script's
// open undo record (KVTagChanges.h); the tag undo record reverses them through the operations
// marked "for the undo record". Every other tagging feature reads and changes tagging through this
// class. Names are stored trimmed of tab, carriage return and blank. Main thread only.
class KVTagManager {
public:
    using Categories = std::map<KVUUID, KVTagCategory>;
    using Definitions = std::map<KVUUID, KVTagDefinition>;
    using TagNumbers = std::map<std::uint16_t, std::vector<KVUUID>>;
    static constexpr int kMaxTagNumber = 65535;
    // Shown when no tag number is left to hand out.
    static constexpr const char* kNoTagNumbersLeft =
        "The script has run out of tag numbers. Remove unused tags and try again.";

    // The script's screenplay text (not owned; it outlives the manager).
    explicit KVTagManager(KVSPText& text);
    ~KVTagManager();
    KVTagManager(const KVTagManager&) = delete;
    KVTagManager& operator=(const KVTagManager&) = delete;

    static bool IsValidTagNumber(int number) { return number >= 1 && number <= kMaxTagNumber; }
    static bool IsTagNumberSet(int number) { return (number & 0xFFFF) != 0; }
    // Removes tab, carriage return and blank at both ends.
    static std::string TrimName(const std::string& name);

    // ---- lookups ----
    const KVTagCategory* FindCategory(const KVUUID& id) const;
    // The first category in id order of that name (not trimmed); ignoring case or byte for byte.
    const KVTagCategory* FindCategoryByName(const std::string& name, bool ignoreCase) const;
    const KVTagDefinition* FindDefinition(const KVUUID& id) const;
    const KVTagDefinition* FindDefinitionByName(const std::string& name, const KVUUID& categoryId,
                                                bool ignoreCase) const;
    // The first tag of the category whose name equals the trimmed name ignoring case, other than
    // excludedId; nil when none.
    KVUUID FindDefinitionIdByName(const std::string& name, const KVUUID& categoryId,
                                  const KVUUID& excludedId) const;
    const Categories& GetCategories() const { return mCategories; }
    const Definitions& GetDefinitions() const { return mDefinitions; }
    const TagNumbers& GetTagNumbers() const { return mTagNumbers; }
    std::vector<KVUUID> GetDefinitionIds(std::uint16_t number) const;
    int GetTagNumberCount() const { return static_cast<int>(mTagNumbers.size()); }
    // Moves whenever the definitions or the number lists may have changed (never back, undo
    // included): while it stands, both are as they were.
    std::uint64_t GetChangeCount() const { return mChangeCount; }
    bool CategoryHasDefinitions(const KVUUID& categoryId) const;
    // Of the categories of the number's tags, the one with the lowest order (the first met on
    // equal orders); null when none.
    const KVTagCategory* GetDisplayCategory(std::uint16_t number) const;
    const KVFontDesc* GetDisplayFormat(std::uint16_t number) const;
    // The names of the tag's registered links, one line per category (category id order), names
    // joined with " • ".
    std::string GetLinkedTagsText(const KVTagDefinition& tag) const;
    // The tags over the range, each with the whole stretch of adjacent runs that carry it.
    std::set<KVTagExtent> GetOverlappingDefinitions(const KVGenericRange<int>& range) const;
    // The cast category ("Cast Members", any case); with create, made anew when missing.
    const KVTagCategory* GetCastCategory(bool create);

    std::uint16_t GetLastTagNumber() const { return mLastTagNumber; }
    std::int32_t GetLastCategoryOrder() const { return mLastCategoryOrder; }
    std::int32_t GetLastDefinitionNumber() const { return mLastDefinitionNumber; }

    // ---- categories ----
    bool IsCategoryNameAvailable(const std::string& name, const KVUUID& excludedId) const;
    // A registered id changes that category (order kept). Order 0 is the next order.
    bool AddCategory(const std::string& name, const KVUUID& id, const KVFontDesc& format, std::int32_t order);
    KVUUID AddCategoryWithNewId(const std::string& name, const KVFontDesc& format);
    // Order -1 keeps the order.
    bool ChangeCategory(const KVUUID& id, const std::string& name, const KVFontDesc& format,
                        std::int32_t order);
    bool SwapCategoryOrder(const KVUUID& a, const KVUUID& b);
    // A category from a stream: a name another category bears gets "_1", "_2" ... appended.
    bool MergeCategory(const KVTagCategory& category);
    // The category, its tags and their uses in the text.
    void DeleteCategory(const KVUUID& id);
    // The category alone (for the undo record).
    void RemoveCategory(const KVUUID& id);
    void AddDefaultCategories();

    // ---- tags and links ----
    bool IsDefinitionNameAvailable(const std::string& name, const KVUUID& categoryId,
                                   const KVUUID& excludedId) const;
    // Number 0 is the next number.
    bool AddDefinition(const std::string& name, const KVUUID& id, const KVUUID& categoryId,
                       std::int32_t number);
    KVUUID AddDefinitionWithNewId(const std::string& name, const KVUUID& categoryId);
    bool MergeDefinition(const KVTagDefinition& tag);
    bool ChangeDefinition(const KVUUID& id, const std::string& name, const KVUUID& categoryId,
                          KVTagDefinition::Links links);
    bool AddLink(const KVUUID& id, const KVUUID& linkedId);
    void RemoveLink(const KVUUID& id, const KVUUID& linkedId);
    // The tag, every link to it and its uses.
    bool DeleteDefinition(const KVUUID& id);
    // Moves every use and link of `from` to `to`, then deletes `from`.
    bool MergeDefinitions(const KVUUID& from, const KVUUID& to);
    // For the undo record: puts the tag in (or takes it out) unchanged.
    void InsertDefinition(const KVTagDefinition& tag);
    void RemoveDefinition(const KVTagDefinition& tag);

    // ---- tag numbers ----
    // Puts the tag (with its links when asked) into the number's list; number 0 is a new number.
    // False, changing nothing, when no number is left.
    bool AddTag(std::uint16_t number, const KVUUID& definitionId, bool withLinks);
    // Makes the number's entry when it has none; answers its list of ids.
    std::vector<KVUUID>& AddTagNumber(std::uint16_t number);
    void AddDefinitionToTagNumber(const KVUUID& definitionId, std::uint16_t number);
    void RemoveDefinitionFromTagNumber(const KVUUID& definitionId, std::uint16_t number);
    void RemoveTagNumber(std::uint16_t number);
    // A new number with a copy of the number's list; 0 when it has no entry or none is left.
    std::uint16_t CopyTagNumber(std::uint16_t number);
    // Hands out the next number: above the last one while there is room, else the lowest that no
    // entry and no run uses; 0 (and a message) when none is left. Never wraps.
    std::uint16_t NextTagNumber();
    // Drops the entries whose numbers no run of the text carries (after reading a document only:
    // undo records may refer to them otherwise).
    void PurgeUnusedTagNumbers();
    // Every use in the text, every tag and every category; the counters stay.
    void Clear();

    // ---- the text ----
    // Tags the range (UTF-16 offsets): every run in it gets a fresh number with its old tags and
    // this one. Answers the number of the last run done; 0 when nothing was tagged.
    std::uint16_t AddTag(const KVUUID& definitionId, const KVGenericRange<int>& range, bool withLinks);
    // The same in another text (a dual-dialogue column).
    std::uint16_t AddTagInText(KVFolioText& text, const KVUUID& definitionId,
                               const KVGenericRange<int>& range, bool withLinks);
    void SetTagNumberOfRange(std::uint16_t number, const KVGenericRange<int>& range);
    // Takes the tag off the runs of the range only; the tag goes when nothing in the text carries
    // it any more.
    void RemoveTag(const KVGenericRange<int>& range, const KVUUID& definitionId);
    void RemoveTagFromScene(int sceneIndex, const KVUUID& definitionId);
    // Untags every run of the text whose number is in the set.
    void ClearTagNumbersInText(const std::set<std::uint16_t>& numbers);
    // The numbers the runs of the whole text carry, embedded texts included.
    std::set<std::uint16_t> GetUsedTagNumbers() const;
    // The same as flags: element n (0 to 65535) tells whether number n is carried.
    std::vector<bool> GetTagNumbersInUse() const;
    // The same as a list, each number once, in increasing order.
    std::vector<std::uint16_t> GetTagNumberListInUse() const;

    // ---- reading ----
    // After a document was read: converts older tagging data, then gives a manager without any
    // category the built-in ones.
    void FinishRead();
    // The collector of older tagging data; made when `create` is set and there is none.
    KVLegacyTagImporter* GetLegacyImporter(bool create);

    // ---- for the undo record ----
    // Where the changes' data goes instead of the script's open record (null: the script's).
    KVUndoObject* SetUndoSink(KVUndoObject* sink);
    void ReplaceCategory(const KVTagCategory& category);
    void InsertCategory(const KVTagCategory& category);
    void ReplaceDefinition(const KVTagDefinition& tag);
    void InsertIdAt(const KVTagNumberEntry& entry);
    void EraseIdAt(const KVTagNumberEntry& entry);
    // Answers the number's list of ids (the one it had when it was there already).
    std::vector<KVUUID>& InsertTagNumber(const KVTagNumberList& entry);
    void EraseTagNumber(std::uint16_t number);
    void InsertLink(const KVTagLink& link);
    void EraseLink(const KVTagLink& link);
    // The number the first run of the range carries (0 untagged).
    std::uint16_t GetTagNumberAt(const KVGenericRange<int>& range) const;

    KVSPText& GetText() const { return mText; }
    KVScript* GetScript() const;

    // ---- for the file's writer ----
    // What a save printed of the manager, kept by the writer with what it was printed from, so
    // that the next save can append it again while that stands. Never written, never read.
    const KVKeptForm* GetKeptForm() const { return mKeptForm.get(); }
    void SetKeptForm(std::unique_ptr<const KVKeptForm> form) { mKeptForm = std::move(form); }

private:
    KVFolioText& TextInUse() const;
    void Record(int actionID, const void* data);
    void RaiseLastTagNumber(std::uint16_t number);
    void EraseDefinitionAndLinks(const KVUUID& id);
    // Takes the id out of every list, removing the entries that become empty; answers their numbers.
    std::set<std::uint16_t> EraseFromAllLists(const KVUUID& id);
    void EraseIdFromList(std::uint16_t number, const KVUUID& id);
    std::vector<KVUUID> CollectWithLinks(const KVUUID& definitionId) const;
    // The name index's key of a name in a category.
    static std::string NameKey(const KVUUID& categoryId, std::string_view name);
    void IndexName(const KVTagDefinition& tag);
    void UnindexName(const KVTagDefinition& tag);
    // The least id of the category's definitions whose name the test accepts among those of the
    // name's key (the first that a walk of the definitions in id order would find); nil for none.
    template <class Accept>
    KVUUID FindInNameIndex(const KVUUID& categoryId, std::string_view name, Accept accept) const;
    // The number's list; a new number is made (and shown) only when it has none.
    std::vector<KVUUID>& ListOfNumber(std::uint16_t number);
    // Appends the id to the number's list (its entry in the table) unless it holds it, recorded
    // for undo as InsertIdAt records it.
    void AppendIdOnce(std::vector<KVUUID>& list, std::uint16_t number, const KVUUID& id);
    // Whether `count` numbers can still be handed out.
    bool CanHandOut(std::size_t count) const;
    static void ReportNoNumbersLeft();

    KVSPText& mText;
    KVFolioText* mOverrideText = nullptr;
    KVUndoObject* mUndoSink = nullptr;
    // The definitions and the number lists are reached through these, so that every access that
    // may change them moves the change count (GetChangeCount).
    Definitions& EditDefinitions() {
        ++mChangeCount;
        return mDefinitions;
    }
    TagNumbers& EditTagNumbers() {
        ++mChangeCount;
        return mTagNumbers;
    }

    Categories mCategories;
    Definitions mDefinitions;
    // The definitions' ids by category and case-folded name (NameKey): a look-up by name reads
    // the few definitions of its key, not every one. Follows each change of a definition's name
    // or category, which the functions below that change them make.
    std::unordered_map<std::string, std::vector<KVUUID>> mNameIndex;
    TagNumbers mTagNumbers;
    std::uint64_t mChangeCount = 0;
    std::uint16_t mLastTagNumber = 0;
    std::int32_t mLastCategoryOrder = 0;
    std::int32_t mLastDefinitionNumber = 0;
    std::unique_ptr<KVLegacyTagImporter> mLegacyImporter;
    std::unique_ptr<const KVKeptForm> mKeptForm;
};
