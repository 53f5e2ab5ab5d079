/*
 * Stores an actor as a name and a voice, and builds the starting cast from a fixed table. Each
 * row's preferred voice name, gender and age go through a search of the speech engine's voices,
 * and the key found becomes part of that actor's voice spec. The base's part of the record is
 * handled first both in reading and in writing, so the two must change together.
 */
#include "script/Aids/KVActor.h"

#include <cstdlib>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVActor::Read(KVIStream& stream) {
    KVNameObject::Read(stream);
    stream.ReadObject(mVoice);
}

void KVActor::Write(KVOStream& stream) {
    KVNameObject::Write(stream);
    stream.WriteObject(mVoice);
}

const std::vector<KVActor::DefaultRow>& KVActor::GetDefaultRows() {
    static const std::vector<DefaultRow> rows = {
        {"Man 1", "English (America)", 1, 36, "voice-token-1", 2, 3},
        {"Man 2", "English (Great Britain)", 1, 36, "voice-token-2", 2, 2},
        {"Woman 1", "English (America) (female3)", 2, 36, "voice-token-3", 2, 2},
        {"Woman 2", "English (Great Britain) (female2)", 2, 36, "voice-token-3", 2, 2},
        {"Boy 1", "English (Scotland)", 1, 6, "voice-token-1", 2, 3},
        {"Boy 2", "English (America) (female4)", 1, 6, "voice-token-3", 2, 1},
        {"Girl 1", "English (America) (female4)", 2, 6, "voice-token-3", 2, 2},
        {"Girl 2", "English (America) (female4)", 2, 6, "voice-token-3", 2, 3},
        {"Old Man", "English (Great Britain) (croak)", 1, 66, "voice-token-2", 2, 2},
        {"Old Woman", "English (America) (grandma)", 2, 66, "voice-token-3", 1, 2},
    };
    return rows;
}

std::string KVActor::FindDefaultVoice(const std::string& preferredName, int gender, int age) {
    const std::vector<KVTextToSpeechEngine::Voice>& voices = KVTextToSpeechEngine::GetInstance().GetVoices();
    // The search below starts from front(), which needs at least one voice.
    if (voices.empty()) return {};
    for (const KVTextToSpeechEngine::Voice& voice : voices)
        if (voice.name == preferredName) return voice.id;
    const KVTextToSpeechEngine::Voice* best = &voices.front();
    for (const KVTextToSpeechEngine::Voice& voice : voices) {
        if (voice.gender != gender) continue;
        // A best of the wrong gender gives way to the first voice of the right one; after that
        // only a strictly smaller age gap wins. For age 36, voices of the right gender aged 30 and
        // 42 both differ by 6, so the one listed first stays.
        if (best->gender != gender || std::abs(voice.age - age) < std::abs(best->age - age)) best = &voice;
    }
    return best->id;
}

std::vector<KVActor> KVActor::MakeDefaultActors() {
    if (!KVTextToSpeechEngine::IsAvailable()) return {};
    std::vector<KVActor> actors;
    for (const DefaultRow& row : GetDefaultRows()) {
        const std::string voice = FindDefaultVoice(row.preferredVoice, row.gender, row.age);
        // The key found goes second, the slot that ToSpeechVoice hands to the engine; the row's
        // own token goes first.
        actors.emplace_back(row.name, KVVoiceSpec(row.winVoice, voice, row.rate, row.pitch, 0, 2));
    }
    return actors;
}
