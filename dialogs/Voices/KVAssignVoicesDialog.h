#pragma once
// KVAssignVoicesDialog: the assign voices window's logic: which actor reads each character and
// the narration, which elements the narrator reads, and the actors themselves.

#include <set>
#include <string>
#include <vector>

#include "script/Aids/KVActor.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"

class KVSPText;

// Edits the screenplay text's speech data in place: characters' actors, actors' names and voices,
// new and deleted actors take effect at once; the narrator's actor and the elements it reads on
// OK. Cancel puts the actors, the characters and the voice settings back exactly as they were
// when the window opened. An actor's name must be unique and not empty. Previews go to the speech
// engine, which speaks on its own thread: a preview never holds the window, and a new one stops
// the one before. Main thread only; the text outlives the dialog.
class KVAssignVoicesDialog {
public:
    // Told to the speech player when the window opens.
    static constexpr const char* kEditingVoices = "Editing Voices";
    static constexpr const char* kPreviewPhrase = "This is how I sound. My voice is ";
    static constexpr const char* kNewActorPrefix = "New Actor ";
    static constexpr const char* kDeleteQuestion = "Delete this actor?";
    // The sliders' five positions, one per level 0 to 4.
    static constexpr double kSliderPositions[5] = {20.0, 40.0, 60.0, 80.0, 100.0};

    explicit KVAssignVoicesDialog(KVSPText& text);

    // A slider position's level: 0 to 3 for exactly 20, 40, 60, 80, else 4; and back (a level
    // outside 0 to 4 has no position: -1).
    static int LevelOfSlider(double position);
    static double SliderOfLevel(int level);

    // ---- Characters ----
    std::vector<std::string> GetCharacterRows() const;
    std::vector<std::string> GetActorNames() const;
    // The row of the actor the character names (exactly), -1 when none.
    int GetActorOfCharacter(int character) const;
    // Nothing for a row outside either list.
    void SetActorOfCharacter(int character, int actor);

    // ---- Narrator ----
    int GetNarratorActor() const { return mNarratorActor; }
    void SetNarratorActor(int actor);
    struct ElementRow {
        std::string name;         // as stored
        std::string displayName;  // as shown
        bool read = true;
    };
    const std::vector<ElementRow>& GetElementRows() const { return mElements; }
    void SetElementRead(int row, bool read);

    // ---- Actors ----
    int GetActorCount() const;
    const KVActor& GetActor(int row) const;
    // False (the name stays) for an empty name or one another actor has; the caller beeps.
    bool RenameActor(int row, const std::string& name);
    // The voice of the pop-up and the two sliders' levels.
    void SetActorVoice(int row, const std::string& voiceId, int speedLevel, int pitchLevel);
    // Appends an actor named with the prefix and the first free number from the count of actors,
    // speaking as the first default actor; answers its row.
    int AddActor();
    // Characters and the narrator that named it keep the name.
    void DeleteActor(int row);

    // Speaks the phrase and the name with the voice; nothing without a speech engine.
    static void Preview(const KVVoiceSpec& voice, const std::string& name);

    // OK: the narrator and the elements it reads stored.
    void Accept();
    // Cancel: everything as it was.
    void Cancel();
    // After OK: the script's document is marked modified when the speech data differs from what
    // it was when the window opened, so that closing asks to save it.
    void MarkDocumentIfChanged() const;

private:
    // Whether the speech data differs from what it was when the window opened.
    bool HasChanges() const;
    bool IsFreeName(const std::string& name, int exceptRow) const;

    KVSPText& mText;
    std::vector<KVActor> mSavedActors;
    std::vector<KVCharacter> mSavedCharacters;
    KVVoicePrefs mSavedPrefs;
    std::vector<ElementRow> mElements;
    int mNarratorActor = -1;
    bool mCharactersInCapitals = false;
};
