/*
 * Looks up, adds, replaces and renames entries of the six SmartType lists, which stay in
 * KVSPTextData and are reached through adapters. A lookup goes through IndexOf, which drops all
 * indexes when the shared write count has moved and rebuilds the one asked for. A change made here
 * updates list and index, then calls NoteChange, which raises the count for other objects and
 * takes it as seen for this one. Changes and rebuilt indexes also give a new revision number, by
 * which a caller can tell that what it parsed earlier may be out of date.
 */
#include "aids/smarttype/KVSmartTypeLists.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Strings/KVString.h"
#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVElementTextUtils.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "aids/smarttype/KVTransition.h"
#include "script/Aids/KVActor.h"
#include "script/Aids/KVDerivedListAdapter.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Characters/KVCharacter.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// The characters of a list by name, ignoring case, as KVElementTextUtils::EqualsNoCase compares:
// the first in list order of that name. ASCII names are found through their lower-cased form;
// names with other characters, which the full case folding compares, are few and looked through.
class CharactersByName {
public:
    // Keeps a reference: the vector must outlive this object and stay unchanged, since the stored
    // positions and the returned pointers refer into it.
    explicit CharactersByName(const std::vector<KVCharacter>& characters) : mCharacters(characters) {
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const std::string& name = characters[i].GetName();
            if (IsAscii(name))
                mAscii.emplace(LowerAscii(name), i);
            else
                mOthers.push_back(i);
        }
    }
    // Gives the match with the smallest position, or null. The variable first starts at the list's
    // size, which means none, and can only fall.
    const KVCharacter* Find(const std::string& name) const {
        std::size_t first = mCharacters.size();
        if (IsAscii(name)) {
            const auto found = mAscii.find(LowerAscii(name));
            if (found != mAscii.end()) first = found->second;
        } else {
            // A name outside ASCII may equal an ASCII entry under full case folding, so the
            // entries are compared from the start. Setting first also ends the loop.
            for (std::size_t i = 0; i < mCharacters.size() && i < first; ++i)
                if (KVElementTextUtils::EqualsNoCase(mCharacters[i].GetName(), name)) first = i;
        }
        // An ASCII name can likewise equal an entry outside ASCII, which counts only if it stands
        // before the match found so far.
        for (const std::size_t i : mOthers)
            if (i < first && KVElementTextUtils::EqualsNoCase(mCharacters[i].GetName(), name)) first = i;
        return first < mCharacters.size() ? &mCharacters[first] : nullptr;
    }

private:
    static bool IsAscii(std::string_view text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the comparison
        // without the cast.
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    static std::string LowerAscii(std::string_view text) {
        std::string lower(text);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return lower;
    }

    const std::vector<KVCharacter>& mCharacters;
    // emplace keeps the first of equal names.
    std::unordered_map<std::string, std::size_t> mAscii;
    std::vector<std::size_t> mOthers;
};

// The lists other than the characters, for ReplaceInLists. Each is replaced on its own, so their
// order does not affect the result.
constexpr std::array kListsAfterCharacters = {
    KVSmartTypeListNumber::kSceneIntros, KVSmartTypeListNumber::kLocations,
    KVSmartTypeListNumber::kTransitions, KVSmartTypeListNumber::kTimesOfDay,
    KVSmartTypeListNumber::kExtensions};

// Empty when the text has no script.
std::string DialogueTopOf(KVSPText& text) {
    KVScript* script = text.GetScript();
    return script ? script->GetMoreContinued().GetDialogueTop() : std::string();
}

std::string ReplacedWholeWords(const std::string& name, const std::string& oldText,
                               const std::string& newText) {
    return KVElementTextUtils::ReplaceWholeWordsNoCase(name, oldText, newText);
}

// The last revision given by any object of the class.
std::uint64_t gRevisions = 0;

}  // namespace

// Folded name to the indexes of the entries with that folded form (two entries of one folded form
// differ in length, which EqualsNoCase tells apart).
struct KVSmartTypeLists::Index {
    // Between two names in the joined forms: a byte no name holds.
    static constexpr char kGap = '\0';

    // The position stored is the count before the name is pushed, so the push comes last. The
    // folded form is joined before it is moved into the map.
    void Add(const std::string& name) {
        std::string folded = KVString::FoldedCase(name);
        // The gap keeps a search from matching across two names: ANNA and BEN joined without it
        // would contain NAB.
        joinedFolded += folded;
        joinedFolded += kGap;
        joined += name;
        joined += kGap;
        byFolded.emplace(std::move(folded), names.size());
        names.push_back(name);
    }
    // Leaves made alone; Reindex sets it once the index is filled.
    void Clear() {
        byFolded.clear();
        names.clear();
        joined.clear();
        joinedFolded.clear();
    }

