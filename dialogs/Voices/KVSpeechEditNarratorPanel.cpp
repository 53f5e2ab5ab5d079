/*
 * Turns the narrator's set of upper-cased character names into row checks and back. Load and Save
 * must change case the same way, or saved names stop matching their characters.
 */
#include "dialogs/Voices/KVSpeechEditNarratorPanel.h"

#include <set>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"

namespace {

std::string Upper(const std::string& name) {
    KVString upper(name);
    upper.ToUpper();
    return upper.ToStdString();
}

}  // namespace

KVSpeechEditNarratorPanel::KVSpeechEditNarratorPanel(const std::vector<KVCharacter>& characters,
                                                     KVVoicePrefs& prefs)
    : mCharacters(characters), mPrefs(prefs) {
    KVUsageAnalytics::TrackEvent("Assign Voices", "", "");
}

void KVSpeechEditNarratorPanel::Load() {
    const std::set<std::string>& read = mPrefs.GetNarratorCharacters();
    // Rows are added in list order, so row i stands for character i, which Save relies on. The
    // flag is inverted: a name found in the set passes false.
    for (std::size_t i = 0; i < mCharacters.size(); ++i)
        AddCharacterRow(static_cast<int>(i), !read.contains(Upper(mCharacters[i].GetName())));
}

void KVSpeechEditNarratorPanel::Save() {
    std::set<std::string> read;
    // Names that differ only in case share one entry, so checking either one marks both at the
    // next Load.
    for (std::size_t i = 0; i < mCharacters.size(); ++i)
        if (IsReadByNarrator(static_cast<int>(i))) read.insert(Upper(mCharacters[i].GetName()));
    mPrefs.SetNarratorCharacters(read);
}
