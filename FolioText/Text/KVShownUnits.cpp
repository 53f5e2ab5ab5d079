#include "FolioText/Text/KVShownUnits.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVShownCase.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "engine/text/TETextQueries.h"

KVShownUnits::KVShownUnits(KVFolioText& text) : mText(text), mLength(text.GetTextLength()) {}

void KVShownUnits::ReadCaseSpans() {
    mSpansRead = true;
    if (mLength <= 0) return;
    KVStyleRunIterator runs(mText, KVRangeSpec(0, mLength));
    KVShownCase::Walk(runs, true, [this](std::int64_t start, std::int64_t end, std::uint32_t bits) {
        const int from = static_cast<int>(std::max<std::int64_t>(start, 0));
        const int to = static_cast<int>(std::min<std::int64_t>(end, mLength));
        if (from >= to) return;
        mSpans.push_back({from, to, bits});
    });
}

void KVShownUnits::Load(KVGenericRange<int> range) {
    if (!mSpansRead) ReadCaseSpans();
    // The window begins a little before the range: a unit asked for at a line's end comes before
    // the line itself, which is then in the window too.
    const int from = std::clamp(range.start - kBefore, 0, mLength);
    const int to = std::min(mLength, std::max(range.end + 1, from + kWindow));
    mUnits.resize(static_cast<std::size_t>(std::max(to - from, 0)));
    const std::int64_t copied = TextEngine::CopyTextUnits(
        mText.GetEngineRef(), from, static_cast<std::int64_t>(mUnits.size()), mUnits.data());
    mUnits.resize(static_cast<std::size_t>(std::max<std::int64_t>(copied, 0)));
    mFrom = from;
    const int end = from + static_cast<int>(mUnits.size());
    // The case of the runs the window meets, each held to the window.
    auto span = std::partition_point(mSpans.begin(), mSpans.end(),
                                     [from](const CaseSpan& known) { return known.end <= from; });
    for (; span != mSpans.end() && span->start < end; ++span)
        KVShownCase::Apply(span->bits, mUnits, std::max(span->start, from) - from,
                           std::min(span->end, end) - from);
}

std::u16string_view KVShownUnits::Units(KVGenericRange<int> range) {
    if (range.end <= range.start) return {};
    const auto held = [&] {
        return range.start >= mFrom && range.end <= mFrom + static_cast<int>(mUnits.size());
    };
    if (!held()) Load(range);
    if (!held()) return {};
    return std::u16string_view(mUnits).substr(static_cast<std::size_t>(range.start - mFrom),
                                              static_cast<std::size_t>(range.end - range.start));
}
