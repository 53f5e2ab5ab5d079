#pragma once
// KVSPRevisionEditTracker: what the screenplay text's edits leave behind in revision mode.

#include <cstdint>
#include <vector>

#include "script/Text/KVSPTextEdits.h"

class KVSPText;

// While revision mode is on, a deletion leaves a deleted-text run of the active revision set at
// its position, and each edit is compared at the next idle pass: when the characters on its two
// sides carry different revision sets, the whole view is redrawn a little later, so that a burst
// of edits redraws once. The comparison waits because while the engine reports an edit its style
// runs are not in place yet. Owns the queued comparisons and the due redraw; the text's timed
// action runs them.
class KVSPRevisionEditTracker : public KVSPTextEditSubscriber {
public:
    // The redraw comes this many clock ticks after an edit next to a run of another revision set.
    static constexpr std::uint64_t kRedrawDelay = 2500;

    // The text (not owned) outlives this and is the time handler that is scheduled.
    explicit KVSPRevisionEditTracker(KVSPText& text) : mText(text) {}
    KVSPRevisionEditTracker(const KVSPRevisionEditTracker&) = delete;
    KVSPRevisionEditTracker& operator=(const KVSPRevisionEditTracker&) = delete;

    // After an edit of delta units at position; nothing outside revision mode.
    void TrackEdit(int position, int delta);
    void TextEdited(const KVSPTextEdit& edit) override { TrackEdit(edit.position, edit.delta); }
    // The timed action's part: runs the queued comparisons and schedules the redraw when one
    // found different sets; false when nothing was queued (the redraw itself is due).
    bool RunChecks();
    // The due redraw was done.
    void RedrawDone() { mRedrawDue = 0; }

private:
    struct Check {
        int position;
        int delta;
    };
    void RecordDeletion(int position);
    void QueueCheck(int position, int delta);
    bool DiffersInRevision(const Check& check);
    std::int32_t GetRevisionStyleAt(int offset);

    KVSPText& mText;
    std::vector<Check> mChecks;
    // When the scheduled redraw is due; 0: none.
    std::uint64_t mRedrawDue = 0;
};
