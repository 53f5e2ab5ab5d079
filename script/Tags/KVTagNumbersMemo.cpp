/*
 * Answers which tag numbers a text carries without walking all its style runs each time. The text
 * is split into stretches, each with its own numbers; a count per number tells how many stretches
 * carry it, and the sorted list handed out changes only when a count leaves or reaches zero. A
 * question first compares the text's stamp with the one kept, then walks everything or just the
 * stretches that are stale or hold embedded texts. Edits reported in between merge the stretches
 * they touch and predict the next stamp, so that the following question can still use the rest.
 */
#include "script/Tags/KVTagNumbersMemo.h"

#include <algorithm>
#include <utility>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "engine/document/TEDocumentSettings.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextParts.h"

namespace {

constexpr int kMostNumber = 0xFFFF;

// Tested on the full int before it is narrowed to 16 bits, so a number out of range is dropped and
// not wrapped into another tag's number.
bool IsTagNumber(int number) {
    return number >= 1 && number <= kMostNumber;
}

}  // namespace

void KVTagNumbersMemo::Clear() {
    mStretches.clear();
    mWalkedAll = false;
    mCounts.clear();
    mInUse.clear();
    mState = {};
}

void KVTagNumbersMemo::Follow(KVSPText& text) {
    const KVSPTextStamp now = KVSPTextStamp::Of(text);
    if (now == mState) return;
    Clear();
    // Set after clearing, which resets the stamp as well.
    mState = now;
}

// Needs the count table at its full size, which clearing takes away, and numbers without repeats.
// The list in use holds exactly the numbers with a count above zero: going from 2 to 1 leaves it
// alone, going from 1 to 0 takes the number out.
void KVTagNumbersMemo::Count(const Numbers& numbers, int delta) {
    for (const std::uint16_t number : numbers) {
        std::uint32_t& count = mCounts[number];
        const bool was = count > 0;
        count = static_cast<std::uint32_t>(static_cast<std::int64_t>(count) + delta);
        if (was == (count > 0)) continue;
        const auto at = std::lower_bound(mInUse.begin(), mInUse.end(), number);
        if (count > 0)
            mInUse.insert(at, number);
        else
            mInUse.erase(at);
    }
}

std::vector<KVTagNumbersMemo::Stretch> KVTagNumbersMemo::Walk(KVSPText& text, int start, int end) {
    std::vector<Stretch> walked;
    KVFolioText& paged = KVSPTextParts::Of(text).GetPagedText();
    // For 0 to 5000 the first piece is 0 to 2048; the 2952 units left are fewer than 4096, so the
    // second runs from 2048 to 5000. An empty range gives no stretch.
    for (int from = start; from < end;) {
        // The last piece takes the rest when it would be short.
        const int to = end - from < 2 * kStretchUnits ? end : from + kStretchUnits;
        Stretch stretch{from, to, {}, false, false};
        std::vector<KVGenericRange<int>> embedded;
        {
            // The walk keeps the engine document locked: the embedded texts are entered after it.
            KVStyleRunIterator runs(paged, KVRangeSpec(from, to));
            KVStyleRunIterator::Span span;
            while (runs.NextSpan(&span)) {
                const int runStart = std::max(static_cast<int>(span.start), from);
                const int runEnd = std::min(static_cast<int>(span.end), to);
                if (runEnd <= runStart) continue;
                if (span.embedded) {
                    embedded.push_back({runStart, runEnd});
                    continue;
                }
                const int number = runs.GetSpanTagNumber();
                if (IsTagNumber(number)) stretch.numbers.push_back(static_cast<std::uint16_t>(number));
            }
        }
        for (const KVGenericRange<int>& range : embedded) {
            // Set even when the embedded text carries no tag, since one may be put there later
            // without an edit of this text.
            stretch.embedded = true;
            KVStyleRunDiver::Dive(paged, KVRangeSpec(range),
                                  [&stretch](const KVStyleRun& run, KVFolioText&, int) {
                                      const int number = run.GetTagNumber();
                                      if (IsTagNumber(number) && run.GetLength() > 0)
                                          stretch.numbers.push_back(static_cast<std::uint16_t>(number));
                                      return true;
                                  });
        }
        // Each number may stand only once in a stretch, or the counts would no longer be numbers
        // of stretches.
        std::sort(stretch.numbers.begin(), stretch.numbers.end());
        stretch.numbers.erase(std::unique(stretch.numbers.begin(), stretch.numbers.end()),
                              stretch.numbers.end());
        walked.push_back(std::move(stretch));
        from = to;
    }
    return walked;
}

