#pragma once
// KVParagraphDataMgr: the paragraph data manager over one kind of paragraph run.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"

// Keeps runs of type Run (a KVAbstractParagraphRun) by value, in text order, each run's range one
// paragraph of the owner text, and moves them with the text's insertions and deletions; not every
// paragraph needs a run. The lookups rely on that order (starts and ends never decrease) and
// search by halving, so they stay cheap in long texts. Indices and counts are int, good for any
// number of paragraphs. The owner text is not owned and must be set before runs are added.
template <class Run>
class KVParagraphDataMgr : public KVAbstractParagraphDataMgr {
    static_assert(std::is_base_of_v<KVAbstractParagraphRun, Run>, "a manager keeps paragraph runs");

public:
    using Runs = std::vector<Run>;

    // The owner text may be null (set it later with SetText).
    explicit KVParagraphDataMgr(KVFolioText* owner = nullptr) { SetText(owner); }

    void OnTextChanged(int delta, const KVPositionSpec& position) override {
        if (mRuns.empty()) return;
        const int offset = ResolveOffset(position);
        if (delta > 0)
            FollowInsertion(delta, offset);
        else
            FollowDeletion(-delta, offset);
    }

    // kFirstEndingAfter: the first run that ends after the offset (the run count when none);
    // kLastStartingAtOrBefore: the last run that starts at or before it (-1 when none). -1 when
    // there are no runs.
    int GetRunIndexAt(const KVPositionSpec& position, RunSearch search) override {
        if (mRuns.empty()) return -1;
        const int offset = ResolveOffset(position);
        if (search == RunSearch::kFirstEndingAfter) return ToIndex(FirstEndingAfter(offset));
        return ToIndex(FirstStartingAfter(offset)) - 1;
    }

    // `run` must be a Run; the new run gets a copy of its data and the paragraph at the offset,
    // in place of a run the paragraph had (a paragraph has one run).
    void SetRunAt(const KVAbstractParagraphRun& run, int offset) override {
        const Run* source = dynamic_cast<const Run*>(&run);
        KV_ASSERT(source);
        const Run copy = *source;  // the source may be one of the runs the insertion moves
        Run* target = InsertRunAt(KVPositionSpec(offset));
        *target = copy;
        SnapRunToParagraph(*target, SnapAt::kPosition, 0, offset);
        RemoveRepeatedRanges();
    }

    // A new run with an unresolved range, before the first run that ends after the position (at
    // the end when none does). The pointer holds until the runs change.
    Run* InsertRunAt(const KVPositionSpec& position) override {
        const std::size_t index = FirstEndingAfter(ResolveOffset(position));
        return &*mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(index), Run());
    }

    // New runs at the offsets, each snapped to the paragraph there, as InsertRunAt and
    // SnapRunToParagraph one offset after another would leave them, but with every run moved once:
    // the offsets must rise, each in a paragraph of its own that has no run yet. Answers the new
    // runs in the order of their offsets; the pointers hold until the runs change.
    std::vector<Run*> InsertRunsAt(const std::vector<int>& offsets) {
        return InsertNewRuns(
            offsets.size(), [&offsets](std::size_t i) { return offsets[i]; },
            [this, &offsets](std::size_t i, Run& run) {
                SnapRunToParagraph(run, SnapAt::kPosition, 0, offsets[i]);
            });
    }
    // The same for paragraphs whose ranges the caller knows (each the text's paragraph at its
    // start, as SnapRunToParagraph would find it), which spares asking the text for them.
    std::vector<Run*> InsertRunsOf(const std::vector<KVGenericRange<int>>& paragraphs) {
        return InsertNewRuns(
            paragraphs.size(), [&paragraphs](std::size_t i) { return paragraphs[i].start; },
            [&paragraphs](std::size_t i, Run& run) { run.SetRange(paragraphs[i]); });
    }

    // One new run of the paragraph, put in as InsertRunsOf({paragraph}) puts it; when it goes after
    // every run (as the runs of a text being read do) it is added at the end, with no lists made
    // for it. Answers the new run; the pointer holds until the runs change.
    Run* AddRunOf(const KVGenericRange<int>& paragraph) {
        if (!mRuns.empty() && mRuns.back().GetRange().end > paragraph.start)
            return InsertRunsOf({paragraph}).front();
        Run& run = mRuns.emplace_back();
        run.SetRange(paragraph);
        return &run;
    }

    // One new run of the paragraph as InsertRunsOf puts it in, as SetRunAt leaves a new run: of
    // it and a run of the same range beside it (a paragraph at the text's end) the first stays.
    // Answers the run at the paragraph's start.
    Run* InsertRunOf(const KVGenericRange<int>& paragraph) {
        return KeepFirstOfRange(AddRunOf(paragraph), paragraph.start);
    }
    // The same for the paragraph at an offset, as InsertRunsAt finds it. Answers the run at the
    // offset.
    Run* InsertParagraphRunAt(int offset) { return KeepFirstOfRange(InsertRunsAt({offset}).front(), offset); }

    // The last run when it is an empty run at the offset; else the run holding the offset.
    Run* GetRunAt(const KVPositionSpec& position) override {
        if (mRuns.empty()) return nullptr;
        return GetRunAtOffset(ResolveOffset(position));
    }
    // As GetRunAt for an offset of the text (from 0 to its length), which needs no resolving.
    Run* GetRunAtOffset(int offset) {
        if (mRuns.empty()) return nullptr;
        if (mRuns.back().GetRange() == KVGenericRange<int>(offset, offset)) return &mRuns.back();
        const std::size_t index = FirstEndingAfter(offset);
        if (index == mRuns.size() || mRuns[index].GetRange().start > offset) return nullptr;
        return &mRuns[index];
    }

    // Every run from the range start on that is empty or starts before the range end.
    std::vector<KVAbstractParagraphRun*> GetRunsInRange(const KVRangeSpec& spec) override {
        std::vector<KVAbstractParagraphRun*> found;
        if (mRuns.empty()) return found;
        const KVGenericRange<int> range = ResolveRange(spec);
        for (std::size_t i = FirstStartingAtOrAfter(range.start); i < mRuns.size(); ++i) {
            const KVGenericRange<int>& runRange = mRuns[i].GetRange();
            if (runRange.IsEmpty() || runRange.start < range.end) found.push_back(&mRuns[i]);
        }
        return found;
    }

    Run* GetRunByIndex(int index, int* outCount) override {
        const int count = GetRunCount();
        if (outCount) *outCount = count;
        if (index < 0 || index >= count) return nullptr;
        return &mRuns[static_cast<std::size_t>(index)];
    }

    int GetRunCount() const { return ToIndex(mRuns.size()); }
    // The runs in text order; the screenplay manager streams them.
    Runs& GetRuns() { return mRuns; }
    const Runs& GetRuns() const { return mRuns; }