    std::unordered_multimap<std::string, std::size_t> byFolded;
    std::vector<std::string> names;
    std::string joined;
    std::string joinedFolded;
    bool made = false;
};

KVSmartTypeLists::KVSmartTypeLists(KVSPTextData& data, std::string dialogueTopMarker,
                                   std::string excludedLocation)
    : mData(data),
      mDialogueTop(std::move(dialogueTopMarker)),
      mExcludedLocation(std::move(excludedLocation)) {
    using Names = KVDerivedListAdapter<KVNameObject, KVNameObject>;
    // A list's slot is its number less one, so the order of these six must agree with the
    // numbering that Slot uses.
    mAdapters[0] =
        std::make_unique<KVDerivedListAdapter<KVNameObject, KVCharacter>>(data.GetSmartTypeCharacters());
    mAdapters[1] = std::make_unique<Names>(data.GetSmartTypeExtensions());
    mAdapters[2] = std::make_unique<Names>(data.GetSmartTypeSceneIntros());
    mAdapters[3] = std::make_unique<Names>(data.GetSmartTypeLocations());
    mAdapters[4] = std::make_unique<Names>(data.GetSmartTypeTimesOfDay());
    mAdapters[5] = std::make_unique<Names>(data.GetSmartTypeTransitions());
    for (auto& index : mIndexes) index = std::make_unique<Index>();
    // No index is made yet. Each is built by the first lookup in its list.
    mSeenChanges = KVSmartTypeListWrites::Count();
    NewRevision();
}

KVSmartTypeLists::KVSmartTypeLists(KVSPText& text)
    : KVSmartTypeLists(text.GetTextData(), DialogueTopOf(text), DefaultExcludedLocation()) {
    // From here on the marker is read from the script at each request, so a change to it is seen;
    // the copy handed to the other constructor serves only objects without a text.
    mText = &text;
}

std::string KVSmartTypeLists::GetDialogueTopMarker() const {
    return mText ? DialogueTopOf(*mText) : mDialogueTop;
}

// Raises the shared count, so that other objects drop their indexes, then takes it as seen, so
// that this object keeps the index it has just updated. The index must therefore be brought up to
// date before this call.
void KVSmartTypeLists::NoteChange() {
    KVSmartTypeListWrites::Note();
    mSeenChanges = KVSmartTypeListWrites::Count();
    NewRevision();
}

// The counter is shared by all objects, so two of them never hold the same number, and a result
// kept under one object's revision cannot pass for another's.
void KVSmartTypeLists::NewRevision() {
    mRevision = ++gRevisions;
}

std::uint64_t KVSmartTypeLists::GetRevision(KVElementTypeID type) {
    // Each list the parser reads checked as a lookup checks it: one made afresh gives a new
    // revision. The marker is read again only after some write was noted, as its setters note
    // theirs; the separators are compared where they are kept.
    using Names = KVSmartTypeListNumber;
    if (type == KVElementTypes::kCharacter) {
        IndexOf(Names::kCharacters);
        IndexOf(Names::kExtensions);
        if (mMarkerWrites != KVSmartTypeListWrites::Count()) {
            mMarkerWrites = KVSmartTypeListWrites::Count();
            std::string marker = GetDialogueTopMarker();
            // Any noted write leads here, such as an added entry, so only a marker whose text
            // differs gives a new revision.
            if (marker != mRevisionMarker) {
                mRevisionMarker = std::move(marker);
                NewRevision();
            }
        }
    } else if (type == KVElementTypes::kSceneHeading) {
        IndexOf(Names::kSceneIntros);
        IndexOf(Names::kLocations);
        IndexOf(Names::kTimesOfDay);
        if (GetSceneIntroSeparator() != mRevisionIntroSeparator ||
            GetTimeOfDaySeparator() != mRevisionTimeSeparator) {
            // Remembered so that the next call finds them equal and keeps the revision.
            mRevisionIntroSeparator = GetSceneIntroSeparator();
            mRevisionTimeSeparator = GetTimeOfDaySeparator();
            NewRevision();
        }
    }
    // For other element types nothing is checked above, and the number is returned as it stands.
    return mRevision;
}

