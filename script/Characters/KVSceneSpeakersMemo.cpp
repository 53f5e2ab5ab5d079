#include "script/Characters/KVSceneSpeakersMemo.h"

#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Text/KVSPText.h"

namespace {

// Every cue of the text in text order, the two speakers of each dual-dialogue block at the
// block's offset.
KVSceneSpeakersMemo::Cues WalkCues(KVSPText& text) {
    KVSceneSpeakersMemo::Cues cues;
    std::vector<std::pair<int, std::string>> blocks =
        KVCastListUtils::DualDialogueSpeakers(text, {0, text.GetTextLength()});
    std::size_t block = 0;
    const auto addBlocksBefore = [&](int offset) {
        for (; block < blocks.size() && blocks[block].first < offset; ++block) {
            std::string name = KVCastMemberList::ToUpperName(blocks[block].second);
            if (!name.empty()) cues.push_back({std::move(name), blocks[block].first, blocks[block].second});
        }
    };
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const int start = (*it).start;
        addBlocksBefore(start);
        if (text.GetElementTypeAt(KVRangeSpec(start)) != KVElementTypes::kCharacter) continue;
        std::string typed = KVCastListUtils::CueNameAt(text, start);
        std::string name = KVCastMemberList::ToUpperName(typed);
        if (!name.empty()) cues.push_back({std::move(name), start, std::move(typed)});
    }
    addBlocksBefore(text.GetTextLength() + 1);
    return cues;
}

}  // namespace

void KVSceneSpeakersMemo::Follow(KVSPText& text) {
    const KVSPTextStamp now = KVSPTextStamp::Of(text);
    if (now == mState) return;
    mByOffset.clear();
    mSortedByOffset.clear();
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
    mSortedByOffset.erase(sceneOffset);
    return mByOffset[sceneOffset] = std::move(speakers);
}

void KVSceneSpeakersMemo::FollowSort(int option, const std::vector<std::string>& customOrder) {
    if (option == mSortOption && customOrder == mSortCustomOrder) return;
    mSortedByOffset.clear();
    mSortOption = option;
    mSortCustomOrder = customOrder;
}

const std::vector<std::string>* KVSceneSpeakersMemo::FindSorted(KVSPText& text, int sceneOffset, int option,
                                                                const std::vector<std::string>& customOrder) {
    Follow(text);
    FollowSort(option, customOrder);
    const auto found = mSortedByOffset.find(sceneOffset);
    return found != mSortedByOffset.end() ? &found->second : nullptr;
}

const std::vector<std::string>& KVSceneSpeakersMemo::KeepSorted(KVSPText& text, int sceneOffset, int option,
                                                                const std::vector<std::string>& customOrder,
                                                                std::vector<std::string> names) {
    Follow(text);
    FollowSort(option, customOrder);
    return mSortedByOffset[sceneOffset] = std::move(names);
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

const KVSceneSpeakersMemo::Cues& KVSceneSpeakersMemo::GetCues(KVSPText& text) {
    if (const Cues* kept = FindCues(text)) return *kept;
    return KeepCues(text, WalkCues(text));
}
