#include "Common/Speech/KVTextToSpeechEngine.h"

std::string KVTextToSpeechEngine::GetVoiceName(const std::string& id) const {
    for (const Voice& voice : GetVoices())
        if (voice.id == id) return voice.name;
    return id;
}

std::string KVTextToSpeechEngine::GetVoiceId(const std::string& name) const {
    for (const Voice& voice : GetVoices())
        if (voice.name == name) return voice.id;
    return name;
}

std::string KVTextToSpeechEngine::VoiceNameOf(const std::string& id) {
    const KVTextToSpeechEngine* engine = TryGetInstance();
    return engine ? engine->GetVoiceName(id) : id;
}

std::string KVTextToSpeechEngine::VoiceIdOf(const std::string& name) {
    const KVTextToSpeechEngine* engine = TryGetInstance();
    return engine ? engine->GetVoiceId(name) : name;
}
