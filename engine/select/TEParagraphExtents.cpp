#include "engine/select/TEParagraphExtents.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TEForwardRecords.h"
#include "engine/format/detail/TERunList.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextScanner.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockList;
using detail::ForwardRecords;

// The flags with which a block is laid out before its segments are located (ComputeLines).
constexpr std::uint16_t kAsksForLayout = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed;

// The ranges of the paragraphs as paragraphRangeProc gives them, from the one starting at `start`
// to the one holding `to`. The walk stops earlier where the procedure answers the paragraph
// before again (a text without a final break) or an empty range (after a final break, or an
// empty text).
std::vector<OffsetRange> ParagraphRangesFromHook(Document* doc, std::int64_t start = 0,
                                                 std::int64_t to = INT64_MAX) {
    std::vector<OffsetRange> ranges;
    while (start <= to) {
        OffsetRange range{start, start};
        doc->hooks.paragraphRangeProc(doc, &range);
        if (range.start != start) break;
        ranges.push_back(range);
        if (range.end <= start) break;
        start = range.end;
    }
    return ranges;
}

// The breaks that end paragraphs, found forward by one scanner with the style runs read alongside
// the break characters: the offsets asked for never go back.
class ForwardBreaks {
public:
    // For offsets from `from` on.
    explicit ForwardBreaks(Document* doc, std::int64_t from = 0)
        : mText(doc), mStyles(doc, RunKind::kStyle, doc->styles, from), mLength(mText.Length()) {}

    std::int64_t Length() const { return mLength; }
    // The first counting break at or after the offset; the length when there is none.
    std::int64_t Next(std::int64_t offset) {
        for (;;) {
            const std::int64_t at = mText.NextBreakUnit(offset);
            if (at >= mLength || TextScanner::StyleCountsAsBreak(mStyles.At(at))) return at;
            offset = at + 1;
        }
    }

private:
    TextScanner mText;
    ForwardRecords<StyleRecord> mStyles;
    std::int64_t mLength;
};

// The same ranges as the default procedure gives them, read forward by one scanner: each
// paragraph starts after the break that ends the one before, and its own break belongs to it.
// From the paragraph starting at `start` (0, or one after a counting break) to the one holding `to`.
std::vector<OffsetRange> DefaultParagraphRanges(Document* doc, std::int64_t start = 0,
                                                std::int64_t to = INT64_MAX) {
    std::vector<OffsetRange> ranges;
    ForwardBreaks breaks(doc, start);
    const std::int64_t length = breaks.Length();
    for (; start <= to;) {
        const std::int64_t paragraphBreak = breaks.Next(start);
        if (paragraphBreak >= length) {
            ranges.push_back({start, length});
            break;
        }
        ranges.push_back({start, paragraphBreak + 1});
        start = paragraphBreak + 1;
        if (start == length) {
            if (start <= to) ranges.push_back({length, length});
            break;
        }
    }
    return ranges;
}

// The ranges of the paragraphs from the one holding `from` to the one holding `to`, as
// paragraphRangeProc gives them, with the same ends as the walk over the whole text.
std::vector<OffsetRange> ParagraphRangesBetween(Document* doc, std::int64_t from, std::int64_t to) {
    OffsetRange first{from, from};
    doc->hooks.paragraphRangeProc(doc, &first);
    // The default procedure's paragraphs after the first are read forward, not asked one by one.
    if (doc->hooks.paragraphRangeProc == &DefaultParagraphRange && first.start >= 0 &&
        first.start <= doc->textLength)
        return DefaultParagraphRanges(doc, first.start, to);
    return ParagraphRangesFromHook(doc, first.start, to);
}

