#include "script/Characters/KVSceneSpeakersMemo.h"

#include "engine/document/TEDocumentSettings.h"
#include "script/Text/KVSPText.h"

KVSceneSpeakersMemo::State KVSceneSpeakersMemo::StateOf(KVSPText& text) {
    return {TextEngine::GetChangeCount(text.GetEngineRef()), text.GetEditGeneration(), text.GetTextLength()};
}

void KVSceneSpeakersMemo::Follow(KVSPText& text) {
    const State now = StateOf(text);
    if (now == mState) return;
    mByStart.clear();
    mState = now;
}

const KVCastMemberList* KVSceneSpeakersMemo::Find(KVSPText& text, const KVGenericRange<int>& range) {
    Follow(text);
    const auto found = mByStart.find(range.start);
    return found != mByStart.end() && found->second.first == range.end ? &found->second.second : nullptr;
}

void KVSceneSpeakersMemo::Keep(KVSPText& text, const KVGenericRange<int>& range, KVCastMemberList speakers) {
    Follow(text);
    mByStart[range.start] = {range.end, std::move(speakers)};
}
