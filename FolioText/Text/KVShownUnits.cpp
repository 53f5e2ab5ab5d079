#include "FolioText/Text/KVShownUnits.h"

#include <algorithm>
#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVShownCase.h"
#include "FolioText/Utils/KVStyleRun.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/text/TETextQueries.h"

KVShownUnits::KVShownUnits(KVFolioText& text) : mText(text), mLength(text.GetTextLength()) {}

void KVShownUnits::ReadCaseSpans() {
    mSpansRead = true;
    if (mLength <= 0) return;
    // The runs are read where the run list holds them; a script's tens of thousands of runs share
    // a few style records, whose case bits are each read once (by the record's place).
    std::vector<std::pair<const TextEngine::StyleRecord*, std::uint32_t>> known;
    const auto caseOf = [&known](const TextEngine::StyleRecord& style) {
        for (const auto& [record, bits] : known)
            if (record == &style) return bits;
        const std::uint32_t bits = KVStyleRun::StyleBitsOf(style) & KVShownCase::kCaseBits;
        known.emplace_back(&style, bits);
        return bits;
    };
    TextEngine::ForEachStyleRun(mText.GetEngineRef(), [&](const TextEngine::StyleRecord& style,
                                                          std::int64_t start, std::int64_t end) {
        const std::uint32_t bits = caseOf(style);
        const int from = static_cast<int>(std::max<std::int64_t>(start, 0));
        const int to = static_cast<int>(std::min<std::int64_t>(end, mLength));
        if (bits && from < to) mSpans.push_back({from, to, bits});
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
