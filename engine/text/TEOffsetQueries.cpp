/*
 * Answers questions about a document's text by offset or by point, and makes the selection and
 * layout changes that start from an offset. The entry points that take a document reference hold
 * its lock while they work on the Document behind it, and offsets are brought into the text before
 * text, runs or blocks are looked up with them. Much of the work is split between marking and
 * doing: new selection points are only flagged stale, and invalidation only flags blocks, which
 * RelayoutFromOffset later looks for when it chooses where to begin. The stream test and the
 * keyword matcher near the end need no document.
 */
#include "engine/text/TEOffsetQueries.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TETextBlocks.h"
#include "engine/text/detail/TETextScanner.h"

#include <array>
#include <vector>

namespace TextEngine {
namespace {

// Class bits of the units of a multi-unit character.
constexpr std::uint32_t kClusterFirst = 0x0800;
constexpr std::uint32_t kClusterLast = 0x1000;
constexpr std::uint32_t kClusterMiddle = 0x2000;
// A unit with none of these bits is a character by itself, which is how GetClusterAt stops after
// one unit.
constexpr std::uint32_t kClusterMask = kClusterFirst | kClusterLast | kClusterMiddle;

// The caret verb the selection is shown with after it was set from a list.
constexpr std::int64_t kShowSelectionVerb = 4;

constexpr std::array<unsigned char, 5> kRtfSignature{0x7B, 0x5C, 0x72, 0x74, 0x66};

// The end of the text block holding offset.
std::int64_t BlockEndAt(Document* doc, std::int64_t offset) {
    return FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kLoad)->end;
}

// Either output may be null. With runs starting at 0 and 5 in a text of 9 units, offset 7 finds
// the run {5, 9}.
void CopyRunOf(Document* doc, std::int64_t offset, StyleRecord* outStyle, OffsetRange* outRun) {
    if (outStyle) {
        *outStyle = *StyleAt(doc->self, offset);
        // Pairs with the lock StyleAt leaves on the styles, so the record has to be copied out
        // before this.
        UnlockMemory(doc->styles);
    }
    if (outRun) {
        const RunList list(doc, RunKind::kStyle);
        const std::int64_t index = list.Find(offset);
        // The last run has no successor to end it, so the text length does. The smaller of the two
        // is used below, which keeps the end inside the text even if the next run starts beyond
        // it.
        const std::int64_t next = index + 1 < list.Count() ? list.Start(index + 1) : doc->textLength;
        *outRun = {list.Start(index), std::min(next, doc->textLength)};
    }
}

// Computes no lines itself: each block is flagged and the change is noted once, after all the
// flags are set.
void MarkAllForLayout(Document* doc) {
    detail::BlockList blocks(doc);
    for (std::int64_t i = 0; i < blocks.Count(); ++i) blocks.At(i)->flags |= kBlockNeedsLayout;
    NoteLayoutChange(doc);
}

}  // namespace

std::int64_t ClampOffset(const Document* doc, std::int64_t offset) {
    if (offset == -1) {
        SelectionPoint caret{};
        // Record 0 is the start of the first range, so with 4 to 9 selected, -1 becomes 4. Without
        // a selection record the zeroed point stands and the answer is 0.
        if (doc->selection && GetRecordCount(doc->selection) > 0) GetRecord(doc->selection, 0, &caret);
        offset = caret.offset;
    }
    return detail::ClampToTextLength(doc, offset);
}

std::int64_t ClampOffset(MemoryRef document, std::int64_t offset) {
    MemoryLock lock(document);
    return ClampOffset(lock.As<Document>(), offset);
}

std::int64_t OffsetAtPoint(MemoryRef document, const Point* point, const Point* offsetPoint) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // A copy, so the caller's point keeps its value. The extra offset is added before the
    // conversion and is therefore in the same view coordinates as the point.
    Point hit = *point;
    if (offsetPoint) {
        hit.v += offsetPoint->v;
        hit.h += offsetPoint->h;
    }
    ViewToDocumentPoint(doc, &hit);
    SelectionPoint result{};
    doc->hooks.pointToCharProc(doc, &hit, 0, &result);
    return detail::ClampToTextLength(doc, result.offset);
}

