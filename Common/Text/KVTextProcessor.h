#pragma once
// KVTextProcessor: base of the idle-time processors of one text (automatic continueds, cast
// lists, spell checking).

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/App/KVPeriodicAction.h"
#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVRangeRegion.h"

class KVTextInterface;

// Remembers which parts of its text are dirty, in a priority and a normal set of ranges, keeps
// them in step with insertions and deletions, and at each periodic call hands at most the chunk
// size of dirty characters to ProcessText: priority ranges first, restricted to the visible text
// unless visible-only is turned off. Every edit makes its surroundings (two characters on each
// side) priority work. Redraws the text when ProcessText reports a visible change: all of it
// for a change of the text, only where they show for ranges whose marks changed. Main thread
// only.
//
// ProcessText contract: it receives the range to process and may narrow or widen it to the span
// it really covered (that span is what gets counted and cleared); it appends to `redo` ranges
// that must be processed again later; it calls NoteChangedRange for text it changed on screen;
// it calls NoteChangedMarks for ranges whose marks (drawn over the text) it changed; its own
// edits of the text still shift the pending ranges but add no dirty range.
class KVTextProcessor : public KVPeriodicAction {
public:
    using Range = KVGenericRange<int>;

    enum class Registration { kUnregistered, kRegistered };
    enum class Priority { kNormal, kPriority };

    static constexpr int kDefaultChunkSize = 600;
    // Characters added on each side of an edit.
    static constexpr int kEditMargin = 2;

    // With kRegistered the processor is added to KVTextProcessorRegistry, so that the text's
    // change hooks reach it. The text is not owned and must outlive the processor.
    KVTextProcessor(KVTextInterface& text, Registration registration);
    KVTextProcessor(const KVTextProcessor&) = delete;
    KVTextProcessor& operator=(const KVTextProcessor&) = delete;
    // Leaves the registry (whatever the registration) and deletes the invoker.
    ~KVTextProcessor() override;

    // Process(GetChunkSize()).
    void Perform() override;
    // False when not enabled; with visible-only whether the pending set meets the visible text,
    // else whether it is not empty.
    bool IsReady() override;
    virtual bool IsEnabled() const { return mEnabled; }
    // Pauses (false) or resumes the idle work of every processor; resumed at first. While the
    // SmartType list shows, typing keeps the whole of the main loop.
    static void SetAllEnabled(bool enabled);
    static bool AreAllEnabled();
    // Marks the range dirty; ignored while ProcessText runs and for empty ranges.
    virtual void AddRange(const Range& range, Priority priority);
    // Processes one range; see the contract above.
    virtual void ProcessText(Range* range, std::vector<Range>& redo) = 0;
    virtual int GetChunkSize() const { return mChunkSize; }
    // One pass of work on at most `budget` characters of the pending set.
    virtual void Process(int budget);
    // {start - 2, end + 2}.
    virtual Range ExtendRange(const Range& range) const;

    // Follows an edit: delta > 0 characters inserted at offset, delta <= 0 the characters
    // [offset, offset - delta) deleted. The text's change hooks call it after the edit.
    void TextChanged(int offset, int delta);
    // Called first by TextChanged, for what a processor keeps about the text besides its pending
    // ranges. Nothing here.
    virtual void DidChangeText(int offset, int delta);
    // Adds the range to the span redrawn after the current pass.
    void NoteChangedRange(const Range& range);
    // Adds the range to those redrawn where they show after the current pass (RedrawRange).
    void NoteChangedMarks(const Range& range);
    // The priority set when it is not empty, else the normal set (a copy).
    KVRangeRegion GetPendingRegion() const;
    const KVRangeRegion& GetPriorityRegion() const { return mPriority; }
    const KVRangeRegion& GetNormalRegion() const { return mNormal; }
    KVTextInterface& GetText() const { return *mText; }
    Range GetDocumentRange() const;
    Range GetVisibleRange() const;
    Range GetSelectionRange() const;
    // Removes the deleted characters from both sets.
    void AdjustForDeletion(const Range& range);
    // Empties both sets: a pass over the whole text has brought everything up to date.
    void ForgetPendingWork();
    // Whether the dirty characters of both sets are more than one pass takes and more than an
    // eighth of the text: for a processor that can bring the whole text up to date in one walk,
    // that walk then costs less than the chunked passes over them (the text just read or pasted
    // in whole, for one), which would go on long after the change.
    bool IsPendingWorkBroad() const;

    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsVisibleOnly() const { return mVisibleOnly; }
    void SetVisibleOnly(bool visibleOnly) { mVisibleOnly = visibleOnly; }
    // A chunk size below 1 makes passes process nothing.
    void SetChunkSize(int chunkSize) { mChunkSize = chunkSize; }
    bool IsProcessing() const { return mProcessing; }

protected:
    // The timer that calls Perform; the derived class makes it with KVPeriodicActionFactory.
    void SetInvoker(std::unique_ptr<KVPeriodicActionInvoker> invoker) { mInvoker = std::move(invoker); }
    KVPeriodicActionInvoker* GetInvoker() const { return mInvoker.get(); }

private:
    KVRangeRegion& PendingRegion() { return mPriority.empty() ? mNormal : mPriority; }
    // Runs ProcessText over the ranges of `region`; answers the characters processed and sets
    // `done` to the span from the first processed start to the last processed end.
    int ProcessRanges(KVRangeRegion& region, int budget, const Range& visible, const Range& document,
                      Range& done, std::vector<Range>& redo);
    void DemotePriorityWork();

    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;
    KVTextInterface* mText;
    bool mEnabled = false;
    bool mVisibleOnly = true;
    std::int32_t mChunkSize = kDefaultChunkSize;
    KVRangeRegion mNormal;
    KVRangeRegion mPriority;
    Range mChanged{0, 0};
    std::vector<Range> mChangedMarks;
    bool mProcessing = false;
};
