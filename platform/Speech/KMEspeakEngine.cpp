/*
 * Speaks text through eSpeak NG, loaded at run time. SpeakPrepared cuts the text into pieces and
 * hands them to a synthesis thread, which collects samples in mSynthesis.ready; a timer calls
 * Tick, which moves them to the output and reports the end. The two sides share mSynthesis under
 * its mutex and wake each other through its condition variable. A generation number, raised by
 * each new text and each stop, tells the thread that its work is out of date. The library must be
 * loaded before the thread starts.
 */
#include "platform/Speech/KMEspeakEngine.h"

#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Speech/KMAudioModule.h"

namespace {

using InitializePathFunction = void (*)(const char*);
using InitializeFunction = espeak_ng_STATUS (*)(espeak_ng_ERROR_CONTEXT*);
using InitializeOutputFunction = espeak_ng_STATUS (*)(espeak_ng_OUTPUT_MODE, int, const char*);
using ClearErrorFunction = void (*)(espeak_ng_ERROR_CONTEXT*);
using ListVoicesFunction = const espeak_VOICE** (*)(espeak_VOICE*);
using SampleRateFunction = int (*)();
using SetCallbackFunction = void (*)(t_espeak_callback*);
using SetVoiceFunction = espeak_ERROR (*)(const char*);
using SetParameterFunction = espeak_ERROR (*)(espeak_PARAMETER, int, int);
using GetParameterFunction = int (*)(espeak_PARAMETER, int);
using SynthFunction = espeak_ERROR (*)(const void*, size_t, unsigned int, espeak_POSITION_TYPE, unsigned int,
                                       unsigned int, unsigned int*, void*);

// Answers null when the library lacks the name; Load checks each result before it calls anything.
template <class Function>
Function Find(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

// The samples of the piece being synthesised: the library calls back inside Synth, on this thread.
std::vector<std::int16_t>& SynthesisTarget() {
    static std::vector<std::int16_t> samples;
    return samples;
}

// One piece may arrive in several calls, so samples are appended. The library's closing call has a
// null wave, and the answer 0 lets the synthesis go on.
int CollectSamples(short* wave, int count, espeak_EVENT*) {
    if (wave && count > 0) SynthesisTarget().insert(SynthesisTarget().end(), wave, wave + count);
    return 0;
}

// A voice's first language (the list holds a priority byte before each name).
std::string FirstLanguage(const espeak_VOICE& voice) {
    // Skipping the priority byte matters to Load, which tests whether the name begins with "en".
    return voice.languages && voice.languages[0] ? std::string(voice.languages + 1) : std::string();
}

// The variant's file name, "f3" of "!v/f3".
std::string VariantFile(const espeak_VOICE& variant) {
    const std::string id = variant.identifier;
    const std::size_t slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

// Changes what the synthesis thread is asked for, or takes what it made, under the lock; then
// wakes the thread, which may wait for either.
template <class Synthesis, class Change>
void WithSynthesis(Synthesis& synthesis, Change&& change) {
    {
        // The lock is released before the wake, so the woken thread does not at once block on it.
        const std::lock_guard lock(synthesis.mutex);
        change(synthesis);
    }
    synthesis.wake.notify_all();
}

// Moves the synthesis on to a new generation: the thread drops what it made for the one before.
template <class Synthesis>
void NextGeneration(Synthesis& synthesis, bool pending) {
    // Callers hold the lock. With pending true the thread takes up new pieces; with false it only
    // drops the old ones and sleeps.
    ++synthesis.generation;
    synthesis.pending = pending;
    synthesis.ready.clear();
    synthesis.done = false;
}

bool IsSentenceEnd(char c) {
    return c == '.' || c == '!' || c == '?';
}

// Splits a piece longer than the limit at its last clause mark, else its last space, within it.
void SplitLong(std::string piece, std::vector<std::string>& pieces) {
    while (piece.size() > KMEspeakEngine::kMaxPieceBytes) {
        const std::string head = piece.substr(0, KMEspeakEngine::kMaxPieceBytes);
        // The mark stays with the piece before it. Were the limit 10, "one, two three four" would
        // give "one,", then " two ", then "three four". A mark at position 0 counts as none.
        std::size_t cut = head.find_last_of(",;:");
        if (cut == std::string::npos || cut == 0) cut = head.find_last_of(' ');
        if (cut == std::string::npos || cut == 0) cut = KMEspeakEngine::kMaxPieceBytes - 1;
        // Never inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(piece[cut + 1]) & 0xC0) == 0x80) --cut;
        // The loop above steps back until the rest begins with a whole character: with a limit of
        // 10 and a three-byte character at bytes 8 to 10, cut goes from 9 to 7. The index cut + 1
        // exists because the piece is longer than the limit.
        pieces.push_back(piece.substr(0, cut + 1));
        piece.erase(0, cut + 1);
    }
    // A remainder of nothing but white space, such as a final line break, is dropped.
    if (piece.find_first_not_of(" \t\r\n") != std::string::npos) pieces.push_back(std::move(piece));
}

}  // namespace

// The entry points kept for use after loading.
struct KMEspeakEngine::Library {
    SampleRateFunction sampleRate = nullptr;
    SetVoiceFunction setVoice = nullptr;
    SetParameterFunction setParameter = nullptr;
    GetParameterFunction getParameter = nullptr;
    SynthFunction synth = nullptr;
    std::string voiceKey;
    int rate = 0;
    int pitch = 0;
};

KMEspeakEngine::KMEspeakEngine(std::string libraryName, std::string dataFolder,
                               std::unique_ptr<KMSpeechOutput> output)
    : mLibraryName(std::move(libraryName)), mDataFolder(std::move(dataFolder)), mOutput(std::move(output)) {}

// The thread uses mLibrary and mSynthesis, so it has to be joined before the members go. It looks
// at quit between pieces, which means the join may wait for the piece in hand.
KMEspeakEngine::~KMEspeakEngine() {
    StopTimer();
    WithSynthesis(mSynthesis, [](auto& synthesis) { synthesis.quit = true; });
    if (mThread.joinable()) mThread.join();
    if (mOutput) mOutput->Stop();
}

bool KMEspeakEngine::IsLoaded() const {
    Load();
    return mLibrary != nullptr;
}

const std::vector<KVTextToSpeechEngine::Voice>& KMEspeakEngine::GetVoices() const {
    Load();
    return mVoices;
}

// An output given to the constructor is used as it is; otherwise one is made on first use, which
// is what loads the sound module.
KMSpeechOutput& KMEspeakEngine::GetOutput() const {
    if (!mOutput) mOutput = KMAudioModule::MakeOutput();
    return *mOutput;
}

bool KMEspeakEngine::HasSoundOutput() const {
    // The library is tested first, so without it the sound module is not loaded either.
    return IsLoaded() && GetOutput().IsAvailable();
}

bool KMEspeakEngine::IsPaused() const {
    // Reads mOutput directly, since asking for the state should not create an output.
    return mSpeaking && mOutput && mOutput->IsSuspended();
}

bool KMEspeakEngine::IsBusy() const {
    return mSpeaking;
}

bool KMEspeakEngine::IsTimerRunning() const {
    return mTimer && mTimer->isActive();
}

void KMEspeakEngine::Load() const {
    // Runs once per engine, whatever the outcome: after a failure mLibrary stays null and the
    // voice list empty.
    std::call_once(mLoadOnce, [this] {
        void* library = dlopen(mLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        const auto initializePath = Find<InitializePathFunction>(library, "espeak_ng_InitializePath");
        const auto initialize = Find<InitializeFunction>(library, "espeak_ng_Initialize");
        const auto initializeOutput = Find<InitializeOutputFunction>(library, "espeak_ng_InitializeOutput");
        const auto clearError = Find<ClearErrorFunction>(library, "espeak_ng_ClearErrorContext");
        const auto listVoices = Find<ListVoicesFunction>(library, "espeak_ListVoices");
        const auto setCallback = Find<SetCallbackFunction>(library, "espeak_SetSynthCallback");
        auto loaded = std::make_unique<Library>();
        loaded->sampleRate = Find<SampleRateFunction>(library, "espeak_ng_GetSampleRate");
        loaded->setVoice = Find<SetVoiceFunction>(library, "espeak_SetVoiceByName");
        loaded->setParameter = Find<SetParameterFunction>(library, "espeak_SetParameter");
        loaded->getParameter = Find<GetParameterFunction>(library, "espeak_GetParameter");
        loaded->synth = Find<SynthFunction>(library, "espeak_Synth");
        if (!initializePath || !initialize || !initializeOutput || !clearError || !listVoices ||
            !setCallback || !loaded->sampleRate || !loaded->setVoice || !loaded->setParameter ||
            !loaded->getParameter || !loaded->synth)
            return;
        // The library's own one-call start ends the process when its data is missing; this one
        // answers a status.
        initializePath(mDataFolder.empty() ? nullptr : mDataFolder.c_str());
        // The error context is released whether or not the start succeeded; only the status
        // decides.
        espeak_ng_ERROR_CONTEXT error = nullptr;
        espeak_ng_STATUS status = initialize(&error);
        clearError(&error);
        if (status != ENS_OK) return;
        // Retrieval: synthesis into memory, in the calling thread, with no sound device.
        status = initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status != ENS_OK) return;
        setCallback(&CollectSamples);

        std::vector<Voice> voices;
        espeak_VOICE variantQuery{};
        variantQuery.languages = "variant";
        std::vector<Voice> variants;
        // The variants are gathered first because each English voice below is combined with every
        // one of them.
        for (const espeak_VOICE** list = listVoices(&variantQuery); list && *list; ++list) {
            const espeak_VOICE& variant = **list;
            if (!variant.name || !variant.identifier) continue;
            // A variant of gender 1 and age 30 is left out; gender 2 passes at any age.
            if (variant.gender == 2 || variant.age >= 50)
                variants.push_back({VariantFile(variant), variant.name, variant.gender, variant.age});
        }
        for (const espeak_VOICE** list = listVoices(nullptr); list && *list; ++list) {
            const espeak_VOICE& voice = **list;
            if (!voice.name || !voice.identifier) continue;
            voices.push_back({voice.identifier, voice.name, voice.gender, voice.age});
            // The test covers regional names too: "en-gb" passes, "de" does not. A voice "gmw/en"
            // with the variant "f3" adds the key "gmw/en+f3".
            if (FirstLanguage(voice).rfind("en", 0) != 0) continue;
            for (const Voice& variant : variants)
                voices.push_back({std::string(voice.identifier) + "+" + variant.id,
                                  std::string(voice.name) + " (" + variant.name + ")", variant.gender,
                                  variant.age});
        }
        // Ordered by name, byte by byte; equal names keep the library's order.
        std::stable_sort(voices.begin(), voices.end(),
                         [](const Voice& a, const Voice& b) { return a.name < b.name; });
        mVoices = std::move(voices);
        // Set last, so a non-null mLibrary means that every entry point was found, the library
        // started and the voices are listed.
        mLibrary = std::move(loaded);
    });
}

std::vector<std::string> KMEspeakEngine::SplitIntoPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A mark ends a sentence only before a space or at the end of the text. "Costs 3.5 now.
        // Go!" gives "Costs 3.5 now." and " Go!", the space staying with the second piece.
        const bool end = IsSentenceEnd(text[i]) && (i + 1 == text.size() || text[i + 1] == ' ');
        if (!end) continue;
        SplitLong(text.substr(start, i + 1 - start), pieces);
        start = i + 1;
    }
    if (start < text.size()) SplitLong(text.substr(start), pieces);
    return pieces;
}

