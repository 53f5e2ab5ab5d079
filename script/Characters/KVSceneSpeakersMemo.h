#pragma once
// KVSceneSpeakersMemo: the speakers of each scene and the text's cues as last gathered, kept
// while the text stands.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Text/KVSPTextStamp.h"

class KVSPText;

// Gathering a scene's speakers reads every paragraph of the scene; a save asks for every scene's
// list twice (the scene properties and the script's cast) and the navigator again. The lists are
// kept by the scene's offset (which, in one state of the text, gives its range) for one state of
// the text, known by the engine's change count, the text's edit generation and its length (as the
// scene list knows it); any edit starts afresh. The same state keeps the text's cues (every
// Character paragraph's speaker and offset), which each table and pane of the navigator that
// counts the cast would otherwise read from the whole text again. Beside each scene's speakers it
// keeps their names as last sorted, with the sort option and custom order they were sorted under,
// so that a save of an unchanged text does not sort every scene again.
// Owned by the text's side data; main thread only.
class KVSceneSpeakersMemo {
public:
    // A Character paragraph (or one speaker of a dual-dialogue block, at the block's offset): its
    // speaker (upper case, as cast lists store names), its start and the speaker as the cue
    // spells it.
    struct Cue {
        std::string name;
        int offset = 0;
        std::string typed;
        bool operator==(const Cue&) const = default;
    };
    using Cues = std::vector<Cue>;

    // The speakers kept for the scene at the offset in the text's present state; null when none are.
    const KVCastMemberList* Find(KVSPText& text, int sceneOffset);
    // Keeps the speakers gathered for the scene at the offset in the text's present state; answers
    // the list kept (valid until the text changes).
    const KVCastMemberList& Keep(KVSPText& text, int sceneOffset, KVCastMemberList speakers);
    // The names of the scene's kept speakers ordered under the sort option and custom order, kept
    // beside the speakers while the text, the option and the order stand; null when none are.
    const std::vector<std::string>* FindSorted(KVSPText& text, int sceneOffset, int option,
                                               const std::vector<std::string>& customOrder);
    // Keeps the names sorted under the option and custom order for the scene at the offset in the
    // text's present state; answers the names kept (valid until the text, the option or the
    // order changes).
    const std::vector<std::string>& KeepSorted(KVSPText& text, int sceneOffset, int option,
                                               const std::vector<std::string>& customOrder,
                                               std::vector<std::string> names);
    // The cues kept for the text's present state, in text order; null when none are.
    const Cues* FindCues(KVSPText& text);
    // The cues of the text in its present state, read from the text when none are kept.
    const Cues& GetCues(KVSPText& text);
    // Tells apart every set of cues kept, by any memo of the process: a reader that gathered from
    // cues of this number may keep what it made of them while the number stands.
    std::uint64_t GetCuesGeneration() const { return mCuesGeneration; }

private:
    // Forgets every list when the text is no longer in the state they were gathered in.
    void Follow(KVSPText& text);
    // Keeps every cue of the text in its present state.
    const Cues& KeepCues(KVSPText& text, Cues cues);
    // Forgets every sorted list when the option or the order differs from the one they were
    // sorted under.
    void FollowSort(int option, const std::vector<std::string>& customOrder);

    KVSPTextStamp mState;
    std::unordered_map<int, KVCastMemberList> mByOffset;
    std::unordered_map<int, std::vector<std::string>> mSortedByOffset;
    int mSortOption = 0;
    std::vector<std::string> mSortCustomOrder;
    Cues mCues;
    bool mHaveCues = false;
    std::uint64_t mCuesGeneration = 0;
};
