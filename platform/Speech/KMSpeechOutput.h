#pragma once
// KMSpeechOutput: where the speech engine plays the sound it synthesised.

#include <cstddef>
#include <cstdint>
#include <vector>

// A queue of 16-bit mono samples and the device that plays them. The engine appends sound a
// sentence ahead of playback, says when the text's last sound has been appended, and asks on its
// timer whether the last sample has been played. Main thread only.
class KMSpeechOutput {
public:
    virtual ~KMSpeechOutput() = default;

    // Whether there is a device to play on; without one the engine speaks nothing.
    virtual bool IsAvailable() const = 0;
    // Begins a new text at the sample rate (samples a second); what was queued is dropped.
    virtual void Begin(int sampleRate) = 0;
    virtual void Append(const std::int16_t* samples, std::size_t count) = 0;
    // No more sound will come for this text.
    virtual void Finish() = 0;
    // Drops everything queued and stops playing at once.
    virtual void Stop() = 0;
    // Stops the sound at once / plays on from where it stopped.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual bool IsSuspended() const = 0;
    // Samples appended and not yet played.
    virtual std::size_t GetQueuedSamples() const = 0;
    // Whether the last sample of a finished text has been played.
    virtual bool IsDrained() const = 0;
};

// An output that plays into memory: each Play call moves queued samples to the played ones, so a
// test decides when sound is heard. Suspended, it plays nothing.
class KMMemorySpeechOutput : public KMSpeechOutput {
public:
    explicit KMMemorySpeechOutput(bool available = true) : mAvailable(available) {}

    bool IsAvailable() const override { return mAvailable; }
    void Begin(int sampleRate) override;
    void Append(const std::int16_t* samples, std::size_t count) override;
    void Finish() override { mFinished = true; }
    void Stop() override;
    void Suspend() override { mSuspended = true; }
    void Resume() override { mSuspended = false; }
    bool IsSuspended() const override { return mSuspended; }
    std::size_t GetQueuedSamples() const override { return mQueued.size(); }
    bool IsDrained() const override { return mFinished && mQueued.empty(); }

    // Plays up to count queued samples (all by default); answers how many were played.
    std::size_t Play(std::size_t count = static_cast<std::size_t>(-1));
    const std::vector<std::int16_t>& GetPlayed() const { return mPlayed; }
    int GetSampleRate() const { return mSampleRate; }
    int GetBeginCount() const { return mBegins; }

private:
    bool mAvailable;
    bool mFinished = false;
    bool mSuspended = false;
    int mSampleRate = 0;
    int mBegins = 0;
    std::vector<std::int16_t> mQueued;
    std::vector<std::int16_t> mPlayed;
};