// Returns without a change of state when there is no library or no device. The thread may begin
// before the output does, because its samples wait in ready until Tick takes them.
void KMEspeakEngine::SpeakPrepared(const std::string& text, const KVSpeechVoice& voice) {
    if (!IsLoaded() || !GetOutput().IsAvailable()) return;
    StartThread();
    WithSynthesis(mSynthesis, [&](auto& synthesis) {
        NextGeneration(synthesis, true);
        synthesis.pieces = SplitIntoPieces(text);
        synthesis.voice = voice;
    });
    mSpeaking = true;
    mFinished = false;
    GetOutput().Begin(mLibrary->sampleRate());
    StartTimer();
}

void KMEspeakEngine::StartThread() {
    // One thread serves all texts and sleeps between them; it is made at the first one.
    if (!mThread.joinable()) mThread = std::thread([this] { RunThread(); });
}

// The synthesis thread: the pieces of the newest text, one after another, never more than a second
// of sound ahead of what the output took; a text whose generation moved on is dropped.
void KMEspeakEngine::RunThread() {
    Library& library = *mLibrary;
    // One second of mono sound, counted in samples.
    const std::size_t ahead = static_cast<std::size_t>(library.sampleRate());
    std::unique_lock lock(mSynthesis.mutex);
    for (;;) {
        mSynthesis.wake.wait(lock, [this] { return mSynthesis.quit || mSynthesis.pending; });
        if (mSynthesis.quit) return;
        // Cleared under the lock together with the copies below, so a text set later raises it
        // again and is not missed. The copies let the lock go during the slow library calls.
        mSynthesis.pending = false;
        const std::uint64_t generation = mSynthesis.generation;
        const std::vector<std::string> pieces = mSynthesis.pieces;
        const KVSpeechVoice voice = mSynthesis.voice;
        lock.unlock();
        // The key names an installed voice (the engine resolved it); a variant follows a "+".
        if (library.setVoice(voice.key.c_str()) != EE_OK) library.setVoice("en");
        // The rate steps 0 to 4 ask for 50, 120, 190, 260 and 330; a value outside is moved to the
        // nearest end.
        library.setParameter(espeakRATE, 50 + 70 * std::clamp(voice.rate, 0, 4), 0);
        static constexpr int kPitchSteps[] = {-10, -5, 0, 5, 10};
        // The argument 0 asks for the default pitch, not the current one, so steps do not add up
        // from text to text: with a default of 50, step 4 gives 60 each time.
        const int base = static_cast<int>(std::lround(library.getParameter(espeakPITCH, 0)));
        library.setParameter(espeakPITCH,
                             std::clamp(base + kPitchSteps[std::clamp(voice.pitch, 0, 4)], 0, 100), 0);
        lock.lock();
        for (const std::string& piece : pieces) {
            // The room is checked before a piece, not within it, so ready may pass the limit by
            // the length of one piece. Tick empties ready and wakes this wait.
            mSynthesis.wake.wait(lock, [&] {
                return mSynthesis.quit || mSynthesis.generation != generation ||
                       mSynthesis.ready.size() < ahead;
            });
            if (mSynthesis.quit) return;
            if (mSynthesis.generation != generation) break;
            lock.unlock();
            std::vector<std::int16_t>& samples = SynthesisTarget();
            samples.clear();
            // Runs without the lock, so Tick and StopOutput are not held up. The length includes
            // the closing zero, and the call returns once the callback has received the whole
            // piece.
            library.synth(piece.c_str(), piece.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                          nullptr);
            lock.lock();
            // The text may have been replaced or stopped meanwhile. If generation 3 was being made
            // and 4 is now current, these samples are dropped, and the outer wait passes at once
            // if 4 brought a text.
            if (mSynthesis.generation != generation) break;
            mSynthesis.ready.insert(mSynthesis.ready.end(), samples.begin(), samples.end());
        }
        // Without the test, leaving the loop for a newer text would mark that text as done. A text
        // with no pieces comes straight here.
        if (mSynthesis.generation == generation) mSynthesis.done = true;
        mSynthesis.wake.notify_all();
    }
}

