/*
 * Builds a table of a text's paragraphs once and then answers lookups from it. The constructors
 * that measure lay the text out first, take extents from the engine and turn them into records;
 * those tagged RangesAndStyles skip layout and measuring. Lookups by offset go through one search
 * that remembers its last answer, and the page query falls back to the text when the table has no
 * page for the offset. The search relies on the records being in rising order of start.
 */
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"

#include <algorithm>
#include <cstdlib>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/select/TEParagraphExtents.h"

namespace {

// The paragraph's height as the range bounds give it.
int BoundsHeight(KVFolioText& text, const TextEngine::ParagraphExtent& extent) {
    const KVGenericRange<int> range(static_cast<int>(extent.start), static_cast<int>(extent.end));
    return text
        .GetRangeBounds(KVRangeSpec(range), KVFolioText::RectOrigin::kDocument,
                        KVFolioText::RectUnits::kDocument)
        .height;
}

// The paragraph's range and style sheet (its style id without the sign), nothing measured yet.
KVLaidOutParagraphs::Paragraph RangeAndStyleOf(const TextEngine::ParagraphExtent& extent) {
    KVLaidOutParagraphs::Paragraph paragraph;
    paragraph.range = {static_cast<int>(extent.start), static_cast<int>(extent.end)};
    paragraph.paragraphStyleID = static_cast<std::int32_t>(std::llabs(extent.namedParagraphStyleId));
    return paragraph;
}

std::vector<KVLaidOutParagraphs::Paragraph> Read(KVFolioText& text,
                                                 const std::vector<TextEngine::ParagraphExtent>& extents) {
    std::vector<KVLaidOutParagraphs::Paragraph> paragraphs;
    paragraphs.reserve(extents.size());
    for (const TextEngine::ParagraphExtent& extent : extents) {
        KVLaidOutParagraphs::Paragraph& paragraph = paragraphs.emplace_back(RangeAndStyleOf(extent));
        // An extent the engine could not measure costs one bounds query to the text, so only such
        // paragraphs pay for it.
        paragraph.height =
            extent.measured ? static_cast<int>(extent.bottom - extent.top) : BoundsHeight(text, extent);
        paragraph.page = extent.page >= 0 ? static_cast<int>(extent.page)
                                          : text.GetPageIndexAt(KVRangeSpec(paragraph.range.start),
                                                                KVFolioText::PageLayout::kAsLaidOut);
        // Copied even for an unmeasured extent, so they mean something only when `placed` is true.
        paragraph.top = extent.top;
        paragraph.bottom = extent.bottom;
        paragraph.placed = extent.measured;
    }
    return paragraphs;
}

// The pages and heights read are those of a fresh layout: lines left for the idle layout (a text
// just opened, the pages below an edit) are laid out first, down to the last offset read, in one
// pass rather than one block at a time as each paragraph's bounds are asked for.
KVFolioText& LaidOutThrough(KVFolioText& text, int offset) {
    text.LayoutUpTo(KVPositionSpec(offset));
    return text;
}

// Takes the largest end rather than the last one, so the order of the ranges does not matter; an
// empty list gives 0.
int LastRangeEnd(const std::vector<TextEngine::ParagraphExtent>& ranges) {
    std::int64_t end = 0;
    for (const TextEngine::ParagraphExtent& range : ranges) end = std::max(end, range.end);
    return static_cast<int>(end);
}

// The page is set to -1 because the default 0 would pass for a page that was read, and
// GetPageIndexAt would return it.
std::vector<KVLaidOutParagraphs::Paragraph> ReadRangesAndStyles(
    const std::vector<TextEngine::ParagraphExtent>& extents) {
    std::vector<KVLaidOutParagraphs::Paragraph> paragraphs;
    paragraphs.reserve(extents.size());
    for (const TextEngine::ParagraphExtent& extent : extents)
        paragraphs.emplace_back(RangeAndStyleOf(extent)).page = -1;
    return paragraphs;
}

}  // namespace

KVLaidOutParagraphs::KVLaidOutParagraphs(KVFolioText& text, RangesAndStyles)
    : mText(text), mParagraphs(ReadRangesAndStyles(TextEngine::GetParagraphRanges(text.GetEngineRef()))) {}