private:
    // Of a run just put in and a run of the same range beside it, the first stays; answers the run
    // at the offset (the insertion may have moved the runs).
    Run* KeepFirstOfRange(const Run* inserted, int offset) {
        const auto at = mRuns.begin() + (inserted - mRuns.data());
        if (at + 1 != mRuns.end() && (at + 1)->GetRange() == at->GetRange())
            mRuns.erase(at + 1);
        else if (at != mRuns.begin() && (at - 1)->GetRange() == at->GetRange())
            mRuns.erase(at);
        return GetRunAtOffset(offset);
    }

    static int ToIndex(std::size_t index) { return static_cast<int>(index); }

    template <class Predicate>
    std::size_t CountLeading(Predicate predicate) const {
        return static_cast<std::size_t>(std::partition_point(mRuns.begin(), mRuns.end(), predicate) -
                                        mRuns.begin());
    }
    std::size_t FirstEndingAfter(int offset) const {
        return CountLeading([offset](const Run& run) { return run.GetRange().end <= offset; });
    }
    std::size_t FirstEndingAtOrAfter(int offset) const {
        return CountLeading([offset](const Run& run) { return run.GetRange().end < offset; });
    }
    std::size_t FirstStartingAfter(int offset) const {
        return CountLeading([offset](const Run& run) { return run.GetRange().start <= offset; });
    }
    std::size_t FirstStartingAtOrAfter(int offset) const {
        return CountLeading([offset](const Run& run) { return run.GetRange().start < offset; });
    }

    // Inserts `count` new runs, the i-th before the first run ending after startOf(i) (rising),
    // and has place(i, run) give each its range. Every new run is made once: the slots past the old
    // end are made in order, the others are moved into (each run moves once).
    template <class StartOf, class Place>
    std::vector<Run*> InsertNewRuns(std::size_t count, StartOf startOf, Place place) {
        std::vector<std::size_t> before;  // the index in the runs as they stand
        before.reserve(count);
        for (std::size_t i = 0; i < count; ++i) before.push_back(FirstEndingAfter(startOf(i)));
        std::vector<Run*> inserted(count);
        const std::size_t old = mRuns.size();
        if (mRuns.capacity() < old + count) mRuns.reserve(std::max(old + count, 2 * old));
        // Walking back from the new end: what each slot past the old end takes, last slot first.
        constexpr std::size_t kNewRun = static_cast<std::size_t>(-1);
        std::vector<std::size_t> tail;  // an old run's index, or kNewRun
        tail.reserve(count);
        std::size_t read = old;
        std::size_t next = count;  // the new runs not yet placed are those before it
        for (std::size_t write = old + count; write > old; --write) {
            const bool isNew = next > 0 && read <= before[next - 1];
            tail.push_back(isNew ? kNewRun : --read);
            if (isNew) --next;
        }
        std::size_t tailNew = next;  // the first new run of the tail
        for (auto source = tail.rbegin(); source != tail.rend(); ++source) {
            if (*source != kNewRun) {
                mRuns.emplace_back(std::move(mRuns[*source]));
                continue;
            }
            Run& run = mRuns.emplace_back();
            place(tailNew, run);
            inserted[tailNew++] = &run;
        }
        // The slots before the old end, walking back: the old runs move once, the new runs are
        // made once and moved in.
        std::size_t write = old;
        for (std::size_t i = next; i-- > 0;) {
            while (read > before[i]) mRuns[--write] = std::move(mRuns[--read]);
            Run& run = mRuns[--write];
            run = Run();
            place(i, run);
            inserted[i] = &run;
        }
        return inserted;
    }

    // The run the inserted units belong to follows them (or grows over them); later runs move.
    void FollowInsertion(int delta, int offset) {
        std::size_t index = FirstEndingAtOrAfter(offset);
        while (index < mRuns.size() && !mRuns[index].EndsAfterOrIsEmptyAt(offset)) ++index;
        if (index < mRuns.size()) {
            SnapRunToParagraph(mRuns[index], SnapAt::kPosition, 0,
                               StartAfterInsertion(mRuns[index], delta, offset));
        } else {
            index = mRuns.size() - 1;
            SnapLastRunAfterInsertion(mRuns[index], delta, offset);
        }
        mRuns[index].OnEdit(delta, offset);
        for (std::size_t i = index + 1; i < mRuns.size(); ++i) mRuns[i].Shift(delta);
    }

    // A run after the insertion, or starting at it, moves with its text; a run the units went into
    // (an empty run at the insertion among them) keeps its start, whatever paragraphs the units
    // bring (its start moved by delta could lie in one of them). The empty last paragraph's run
    // after the insertion moves too: kept where it was, it took the paragraph the units went into.
    static int StartAfterInsertion(const Run& run, int delta, int offset) {
        const KVGenericRange<int>& range = run.GetRange();
        const bool moves = range.start > offset || (range.start == offset && !range.IsEmpty());
        return moves ? range.start + delta : range.start;
    }

    // An empty last run at an insertion that ends the text takes the paragraph after it.
    void SnapLastRunAfterInsertion(Run& run, int delta, int offset) {
        const KVGenericRange<int> range = run.GetRange();
        int position = range.start;
        if (offset + delta == GetTextLength() && range.start == offset)
            position = range.IsEmpty() ? offset : offset + delta;
        SnapRunToParagraph(run, SnapAt::kPosition, 0, position);
    }

    // Runs of deleted paragraphs go; the runs the deletion touched take their paragraph again, and
    // runs of joined paragraphs merge into the first. Runs wholly before the deletion keep their
    // paragraph, and runs starting after it only move, so only the touched runs are looked up.
    void FollowDeletion(int count, int offset) {
        const int deletedEnd = offset + count;
        RemoveRunsInside(offset, deletedEnd);
        for (Run& run : mRuns) {
            const KVGenericRange<int> range = run.GetRange();
            if (range.start > deletedEnd)
                run.Shift(-count);
            else if (range.end > offset)
                SnapRunToParagraph(run, SnapAt::kPosition, 0,
                                   StartAfterDeletion(range.start, offset, deletedEnd));
            run.OnEdit(-count, offset);
        }
        RemoveRepeatedRanges();
    }

    // A run that starts at the text's new end and is not empty stays (the text's last paragraph).
    void RemoveRunsInside(int start, int end) {
        const int length = GetTextLength();
        std::erase_if(mRuns, [start, end, length](const Run& run) {
            const KVGenericRange<int>& range = run.GetRange();
            const bool inside = range.start >= start && range.end <= end;
            return inside && (range.IsEmpty() || range.start != length);
        });
    }

    static int StartAfterDeletion(int start, int deletedStart, int deletedEnd) {
        if (start < deletedStart) return start;
        return start < deletedEnd ? deletedStart : start - (deletedEnd - deletedStart);
    }

    void RemoveRepeatedRanges() {
        const auto sameRange = [](const Run& a, const Run& b) { return a.GetRange() == b.GetRange(); };
        mRuns.erase(std::unique(mRuns.begin(), mRuns.end(), sameRange), mRuns.end());
    }

    Runs mRuns;
};
