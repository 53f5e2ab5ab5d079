#pragma once
// KVCharacterData: what the navigator counts of each character of a script.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "script/Paragraphs/KVCastMemberList.h"

class KVScript;

// One character: its name (upper case, as cues and cast lists store it), the number of its
// dialogues (its cues), and the scenes (indexes in the scene list) it speaks in and appears in.
struct KVCharacterData {
    std::string name;
    int dialogues = 0;
    std::set<int> speakingScenes;
    std::set<int> scenes;

    bool operator==(const KVCharacterData& other) const = default;
};

using KVCharacterDataList = std::vector<KVCharacterData>;

// Counts the characters of a script as the cast report does (KVCastCounter): every cue, both
// speakers of a dual dialogue included, counts a dialogue and makes its speaker speak in the scene
// it stands in (the text before the first heading is a scene of its own, kBeforeFirstScene); every
// non-speaking member of a scene's stored cast appears in that scene. Characters come in order of
// first appearance (cues and casts in scene order). The walk over the
// cues is kept beside the text (its speakers memo) while the text is unchanged, and shared by
// every gatherer, so a rebuild or a new table the text did not cause reads only the scenes' casts
// again. The gatherer keeps its last list with what it was counted from (the cues, the scenes'
// offsets and their casts): a gathering that finds all of them as they were answers that list
// without counting. Main thread only.
class KVCharacterGatherer {
public:
    // The scene index of the text before the first heading.
    static constexpr int kBeforeFirstScene = -1;

    KVCharacterDataList Gather(KVScript& script);
    // How many walks over the text this gatherer made (for tests).
    int GetWalkCount() const { return mWalks; }
    // How many times this gatherer counted the cast afresh (for tests).
    int GetCountCount() const { return mCounts; }

private:
    struct Counted {
        std::uint64_t cuesGeneration = 0;
        std::vector<int> sceneOffsets;
        std::vector<KVCastMemberList> casts;
        KVCharacterDataList characters;
    };
    // Whether the script's scenes still stand at the offsets with the casts counted.
    bool IsCountedCurrent(KVScript& script, std::uint64_t cuesGeneration) const;

    int mWalks = 0;
    int mCounts = 0;
    Counted mCounted;
};
