#include "script/Characters/KVSceneSpeakersMemo.h"

#include <utility>

void KVSceneSpeakersMemo::Follow(KVSPText& text) {
    const KVSPTextStamp now = KVSPTextStamp::Of(text);
    if (now == mState) return;
    mByOffset.clear();
    mCues.clear();
    mHaveCues = false;
    mCuesGeneration = 0;
    mState = now;
}

const KVCastMemberList* KVSceneSpeakersMemo::Find(KVSPText& text, int sceneOffset) {
    Follow(text);
    const auto found = mByOffset.find(sceneOffset);
    return found != mByOffset.end() ? &found->second : nullptr;
}

const KVCastMemberList& KVSceneSpeakersMemo::Keep(KVSPText& text, int sceneOffset,
                                                  KVCastMemberList speakers) {
    Follow(text);
    return mByOffset[sceneOffset] = std::move(speakers);
}

const KVSceneSpeakersMemo::Cues* KVSceneSpeakersMemo::FindCues(KVSPText& text) {
    Follow(text);
    return mHaveCues ? &mCues : nullptr;
}

const KVSceneSpeakersMemo::Cues& KVSceneSpeakersMemo::KeepCues(KVSPText& text, Cues cues) {
    Follow(text);
    mCues = std::move(cues);
    mHaveCues = true;
    // One count for the process, so that a memo made where a forgotten one stood never repeats
    // a number.
    static std::uint64_t lastGeneration = 0;
    mCuesGeneration = ++lastGeneration;
    return mCues;
}
