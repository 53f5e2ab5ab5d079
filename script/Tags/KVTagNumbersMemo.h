#pragma once
// KVTagNumbersMemo: the tag numbers the runs of a screenplay text carry, kept while the text
// stands and moved with its edits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/Text/KVSPTextStamp.h"

class KVSPText;

// A save writes the tags of the numbers the text's runs carry; reading them walks every style run
// of the text, and a tagged script has many. The numbers are kept here by stretches of the text
// (about kStretchUnits units each, covering it end to end), each with the numbers its runs carry,
// for one state of the text (KVSPTextStamp). The text tells the memo of each insertion and
// deletion (FollowEdit): when the edit alone moved the text on from the state kept, the stretches
// it reaches into or borders are walked again at the next question, and the others move with it;
// any other change (a restyle, a tag set, an undo the memo was not told of) walks the whole text
// again. A stretch holding an embedded object (a dual-dialogue block, whose columns are texts of
// their own, edited without the text's edits) is walked at every question.
// Owned by the text's side data; main thread only.
class KVTagNumbersMemo {
public:
    using Numbers = std::vector<std::uint16_t>;

    // The numbers (1 to 65535) the runs of the text carry, embedded texts included, each once, in
    // increasing order. Valid until the next call or edit.
    const Numbers& GetNumbersInUse(KVSPText& text);
    // Told by the text of each insertion and deletion while the engine is inside it: its change
    // count already counts the edit, the text's generation not yet.
    void FollowEdit(KVSPText& text, int position, int delta);
    // Forgets everything kept: the next question walks the whole text.
    void Clear();
    // How many stretches the last question walked (for tests of what an edit keeps).
    std::size_t GetWalkedCount() const { return mWalked; }

    // About the units of a stretch walked at once.
    static constexpr int kStretchUnits = 2048;

private:
    struct Stretch {
        int start = 0;
        int end = 0;
        Numbers numbers;  // each once, increasing
        bool embedded = false;
        bool stale = false;
    };

    // Forgets everything when the text is no longer in the state it was kept for.
    void Follow(KVSPText& text);
    // The stretches over [start, end), each of about kStretchUnits units, walked.
    std::vector<Stretch> Walk(KVSPText& text, int start, int end);
    void Count(const Numbers& numbers, int delta);

    KVSPTextStamp mState;
    // By start, one after another from 0 to the text's length; none before the first question.
    std::vector<Stretch> mStretches;
    bool mWalkedAll = false;
    // For each number, how many stretches carry it.
    std::vector<std::uint32_t> mCounts;
    Numbers mInUse;
    std::size_t mWalked = 0;
};