// The paragraphs of the ranges (in text order), with the paragraph style in force at each start.
std::vector<ParagraphExtent> StyledParagraphs(Document* doc, const std::vector<OffsetRange>& ranges) {
    std::vector<ParagraphExtent> paragraphs(ranges.size());
    if (ranges.empty()) return paragraphs;
    ForwardRecords<ParagraphRecord> records(doc, RunKind::kParagraph, doc->paragraphs, ranges.front().start);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const ParagraphRecord* record = records.At(ranges[i].start);
        paragraphs[i].start = ranges[i].start;
        paragraphs[i].end = ranges[i].end;
        paragraphs[i].namedParagraphStyleId = record ? record->namedParagraphStyleId : 0;
    }
    return paragraphs;
}

// Every paragraph's range, with the paragraph style in force at each start.
std::vector<ParagraphExtent> ParagraphRanges(Document* doc) {
    return StyledParagraphs(doc, doc->hooks.paragraphRangeProc == &DefaultParagraphRange
                                     ? DefaultParagraphRanges(doc)
                                     : ParagraphRangesFromHook(doc));
}

// The starts of the paragraphs whose style the test accepts, as ParagraphRanges gives them. With
// the default procedure and paragraph records, the test is asked once a record, and only the
// paragraph runs of the records it accepts are read for their paragraphs' starts: each run is in force from
// its start to the next run's (the later of equal starts, as ForwardRecords reads them; the first from the
// text's start, the last to its end), and the text between accepted runs is not scanned.
std::vector<std::int64_t> StyledParagraphStarts(Document* doc,
                                                const std::function<bool(std::int64_t)>& accepts) {
    std::vector<std::int64_t> starts;
    const std::int64_t recordCount = doc->paragraphs ? GetRecordCount(doc->paragraphs) : 0;
    RunList runs(doc, RunKind::kParagraph);
    if (recordCount <= 0 || runs.Count() == 0 || doc->hooks.paragraphRangeProc != &DefaultParagraphRange) {
        for (const ParagraphExtent& paragraph : ParagraphRanges(doc))
            if (accepts(paragraph.namedParagraphStyleId)) starts.push_back(paragraph.start);
        return starts;
    }
    // The test once a record: a text has few paragraph records and many runs.
    std::vector<char> accepted(static_cast<std::size_t>(recordCount));
    {
        const MemoryLock table(doc->paragraphs);
        const ParagraphRecord* records = table.As<ParagraphRecord>();
        for (std::int64_t record = 0; record < recordCount; ++record)
            accepted[static_cast<std::size_t>(record)] =
                accepts(records[record].namedParagraphStyleId) ? 1 : 0;
    }
    ForwardBreaks breaks(doc);
    const std::int64_t length = breaks.Length();
    const std::int64_t last = std::max<std::int64_t>(runs.Count() - 2, 0);
    const std::int64_t first = std::min(runs.Find(0), last);
    // The first paragraph start not yet passed; past the length once the last one is.
    std::int64_t start = 0;
    for (std::int64_t run = first; run <= last && start <= length; ++run) {
        const std::int64_t from = run == first ? 0 : runs.Start(run);
        const std::int64_t to = run == last ? length + 1 : runs.Start(run + 1);
        if (from >= to) continue;
        if (!accepted[static_cast<std::size_t>(SafeRecordIndex(runs.RecordIndex(run), recordCount))])
            continue;
        if (start < from) {
            // The first paragraph starting in the run follows the first break from the unit before it.
            const std::int64_t paragraphBreak = breaks.Next(from - 1);
            if (paragraphBreak >= length) break;
            start = paragraphBreak + 1;
        }
        while (start < to && start <= length) {
            starts.push_back(start);
            // The empty paragraph after a final break is the last.
            if (start == length) {
                start = length + 1;
                break;
            }
            const std::int64_t paragraphBreak = breaks.Next(start);
            start = paragraphBreak >= length ? length + 1 : paragraphBreak + 1;
        }
    }
    return starts;
}

