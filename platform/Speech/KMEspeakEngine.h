#pragma once
// KMEspeakEngine: the Linux speech engine, espeak-ng loaded at run time.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "platform/Speech/KMSpeechOutput.h"

class QTimer;

// Loads the espeak-ng library with dlopen on first use, in retrieval mode (it opens no sound device
// and starts no thread), and lists its voices (key: the voice file's name under
// espeak-ng-data/voices, such as "gmw/en-US"; the English voices also with each female or aged
// variant, "gmw/en-US+f3"; name: the voice's own name, a variant's after it). The program does not
// link against the library, so it runs, and files open and save, on systems without it: a library
// or data folder that cannot be loaded leaves the engine unavailable, with no voices. The library
// stays loaded for the rest of the process once loaded: its state is process-wide.
//
// Speaking synthesises the text into memory a sentence ahead of playback, on the engine's one
// synthesis thread (the library is called from no other once its voices are listed), and plays it
// through a KMSpeechOutput (the default sound device unless another is given). A 0.1-second timer,
// running only while there is speech, hands the synthesised sound to the output and delivers the
// end of the text once its last sample has been played. A stopped or replaced text is dropped
// where the thread stands: its sound never reaches the output and its end is never signalled.
class KMEspeakEngine : public KVTextToSpeechEngine {
public:
    static constexpr const char* kLibraryName = "libespeak-ng.so.1";
    // The timer's period, in milliseconds.
    static constexpr int kTimerInterval = 100;
    // A piece synthesised at once stays under this many bytes, so one timer tick stays short.
    static constexpr std::size_t kMaxPieceBytes = 160;

    // The library's file name as dlopen takes it; the folder that holds "espeak-ng-data" (empty:
    // the library's own default); the output (null: the default sound device).
    explicit KMEspeakEngine(std::string libraryName = kLibraryName, std::string dataFolder = {},
                            std::unique_ptr<KMSpeechOutput> output = {});
    ~KMEspeakEngine() override;

    bool IsLoaded() const override;
    const std::vector<Voice>& GetVoices() const override;
    bool HasSoundOutput() const override;
    bool IsPaused() const override;
    bool IsBusy() const override;

    // One step of the timer: the synthesised sound to the output, the end of the text when it has
    // been played, the delivery of that end. Tests call it in place of the timer.
    void Tick();
    // Waits (at most the time, in milliseconds) until the synthesis thread has made all of the
    // text being spoken; for tests and benchmarks.
    bool WaitForSynthesis(int milliseconds);
    bool IsTimerRunning() const;
    // The pieces a text is synthesised in: sentences, and long sentences split at clause marks or
    // spaces.
    static std::vector<std::string> SplitIntoPieces(const std::string& text);

protected:
    void SpeakPrepared(const std::string& text, const KVSpeechVoice& voice) override;
    void StopOutput() override;
    void PauseOutput() override;
    void ContinueOutput() override;

private:
    struct Library;
    // What the synthesis thread is asked to make, and what it made.
    struct Synthesis {
        std::mutex mutex;
        std::condition_variable wake;
        std::uint64_t generation = 0;  // of the text being spoken; a new text or a stop moves it on
        std::vector<std::string> pieces;
        KVSpeechVoice voice;
        bool pending = false;             // a text waits to be started by the thread
        std::vector<std::int16_t> ready;  // made and not yet handed to the output
        bool done = false;                // every piece of the generation's text is made
        bool quit = false;
    };

    void Load() const;
    KMSpeechOutput& GetOutput() const;
    void StartThread();
    void RunThread();
    void StartTimer();
    void StopTimer();

    std::string mLibraryName;
    std::string mDataFolder;
    mutable std::once_flag mLoadOnce;
    mutable std::unique_ptr<Library> mLibrary;
    mutable std::vector<Voice> mVoices;
    mutable std::unique_ptr<KMSpeechOutput> mOutput;
    std::unique_ptr<QTimer> mTimer;
    Synthesis mSynthesis;
    std::thread mThread;
    bool mSpeaking = false;
    bool mFinished = false;  // the output was told that no more sound comes
};
