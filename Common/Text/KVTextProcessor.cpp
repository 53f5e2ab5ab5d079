/*
 * Keeps two sets of dirty ranges in step with edits and works them off in budgeted passes.
 * TextChanged shifts both sets and queues the surroundings of the edit; IsReady tells whether a
 * pass is worthwhile; Perform starts one through Process. Process picks one set, lets
 * ProcessRanges feed it to ProcessText, then subtracts what was covered and redraws if something
 * visible changed. mProcessing is set for the whole pass, and AddRange refuses new ranges
 * meanwhile, so a processor's own edits do not queue more work.
 */
#include "Common/Text/KVTextProcessor.h"

#include <algorithm>

#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/Text/KVTextProcessorRegistry.h"

namespace {

using Range = KVTextProcessor::Range;

// The common part of two ranges; empty (start >= end) when they do not meet.
Range Clip(const Range& range, const Range& clip) {
    return {std::max(range.start, clip.start), std::min(range.end, clip.end)};
}

}  // namespace

// Registering stores only this object's address; the derived part does not exist yet, so no
// virtual method may be relied on here.
KVTextProcessor::KVTextProcessor(KVTextInterface& text, Registration registration) : mText(&text) {
    if (registration == Registration::kRegistered) KVTextProcessorRegistry::GetInstance().Register(*this);
}

KVTextProcessor::~KVTextProcessor() {
    // The timer goes first, so that it cannot call Perform on an object whose derived part is
    // already gone. The registry is only peeked at, and a null answer means there is no list to
    // leave.
    mInvoker.reset();
    if (KVTextProcessorRegistry* registry = KVTextProcessorRegistry::PeekInstance())
        registry->Unregister(*this);
}

void KVTextProcessor::Perform() {
    Process(GetChunkSize());
}

namespace {

bool gAllEnabled = true;

}  // namespace

void KVTextProcessor::SetAllEnabled(bool enabled) {
    gAllEnabled = enabled;
}

bool KVTextProcessor::AreAllEnabled() {
    return gAllEnabled;
}

// The global pause is tested here and not in Perform or Process, so a direct call of Process still
// works while idle work is paused.
bool KVTextProcessor::IsReady() {
    if (!gAllEnabled || !IsEnabled()) return false;
    // The visible range is asked for only when there is work: finding it costs hit tests.
    const KVRangeRegion& pending = PendingRegion();
    if (pending.empty()) return false;
    return !mVisibleOnly || pending.Intersects(GetVisibleRange());
}

void KVTextProcessor::AddRange(const Range& range, Priority priority) {
    if (mProcessing || range.IsEmpty()) return;
    (priority == Priority::kPriority ? mPriority : mNormal).Add(range);
}

KVTextProcessor::Range KVTextProcessor::ExtendRange(const Range& range) const {
    return {range.start - kEditMargin, range.end + kEditMargin};
}

void KVTextProcessor::DidChangeText(int, int) {}

// The sets are shifted before the new range is added, because that range is already in the offsets
// of the edited text. Inserting 3 characters at 10 gives the span {10, 13} and queues {8, 15};
// deleting 4 there (delta -4) removes {10, 14} and queues {8, 12}. Clipping keeps an edit at
// offset 0 from queuing a negative start.
void KVTextProcessor::TextChanged(int offset, int delta) {
    DidChangeText(offset, delta);
    Range span;
    if (delta > 0) {
        mNormal.AdjustForInsertion(offset, delta);
        mPriority.AdjustForInsertion(offset, delta);
        span = {offset, offset + delta};
    } else {
        AdjustForDeletion({offset, offset - delta});
        span = {offset, offset};
    }
    AddRange(Clip(ExtendRange(span), GetDocumentRange()), Priority::kPriority);
}

void KVTextProcessor::NoteChangedRange(const Range& range) {
    // The first range replaces the empty span instead of being merged with it: {50, 60} joined to
    // {0, 0} would become {0, 60}. A later {80, 90} gives {50, 90}, the gap included.
    if (mChanged.IsEmpty()) {
        mChanged = range;
    } else {
        mChanged = {std::min(mChanged.start, range.start), std::max(mChanged.end, range.end)};
    }
}

void KVTextProcessor::NoteChangedMarks(const Range& range) {
    if (!range.IsEmpty()) mChangedMarks.push_back(range);
}

