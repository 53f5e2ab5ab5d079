#pragma once
// KVCastCounter: the one way the cast of a script is counted, for the characters table and the
// cast report alike.

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class KVCastMemberList;

// Counts, scene by scene, each character's speeches, the scenes it speaks in and the scenes it
// appears in: every cue (both speakers of a dual dialogue too) counts a speech of its speaker in
// the current scene; a scene's stored non-speaking cast members appear in it (a stored speaking
// member counts only through its cues). Names that differ only in case are one character, shown
// in upper case as first met; members come in order of first appearance. A name is found through
// a map by its upper-cased form, so counting is linear in the cues. Scenes are keys the caller
// chooses (the heading's offset, or its index), one key for the text before the first heading.
class KVCastCounter {
public:
    struct Count {
        std::string name;
        int speeches = 0;
        std::set<int> speakingScenes;
        std::set<int> scenes;

        int GetNonSpeakingScenes() const { return static_cast<int>(scenes.size() - speakingScenes.size()); }
        bool operator==(const Count&) const = default;
    };

    // The scene what is counted next belongs to.
    void SetScene(int scene) { mScene = scene; }
    int GetScene() const { return mScene; }
    // A cue's speaker as the cue spells it (an extension in parentheses and the blanks around are
    // dropped); an empty name counts nothing.
    void CountSpeech(const std::string& cue);
    // The stored cast of the current scene.
    void CountStoredCast(const KVCastMemberList& cast);
    const std::vector<Count>& GetCounts() const { return mCounts; }
    std::vector<Count> TakeCounts();

    // A cue's character name: the text before its first "(", trimmed of tabs, carriage returns
    // and blanks.
    static std::string BaseName(const std::string& cue);

private:
    Count* FindOrAdd(const std::string& name);
    void Appear(const std::string& name, bool speaking);

    int mScene = 0;
    std::vector<Count> mCounts;
    std::unordered_map<std::string, std::size_t> mIndex;
};