// Defined here because Index is complete only in this source, and destroying the indexes needs the
// complete type.
KVSmartTypeLists::~KVSmartTypeLists() = default;

std::string KVSmartTypeLists::DefaultExcludedLocation() {
    return "SAME";
}

// Turns numbers 1 to 6 into 0 to 5. Any other number gives slot 0, the characters, so a caller
// that must not touch them has to check the number first, as ReplaceList does.
std::size_t KVSmartTypeLists::Slot(KVSmartTypeListNumber list) {
    const int number = static_cast<int>(list);
    return number >= 1 && number <= 6 ? static_cast<std::size_t>(number - 1) : 0;
}

std::size_t KVSmartTypeLists::GetCount(KVSmartTypeListNumber list) const {
    return mAdapters[Slot(list)]->GetSize();
}

std::string KVSmartTypeLists::GetName(KVSmartTypeListNumber list, std::size_t index) const {
    auto& adapter = *mAdapters[Slot(list)];  // the adapters give no const access
    return index < adapter.GetSize() ? adapter[index].GetName() : std::string();
}

std::vector<std::string> KVSmartTypeLists::GetNames(KVSmartTypeListNumber list) const {
    std::vector<std::string> names;
    const std::size_t count = GetCount(list);
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names.push_back(GetName(list, i));
    return names;
}

// Entries renamed through the adapter must be noted with KVSmartTypeListWrites::Note: without it
// IndexOf notices only a changed count. The same holds for the vector from GetCharacters.
KVBaseListAdapter<KVNameObject>& KVSmartTypeLists::GetAdapter(KVSmartTypeListNumber list) {
    return *mAdapters[Slot(list)];
}

std::vector<KVCharacter>& KVSmartTypeLists::GetCharacters() {
    return mData.GetSmartTypeCharacters();
}

const std::string& KVSmartTypeLists::GetSceneIntroSeparator() const {
    return mData.GetSceneIntroSeparator();
}

const std::string& KVSmartTypeLists::GetTimeOfDaySeparator() const {
    return mData.GetTimeOfDaySeparator();
}

// ---- The index -------------------------------------------------------------------------------

KVSmartTypeLists::Index& KVSmartTypeLists::IndexOf(KVSmartTypeListNumber list) {
    // Every writer of the lists notes its write; the count is still compared, which costs no copy.
    const std::uint64_t writes = KVSmartTypeListWrites::Count();
    if (mSeenChanges != writes) {
        // The count does not say which list was written, so all six indexes are dropped; each is
        // built again only when next asked for.
        for (auto& stale : mIndexes) stale->made = false;
        mSeenChanges = writes;
    }
    Index& index = *mIndexes[Slot(list)];
    if (!index.made || index.names.size() != GetCount(list)) Reindex(list);
    return index;
}

// Builds the index from the list as it stands. The revision is renewed even if the names turn out
// the same, which costs a caller at most a needless parse.
void KVSmartTypeLists::Reindex(KVSmartTypeListNumber list) {
    Index& index = *mIndexes[Slot(list)];
    index.Clear();
    const std::size_t count = GetCount(list);
    index.byFolded.reserve(count);
    index.names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) index.Add(GetName(list, i));
    index.made = true;
    NewRevision();
}

// The reference points into the index, so a later change to this list, or a lookup that rebuilds
// it, alters what it shows.
const std::vector<std::string>& KVSmartTypeLists::GetIndexedNames(KVSmartTypeListNumber list) {
    return IndexOf(list).names;
}

bool KVSmartTypeLists::AnyEntryContains(KVSmartTypeListNumber list, const std::string& text,
                                        Case letterCase) {
    Index& index = IndexOf(list);
    if (index.names.empty()) return false;
    // Empty text lies in any entry, so one entry is enough.
    if (text.empty()) return true;
    // Text holding the gap byte could match across the end of one name and the start of the next.
    if (text.find(Index::kGap) != std::string::npos) return false;
    if (letterCase == Case::kExact) return index.joined.find(text) != std::string::npos;
    return index.joinedFolded.find(KVString::FoldedCase(text)) != std::string::npos;
}

