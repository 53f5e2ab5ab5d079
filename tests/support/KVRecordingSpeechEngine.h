#pragma once
// KVRecordingSpeechEngine: a speech engine that records what it is asked to say.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Speech/KVTextToSpeechEngine.h"

namespace kvtest {

// Speaks nothing: each Speak is kept with its resolved voice; FinishSpeaking plays the end of the
// text as the platform would (the flag), and Deliver runs the main-thread timer's step.
class KVRecordingSpeechEngine : public KVTextToSpeechEngine {
public:
    struct Spoken {
        std::string text;
        KVSpeechVoice voice;
    };

    explicit KVRecordingSpeechEngine(std::vector<Voice> voices = {}, bool loaded = true)
        : mVoices(std::move(voices)), mLoaded(loaded) {}

    bool IsLoaded() const override { return mLoaded; }
    const std::vector<Voice>& GetVoices() const override { return mVoices; }
    bool HasSoundOutput() const override { return mSound; }
    bool IsPaused() const override { return mPaused; }
    bool IsBusy() const override { return mBusy; }

    void SetSoundOutput(bool sound) { mSound = sound; }
    const std::vector<Spoken>& GetSpoken() const { return mSpoken; }
    void ClearSpoken() { mSpoken.clear(); }
    int GetStopCount() const { return mStops; }

    // The text being spoken has been played to its end.
    void FinishSpeaking() {
        if (!mBusy) return;
        mBusy = false;
        if (HasCallback()) SignalSpeechDone();
    }
    // FinishSpeaking, then the timer's delivery.
    void FinishAndDeliver() {
        FinishSpeaking();
        DeliverSpeechDone();
    }

protected:
    void SpeakPrepared(const std::string& text, const KVSpeechVoice& voice) override {
        mSpoken.push_back({text, voice});
        mBusy = true;
        mPaused = false;
    }
    void StopOutput() override {
        ++mStops;
        mBusy = false;
        mPaused = false;
    }
    void PauseOutput() override {
        if (mBusy) mPaused = true;
    }
    void ContinueOutput() override { mPaused = false; }

private:
    std::vector<Voice> mVoices;
    bool mLoaded;
    bool mSound = true;
    bool mBusy = false;
    bool mPaused = false;
    int mStops = 0;
    std::vector<Spoken> mSpoken;
};

// Installs an engine in the service slot for a test's scope and empties the slot after it.
class SpeechEngineScope {
public:
    explicit SpeechEngineScope(std::unique_ptr<KVTextToSpeechEngine> engine) {
        KVTextToSpeechEngine::Reset();
        mOldCreator = KVTextToSpeechEngine::ExchangeCreator({});
        mEngine = engine.get();
        KVTextToSpeechEngine::SetInstance(std::move(engine));
    }
    ~SpeechEngineScope() {
        KVTextToSpeechEngine::Reset();
        KVTextToSpeechEngine::ExchangeCreator(std::move(mOldCreator));
    }
    // The engine made only once the slot is emptied: only one engine may exist at a time, and the
    // program's start leaves its own engine in the slot.
    template <class Engine = KVRecordingSpeechEngine, class... Args>
    static std::unique_ptr<SpeechEngineScope> Make(Args&&... args) {
        KVTextToSpeechEngine::Reset();
        return std::make_unique<SpeechEngineScope>(std::make_unique<Engine>(std::forward<Args>(args)...));
    }
    SpeechEngineScope(const SpeechEngineScope&) = delete;
    SpeechEngineScope& operator=(const SpeechEngineScope&) = delete;

    template <class Engine = KVRecordingSpeechEngine>
    Engine& Get() const {
        return static_cast<Engine&>(*mEngine);
    }

private:
    KVTextToSpeechEngine* mEngine = nullptr;
    KVTextToSpeechEngine::Creator mOldCreator;
};

}  // namespace kvtest
