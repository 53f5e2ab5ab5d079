/*
 * Moves samples from a queue to a played list in memory, standing in for a sound device whose
 * clock is the Play call.
 */
#include "platform/Speech/KMSpeechOutput.h"

#include <algorithm>

// Leaves mPlayed alone, so it gathers the sound of successive texts.
void KMMemorySpeechOutput::Begin(int sampleRate) {
    mSampleRate = sampleRate;
    mQueued.clear();
    mFinished = false;
    mSuspended = false;
    ++mBegins;
}

void KMMemorySpeechOutput::Append(const std::int16_t* samples, std::size_t count) {
    mQueued.insert(mQueued.end(), samples, samples + count);
}

void KMMemorySpeechOutput::Stop() {
    mQueued.clear();
    mFinished = false;
    mSuspended = false;
}

std::size_t KMMemorySpeechOutput::Play(std::size_t count) {
    if (mSuspended) return 0;
    // With 3 samples queued, Play(5) moves and answers 3.
    const std::size_t played = std::min(count, mQueued.size());
    mPlayed.insert(mPlayed.end(), mQueued.begin(), mQueued.begin() + static_cast<std::ptrdiff_t>(played));
    mQueued.erase(mQueued.begin(), mQueued.begin() + static_cast<std::ptrdiff_t>(played));
    return played;
}
