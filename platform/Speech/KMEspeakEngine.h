#pragma once
// KMEspeakEngine: the Linux speech engine, espeak-ng loaded at run time.

#include <memory>
#include <mutex>
#include <string>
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
// Speaking synthesises the text into memory a sentence ahead of playback and plays it through a
// KMSpeechOutput (the default sound device unless another is given). A 0.1-second timer, running
// only while there is speech, makes the next sentence when the queued sound runs low and delivers
// the end of the text once its last sample has been played.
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

    // One step of the timer: the next piece when the queue runs low, the end of the text when it
    // has been played, the delivery of that end. Tests call it in place of the timer.
    void Tick();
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

    void Load() const;
    KMSpeechOutput& GetOutput() const;
    void SynthesizeNextPiece();
    void StartTimer();
    void StopTimer();

    std::string mLibraryName;
    std::string mDataFolder;
    mutable std::once_flag mLoadOnce;
    mutable std::unique_ptr<Library> mLibrary;
    mutable std::vector<Voice> mVoices;
    mutable std::unique_ptr<KMSpeechOutput> mOutput;
    std::unique_ptr<QTimer> mTimer;
    std::vector<std::string> mPieces;
    std::size_t mNextPiece = 0;
    bool mSpeaking = false;
};
