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
        std::vector<std::size_t> before;  // the index in the runs as they stand
        before.reserve(offsets.size());
        for (const int offset : offsets) before.push_back(FirstEndingAfter(offset));
        std::vector<Run*> inserted(offsets.size());
        std::size_t read = mRuns.size();
        mRuns.resize(read + offsets.size());
        std::size_t write = mRuns.size();
        for (std::size_t i = offsets.size(); i-- > 0;) {
            while (read > before[i]) mRuns[--write] = std::move(mRuns[--read]);
            Run& run = mRuns[--write];
            run = Run();
            SnapRunToParagraph(run, SnapAt::kPosition, 0, offsets[i]);
            inserted[i] = &run;
        }
        return inserted;
    }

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