// Gives the smallest position of an equal name, or -1.
int KVSmartTypeLists::Find(KVSmartTypeListNumber list, const std::string& name) {
    Index& index = IndexOf(list);
    const auto [first, last] = index.byFolded.equal_range(KVString::FoldedCase(name));
    int found = -1;
    for (auto it = first; it != last; ++it) {
        const int at = static_cast<int>(it->second);
        // The map promises no order by position among equal keys, so the smallest is picked by
        // hand. EqualsNoCase has the last word because different names can share a folded form.
        if ((found < 0 || at < found) && KVElementTextUtils::EqualsNoCase(index.names[it->second], name))
            found = at;
    }
    return found;
}

// Does not look for duplicates; the callers do that with Find.
void KVSmartTypeLists::Append(KVSmartTypeListNumber list, const KVNameObject& entry) {
    // Fetched before the insertion. Afterwards the list would be one longer than its index,
    // IndexOf would rebuild with the new entry in it, and index.Add would enter it a second time.
    Index& index = IndexOf(list);
    auto& adapter = *mAdapters[Slot(list)];
    adapter.Insert(adapter.GetSize(), entry);
    index.Add(entry.GetName());
    NoteChange();
}

void KVSmartTypeLists::Clear(KVSmartTypeListNumber list) {
    auto& adapter = *mAdapters[Slot(list)];
    while (adapter.GetSize() > 0) adapter.Erase(adapter.GetSize() - 1);
    // Leaves an empty index marked as made, so the adds that usually follow extend it entry by
    // entry with no rebuild.
    Reindex(list);
    NoteChange();
}

// ---- Adding ----------------------------------------------------------------------------------

bool KVSmartTypeLists::AddToList(KVSmartTypeListNumber list, const std::string& name) {
    // Find ignores case, so with Anna in the list ANNA is refused and the first spelling stays.
    if (name.empty() || Find(list, name) >= 0) return false;
    if (list == KVSmartTypeListNumber::kCharacters) {
        // A new character is read by the first actor: the file's reading gives that actor to every
        // character, so the character sounds the same before a save and after the reopening.
        KVCharacter character(name);
        if (!mData.GetActors().empty()) character.SetActor(mData.GetActors().front().GetName());
        Append(list, character);
        return true;
    }
    Append(list, KVNameObject(name));
    return true;
}

bool KVSmartTypeLists::AddExtension(const std::string& extension) {
    // Refuses the marker, which is put above dialogue and is not an extension to offer. Both sides
    // go through StraightenQuotes, so a curly apostrophe does not make them differ.
    if (KVElementTextUtils::EqualsNoCase(KVElementTextUtils::StraightenQuotes(extension),
                                         KVElementTextUtils::StraightenQuotes(GetDialogueTopMarker())))
        return false;
    return AddToList(KVSmartTypeListNumber::kExtensions, extension);
}

bool KVSmartTypeLists::AddLocation(const std::string& location) {
    // With the default exclusion a heading set in SAME, or Same, adds no location.
    if (KVElementTextUtils::EqualsNoCase(location, mExcludedLocation)) return false;
    return AddToList(KVSmartTypeListNumber::kLocations, location);
}

// With a known character the whole entry is appended, so its actor and its own spelling of the
// name are kept: known as Anna, it stays Anna when the name given is ANNA. The pointer must not
// refer into the list itself, whose storage can move as it grows.
void KVSmartTypeLists::AddCharacterFrom(const std::string& name, const KVCharacter* known) {
    if (name.empty()) return;
    if (!known) {
        AddToList(KVSmartTypeListNumber::kCharacters, name);
        return;
    }
    if (Find(KVSmartTypeListNumber::kCharacters, known->GetName()) >= 0) return;
    Append(KVSmartTypeListNumber::kCharacters, *known);
}

void KVSmartTypeLists::AddCharacter(const std::string& name) {
    AddToList(KVSmartTypeListNumber::kCharacters, name);
}

void KVSmartTypeLists::AddParagraph(const std::string& paragraph, KVElementTypeID type) {
    if (type == KVElementTypes::kSceneHeading) {
        // Parsed once, against the lists as they are before this paragraph adds to them; the
        // additions below do not shift its parts.
        const KVSceneHeading heading(paragraph, *this);
        // GetLocation strips leading blanks only. A trailing one would make a second entry of the
        // same place.
        AddLocation(KVElementTextUtils::TrimRight(heading.GetLocation()));
        AddToList(KVSmartTypeListNumber::kSceneIntros, heading.GetIntro());
        AddToList(KVSmartTypeListNumber::kTimesOfDay, heading.GetTimeOfDay());
    } else if (type == KVElementTypes::kTransition) {
        AddToList(KVSmartTypeListNumber::kTransitions, KVTransition::ParseTransition(paragraph, true));
    } else if (type == KVElementTypes::kCharacter) {
        // The cue is split so that its extension does not become part of the character's name. A
        // cue without an extension gives an empty string, which is refused.
        AddCharacter(KVCharacterElement::ParseName(paragraph, true));
        AddExtension(KVCharacterElement::ParseExtension(paragraph, true));
    }
}

