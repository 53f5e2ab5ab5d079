#pragma once
// KMAudioSinkOutput: speech played on the default sound device through Qt Multimedia.

#include <memory>

#include "platform/Speech/KMSpeechOutput.h"

class QAudioSink;
class KMAudioSinkBuffer;

// A QAudioSink pulling from an in-memory queue. Without a sound device (a headless machine) it is
// unavailable and plays nothing. Main thread only.
class KMAudioSinkOutput : public KMSpeechOutput {
public:
    KMAudioSinkOutput();
    ~KMAudioSinkOutput() override;
    KMAudioSinkOutput(const KMAudioSinkOutput&) = delete;
    KMAudioSinkOutput& operator=(const KMAudioSinkOutput&) = delete;

    bool IsAvailable() const override;
    void Begin(int sampleRate) override;
    void Append(const std::int16_t* samples, std::size_t count) override;
    void Finish() override;
    void Stop() override;
    void Suspend() override;
    void Resume() override;
    bool IsSuspended() const override;
    std::size_t GetQueuedSamples() const override;
    bool IsDrained() const override;

private:
    bool mAvailable = false;
    bool mSuspended = false;
    int mSampleRate = 0;
    std::unique_ptr<KMAudioSinkBuffer> mBuffer;
    std::unique_ptr<QAudioSink> mSink;
};
