#pragma once
// KVTextToSpeechEngine: the system's speech engine, as far as its voices are concerned.

#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

// The installed voices of the speech engine, each an identifier the engine knows it by and the
// name a user sees. The platform layer installs a creator (Linux: KMEspeakEngine, which loads
// espeak-ng at run time); without one, or when the engine cannot be loaded, there are no voices
// and every lookup answers what it was given, so stored voice names pass through unchanged.
// Reached through TryGetInstance (null: no engine). Main thread only.
class KVTextToSpeechEngine : public KVAbstractSingleton<KVTextToSpeechEngine> {
public:
    struct Voice {
        std::string id;
        std::string name;
        bool operator==(const Voice& other) const = default;
    };

    ~KVTextToSpeechEngine() override = default;

    // Whether the engine could be loaded.
    virtual bool IsAvailable() const = 0;
    // The installed voices, ordered by name; empty when the engine is unavailable.
    virtual const std::vector<Voice>& GetVoices() const = 0;

    // The name of the voice with the identifier; the identifier itself when no voice has it.
    std::string GetVoiceName(const std::string& id) const;
    // The identifier of the first voice whose name is exactly the text; the text itself when no
    // voice has that name.
    std::string GetVoiceId(const std::string& name) const;

    // The same lookups through the installed engine; without one the text comes back as given.
    static std::string VoiceNameOf(const std::string& id);
    static std::string VoiceIdOf(const std::string& name);
};