// Answers false on a timeout and true at once when nothing is being spoken. It takes no samples
// itself, so a text with pieces left and a full second ready needs Tick before it can be done.
bool KMEspeakEngine::WaitForSynthesis(int milliseconds) {
    std::unique_lock lock(mSynthesis.mutex);
    return mSynthesis.wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                    [this] { return mSynthesis.done || !mSpeaking; });
}

// One step of playback: take the samples, tell the output when they are complete, and notice when
// it has played out.
void KMEspeakEngine::Tick() {
    if (mSpeaking && mOutput) {
        KMSpeechOutput& output = *mOutput;
        bool made = false;
        WithSynthesis(mSynthesis, [&](auto& synthesis) {
            if (!synthesis.ready.empty()) {
                output.Append(synthesis.ready.data(), synthesis.ready.size());
                synthesis.ready.clear();
            }
            // Read under the same lock that took the samples, so Finish cannot come before the
            // last of them.
            made = synthesis.done;
        });
        // mFinished makes this happen once per text, though done stays set over many ticks.
        if (made && !mFinished) {
            output.Finish();
            mFinished = true;
        }
        if (output.IsDrained()) {
            mSpeaking = false;
            if (HasCallback()) SignalSpeechDone();
        }
    }
    DeliverSpeechDone();
    // Tested after the delivery: the timer goes on while a report is still pending, or if the
    // delivery led to new speech.
    if (!mSpeaking && !IsSpeechDonePending()) StopTimer();
}

// The thread drops its text at the next check and sleeps, as nothing is pending. No end of speech
// is signalled here.
void KMEspeakEngine::StopOutput() {
    WithSynthesis(mSynthesis, [](auto& synthesis) { NextGeneration(synthesis, false); });
    mSpeaking = false;
    mFinished = false;
    if (mOutput) mOutput->Stop();
    StopTimer();
}

void KMEspeakEngine::PauseOutput() {
    // Only the output is suspended; the timer and the synthesis carry on, so samples keep queuing
    // for the resume.
    if (mSpeaking) GetOutput().Suspend();
}

void KMEspeakEngine::ContinueOutput() {
    if (mSpeaking) GetOutput().Resume();
}

void KMEspeakEngine::StartTimer() {
    if (!mTimer) {
        // A QTimer fires in the event loop of the thread that made it, so speech has to be started
        // and stopped from that one thread.
        mTimer = std::make_unique<QTimer>();
        mTimer->setInterval(kTimerInterval);
        QObject::connect(mTimer.get(), &QTimer::timeout, [this] { Tick(); });
    }
    if (!mTimer->isActive()) mTimer->start();
}

void KMEspeakEngine::StopTimer() {
    if (mTimer) mTimer->stop();
}