std::int64_t OffsetAndStyleAtPoint(MemoryRef document, const Point* window, std::int64_t hitFlags,
                                   StyleRecord* outStyle, OffsetRange* outRun) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const detail::DrawingBracketScope bracket(doc);
    Point point{};
    WindowToDocumentPoint(doc, window, nullptr, &point);
    std::int64_t offset = 0;
    const bool inPage = PageShapeIndexAtPoint(doc, window, nullptr, nullptr) > 0;
    // Only points outside every page are decided by height alone. With an extent from 0 to 700, v
    // = -1 gives offset 0 and v = 700 gives the text length, while v = 699 beside a page is still
    // hit-tested.
    if (!inPage && point.v < doc->extent.top) {
        offset = 0;
    } else if (!inPage && point.v >= doc->extent.bottom) {
        offset = doc->textLength;
    } else {
        SelectionPoint result{};
        doc->hooks.pointToCharProc(doc, &point, hitFlags, &result);
        offset = detail::ClampToTextLength(doc, result.offset);
    }
    CopyRunOf(doc, offset, outStyle, outRun);
    return offset;
}

std::uint32_t CharClassAt(MemoryRef document, std::int64_t offset, std::uint32_t mask) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    offset = ClampOffset(doc, offset);
    // The end of the text is a valid offset but has no unit to classify, so it is answered before
    // a scanner is made.
    if (offset >= doc->textLength) return 0;
    TextScanner text(doc);
    return text.ClassAt(offset, mask);
}

std::int64_t GetClusterAt(MemoryRef document, std::int64_t offset, char16_t* outUnits, std::int64_t room) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    offset = ClampOffset(doc, offset);
    if (offset >= doc->textLength) return 0;
    // An offset on ignorable units is first moved back to the nearest unit that is not ignorable,
    // or to 0; counting starts there, so the units copied can begin before the offset asked for.
    TextScanner text(doc);
    while (offset > 0 && text.ClassAt(offset, kCharIgnorable) != 0) --offset;
    const std::int64_t blockEnd = BlockEndAt(doc, offset);
    std::int64_t count = 0;
    // Units marked first, middle, last give 3, and an unmarked unit gives 1. The count goes on
    // past room, so a call with null outUnits tells how large a buffer is needed. Counting stops
    // at the block's end even if the last unit seen says the character continues.
    for (std::int64_t at = offset; at < blockEnd; ++at) {
        if (outUnits && count < room) outUnits[count] = text.UnitAt(at);
        ++count;
        const std::uint32_t cls = text.ClassAt(at, kClusterMask);
        const bool continues = (cls & (kClusterFirst | kClusterMiddle)) && !(cls & kClusterLast);
        if (!continues) break;
    }
    return count;
}

std::uint32_t FindCharOfClass(MemoryRef document, std::uint32_t mask, std::int64_t* offset,
                              char16_t* outUnit) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    TextScanner text(doc);
    // The starting unit is tested too, so a caller looking for the next match must pass the found
    // offset plus 1. When nothing is found, outUnit is left as it was.
    for (std::int64_t at = ClampOffset(doc, *offset); at < text.Length(); ++at) {
        const std::uint32_t cls = text.ClassAt(at, mask);
        if (cls != 0) {
            *offset = at;
            if (outUnit) *outUnit = text.UnitAt(at);
            return cls;
        }
    }
    *offset = text.Length();
    return 0;
}

