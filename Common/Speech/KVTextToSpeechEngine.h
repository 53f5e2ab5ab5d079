#pragma once
// KVTextToSpeechEngine: the one speech engine: the installed voices and the speaking of a text.

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVException.h"
#include "Common/Speech/KVSpeechCallbackObject.h"
#include "Common/Speech/KVSpeechVoice.h"

// A failure inside the engine while it prepares a text (no voice to speak with); Speak catches it.
class KVTextToSpeechException : public KVException {
public:
    KVTextToSpeechException() : KVException("error", 0) {}
};

// A second engine was made while one exists; the first stays as it was.
class KVTextToSpeechEngineExistsException : public KVException {
public:
    static constexpr const char* kMessage = "More than one text-to-speech object cannot be created.";
    KVTextToSpeechEngineExistsException() : KVException(kMessage, 0) {}
};

// The installed voices, each a key the engine knows it by and the name a user sees, and one
// speech output. The platform layer installs a creator (Linux: KMEspeakEngine, which loads
// espeak-ng at run time); the program's start-up makes the engine, and only one may exist at a
// time. Without an engine, or when its synthesizer cannot be loaded, speech is unavailable and
// every name lookup answers what it was given, so stored voice names pass through unchanged.
//
// Speaking: the text is put into sentence case, its voice resolved (a key this machine lacks
// speaks with the first candidate voice at the middle rate and pitch), any speech in progress is
// stopped without its done signal, and the platform speaks it. The platform's end of speech may
// come on another thread; it only sets a flag, which DeliverSpeechDone (the platform's timer on the
// main thread) hands to the callback object. Main thread only otherwise.
class KVTextToSpeechEngine : public KVAbstractSingleton<KVTextToSpeechEngine> {
public:
    struct Voice {
        std::string id;
        std::string name;
        int gender = 0;  // the synthesizer's: 0 none, 1 male, 2 female
        int age = 0;     // in years; 0 unknown
        bool operator==(const Voice& other) const = default;
    };
    // A stored voice key this machine lacks and the voice that speaks in its place.
    struct StandIn {
        std::string wanted;
        std::string used;
        bool operator==(const StandIn& other) const = default;
    };

    // Throws KVTextToSpeechEngineExistsException while another engine exists.
    KVTextToSpeechEngine();
    KVTextToSpeechEngine(const KVTextToSpeechEngine&) = delete;
    KVTextToSpeechEngine& operator=(const KVTextToSpeechEngine&) = delete;
    ~KVTextToSpeechEngine() override;

    // The engine; throws KVAssert when none has been made.
    static KVTextToSpeechEngine& GetInstance();
    // Whether an engine exists and its synthesizer could be loaded.
    static bool IsAvailable();

    // Whether the synthesizer could be loaded.
    virtual bool IsLoaded() const = 0;
    // The installed voices, ordered by name (byte order); empty when the engine is unavailable.
    virtual const std::vector<Voice>& GetVoices() const = 0;
    // The voices that may stand in for a voice of the gender and age codes (KVVoiceSpec's, 3 and 4
    // meaning any), best first; this engine answers every voice.
    virtual std::vector<Voice> GetCandidateVoices(int gender, int age) const;
    // Whether there is a sound device to play speech on.
    virtual bool HasSoundOutput() const { return false; }

    // The voice's name; empty when the key names no installed voice.
    std::string GetVoiceName(const std::string& id) const;
    // As GetVoiceName, but the key itself when it names no installed voice.
    std::string GetVoiceDisplayName(const std::string& id) const;
    // The key of the first voice whose name is exactly the text; empty when none.
    std::string FindVoiceByName(const std::string& name) const;
    // As FindVoiceByName, but the text itself when no voice has that name.
    std::string FindVoiceKey(const std::string& name) const;
    // The installed voice of the description (Voice::gender, age) or null.
    const Voice* FindVoice(const std::string& id) const;

    // Speaks the text (UTF-8) with the voice; the callback (may be empty) is told when it has been
    // spoken. Nothing is spoken when no voice can be found.
    void Speak(const std::string& text, const KVSpeechVoice& voice,
               std::shared_ptr<KVSpeechCallbackObject> callback);
    // Stops at once; a done signal not yet delivered is dropped.
    void Stop();
    // Pauses at once; Continue goes on where it paused.
    void Pause();
    void Continue();
    virtual bool IsPaused() const { return false; }
    // Whether any speech is in progress (paused speech included).
    virtual bool IsBusy() const { return false; }

    // The voice the text would be spoken with; throws KVTextToSpeechException when there is no
    // voice at all.
    KVSpeechVoice ResolveVoice(const KVSpeechVoice& voice) const;
    // Lower case, then the first ASCII letter of the text and the first after every ".", "!" and
    // "?" upper case.
    static std::string PrepareText(const std::string& text);

    // A stand-in voice not reported before (each wanted key is reported once), or nothing.
    std::optional<StandIn> TakeNewStandIn();

    // The main-thread delivery: when a done signal is pending and a callback is stored, clears the
    // signal and tells the callback. The platform calls it from its timer.
    void DeliverSpeechDone();
    // Whether a done signal is waiting for its delivery.
    bool IsSpeechDonePending() const { return mDone.load(); }

    // The same lookups through the engine, when one exists; without one the text comes back as
    // given.
    static std::string VoiceNameOf(const std::string& id);
    static std::string VoiceIdOf(const std::string& name);

protected:
    // The platform's speaking of a prepared text with a resolved voice; any speech in progress has
    // been stopped. Nothing here.
    virtual void SpeakPrepared(const std::string& text, const KVSpeechVoice& voice) {
        (void)text;
        (void)voice;
    }
    virtual void StopOutput() {}
    virtual void PauseOutput() {}
    virtual void ContinueOutput() {}
    // The end of the spoken text; callable from any thread.
    void SignalSpeechDone() { mDone.store(true); }
    // Whether a callback object waits for the end of the text being spoken.
    bool HasCallback() const { return mCallback != nullptr; }

private:
    std::string ResolveVoiceKey(const KVSpeechVoice& voice) const;

    std::shared_ptr<KVSpeechCallbackObject> mCallback;
    std::atomic<bool> mDone{false};
    std::set<std::string> mReportedStandIns;
    std::optional<StandIn> mNewStandIn;
};
