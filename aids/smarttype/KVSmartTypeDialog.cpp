/*
 * Edits the six SmartType lists directly in the text's KVSPTextData, after copying all of them at
 * construction so that RestoreLists can put them back. The direct edits call
 * KVSmartTypeListWrites::Note, from which KVSmartTypeLists objects learn that their indexes are
 * stale. Listing, rebuilding and replacing go through a short-lived KVSmartTypeLists instead,
 * which notes its own writes. Characters are KVCharacter entries and the other lists plain names,
 * so the editing methods branch on the current list before they touch a vector.
 */
#include "aids/smarttype/KVSmartTypeDialog.h"

#include <algorithm>
#include <numeric>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "aids/smarttype/KVSmartTypeListRebuilder.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr std::int32_t kAllCapsStyle = 0x8000;

// Reads the element's own font style. Without a script, or when the script has no element of the
// type, the answer is false. The constructor asks once for each element, so a style changed while
// the dialog is open does not reach the flags.
bool InCapitals(KVSPText& text, KVElementTypeID type) {
    if (!text.GetScript()) return false;
    const KVElement* element = text.GetElements().FindByType(type);
    return element && (element->GetFontSpec().GetStyle() & kAllCapsStyle) != 0;
}

// Not for the characters: their vector has another entry type, and their number would fall to the
// default and give the transitions. Callers test mCurrent first.
KVSPTextData::Names& NamesOf(KVSPTextData& data, KVSmartTypeListNumber list) {
    switch (list) {
        case KVSmartTypeListNumber::kExtensions:
            return data.GetSmartTypeExtensions();
        case KVSmartTypeListNumber::kSceneIntros:
            return data.GetSmartTypeSceneIntros();
        case KVSmartTypeListNumber::kLocations:
            return data.GetSmartTypeLocations();
        case KVSmartTypeListNumber::kTimesOfDay:
            return data.GetSmartTypeTimesOfDay();
        default:
            return data.GetSmartTypeTransitions();
    }
}

// Sorted by name ignoring case, the position the last key: a stable order whatever the names.
template <class Entry>
void SortByName(std::vector<Entry>& entries) {
    // Positions are sorted instead of entries, so each name is folded once and its key stays
    // matched to its entry. For ben, Anna, BEN the order becomes 1, 0, 2, which gives Anna, ben,
    // BEN.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::string> folded;
    folded.reserve(entries.size());
    for (const Entry& entry : entries) folded.push_back(KVString::FoldedCase(entry.GetName()));
    std::stable_sort(order.begin(), order.end(), [&folded](std::size_t a, std::size_t b) {
        return folded[a] != folded[b] ? folded[a] < folded[b] : a < b;
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t index : order) sorted.push_back(entries[index]);
    entries = std::move(sorted);
}

}  // namespace

KVSmartTypeDialog::KVSmartTypeDialog(KVSPText& text) : mText(text) {
    KVSPTextData& data = text.GetTextData();
    mSavedCharacters = data.GetSmartTypeCharacters();
    mSavedExtensions = data.GetSmartTypeExtensions();
    mSavedSceneIntros = data.GetSmartTypeSceneIntros();
    mSavedLocations = data.GetSmartTypeLocations();
    mSavedTimesOfDay = data.GetSmartTypeTimesOfDay();
    mSavedTransitions = data.GetSmartTypeTransitions();
    KVUsageAnalytics::TrackEvent("SmartType", "", "");
    mCharactersInCapitals = InCapitals(text, KVElementTypes::kCharacter);
    mSceneHeadingsInCapitals = InCapitals(text, KVElementTypes::kSceneHeading);
    mTransitionsInCapitals = InCapitals(text, KVElementTypes::kTransition);
}

void KVSmartTypeDialog::RestoreLists() {
    // The vectors are written here past any KVSmartTypeLists. Without the note such an object
    // could go on using an index of the edited names whenever the entry counts happen to agree.
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    // Copied, not moved, so restoring a second time gives the same lists.
    data.GetSmartTypeCharacters() = mSavedCharacters;
    data.GetSmartTypeExtensions() = mSavedExtensions;
    data.GetSmartTypeSceneIntros() = mSavedSceneIntros;
    data.GetSmartTypeLocations() = mSavedLocations;
    data.GetSmartTypeTimesOfDay() = mSavedTimesOfDay;
    data.GetSmartTypeTransitions() = mSavedTransitions;
}

void KVSmartTypeDialog::SetCurrentListType(int type) {
    // Only 1 to 6 are cast, so 0 or 7 selects the characters and kAll can never become current.
    // The editing methods rely on mCurrent naming one real list.
    mCurrent = type >= 1 && type <= 6 ? static_cast<KVSmartTypeListNumber>(type)
                                      : KVSmartTypeListNumber::kCharacters;
}

bool KVSmartTypeDialog::IsCurrentListUpperCase() const {
    switch (mCurrent) {
        case KVSmartTypeListNumber::kCharacters:
        case KVSmartTypeListNumber::kExtensions:
            return mCharactersInCapitals;
        case KVSmartTypeListNumber::kTransitions:
            return mTransitionsInCapitals;
        default:
            return mSceneHeadingsInCapitals;
    }
}

std::vector<std::string> KVSmartTypeDialog::GetCurrentNames() const {
    return KVSmartTypeLists(mText).GetNames(mCurrent);
}

void KVSmartTypeDialog::RebuildCurrentList() {
    // Named because the rebuilder keeps a reference to it and writes the result through it.
    KVSmartTypeLists lists(mText);
    KVSmartTypeListRebuilder(mText, lists).Rebuild(mCurrent);
}

void KVSmartTypeDialog::AlphabetizeCurrentList() {
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    if (mCurrent == KVSmartTypeListNumber::kCharacters) {
        SortByName(data.GetSmartTypeCharacters());
    } else {
        SortByName(NamesOf(data, mCurrent));
    }
}

void KVSmartTypeDialog::SetCurrentListEntries(const std::vector<std::string>& names) {
    // ReplaceList applies the adding rules, unlike InsertEntry: empty and repeated names are
    // dropped, and characters already listed keep their entries.
    KVSmartTypeLists(mText).ReplaceList(mCurrent, names);
}

void KVSmartTypeDialog::InsertEntry(std::size_t index, const std::string& name) {
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    if (mCurrent == KVSmartTypeListNumber::kCharacters) {
        auto& list = data.GetSmartTypeCharacters();
        KVCharacter character;
        character.SetName(name);
        // An index past the end appends: with three entries, index 9 becomes 3.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), character);
    } else {
        auto& list = NamesOf(data, mCurrent);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                    KVNameObject(name));
    }
}

void KVSmartTypeDialog::ChangeEntry(std::size_t index, const std::string& name) {
    // A changed name leaves the entry count as it was, so the note is the only sign by which an
    // index elsewhere is made again. It is given even when the index is past the end, which costs
    // no more than a rebuild of the indexes.
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    if (mCurrent == KVSmartTypeListNumber::kCharacters) {
        auto& list = data.GetSmartTypeCharacters();
        // Only the name is set, so the character keeps its place and its actor.
        if (index < list.size()) list[index].SetName(name);
    } else {
        auto& list = NamesOf(data, mCurrent);
        if (index < list.size()) list[index].SetName(name);
    }
}

void KVSmartTypeDialog::DeleteEntry(std::size_t index) {
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    if (mCurrent == KVSmartTypeListNumber::kCharacters) {
        auto& list = data.GetSmartTypeCharacters();
        if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        auto& list = NamesOf(data, mCurrent);
        if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
}
