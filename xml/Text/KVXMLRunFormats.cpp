#include "xml/Text/KVXMLRunFormats.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"

#include <algorithm>
#include <cstddef>

KVFontDesc KVXMLRunFormats::Get(std::int64_t styleIndex, KVGenericRange<int> range) {
    if (styleIndex < 0 || range.start >= range.end) return mText.GetFontDesc(KVRangeSpec(range));
    const auto found = mByRecord.find(styleIndex);
    if (found != mByRecord.end()) return found->second;
    return mByRecord.emplace(styleIndex, mText.GetFontDesc(KVRangeSpec(range))).first->second;
}

bool KVXMLRunFormats::Answers(KVGenericRange<int> range) const {
    return range.start >= 0 && range.start < range.end && range.end <= mText.GetTextLength();
}

std::size_t KVXMLRunFormats::FirstRunEndingAfter(int position) {
    // The first run whose end passes the position: the run at the hint, or the one after it, when
    // it is that run and the run before it ends at or before the position.
    const auto answers = [&](std::size_t i) {
        return i < mRuns.size() && mRuns[i].end > position && (i == 0 || mRuns[i - 1].end <= position);
    };
    if (!answers(mLastFirst)) {
        if (answers(mLastFirst + 1)) {
            ++mLastFirst;
        } else {
            mLastFirst = static_cast<std::size_t>(
                std::upper_bound(mRuns.begin(), mRuns.end(), position,
                                 [](int start, const Run& run) { return start < run.end; }) -
                mRuns.begin());
        }
    }
    return mLastFirst;
}

std::span<const KVXMLRunFormats::Run> KVXMLRunFormats::RunsOf(KVGenericRange<int> range) {
    if (range.start < mWalkedFrom || range.end > mWalkedTo) {
        // The runs from the one holding the range start (unclipped) to the stretch's end (the
        // last one's end held to it, past the range end, as the callers clip them anyway). The
        // walk keeps the text's engine document locked: nothing else may run on it meanwhile.
        const int length = mText.GetTextLength();
        mWalkedFrom = range.start;
        mWalkedTo = std::min(length, std::max(range.end, range.start + kWalkedTogether));
        mRuns.clear();
        mLastFirst = 0;
        KVStyleRunIterator runs(mText, KVRangeSpec(mWalkedFrom, mWalkedTo));
        KVStyleRunIterator::Span run;
        while (runs.NextSpan(&run))
            mRuns.push_back(
                {static_cast<int>(run.start), static_cast<int>(run.end), run.styleIndex, run.embedded});
    }
    const auto first = mRuns.begin() + static_cast<std::ptrdiff_t>(FirstRunEndingAfter(range.start));
    auto last = first;
    while (last != mRuns.end() && last->start < range.end) ++last;
    return {first, last};
}
