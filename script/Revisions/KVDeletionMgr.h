#pragma once
// KVDeletionMgr: the deleted-text runs of a script.

#include <cstdint>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"
#include "script/Revisions/KVDeletionRun.h"
#include "script/Text/KVSPTextEdits.h"

class KVRevisionIndexLookup;

// Deleted text leaves nothing in the text, yet a revised script must still mark where something
// was taken out: each deletion made while revisions are tracked leaves a run at its position. The
// runs are kept sorted by position (runs may share one) and follow every edit of the text.
// Record: the runs as a keyed vector ("VectorSize", then "Object_1"...), repeats left out.
class KVDeletionMgr : public KVStreamObject, public KVSPTextEditSubscriber {
public:
    using Runs = std::vector<KVDeletionRun>;
    // The revision id that matches every run.
    static constexpr std::int32_t kAnyRevision = -1;

    KVDeletionMgr() = default;
    KVDeletionMgr(const KVDeletionMgr&) = delete;
    KVDeletionMgr& operator=(const KVDeletionMgr&) = delete;
    ~KVDeletionMgr() override = default;

    // A damaged record throws KVException "Corrupted file" and leaves the runs as they were.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Records a deletion at the position; a run of the same id already there is enough.
    void AddDeletionRun(std::int32_t revisionID, int position);
    // Follows an edit of delta characters at the position (negative for a deletion): runs after
    // the position move, and those inside deleted text collapse onto the position. A run exactly
    // at the position stays. The runs stay in order, so none is sorted again.
    void AdjustPositions(int delta, int position);
    // The script's text's edits move the runs.
    void TextEdited(const KVSPTextEdit& edit) override { AdjustPositions(edit.delta, edit.position); }
    // Removes the runs of the id (any for kAnyRevision) with start <= position < end; true when
    // any was removed.
    bool RemoveRunsInRange(std::int32_t revisionID, KVGenericRange<int> range);
    // The highest list position of the sets named by the runs with start <= position < end (a run
    // whose set is unknown counts -1); -1 when no run lies there.
    int GetHighestRevisionIndex(const KVRevisionIndexLookup& revisions, KVGenericRange<int> range) const;
    // The id of the run with start <= position <= end (the end included) whose set comes latest
    // in the order of the sets; -1 when no run of a known set lies there.
    std::int32_t GetHighestRevisionID(const KVRevisionIndexLookup& revisions,
                                      KVGenericRange<int> range) const;
    // Whether a run of the id lies at start <= position < end; a caret range {p, p} asks for a run
    // exactly at p.
    bool FindRun(std::int32_t revisionID, KVGenericRange<int> range) const;

    const Runs& GetDeletionRuns() const { return mRuns; }
    // Replaces the runs with a copy of a vector sorted by position.
    void SetDeletionRuns(const Runs& runs) { mRuns = runs; }

private:
    void Sort();
    void RemoveDuplicates();

    Runs mRuns;
};
