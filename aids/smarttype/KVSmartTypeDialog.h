#pragma once
// KVSmartTypeDialog: the logic of the SmartType lists dialog, apart from its window.

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeNumbers.h"
#include "script/Characters/KVCharacter.h"
#include "script/Text/KVSPTextData.h"

class KVSPText;

// Shows and edits the six SmartType lists of a screenplay text in place: one list is current
// (the characters at first); entries are added, changed and deleted through the lists; a list is
// rebuilt from the script, sorted, or replaced by names. Cancel gives all six lists back as they
// were when the dialog opened, the characters with their actors. Closing without Cancel keeps
// the edits; nothing here makes an undo step. Main thread only; the text outlives the dialog.
class KVSmartTypeDialog {
public:
    explicit KVSmartTypeDialog(KVSPText& text);
    virtual ~KVSmartTypeDialog() = default;
    KVSmartTypeDialog(const KVSmartTypeDialog&) = delete;
    KVSmartTypeDialog& operator=(const KVSmartTypeDialog&) = delete;

    // Cancel: the lists as they were when the dialog opened.
    void RestoreLists();

    KVSmartTypeListNumber GetCurrentListType() const { return mCurrent; }
    // An unknown number selects the characters.
    void SetCurrentListType(int type);
    // Whether the current list's element shows its text in capitals (characters and extensions
    // follow Character, intros, locations and times of day Scene Heading, transitions Transition).
    bool IsCurrentListUpperCase() const;
    bool AreCharactersInCapitals() const { return mCharactersInCapitals; }
    bool AreSceneHeadingsInCapitals() const { return mSceneHeadingsInCapitals; }
    bool AreTransitionsInCapitals() const { return mTransitionsInCapitals; }

    // The current list's names, in order.
    std::vector<std::string> GetCurrentNames() const;
    // Counted again from the script; the other five lists are left as they are.
    void RebuildCurrentList();
    // Sorted by name ignoring case; equal names keep their order, and each character its actor.
    void AlphabetizeCurrentList();
    // Emptied and each name added by the list's own adding rule.
    void SetCurrentListEntries(const std::vector<std::string>& names);
    // One entry: inserted at the index (clamped to the list), changed, or deleted; an index
    // past the end changes and deletes nothing.
    void InsertEntry(std::size_t index, const std::string& name);
    void ChangeEntry(std::size_t index, const std::string& name);
    void DeleteEntry(std::size_t index);

private:
    KVSPText& mText;
    KVSmartTypeListNumber mCurrent = KVSmartTypeListNumber::kCharacters;
    bool mCharactersInCapitals = false;
    bool mSceneHeadingsInCapitals = false;
    bool mTransitionsInCapitals = false;
    // The lists as the dialog found them.
    std::vector<KVCharacter> mSavedCharacters;
    KVSPTextData::Names mSavedExtensions;
    KVSPTextData::Names mSavedSceneIntros;
    KVSPTextData::Names mSavedLocations;
    KVSPTextData::Names mSavedTimesOfDay;
    KVSPTextData::Names mSavedTransitions;
};