const KVTagNumbersMemo::Numbers& KVTagNumbersMemo::GetNumbersInUse(KVSPText& text) {
    Follow(text);
    mWalked = 0;
    if (!mWalkedAll) {
        // One slot for each number from 0 to 65535, so that a number is its own index.
        mCounts.assign(kMostNumber + 1, 0);
        mInUse.clear();
        mStretches = Walk(text, 0, KVSPTextParts::Of(text).GetPagedText().GetTextLength());
        for (const Stretch& stretch : mStretches) Count(stretch.numbers, 1);
        mWalkedAll = true;
        mWalked = mStretches.size();
        return mInUse;
    }
    std::vector<Stretch> now;
    now.reserve(mStretches.size() + 2);
    for (Stretch& stretch : mStretches) {
        if (!stretch.stale && !stretch.embedded) {
            now.push_back(std::move(stretch));
            continue;
        }
        // The old numbers are taken off before the new ones are counted, so a number that is gone
        // from here stays in use only if another stretch carries it. A stretch that has grown long
        // may come back as several.
        Count(stretch.numbers, -1);
        for (Stretch& walked : Walk(text, stretch.start, stretch.end)) {
            Count(walked.numbers, 1);
            now.push_back(std::move(walked));
            ++mWalked;
        }
    }
    mStretches = std::move(now);
    return mInUse;
}

// Outside a restyle a text edit adds one to the change count before the text hears of it; any
// other count, or a generation moved on, means that something else changed the text first. The
// stretches the edit reaches into or borders (the unit before and after it included) become one,
// walked again at the next question; those after it move with it.
void KVTagNumbersMemo::FollowEdit(KVSPText& text, int position, int delta) {
    // Before the first full walk there is nothing to move: the next question reads the whole text
    // anyway.
    if (delta == 0 || !mWalkedAll) return;
    const std::int64_t changes =
        TextEngine::GetChangeCount(KVSPTextParts::Of(text).GetPagedText().GetEngineRef());
    const bool followable = mState.length >= 0 && changes == mState.changes + 1 &&
                            KVSPTextParts::Of(text).GetEditGeneration() == mState.generation;
    if (!followable || mStretches.empty()) {
        Clear();
        return;
    }
    // The stamp the text should have once this edit is finished. If anything else changes it, the
    // next question finds another stamp and starts over.
    mState = {changes, mState.generation + 1, mState.length + delta};
    const int removedEnd = delta < 0 ? position - delta : position;
    // Measured in offsets before the edit. An insertion at 2048 reaches from 2047 to 2049, and so
    // both the stretch ending at 2048 and the one starting there; deleting 10 units at 100 reaches
    // from 99 to 111.
    const int cutStart = std::max(0, position - 1);
    const int cutEnd = removedEnd + 1;
    const auto first =
        std::partition_point(mStretches.begin(), mStretches.end(),
                             [cutStart](const Stretch& stretch) { return stretch.end <= cutStart; });
    auto last = first;
    while (last != mStretches.end() && last->start < cutEnd) ++last;
    if (first == last) {
        Clear();
        return;
    }
    // The stretches reached become one, its numbers those of all of them until it is walked.
    Stretch merged{first->start, (last - 1)->end + delta, {}, false, true};
    for (auto stretch = first; stretch != last; ++stretch) {
        merged.embedded = merged.embedded || stretch->embedded;
        merged.numbers.insert(merged.numbers.end(), stretch->numbers.begin(), stretch->numbers.end());
        // All the old stretches are uncounted before the merged one is counted once: a number
        // carried by two of them goes from 2 to 0 and then to 1.
        Count(stretch->numbers, -1);
    }
    // Done before the erase, which invalidates these iterators.
    for (auto stretch = last; stretch != mStretches.end(); ++stretch) {
        stretch->start += delta;
        stretch->end += delta;
    }
    const auto at = mStretches.erase(first, last);
    // A deletion that takes all the text of the merged stretch leaves nothing to insert.
    if (merged.end > merged.start) {
        std::sort(merged.numbers.begin(), merged.numbers.end());
        merged.numbers.erase(std::unique(merged.numbers.begin(), merged.numbers.end()), merged.numbers.end());
        Count(merged.numbers, 1);
        mStretches.insert(at, std::move(merged));
    }
    // With no stretch left a later edit would have nothing to reach, so the next question begins
    // with a full walk.
    if (mStretches.empty()) Clear();
}
