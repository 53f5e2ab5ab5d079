#pragma once
// KVSPRevisionEditTracker: what the screenplay text's edits leave behind in revision mode.

#include <cstdint>
#include <vector>

#include "script/Text/KVSPTextEdits.h"

class KVSPText;

// While revision mode is on, a deletion the writer makes (not one an undo or a redo makes)
// leaves a deleted-text run of the active revision set at its position, and each edit is compared
// at the next idle pass: when the characters on its two sides carry different revision sets, the
// whole view is redrawn a little later, so that a burst of edits redraws once. The comparison waits because
// while the engine reports an edit its style runs are not in place yet. A new run marks the line that holds
// its position, which need not be the line the edit laid out again (a deletion at a line's end leaves it at
// the next line's start): once the edit's lines are laid out, the text reports the lines around each new run.
// Owns the queued comparisons, the due redraw and the runs' positions not yet reported; the
// text's timed action runs the comparisons.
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
    // Reports to the text's displays the lines around each deleted-text run made since the last
    // report (the line ending before its position and the line holding it), so that they repaint
    // the run's mark. Called once the edits' lines are laid out.
    void ReportDeletionLines();

private:
    struct Check {
        int position;
        int delta;
    };
    void RecordDeletion(int position);
    // Whether the edit is an undo's or a redo's of the script's history.
    bool IsUndoRunning() const;
    // Moves the positions not yet reported with an edit of delta units at position.
    void FollowEdit(int position, int delta);
    void QueueCheck(int position, int delta);
    bool DiffersInRevision(const Check& check);
    std::int32_t GetRevisionStyleAt(int offset);

    KVSPText& mText;
    std::vector<Check> mChecks;
    // When the scheduled redraw is due; 0: none.
    std::uint64_t mRedrawDue = 0;
    // Where deletions left runs since the last ReportDeletionLines (UTF-16 offsets).
    std::vector<int> mDeletedAt;
};