bool KVSmartTypeLists::IsKnownCharacter(const std::string& cue) {
    // The cue is parsed first, so one that carries an extension is looked up by its name alone.
    return Find(KVSmartTypeListNumber::kCharacters, KVCharacterElement::ParseName(cue, true)) >= 0;
}

// ---- Replacing and renaming ------------------------------------------------------------------

void KVSmartTypeLists::ReplaceList(KVSmartTypeListNumber list, const std::vector<std::string>& names) {
    const int number = static_cast<int>(list);
    // Slot would turn kAll into the characters, and the Clear below would empty them.
    if (number < 1 || number > 6) return;
    if (list == KVSmartTypeListNumber::kCharacters) {
        // A copy, since Clear empties the list itself. It is declared before known, which refers
        // to it, and both last until every name has been added.
        const std::vector<KVCharacter> before = GetCharacters();
        const CharactersByName known(before);
        Clear(list);
        for (const std::string& name : names) AddCharacterFrom(name, known.Find(name));
        return;
    }
    Clear(list);
    for (const std::string& name : names) {
        // Extensions and locations have a name of their own to refuse, so they do not go straight
        // to AddToList.
        if (list == KVSmartTypeListNumber::kExtensions)
            AddExtension(name);
        else if (list == KVSmartTypeListNumber::kLocations)
            AddLocation(name);
        else
            AddToList(list, name);
    }
}

bool KVSmartTypeLists::ReplaceInList(KVSmartTypeListNumber list, const std::string& oldText,
                                     const std::string& newText) {
    auto& adapter = *mAdapters[Slot(list)];
    bool changed = false;
    for (std::size_t i = 0; i < adapter.GetSize(); ++i) {
        const std::string name = adapter[i].GetName();
        // A cheap test before the replacement. JONAS'S HOUSE contains JON but not as a whole word,
        // so the replaced name equals the old one and the entry is left alone.
        if (!KVElementTextUtils::ContainsNoCase(name, oldText)) continue;
        const std::string replaced = ReplacedWholeWords(name, oldText, newText);
        if (replaced == name) continue;
        adapter[i].SetName(replaced);
        changed = true;
    }
    if (changed) {
        // Renaming leaves the count as it was, so the size check in IndexOf would not notice it;
        // the index is made again here.
        Reindex(list);
        NoteChange();
    }
    return changed;
}

bool KVSmartTypeLists::RenameCharacter(const std::string& oldName, const std::string& newName) {
    std::vector<KVCharacter>& characters = GetCharacters();
    if (oldName.empty() || characters.empty()) return false;
    bool renamed = false;
    for (KVCharacter& character : characters) {
        const std::string name = character.GetName();
        if (!KVElementTextUtils::ContainsNoCase(name, oldName)) continue;
        const std::string replaced = ReplacedWholeWords(name, oldName, newName);
        if (replaced == name) continue;
        character.SetName(replaced);
        renamed = true;
    }
    // When no character's name changes, the other lists are left alone too.
    if (!renamed) return false;
    // The other lists take the new name for the old once, not each renamed character's whole
    // name: a second character holding the old name must not turn JONAS'S HOUSE into its name.
    ReplaceInLists(oldName, newName);
    // New names can belong elsewhere in the order. The sort is stable, so characters whose names
    // are equal apart from case keep their order.
    std::stable_sort(characters.begin(), characters.end(), [](const KVCharacter& a, const KVCharacter& b) {
        return KVString(a.GetName()).CompareNoCase(b.GetName()) < 0;
    });
    // Comes after the sort, because the index stores positions. Until here it still holds the old
    // names, which does no harm as ReplaceInLists works on the other five lists only.
    Reindex(KVSmartTypeListNumber::kCharacters);
    NoteChange();
    return true;
}

void KVSmartTypeLists::ReplaceInLists(const std::string& oldText, const std::string& newText) {
    if (oldText.empty()) return;
    for (KVSmartTypeListNumber list : kListsAfterCharacters) ReplaceInList(list, oldText, newText);
}
