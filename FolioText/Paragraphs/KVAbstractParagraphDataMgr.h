#pragma once
// KVAbstractParagraphDataMgr: what a text object asks of the keeper of its paragraph data.

#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVAbstractParagraphRun;
class KVFolioText;
class KVPositionSpec;
class KVRangeSpec;

// Keeps one data record (run) per paragraph of a text in step with the text's edits. The text is
// not owned and is null until set. Positions and ranges are resolved against that text; offsets
// are UTF-16 offsets.
class KVAbstractParagraphDataMgr {
public:
    // Which run GetRunIndexAt answers for a position.
    enum class RunSearch { kLastStartingAtOrBefore, kFirstEndingAfter };
    // Where SnapRunToParagraph looks for the paragraph: at the given position, or at the run's start
    // as an edit of `delta` units at the position leaves it.
    enum class SnapAt { kPosition, kChange };

    KVAbstractParagraphDataMgr() = default;
    KVAbstractParagraphDataMgr(const KVAbstractParagraphDataMgr&) = delete;
    KVAbstractParagraphDataMgr& operator=(const KVAbstractParagraphDataMgr&) = delete;
    virtual ~KVAbstractParagraphDataMgr() = 0;

    // Keeps the runs in step with an insertion (delta > 0) or a deletion (delta <= 0) at position.
    virtual void OnTextChanged(int delta, const KVPositionSpec& position) = 0;
    virtual int GetRunIndexAt(const KVPositionSpec& position, RunSearch search) = 0;
    // Inserts a run at the offset, copies `run` into it and snaps it to the paragraph there.
    virtual void SetRunAt(const KVAbstractParagraphRun& run, int offset) = 0;
    // Inserts a new empty run before the first run ending after the position; null when none is kept.
    virtual KVAbstractParagraphRun* InsertRunAt(const KVPositionSpec& position) = 0;
    // The run holding the position; null when none.
    virtual KVAbstractParagraphRun* GetRunAt(const KVPositionSpec& position) = 0;
    // The runs that start inside the range (not owned).
    virtual std::vector<KVAbstractParagraphRun*> GetRunsInRange(const KVRangeSpec& range) = 0;
    // The run at the index (null when none); *outCount (may be null) gets the number of runs.
    virtual KVAbstractParagraphRun* GetRunByIndex(int index, int* outCount) = 0;

    void SetText(KVFolioText* text) { mText = text; }
    KVFolioText* GetText() const { return mText; }

    // Makes the run's range the text's paragraph that holds its start: with kPosition the paragraph
    // at `position`; with kChange the run's start, moved by `delta` when the run starts at the
    // change and is not empty. The text must be set.
    void SnapRunToParagraph(KVAbstractParagraphRun& run, SnapAt at, int delta, int position) const;

protected:
    // Resolved against the text, which must be set.
    int ResolveOffset(const KVPositionSpec& position) const;
    KVGenericRange<int> ResolveRange(const KVRangeSpec& range) const;
    int GetTextLength() const;

private:
    KVFolioText* mText = nullptr;
};