// Where an offset lies on the segments, as a selection point is located there: the block holding
// it (the first whose end is past it, else the last) and that block's last segment starting at
// or before it (the first segment for an offset at or before the block's begin).
struct SegmentPlace {
    std::int64_t block = 0;
    std::int64_t segment = 0;
    bool operator<(const SegmentPlace& other) const {
        return block != other.block ? block < other.block : segment < other.segment;
    }
};

// Moves over the blocks and their segments in text order: the offsets it is asked for never go
// back. The lines of the block it stands in stay locked.
class SegmentCursor {
public:
    explicit SegmentCursor(Document* doc) : mBlocks(doc) { Enter(0); }
    // Standing in the block that holds the offset (the first whose end is past it, else the
    // last), found by halving: the blocks before it are never entered.
    SegmentCursor(Document* doc, std::int64_t offset) : mBlocks(doc) {
        std::int64_t low = 0;
        std::int64_t high = mBlocks.Count() - 1;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (offset >= mBlocks.At(middle)->end)
                low = middle + 1;
            else
                high = middle;
        }
        Enter(low);
    }

    SegmentPlace Seek(std::int64_t offset) {
        while (mBlock + 1 < mBlocks.Count() && offset >= mBlocks.At(mBlock)->end) Enter(mBlock + 1);
        const TextBlock* block = mBlocks.At(mBlock);
        if (offset > block->begin) {
            while (mSegment + 1 < mLines->Count() && mLines->StartOf(block, mSegment + 1) <= offset)
                ++mSegment;
        }
        return {mBlock, mSegment};
    }
    const BlockList& Blocks() const { return mBlocks; }
    // The lines of the block it stands in.
    const BlockLines& Lines() const { return *mLines; }
    std::int64_t BlockIndex() const { return mBlock; }

private:
    void Enter(std::int64_t index) {
        mBlock = index;
        mSegment = 0;
        mLines.emplace(mBlocks.At(index));
    }

    BlockList mBlocks;
    std::int64_t mBlock = 0;
    std::int64_t mSegment = 0;
    std::optional<BlockLines> mLines;
};

bool IsReadable(const TextBlock& block, const BlockLines& lines) {
    return lines.Count() > 0 && !(block.flags & kAsksForLayout);
}

// Whether offset stands at the start of a line after the block's first: the caret rules may put
// a point there at the end of the line before (a line that continues its paragraph, or one that
// continues a wrapped line). A segment that starts inside its line (a new run of another style,
// as a tagged word ends before the break) puts the point on the same line either way.
bool AtLaterSegmentStart(const TextBlock& block, const BlockLines& lines, const SegmentPlace& place,
                         std::int64_t offset) {
    return place.segment > 0 && offset == lines.StartOf(&block, place.segment) &&
           (lines[place.segment].flags & kLineFirstSegment) != 0;
}

// The page the start's line is on, as the page queries read it (the last segment starting at or
// before it, looked for from where the start was placed); -1 for an empty line ending the block,
// whose page those queries take from elsewhere.
std::int64_t PageOfStart(const TextBlock& block, const BlockLines& lines, const SegmentPlace& place,
                         std::int64_t start) {
    if (lines.Count() == 0) return -1;
    std::int64_t index = place.segment;
    while (index + 1 < lines.Count() && lines.StartOf(&block, index + 1) <= start) ++index;
    const bool emptyEndLine = index + 1 == lines.Count() && lines.StartOf(&block, index) == block.end;
    return emptyEndLine ? -1 : lines[index].container;
}

