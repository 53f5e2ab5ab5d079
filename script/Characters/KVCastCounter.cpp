/*
 * Tallies speeches and scenes per character; cues and stored silent members share one path that
 * books the scene set beforehand.
 */
#include "script/Characters/KVCastCounter.h"

#include <utility>

#include "script/Paragraphs/KVCastMemberList.h"

std::string KVCastCounter::BaseName(const std::string& cue) {
    // With no parenthesis, find gives npos and the whole cue is kept.
    const std::string name = cue.substr(0, cue.find('('));
    const char* blanks = "\t\r ";
    const std::size_t first = name.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

KVCastCounter::Count* KVCastCounter::FindOrAdd(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string key = KVCastMemberList::ToUpperName(name);
    // Positions stay right when mCounts reallocates; a new name gets the index its entry takes
    // next.
    const auto [found, added] = mIndex.try_emplace(key, mCounts.size());
    if (added) mCounts.push_back(Count{std::move(key), 0, {}, {}});
    return &mCounts[found->second];
}

void KVCastCounter::Appear(const std::string& name, bool speaking) {
    Count* count = FindOrAdd(name);
    if (!count) return;
    // Speakers are entered here too, so speakingScenes stays within scenes and the difference of
    // their sizes is never negative.
    count->scenes.insert(mScene);
    if (!speaking) return;
    ++count->speeches;
    count->speakingScenes.insert(mScene);
}

void KVCastCounter::CountSpeech(const std::string& cue) {
    Appear(BaseName(cue), true);
}

void KVCastCounter::CountStoredCast(const KVCastMemberList& cast) {
    for (const KVCastMember& member : cast.GetMembers())
        if (!member.speaking) Appear(member.name, false);
}

std::vector<KVCastCounter::Count> KVCastCounter::TakeCounts() {
    // The positions refer to the counts handed over, so they go too.
    mIndex.clear();
    return std::move(mCounts);
}
