/*
 * Plays 16-bit mono samples by letting a QAudioSink pull them from a queue in memory. Begin
 * empties the queue and starts the sink, Append fills it, and Finish marks that no more will come.
 * Until that mark an empty queue yields silence; after it the sink runs dry, which IsDrained
 * watches for.
 */
#include "platform/Speech/KMAudioSinkOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <deque>

// The queue the sink pulls from; it counts what the sink took, so the end of a finished text is
// known when the sink has also played out its own buffer.
class KMAudioSinkBuffer : public QIODevice {
public:
    KMAudioSinkBuffer() { open(QIODevice::ReadOnly); }

    void Clear() {
        mQueue.clear();
        mFinished = false;
    }
    void Append(const std::int16_t* samples, std::size_t count) {
        const char* bytes = reinterpret_cast<const char*>(samples);
        mQueue.insert(mQueue.end(), bytes, bytes + count * sizeof(std::int16_t));
    }
    void SetFinished() { mFinished = true; }
    bool IsFinished() const { return mFinished; }
    std::size_t GetQueuedBytes() const { return mQueue.size(); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        // The base class adds what it holds in its own read buffer.
        return static_cast<qint64>(mQueue.size()) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const std::size_t count = std::min(static_cast<std::size_t>(maxSize), mQueue.size());
        std::copy_n(mQueue.begin(), count, data);
        mQueue.erase(mQueue.begin(), mQueue.begin() + static_cast<std::ptrdiff_t>(count));
        // Silence while the next sentence is being made, so the sink keeps pulling.
        if (count == 0 && !mFinished && maxSize > 0) {
            // At most 256 bytes, or 128 samples, so that new speech waits behind little silence.
            // Once finished, the read answers 0 instead and the sink can fall idle.
            const qint64 silence = std::min<qint64>(maxSize, 256);
            std::memset(data, 0, static_cast<std::size_t>(silence));
            return silence;
        }
        return static_cast<qint64>(count);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::deque<char> mQueue;
    bool mFinished = false;
};

// The device is looked for once, here; IsAvailable keeps giving that answer.
KMAudioSinkOutput::KMAudioSinkOutput() : mBuffer(std::make_unique<KMAudioSinkBuffer>()) {
    mAvailable = !QMediaDevices::defaultAudioOutput().isNull();
}

// The sink is stopped while the queue it reads still exists; mSink is also declared after mBuffer,
// so it is destroyed first.
KMAudioSinkOutput::~KMAudioSinkOutput() {
    if (mSink) mSink->stop();
}

bool KMAudioSinkOutput::IsAvailable() const {
    return mAvailable;
}

void KMAudioSinkOutput::Begin(int sampleRate) {
    Stop();
    if (!mAvailable) return;
    // A sink's format is fixed when it is made, so a new sample rate needs a new sink, while an
    // equal one reuses the old.
    if (!mSink || sampleRate != mSampleRate) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        mSink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        mSampleRate = sampleRate;
    }
    mSink->start(mBuffer.get());
}

void KMAudioSinkOutput::Append(const std::int16_t* samples, std::size_t count) {
    mBuffer->Append(samples, count);
}

void KMAudioSinkOutput::Finish() {
    mBuffer->SetFinished();
}

void KMAudioSinkOutput::Stop() {
    // The reset drops what the sink had already taken and ends its pulling before the queue is
    // emptied.
    if (mSink) mSink->reset();
    mBuffer->Clear();
    mSuspended = false;
}

void KMAudioSinkOutput::Suspend() {
    if (mSink) mSink->suspend();
    mSuspended = true;
}

void KMAudioSinkOutput::Resume() {
    if (mSink) mSink->resume();
    mSuspended = false;
}

bool KMAudioSinkOutput::IsSuspended() const {
    return mSuspended;
}

std::size_t KMAudioSinkOutput::GetQueuedSamples() const {
    return mBuffer->GetQueuedBytes() / sizeof(std::int16_t);
}

// Sound passes through two buffers, and the queue must be finished and empty before the sink's own
// is looked at. With a sink buffer of 8000 bytes of which 6000 are free, an active sink still has
// 2000 to play.
bool KMAudioSinkOutput::IsDrained() const {
    if (!mBuffer->IsFinished() || mBuffer->GetQueuedBytes() != 0) return false;
    // The sink's own buffer plays out before the sink falls idle.
    return !mSink || mSink->state() != QAudio::ActiveState || mSink->bytesFree() == mSink->bufferSize();
}
