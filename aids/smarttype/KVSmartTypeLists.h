#pragma once
// KVSmartTypeLists: the six SmartType lists of a screenplay text, kept unique ignoring case through
// an index of their names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "aids/smarttype/KVSmartTypeNumbers.h"
#include "script/Aids/KVBaseListAdapter.h"
#include "script/Characters/KVCharacter.h"
#include "script/Elements/KVElementTypeID.h"

class KVSPText;
class KVSPTextData;

// The lists a text completes from (characters, extensions, scene intros, locations, times of day,
// transitions), the two separators of a scene heading and the two words no list takes (the
// dialogue-top marker for extensions, the excluded location). Adding a name looks it up in a hash
// index of the list's names folded in case, so that leaving a heading costs the same with five
// entries as with five thousand. The lists stay the text's own vectors; the index follows every
// change made here and is made again after any other write noted in KVSmartTypeListWrites (every
// road that writes the lists or the dialogue-top marker notes it there) or when a list's count
// differs. Main thread only; the text must outlive the object.
class KVSmartTypeLists {
public:
    KVSmartTypeLists(KVSPTextData& data, std::string dialogueTopMarker, std::string excludedLocation);
    // The lists of the text, with its script's dialogue-top marker.
    explicit KVSmartTypeLists(KVSPText& text);
    ~KVSmartTypeLists();
    KVSmartTypeLists(const KVSmartTypeLists&) = delete;
    KVSmartTypeLists& operator=(const KVSmartTypeLists&) = delete;

    // The word a location is never added as ("SAME", as a continuing scene reads).
    static std::string DefaultExcludedLocation();

    std::size_t GetCount(KVSmartTypeListNumber list) const;
    // An index past the end gives an empty name.
    std::string GetName(KVSmartTypeListNumber list, std::size_t index) const;
    std::vector<std::string> GetNames(KVSmartTypeListNumber list) const;
    // The index of the entry equal to the name ignoring case; -1 when none.
    int Find(KVSmartTypeListNumber list, const std::string& name);
    // The names in order as the index holds them (what the parsers walk, without a copy each).
    const std::vector<std::string>& GetIndexedNames(KVSmartTypeListNumber list);
    enum class Case { kIgnored, kExact };
    // Whether the text lies inside some entry: one search through the list's names joined.
    bool AnyEntryContains(KVSmartTypeListNumber list, const std::string& text, Case letterCase);
    // The list as base-type entries (a KVCharacter list for kCharacters).
    KVBaseListAdapter<KVNameObject>& GetAdapter(KVSmartTypeListNumber list);
    std::vector<KVCharacter>& GetCharacters();

    const std::string& GetSceneIntroSeparator() const;
    const std::string& GetTimeOfDaySeparator() const;
    // The text's marker as it is now (the MORE/CONTINUED settings may change), or the one given.
    std::string GetDialogueTopMarker() const;

    // Appends the name when it is not empty and no entry equals it ignoring case; true when it
    // appended.
    bool AddToList(KVSmartTypeListNumber list, const std::string& name);
    // Not when the extension, quotes straightened, is the dialogue-top marker (any case).
    bool AddExtension(const std::string& extension);
    // Not when the location is the excluded location (any case).
    bool AddLocation(const std::string& location);
    // Adds the name; the character known by that name (ignoring case) before, when there is one,
    // is copied, actor and all, unless the list holds it already.
    void AddCharacterFrom(const std::string& name, const KVCharacter* known);
    void AddCharacter(const std::string& name);
    // The parts of one paragraph of the element type (Scene Heading, Character, Transition; any
    // other adds nothing).
    void AddParagraph(const std::string& paragraph, KVElementTypeID type);
    // Whether the cue's name is in the Characters list.
    bool IsKnownCharacter(const std::string& cue);

    // What the parser of the element type reads of the lists (a cue: the characters, the
    // extensions and the marker; a heading: its three lists and the separators; any other:
    // nothing) as one number that differs whenever any of it changed since it was last asked,
    // here or behind this object's back; no two objects give the same number.
    std::uint64_t GetRevision(KVElementTypeID type);

    // Empties the list (1 to 6) and adds the names in order, with the rules of the adds above;
    // the characters keep their actors.
    void ReplaceList(KVSmartTypeListNumber list, const std::vector<std::string>& names);
    // Each character whose name holds the old name as a whole word takes the name with it
    // replaced, and so does every entry of the five other lists; the characters are then sorted
    // by name ignoring case (the order of equal names kept). Answers whether any name changed.
    bool RenameCharacter(const std::string& oldName, const std::string& newName);
    // The old text replaced by the new, as whole words ignoring case, in every entry of the five
    // lists other than the characters.
    void ReplaceInLists(const std::string& oldText, const std::string& newText);

private:
    struct Index;

    static std::size_t Slot(KVSmartTypeListNumber list);
    Index& IndexOf(KVSmartTypeListNumber list);
    void Reindex(KVSmartTypeListNumber list);
    void Append(KVSmartTypeListNumber list, const KVNameObject& entry);
    void Clear(KVSmartTypeListNumber list);
    bool ReplaceInList(KVSmartTypeListNumber list, const std::string& oldText, const std::string& newText);

    void NoteChange();

    KVSPTextData& mData;
    KVSPText* mText = nullptr;
    std::string mDialogueTop;
    // KVSmartTypeListWrites' count when the indexes, and the marker, were last checked.
    std::uint64_t mSeenChanges = 0;
    std::uint64_t mMarkerWrites = ~std::uint64_t{0};
    std::string mExcludedLocation;
    std::array<std::unique_ptr<KVBaseListAdapter<KVNameObject>>, 6> mAdapters;
    std::array<std::unique_ptr<Index>, 6> mIndexes;
    // The revision and what it was given for besides the indexes.
    std::uint64_t mRevision = 0;
    std::string mRevisionMarker;
    std::string mRevisionIntroSeparator;
    std::string mRevisionTimeSeparator;
    void NewRevision();
};