void RelayoutFromOffset(MemoryRef document, std::int64_t offset, bool partial) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // What reads the layout reads the pages a typed key left waiting as they come out.
    detail::FinishWaitingPageBreaks(doc);
    // Only the index is kept; the block is fetched again through the list below.
    std::int64_t index =
        FindTextBlock(doc, ClampOffset(doc, offset), BlockLayout::kAsIs, BlockLoad::kAsIs).Index();
    detail::BlockList blocks(doc);
    if (blocks.Count() <= 0) return;
    index = std::clamp<std::int64_t>(index, 0, blocks.Count() - 1);
    // The nearest marked block before is laid out first, with what it moves. A text whose blocks
    // were all found laid out, and have not changed since, has none: no walk back is needed.
    std::int64_t from = index;
    if (AnyBlockAsksForLayout(doc)) {
        while (from > 0 && !(blocks.At(from)->flags & (kBlockNeedsLayout | kBlockPaginate))) --from;
        // The walk also stops at block 0 when it found no mark, so the flags are tested once more.
        // Asked for block 4 with block 2 marked, layout starts at 2; with nothing marked from 0 to
        // 4, it starts at 4 and not at 0.
        if (!(blocks.At(from)->flags & (kBlockNeedsLayout | kBlockPaginate))) from = index;
    }
    // Only an estimated layout needs the force: it lays out no block but the one asked for. Lines
    // that nothing marks are current, and laying them out again would give the same lines.
    const bool estimated = (doc->attributes & kAttrEstimatedLayout) != 0;
    ComputeLines(doc, blocks.At(from), nullptr, !partial && estimated);
}

MemoryRef GetRangeList(MemoryRef document, bool paragraphFlag) {
    return GetSelectionRanges(document, nullptr, paragraphFlag ? WholeParagraphs::kYes : WholeParagraphs::kNo,
                              TrimSpaces::kNo);
}

void SetSelectionRanges(MemoryRef document, MemoryRef ranges, std::int64_t base, bool drawFlag) {
    if (!ranges) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // The old selection has to be hidden while its points still describe what is on the screen,
    // before the records are overwritten.
    HideSelectionIfShown(doc, drawFlag ? ShownSelection::kHide : ShownSelection::kLeave);
    const std::int64_t count = GetRecordCount(ranges);
    // Two points per range and two records more. The resize comes before the lock because it may
    // move the memory that points leads into.
    SetRecordCount(doc->selection, 2 * count + 2);
    MemoryLock selection(doc->selection);
    SelectionPoint* points = selection.As<SelectionPoint>();
    for (std::int64_t k = 0; k < count; ++k) {
        OffsetRange range{};
        GetRecord(ranges, k, &range);
        const std::int64_t ends[2] = {range.start, range.end};
        for (int e = 0; e < 2; ++e) {
            SelectionPoint& point = points[2 * k + e];
            point = SelectionPoint{};
            // The base is added before clamping: range {3, 8} with base 10 in a text of 15 units
            // becomes 13 and 15.
            point.offset = detail::ClampToTextLength(doc, ends[e] + base);
            point.unitStart = point.offset;
            point.unitEnd = point.offset;
            point.flags = kPointStale;
        }
    }
    doc->selectionRangeCount = count;
    if (drawFlag) {
        const detail::DrawingBracketScope bracket(doc);
        ShowSelection(doc, kShowSelectionVerb);
    }
}

namespace {

// Selection points (two per range, marked to be located) for the ranges.
MemoryRef PointsForRanges(Document* doc, const std::vector<OffsetRange>& ranges) {
    const auto count = static_cast<std::int64_t>(ranges.size());
    // The memory comes cleared, so the fields not set below are zero. The caller owns the result
    // and must dispose of it.
    MemoryRef points = NewTaggedClearedMemory(doc->globals->memory, sizeof(SelectionPoint), 2 * count,
                                              kSelectionGrowBy, doc->memoryTag);
    MemoryLock lock(points);
    SelectionPoint* records = lock.As<SelectionPoint>();
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t ends[2] = {ranges[static_cast<std::size_t>(k)].start,
                                      ranges[static_cast<std::size_t>(k)].end};
        for (int e = 0; e < 2; ++e) {
            SelectionPoint& point = records[2 * k + e];
            point.offset = detail::ClampToTextLength(doc, ends[e]);
            point.unitStart = point.offset;
            point.unitEnd = point.offset;
            point.flags = kPointStale;
        }
    }
    return points;
}

}  // namespace

