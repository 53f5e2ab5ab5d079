/*
 * Turns a text and a wanted voice into a call of the platform's speech output and hands the end of
 * speech back to the caller. Speak prepares the text, settles the voice and stops the old output
 * before it stores the new callback and starts. The constructor and destructor maintain a pointer
 * to the live engine that does not depend on how the engine was made. The voice lookups scan the
 * same list and differ in the field they compare and in what they answer on a miss.
 */
#include "Common/Speech/KVTextToSpeechEngine.h"

#include "Common/Strings/KVString.h"

namespace {

// The engine that exists, made or not through the service slot.
KVTextToSpeechEngine*& LiveEngine() {
    static KVTextToSpeechEngine* engine = nullptr;
    return engine;
}

constexpr int kAllGenders = 3;
constexpr int kAllAges = 4;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

KVTextToSpeechEngine::KVTextToSpeechEngine() {
    // The test comes before the assignment, so a refused second engine leaves the first one
    // registered. The refused object's own destructor does not run, since its construction never
    // finished.
    if (LiveEngine()) throw KVTextToSpeechEngineExistsException();
    LiveEngine() = this;
}

KVTextToSpeechEngine::~KVTextToSpeechEngine() {
    if (LiveEngine() == this) LiveEngine() = nullptr;
}

KVTextToSpeechEngine& KVTextToSpeechEngine::GetInstance() {
    KVTextToSpeechEngine* engine = TryGetInstance();
    if (!engine) throw KVAssert(57, "Common/KVTextToSpeechEngine");
    return *engine;
}

bool KVTextToSpeechEngine::IsAvailable() {
    const KVTextToSpeechEngine* engine = PeekInstance();
    return engine && engine->IsLoaded();
}

std::vector<KVTextToSpeechEngine::Voice> KVTextToSpeechEngine::GetCandidateVoices(int, int) const {
    return GetVoices();
}

// The result points into the list that GetVoices returns, so it must not be kept past a change of
// that list.
const KVTextToSpeechEngine::Voice* KVTextToSpeechEngine::FindVoice(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const Voice& voice : GetVoices())
        if (voice.id == id) return &voice;
    return nullptr;
}

std::string KVTextToSpeechEngine::GetVoiceName(const std::string& id) const {
    const Voice* voice = FindVoice(id);
    return voice ? voice->name : std::string();
}

std::string KVTextToSpeechEngine::GetVoiceDisplayName(const std::string& id) const {
    const Voice* voice = FindVoice(id);
    return voice ? voice->name : id;
}

std::string KVTextToSpeechEngine::FindVoiceByName(const std::string& name) const {
    for (const Voice& voice : GetVoices())
        if (voice.name == name) return voice.id;
    return {};
}

std::string KVTextToSpeechEngine::FindVoiceKey(const std::string& name) const {
    for (const Voice& voice : GetVoices())
        if (voice.name == name) return voice.id;
    return name;
}

std::string KVTextToSpeechEngine::PrepareText(const std::string& text) {
    KVString lower(text);
    // Lower case has to come first, because the letter arithmetic in the loop holds for small
    // letters only.
    lower.ToLower();
    std::string prepared = lower.ToStdString();
    // Digits, spaces and other ASCII signs leave this set, so the capital waits for the next
    // letter: "HELLO. 3 CATS" becomes "Hello. 3 Cats". A decimal point counts as a sentence end
    // too, so "3.5 km" becomes "3.5 Km".
    bool capitalize = true;
    for (char& c : prepared) {
        if (capitalize && IsAsciiLetter(c)) {
            c = static_cast<char>(c - 'a' + 'A');
            capitalize = false;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // A sentence that starts with a letter outside ASCII keeps it as it is.
            capitalize = false;
        } else if (c == '.' || c == '!' || c == '?') {
            capitalize = true;
        }
    }
    return prepared;
}

std::string KVTextToSpeechEngine::ResolveVoiceKey(const KVSpeechVoice& voice) const {
    // A key counts as installed only when its voice has a name that is not empty.
    if (!GetVoiceName(voice.key).empty()) return voice.key;
    std::vector<Voice> candidates = GetCandidateVoices(voice.gender, voice.age);
    // The search widens in steps, giving up the age first and the gender last, so a voice of the
    // wanted gender is preferred over one that matches neither.
    if (candidates.empty()) candidates = GetCandidateVoices(voice.gender, kAllAges);
    if (candidates.empty()) candidates = GetCandidateVoices(kAllGenders, kAllAges);
    if (candidates.empty()) throw KVTextToSpeechException();
    return candidates.front().id;
}

KVSpeechVoice KVTextToSpeechEngine::ResolveVoice(const KVSpeechVoice& voice) const {
    KVSpeechVoice resolved = voice;
    const std::string key = ResolveVoiceKey({voice.key, 2, 2, 0, 2});
    // With a missing key, a wanted rate of 4 (330 words a minute) drops to 2 (190); an installed
    // key keeps its 4.
    if (key != voice.key) {
        resolved.key = key;
        resolved.rate = 2;
        resolved.pitch = 2;
    }
    return resolved;
}

void KVTextToSpeechEngine::Speak(const std::string& text, const KVSpeechVoice& voice,
                                 std::shared_ptr<KVSpeechCallbackObject> callback) {
    try {
        const std::string prepared = PrepareText(text);
        const KVSpeechVoice resolved = ResolveVoice(voice);
        if (resolved.key != voice.key && mReportedStandIns.insert(voice.key).second)
            mNewStandIn = StandIn{voice.key, resolved.key};
        // The old output is stopped before the flag is cleared, so an end signal it raised up to
        // then is dropped and does not reach the new callback.
        StopOutput();
        mDone.store(false);
        mCallback = std::move(callback);
        SpeakPrepared(prepared, resolved);
    } catch (const KVTextToSpeechException&) {
        // No voice to speak with: silence.
    }
}

void KVTextToSpeechEngine::Stop() {
    StopOutput();
    mDone.store(false);
}

void KVTextToSpeechEngine::Pause() {
    PauseOutput();
}

void KVTextToSpeechEngine::Continue() {
    ContinueOutput();
}

std::optional<KVTextToSpeechEngine::StandIn> KVTextToSpeechEngine::TakeNewStandIn() {
    return std::exchange(mNewStandIn, std::nullopt);
}

void KVTextToSpeechEngine::DeliverSpeechDone() {
    // The callback is tested first, so without one a pending signal stays set. The exchange reads
    // and clears the flag in one step, so a signal is delivered at most once.
    if (!mCallback || !mDone.exchange(false)) return;
    // The callback may speak the next text, which replaces the stored one.
    const std::shared_ptr<KVSpeechCallbackObject> callback = mCallback;
    callback->SpeechDone();
}

std::string KVTextToSpeechEngine::VoiceNameOf(const std::string& id) {
    const KVTextToSpeechEngine* engine = TryGetInstance();
    return engine ? engine->GetVoiceDisplayName(id) : id;
}

std::string KVTextToSpeechEngine::VoiceIdOf(const std::string& name) {
    const KVTextToSpeechEngine* engine = TryGetInstance();
    return engine ? engine->FindVoiceKey(name) : name;
}
