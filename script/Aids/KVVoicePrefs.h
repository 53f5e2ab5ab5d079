#pragma once
// KVVoicePrefs: the speech settings of a screenplay text.

#include <set>
#include <string>
#include <utility>

#include "Common/Streams/KVStreamObject.h"
#include "script/Characters/KVCharacter.h"

// The narrator, a character entry whose actor reads every paragraph that is not dialogue and the
// dialogue of the characters named in its set (upper case), and the names (upper case) of the
// elements whose paragraphs are not read at all. Record: a KVSet holding every skipped name with
// its flag off, then the narrator as a nested record; members read with the flag on are not
// skipped. The narrator's characters are not in the record: the document's file keeps them.
class KVVoicePrefs : public KVStreamObject {
public:
    static constexpr const char* kNarratorName = "Narrator";
    // The actor of a narrator whose actor is unknown, and of a new script's narrator.
    static constexpr const char* kDefaultNarratorActor = "Man 1";

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // A new one has an empty name and no actor.
    const KVCharacter& GetNarrator() const { return mNarrator; }
    void SetNarrator(const KVCharacter& narrator) { mNarrator = narrator; }

    // Empty for a new one, which reads every element.
    const std::set<std::string>& GetSkippedElements() const { return mSkipped; }
    // The names are kept upper case.
    void SetSkippedElements(const std::set<std::string>& names);

    // The characters whose dialogue the narrator reads; empty for a new one.
    const std::set<std::string>& GetNarratorCharacters() const { return mNarratorCharacters; }
    // Replaces the set; the names are kept upper case.
    void SetNarratorCharacters(const std::set<std::string>& names);
    // Whether the narrator reads the character's dialogue (its name in any case).
    bool IsReadByNarrator(const std::string& character) const;

private:
    KVCharacter mNarrator;
    std::set<std::string> mSkipped;
    std::set<std::string> mNarratorCharacters;
};