bool GetHighlightRegion(MemoryRef document, const OffsetRange* range, MemoryRef ranges, Shape out) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // A range and a list given together are merged, the range first. A list with no records still
    // counts as given: the region is then built from zero ranges and not from the selection.
    if (range || ranges) {
        std::vector<OffsetRange> list;
        if (range) list.push_back(*range);
        const std::int64_t count = ranges ? GetRecordCount(ranges) : 0;
        for (std::int64_t i = 0; i < count; ++i) {
            OffsetRange entry{};
            GetRecord(ranges, i, &entry);
            list.push_back(entry);
        }
        MemoryRef points = PointsForRanges(doc, list);
        BuildHighlightRegion(doc, points, static_cast<std::int64_t>(list.size()), out);
        DisposeMemory(points);
    } else {
        UpdateHighlightRegion(doc);
        // The document's highlight is copied so that the shift below moves only the caller's
        // shape.
        CopyShape(doc->highlight, out);
    }
    OffsetShape(out, -doc->visualOrigin.h, -doc->visualOrigin.v);
    return !IsEmptyShape(out);
}

void InvalidateAll(MemoryRef document, bool pageBounds, bool reset) {
    // With neither flag the document is not even locked. reset matters only in this test: it lets
    // the marking run without touching the extent.
    if (!pageBounds && !reset) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    ++doc->changeCount;
    MarkAllForLayout(doc);
    InvalidateDocumentCache(doc);
    doc->attributes |= kAttrPageSettingsChanged;
    if (pageBounds) GetShapeBounds(doc->pageArea, &doc->extent);
}

Status IsRtfStream(StreamProc proc, void* reference) {
    // The reference is passed on unchanged, so without proc it must be one that FileReadProc
    // accepts.
    if (!proc) proc = &FileReadProc;
    unsigned char bytes[kRtfSignature.size()] = {};
    std::int64_t position = 0;
    std::int64_t length = static_cast<std::int64_t>(kRtfSignature.size());
    const Status status = proc(bytes, kStreamTransfer, &position, &length, reference);
    std::int64_t none = 0;
    // The closing call is made whatever the read answered, and before any return, so that the
    // procedure can finish with the stream.
    proc(nullptr, kStreamDone, &none, &none, reference);
    // length is read back as the number of bytes delivered: a stream of 3 bytes fails here. A
    // failed read gives the same status as a wrong signature, so callers cannot tell them apart.
    if (status != kNoFailure || length != static_cast<std::int64_t>(kRtfSignature.size()))
        return kNotRtfStream;
    for (std::size_t i = 0; i < kRtfSignature.size(); ++i)
        if (bytes[i] != kRtfSignature[i]) return kNotRtfStream;
    return kNoFailure;
}

// A '*' in the pattern accepts whatever remains of the text; a '[' ends the keyword and needs the
// text to end there too. Pattern "ab[x" gives 3 for "ab" and 0 for "abc", while "ab*[x" gives 4
// for "abcd". The first unit is compared literally, even if it is '*' or '['.
std::int64_t MatchKeyword(const char16_t* text, const char16_t* pattern) {
    if (!text || !pattern || pattern[0] == 0 || text[0] != pattern[0]) return 0;
    std::int64_t i = 1;
    for (;; ++i) {
        const char16_t p = pattern[i];
        if (p == u'*' || (p == u'[' && text[i] == 0)) break;
        // Also keeps the index inside the text: once the text has ended, any pattern unit that
        // gets this far differs from its 0 or is itself the end.
        if (p == 0 || p != text[i]) return 0;
    }
    while (pattern[i] != 0 && pattern[i] != u'[') ++i;
    // A pattern without a '[' answers 0 even when its units match, because there is no position to
    // report.
    return pattern[i] == u'[' ? i + 1 : 0;
}

// These defaults ignore their arguments: insets and units stay as passed in, and the answers are
// false, null or 0.
void NoOpLineHook(Document*, LayoutState*, std::int64_t, std::int64_t) {}
bool NoOpPageMargins(Document*, std::int64_t, Rect*, std::int64_t) {
    return false;
}
void* AcquireAuxiliary(Document*) {
    return nullptr;
}
void ReleaseAuxiliary(Document*, void*) {}
std::int64_t InsertFilterStub(Document*, const char16_t*, std::int64_t) {
    return 0;
}
void ParagraphRunRemovedStub(Document*, std::int64_t) {}

}  // namespace TextEngine
