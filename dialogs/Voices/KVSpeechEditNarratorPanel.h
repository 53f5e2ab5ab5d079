#pragma once
// KVSpeechEditNarratorPanel: the narrator tab's choice of the characters whose dialogue the
// narrator reads.

#include <vector>

class KVCharacter;
class KVVoicePrefs;

// One row per character of the script's list, in list order; a row's check means the narrator
// reads that character's dialogue (matched by its upper-cased name). Load fills the rows from the
// narrator set of the voice settings, Save replaces that set by the names of the checked rows, so
// that names which match no character of the list are dropped. The platform form makes and reads
// the rows. Made when the assign voices window opens, which it records for usage. Main thread
// only; the list and the settings outlive the panel.
class KVSpeechEditNarratorPanel {
public:
    KVSpeechEditNarratorPanel(const std::vector<KVCharacter>& characters, KVVoicePrefs& prefs);
    virtual ~KVSpeechEditNarratorPanel() = default;
    KVSpeechEditNarratorPanel(const KVSpeechEditNarratorPanel&) = delete;
    KVSpeechEditNarratorPanel& operator=(const KVSpeechEditNarratorPanel&) = delete;

    void Load();
    void Save();

protected:
    // Appends the row of the character at the index; notRead: the narrator does not read it.
    virtual void AddCharacterRow(int character, bool notRead) = 0;
    virtual bool IsReadByNarrator(int row) const = 0;

    const std::vector<KVCharacter>& GetNarratorPanelCharacters() const { return mCharacters; }

private:
    const std::vector<KVCharacter>& mCharacters;
    KVVoicePrefs& mPrefs;
};
