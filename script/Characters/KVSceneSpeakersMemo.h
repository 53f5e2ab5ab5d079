#pragma once
// KVSceneSpeakersMemo: the speakers of each scene and the text's cues as last gathered, kept
// while the text stands.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Text/KVSPTextStamp.h"

class KVSPText;

// Gathering a scene's speakers reads every paragraph of the scene; a save asks for every scene's
// list twice (the scene properties and the script's cast) and the navigator again. The lists are
// kept by the scene's offset for one state of the text, known by the engine's change count, the
// text's edit generation and its length (as the scene list knows it). The text tells the memo of
// each insertion and deletion (FollowEdit): when the edit alone moved the text on from the state
// kept (no restyle, undo or other change came first), the lists of the scenes it did not touch
// are kept, their offsets moved with it, and only the touched scenes are gathered again; any
// other change starts afresh. The same state keeps the text's cues (every Character paragraph's
// speaker and offset), which each table and pane of the navigator that counts the cast would
// otherwise read from the whole text again; any edit forgets them. Beside each scene's speakers
// it keeps their names as last sorted, with the sort option and custom order they were sorted
// under, so that a save of an unchanged text does not sort every scene again.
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
    // Keeps the speakers gathered for the scene at the offset, over the scene's range, in the
    // text's present state; answers the list kept (valid until the text changes or another
    // scene is kept). A scene with dual-dialogue blocks (whose columns are texts of their own,
    // edited without the text's edits) is kept for the present state only.
    const KVCastMemberList& Keep(KVSPText& text, int sceneOffset, KVGenericRange<int> sceneRange,
                                 bool hasBlocks, KVCastMemberList speakers);
    // Told by the text of each insertion and deletion while the engine is inside it: its change
    // count already counts the edit, the text's generation not yet.
    void FollowEdit(KVSPText& text, int position, int delta);
    // Forgets everything kept: the next readings gather afresh.
    void Clear() {
        Forget();
        mState = {};
    }
    // How many scenes' lists are kept (for tests of what an edit keeps).
    std::size_t GetKeptCount() const;
    // The names of the scene's kept speakers ordered under the sort option and custom order, kept
    // beside the speakers while the text, the option and the order stand; null when none are.
    const std::vector<std::string>* FindSorted(KVSPText& text, int sceneOffset, int option,
                                               const std::vector<std::string>& customOrder);
    // Keeps the names sorted under the option and custom order for the scene at the offset in the
    // text's present state; answers the names kept (valid until the text, the option or the
    // order changes, or another scene is kept).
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

    // Forgets every scene's lists and the cues.
    void Forget();

    // What is kept of the scene at the offset: its speakers, its names as sorted, or both.
    struct Kept {
        int offset = 0;
        bool hasSpeakers = false;
        KVCastMemberList speakers;
        // The scene's range when gathered, moved with the edits since.
        KVGenericRange<int> range;
        bool hasBlocks = false;
        bool hasSorted = false;
        std::vector<std::string> sorted;
    };
    // The entry of the scene at the offset, made empty when there is none.
    Kept& EntryAt(int sceneOffset);
    Kept* FindEntry(int sceneOffset);

    KVSPTextStamp mState;
    // Ordered by offset: an edit moves the offsets after it in place, without gathering or
    // hashing the entries of the scenes it did not touch again. Each entry stands on its own, so
    // that dropping or adding one moves pointers, not the lists of every scene after it.
    std::vector<std::unique_ptr<Kept>> mKept;
    // Where FindEntry found an entry last (a place to try first; any value is safe).
    std::size_t mLastFound = 0;
    // Whether every entry has its speakers and no dual-dialogue block, so that an edit drops
    // none that it did not touch.
    bool mAllFollowable = true;
    int mSortOption = 0;
    std::vector<std::string> mSortCustomOrder;
    Cues mCues;
    bool mHaveCues = false;
    std::uint64_t mCuesGeneration = 0;
};