// The vertical hull of the segments from `from` to `to`; false when there are none or one has no
// height (the range bounds would weigh its width as well).
bool HullOfSegments(SegmentCursor& cursor, const SegmentPlace& from, const SegmentPlace& to,
                    ParagraphExtent* paragraph) {
    bool any = false;
    for (std::int64_t b = from.block; b <= to.block; ++b) {
        std::optional<BlockLines> other;
        if (b != cursor.BlockIndex()) other.emplace(cursor.Blocks().At(b));
        const BlockLines& lines = other ? *other : cursor.Lines();
        const std::int64_t first = b == from.block ? from.segment : 0;
        const std::int64_t last = b == to.block ? to.segment : lines.Count() - 1;
        for (std::int64_t i = first; i <= last && i < lines.Count(); ++i) {
            const Rect& rect = lines[i].rect;
            if (rect.top == rect.bottom) return false;
            paragraph->top = any ? std::min(paragraph->top, rect.top) : rect.top;
            paragraph->bottom = any ? std::max(paragraph->bottom, rect.bottom) : rect.bottom;
            any = true;
        }
    }
    return any;
}

void MeasureParagraph(SegmentCursor& cursor, ParagraphExtent* paragraph) {
    const SegmentPlace start = cursor.Seek(paragraph->start);
    const TextBlock& startBlock = *cursor.Blocks().At(start.block);
    paragraph->page = PageOfStart(startBlock, cursor.Lines(), start, paragraph->start);
    const bool startsItsLine = !AtLaterSegmentStart(startBlock, cursor.Lines(), start, paragraph->start) ||
                               (cursor.Lines()[start.segment].flags & kLineFirstOfParagraph);
    bool measured = IsReadable(startBlock, cursor.Lines()) && startsItsLine;
    // The range bounds run to the paragraph's last unit (its break).
    const std::int64_t last = paragraph->end > paragraph->start ? paragraph->end - 1 : paragraph->start;
    SegmentPlace end = start;
    if (last != paragraph->start) {
        end = cursor.Seek(last);
        const TextBlock& endBlock = *cursor.Blocks().At(end.block);
        measured = measured && IsReadable(endBlock, cursor.Lines()) &&
                   !AtLaterSegmentStart(endBlock, cursor.Lines(), end, last);
    }
    paragraph->measured = measured && !(end < start) && HullOfSegments(cursor, start, end, paragraph);
}

}  // namespace

std::vector<ParagraphExtent> GetParagraphExtents(MemoryRef document) {
    MemoryLock lock(document);
    return MeasureParagraphRanges(document, ParagraphRanges(lock.As<Document>()));
}

std::vector<ParagraphExtent> MeasureParagraphRanges(MemoryRef document,
                                                    std::vector<ParagraphExtent> paragraphs) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->blocks || GetRecordCount(doc->blocks) == 0) return paragraphs;
    SegmentCursor cursor(doc);
    for (ParagraphExtent& paragraph : paragraphs) MeasureParagraph(cursor, &paragraph);
    return paragraphs;
}

std::vector<ParagraphExtent> GetParagraphExtents(MemoryRef document, std::int64_t from, std::int64_t to) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    std::vector<ParagraphExtent> paragraphs = StyledParagraphs(doc, ParagraphRangesBetween(doc, from, to));
    if (!doc->blocks || GetRecordCount(doc->blocks) == 0) return paragraphs;
    // The cursor only moves forward, from the block holding the first paragraph.
    SegmentCursor cursor(doc, paragraphs.empty() ? 0 : paragraphs.front().start);
    for (ParagraphExtent& paragraph : paragraphs) MeasureParagraph(cursor, &paragraph);
    return paragraphs;
}

std::vector<ParagraphExtent> GetParagraphRanges(MemoryRef document) {
    MemoryLock lock(document);
    return ParagraphRanges(lock.As<Document>());
}

std::vector<ParagraphExtent> GetParagraphRanges(MemoryRef document, std::int64_t from, std::int64_t to) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return StyledParagraphs(doc, ParagraphRangesBetween(doc, from, to));
}

std::vector<std::int64_t> GetStyledParagraphStarts(MemoryRef document,
                                                   const std::function<bool(std::int64_t)>& accepts) {
    MemoryLock lock(document);
    return StyledParagraphStarts(lock.As<Document>(), accepts);
}

}  // namespace TextEngine