KVLaidOutParagraphs::KVLaidOutParagraphs(KVFolioText& text,
                                         const std::vector<TextEngine::ParagraphExtent>& ranges,
                                         RangesAndStyles)
    : mText(text), mParagraphs(ReadRangesAndStyles(ranges)) {}

// The layout must come before the reading. It does because mText is declared before mParagraphs
// and members are initialized in that order, so swapping the two declarations would read the
// extents before the text is laid out.
KVLaidOutParagraphs::KVLaidOutParagraphs(KVFolioText& text)
    : mText(LaidOutThrough(text, text.GetTextLength())),
      mParagraphs(Read(text, TextEngine::GetParagraphExtents(text.GetEngineRef()))) {}

KVLaidOutParagraphs::KVLaidOutParagraphs(KVFolioText& text,
                                         const std::vector<TextEngine::ParagraphExtent>& ranges)
    : mText(LaidOutThrough(text, LastRangeEnd(ranges))),
      mParagraphs(Read(text, TextEngine::MeasureParagraphRanges(text.GetEngineRef(), ranges))) {}

KVLaidOutParagraphs::KVLaidOutParagraphs(KVFolioText& text, KVGenericRange<int> range)
    : mText(LaidOutThrough(text, range.end)),
      mParagraphs(Read(text, TextEngine::GetParagraphExtents(text.GetEngineRef(), range.start, range.end))) {}

std::optional<std::size_t> KVLaidOutParagraphs::FindStartingAt(int offset) const {
    const std::size_t found = FirstStartingAtOrAfter(offset);
    // The search gives the next paragraph when the offset lies inside one, so the start has to be
    // compared as well.
    if (found == mParagraphs.size() || mParagraphs[found].range.start != offset) return std::nullopt;
    return found;
}

std::size_t KVLaidOutParagraphs::FirstStartingAtOrAfter(int offset) const {
    const std::size_t count = mParagraphs.size();
    const auto before = [&](std::size_t index) { return mParagraphs[index].range.start < offset; };
    // The answer lies in [low, high] (every paragraph before low starts before the offset, the one
    // at high, if any, does not): found by steps doubling away from the last answer, then halved.
    const std::size_t from = std::min(mLastFound, count);
    std::size_t low = from;
    std::size_t high = from;
    std::size_t step = 1;
    // Forward: from a last answer of 2 with the result at 9 of 20, indices 2, 3, 5, 8 and 13 are
    // probed, which leaves 9 to 13 for the halving.
    if (from < count && before(from)) {
        low = from + 1;
        high = low;
        while (high < count && before(high)) {
            low = high + 1;
            high = low + step;
            step *= 2;
        }
        // The last doubled step may have jumped past the end of the table.
        high = std::min(high, count);
    } else {
        // Backward: from 9 with the result at 2, indices 8, 6 and 3 are probed, which leaves 0 to
        // 3. This branch also serves a last answer equal to the count, where there is no paragraph
        // to test.
        while (low > 0 && !before(low - 1)) {
            high = low - 1;
            low = high > step ? high - step : 0;
            step *= 2;
        }
    }
    const auto first = mParagraphs.begin();
    const auto found = std::lower_bound(
        first + static_cast<std::ptrdiff_t>(low), first + static_cast<std::ptrdiff_t>(high), offset,
        [](const Paragraph& paragraph, int at) { return paragraph.range.start < at; });
    // Written by a const lookup; it changes only where the next search begins, not what it finds.
    mLastFound = static_cast<std::size_t>(found - first);
    return mLastFound;
}

int KVLaidOutParagraphs::GetPageIndexAt(int offset) const {
    // The table holds the page of a paragraph's start only. An offset further in may lie on a
    // later page, so it is asked of the text, as is a start whose page was not read.
    if (const std::optional<std::size_t> index = FindStartingAt(offset);
        index && mParagraphs[*index].page >= 0)
        return mParagraphs[*index].page;
    return mText.GetPageIndexAt(KVRangeSpec(offset), KVFolioText::PageLayout::kAsLaidOut);
}