KVRangeRegion KVTextProcessor::GetPendingRegion() const {
    return mPriority.empty() ? mNormal : mPriority;
}

KVTextProcessor::Range KVTextProcessor::GetDocumentRange() const {
    return mText->GetRange(kDocumentRangeSpec);
}

KVTextProcessor::Range KVTextProcessor::GetVisibleRange() const {
    return mText->GetRange(kVisibleRangeSpec);
}

KVTextProcessor::Range KVTextProcessor::GetSelectionRange() const {
    return mText->GetRange(kSelectionRangeSpec);
}

void KVTextProcessor::AdjustForDeletion(const Range& range) {
    mNormal.AdjustForDeletion(range);
    mPriority.AdjustForDeletion(range);
}

void KVTextProcessor::ForgetPendingWork() {
    mNormal.Clear();
    mPriority.Clear();
}

bool KVTextProcessor::IsPendingWorkBroad() const {
    std::int64_t dirty = 0;
    for (const KVRangeRegion* region : {&mNormal, &mPriority})
        for (const Range& range : *region) dirty += std::max(0, range.GetLength());
    // With the default chunk size of 600 and a text of 8000, 1000 dirty characters are not broad
    // (8000 is not more than 8000), but 1001 are. The 64-bit sum keeps the multiplication from
    // overflowing.
    return dirty > GetChunkSize() && dirty * 8 > GetDocumentRange().GetLength();
}

void KVTextProcessor::Process(int budget) {
    if (!IsEnabled() || PendingRegion().empty()) return;
    // The set is chosen once; the reference stays on it even if edits made during the pass empty
    // the priority set.
    KVRangeRegion& region = PendingRegion();
    // Ends the pass also when ProcessText throws: the processor must go on taking dirty ranges,
    // and the ranges of the failed pass stay pending.
    struct PassScope {
        KVTextProcessor& self;
        explicit PassScope(KVTextProcessor& processor) : self(processor) { self.mProcessing = true; }
        ~PassScope() {
            self.mChanged = {0, 0};
            self.mChangedMarks.clear();
            self.mProcessing = false;
        }
    } scope(*this);
    const Range visible = GetVisibleRange();
    const Range document = GetDocumentRange();
    Range done;
    std::vector<Range> redo;
    const int processed = budget >= 1 ? ProcessRanges(region, budget, visible, document, done, redo) : 0;
    // Subtract before adding the redo ranges, or those lying inside the covered span would be
    // wiped out again. With nothing processed, done is still unresolved and must not be
    // subtracted.
    if (!done.IsUnresolved()) region.Subtract(done);
    for (const Range& range : redo) region.Add(range);
    // PendingRegion prefers a non-empty priority set, so priority work that yields nothing, such
    // as ranges out of view, would keep the normal set from its turn.
    if (processed == 0) DemotePriorityWork();
    // The scope clears both change records only on leaving, so they can still be read here. A full
    // redraw covers the marks too, hence the early return.
    if (!mChanged.IsEmpty() && mChanged.Overlaps(visible)) {
        mText->Redraw();
        return;
    }
    for (const Range& marks : mChangedMarks)
        if (marks.Overlaps(visible)) mText->RedrawRange(marks);
}

// The region is walked by index: edits that ProcessText makes shift (and may merge) its ranges
// while the walk goes on.
int KVTextProcessor::ProcessRanges(KVRangeRegion& region, int budget, const Range& visible,
                                   const Range& document, Range& done, std::vector<Range>& redo) {
    int sum = 0;
    for (std::size_t i = 0; i < region.size() && sum < budget; ++i) {
        Range range = region[i];
        if (mVisibleOnly) range = Clip(range, visible);
        range = Clip(range, document);
        if (range.IsEmpty()) continue;
        // With a budget of 600 and ranges of 400 and 500 characters, the second is cut to its
        // first 200; the rest stays pending.
        if (sum + range.GetLength() > budget) range.end = range.start + (budget - sum);
        ProcessText(&range, redo);
        if (done.IsUnresolved()) {
            done = range;
        } else {
            done.end = range.end;
        }
        // ProcessText may have altered the range, so the length counted is the one it left; a
        // reversed range counts as 0.
        sum += std::max(0, range.GetLength());
    }
    return sum;
}

void KVTextProcessor::DemotePriorityWork() {
    for (const Range& range : mPriority) mNormal.Add(range);
    mPriority.Clear();
}
