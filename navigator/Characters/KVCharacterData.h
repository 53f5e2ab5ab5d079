#pragma once
// KVCharacterData: what the navigator counts of each character of a script.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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

// Counts the characters of a script: every Character cue counts a dialogue and makes its speaker
// speak in the scene it stands in; every member of a scene's stored cast appears in that scene.
// Characters come in order of first appearance (cues and casts in scene order). The walk over the
// cues is kept and reused while the text is unchanged (its change counts and length), so a
// rebuild that the text did not cause reads only the scenes' casts again. Main thread only.
class KVCharacterGatherer {
public:
    KVCharacterDataList Gather(KVScript& script);
    // How many walks over the text were made (for tests).
    int GetWalkCount() const { return mWalks; }

private:
    // One cue: the speaker and the index of the scene it stands in (-1 before the first scene).
    struct Cue {
        std::string name;
        int scene;
    };
    using TextKey = std::tuple<const void*, std::int64_t, std::uint64_t, int, int>;
    TextKey KeyOf(KVScript& script) const;
    std::vector<Cue> WalkCues(KVScript& script);

    TextKey mKey{};
    bool mHaveCues = false;
    std::vector<Cue> mCues;
    int mWalks = 0;
};
