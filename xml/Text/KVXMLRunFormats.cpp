#include "xml/Text/KVXMLRunFormats.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"

#include <algorithm>

KVFontDesc KVXMLRunFormats::Get(std::int64_t styleIndex, KVGenericRange<int> range) {
    if (styleIndex < 0 || range.start >= range.end) return mText.GetFontDesc(KVRangeSpec(range));
    const auto index = static_cast<std::size_t>(styleIndex);
    if (index >= mByRecord.size()) mByRecord.resize(index + 1);
    Known& known = mByRecord[index];
    if (!known.read) {
        known.format = mText.GetFontDesc(KVRangeSpec(range));
        known.read = true;
    }
    return known.format;
}

bool KVXMLRunFormats::Answers(KVGenericRange<int> range) const {
    return range.start >= 0 && range.start < range.end && range.end <= mText.GetTextLength();
}

std::span<const KVXMLRunFormats::Run> KVXMLRunFormats::RunsOf(KVGenericRange<int> range) {
    if (!mWalked) {
        // The walk keeps the text's engine document locked: nothing else may run on it meanwhile.
        KVStyleRunIterator runs(mText, KVRangeSpec(0, mText.GetTextLength()));
        KVStyleRunIterator::Span run;
        while (runs.NextSpan(&run))
            mRuns.push_back(
                {static_cast<int>(run.start), static_cast<int>(run.end), run.styleIndex, run.embedded});
        mWalked = true;
    }
    const auto first = std::upper_bound(mRuns.begin(), mRuns.end(), range.start,
                                        [](int start, const Run& run) { return start < run.end; });
    auto last = first;
    while (last != mRuns.end() && last->start < range.end) ++last;
    return {first, last};
}
