/*
 * Answers questions about embedded objects by walking the document's style runs, and resizes an
 * object in place. The queries over text end in one walk that visits, in text order, the runs
 * whose style holds an object, with a visitor that answers false to stop. With no range given and
 * nothing selected, the counting queries look at the insertion style instead. Geometry starts from
 * the line segment that holds the offset, so it needs text that has been laid out. Resizing writes
 * both the object's record and the style records that hold it before the text is laid out again.
 */
#include "engine/embed/TEEmbedQueries.h"

#include "engine/document/TEDocument.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <functional>

namespace TextEngine {
namespace {

// The scale factor that leaves a rectangle at its own size.
constexpr std::int64_t kUnitScale = 0x10000;

// One style run that holds an object.
struct EmbedRun {
    // The run's first offset, which may lie before the range that was asked about; for the
    // insertion style it is the insertion offset.
    std::int64_t start = 0;
    // A copy of the record, so a visitor may keep it after the walk has ended.
    StyleRecord style{};
};

// The index of the run holding offset: every run before it ends at or before offset, so a walk
// over the runs that reach past offset may start there.
std::int64_t FirstRunReaching(Document* doc, std::int64_t offset) {
    // A negative offset is looked up as 0, and index stays 0 unless FindRun sets it.
    std::int64_t index = 0;
    FindRun(doc, RunKind::kStyle, std::max<std::int64_t>(offset, 0), &index);
    return index;
}

// Whether some style record holds an object: a text of thousands of runs over a few records,
// none of them an object's, has no run to visit. The records are looked over again only once the
// table changed: a save asks about every scene of a long script, and a table of thousands of
// records costs a cache miss a record.
bool SomeStyleHoldsObject(Document* doc) {
    // The answer is kept in the document together with the stamp it was worked out for. It holds
    // only as long as a change to which styles hold objects also changes the stamp.
    StyleObjectsMemo& memo = doc->styleObjectsMemo;
    const StyleTableStamp stamp = StyleTableStampOf(*doc);
    if (memo.stamp == stamp) return memo.holdsObject;
    const MemoryLock lock(doc->styles);
    const auto* styles = lock.As<StyleRecord>();
    bool holds = false;
    for (std::int64_t i = 0; i < stamp.count && !holds; ++i) holds = styles[i].embedRef != nullptr;
    memo = StyleObjectsMemo{stamp, holds};
    return holds;
}

// Calls visit with each run holding an object that starts before range's end and ends after
// its start, in text order, until visit answers false.
void ForEachEmbedRun(Document* doc, OffsetRange range, const std::function<bool(const EmbedRun&)>& visit) {
    if (doc->styleRuns == nullptr || doc->styles == nullptr) return;
    // The last run record serves only as the end of the run before it, which is why the loops
    // below stop at i + 1 < runCount.
    const std::int64_t runCount = GetRecordCount(doc->styleRuns);
    const std::int64_t styleCount = GetRecordCount(doc->styles);
    if (styleCount > 0 && !SomeStyleHoldsObject(doc)) return;
    // Most runs hold no object: their style is looked at in place, and only an object's copied.
    const MemoryLock styles(doc->styles);
    // Runs before this one end at or before the range's start, so leaving them out loses no
    // object.
    std::int64_t i = FirstRunReaching(doc, range.start);
    while (i + 1 < runCount) {
        EmbedRun found;
        bool holds = false;
        {
            // Held over the runs without an object, not across visit.
            const RunList list(doc, RunKind::kStyle);
            // The increment still happens after a run is found, so i already stands on the
            // following run when visit is called and the outer loop goes on from there.
            for (; i + 1 < runCount && !holds; ++i) {
                const FormatRun run = list.Get(i);
                const FormatRun next = list.Get(i + 1);
                // A run reaches to the next run's offset, but not past the text.
                const std::int64_t end = std::min(next.offset, doc->textLength);
                // Runs come in order, so the first one at or past the range's end finishes the
                // walk. An empty range is the exception: for {4, 4} a run over 4 to 6 starts at
                // the end, yet it is the run at that position and is still visited. For {2, 4} the
                // same run ends the walk.
                if (run.offset >= range.end && !(range.start == range.end && run.offset == range.start))
                    return;
                // Leaves out runs that end where the range starts, and runs that are empty once
                // cut to the text length. With the range {6, 8} a run over 4 to 6 is passed over.
                if (end <= range.start || run.offset >= end) continue;
                const std::int64_t styleIndex = SafeRecordIndex(run.recordIndex, styleCount);
                if (styleCount > 0 &&
                    static_cast<const StyleRecord*>(GetRecordPointer(doc->styles, styleIndex, false))
                            ->embedRef == nullptr)
                    continue;
                found.start = run.offset;
                GetRecord(doc->styles, styleIndex, &found.style);
                holds = true;
            }
        }
        // found is empty when the inner loop ran out of runs without meeting an object, so holds
        // is tested first.
        if (holds && found.style.embedRef && !visit(found)) return;
    }
}

// The insertion style when it holds an object (the queries' answer with nothing selected).
bool InsertionEmbed(Document* doc, EmbedRun* out) {
    // The style and the offset are filled in even when the answer is false, so a caller must go by
    // the answer and not by *out.
    if (doc->styles == nullptr) return false;
    GetRecord(doc->styles, SafeRecordIndex(doc->currentStyleIndex, GetRecordCount(doc->styles)), &out->style);
    out->start = detail::InsertionOffset(doc);
    return out->style.embedRef != nullptr;
}

// The range a query looks at: the given one, else the selection; false at a caret.
bool QueryRange(Document* doc, const OffsetRange* range, OffsetRange* out) {
    // A given range is cut to the text and put in order: with a text length of 10, {12, 3} becomes
    // {10, 3} and then {3, 10}. It counts as a range even when it is empty, so an explicit empty
    // range does not fall back to the insertion style.
    if (range) {
        *out = {std::clamp<std::int64_t>(range->start, 0, doc->textLength),
                std::clamp<std::int64_t>(range->end, 0, doc->textLength)};
        if (out->start > out->end) std::swap(out->start, out->end);
        return true;
    }
    if (GetSelectionRangeCount(doc) == 0) return false;
    GetSelectionBounds(doc, &out->start, &out->end);
    return true;
}

// Visits the runs of a query: over its range, or the insertion style alone.
void ForEachQueried(Document* doc, const OffsetRange* range,
                    const std::function<bool(const EmbedRun&)>& visit) {
    OffsetRange bounds;
    if (QueryRange(doc, range, &bounds)) {
        ForEachEmbedRun(doc, bounds, visit);
        return;
    }
    EmbedRun run;
    // The visitor's answer does not matter here, as there is only this one run to visit.
    if (InsertionEmbed(doc, &run)) visit(run);
}

OffsetRange WholeText(const Document* doc) {
    return {0, doc->textLength};
}

// Gives the object of the first run in text order that matches; later matches are not looked at.
MemoryRef FindEmbed(MemoryRef document, const std::function<bool(const EmbedRun&)>& matches) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryRef found = nullptr;
    ForEachEmbedRun(doc, WholeText(doc), [&](const EmbedRun& run) {
        if (!matches(run)) return true;
        found = run.style.embedRef;
        return false;
    });
    return found;
}

// A factor of 0 stands for no scaling, like kUnitScale, and must not collapse the rectangle to
// nothing.
void ScaleRectBy(std::int64_t factor, Rect* rect) {
    if (factor == 0 || factor == kUnitScale) return;
    for (std::int64_t* value : {&rect->top, &rect->left, &rect->bottom, &rect->right})
        ScaleValue(factor, 0, value);
}

}  // namespace

// Reads the value from the object's own record, not from the copy SetEmbedStyleFields puts in the
// style, so each visited run costs one record read.
MemoryRef FindEmbedByRefCon(MemoryRef document, std::int64_t refCon) {
    return FindEmbed(document, [&](const EmbedRun& run) {
        EmbedObject object;
        GetRecord(run.style.embedRef, 0, &object);
        return object.refCon == refCon;
    });
}

// The instance id belongs to the style and not to the object: two styles that share one object can
// be told apart by it.
MemoryRef FindEmbedById(MemoryRef document, std::int64_t instanceId) {
    return FindEmbed(document,
                     [&](const EmbedRun& run) { return StyleEmbedInstanceId(run.style) == instanceId; });
}

MemoryRef FindNextEmbed(MemoryRef document, std::int64_t* offset, std::int64_t value, std::int64_t mask) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryRef found = nullptr;
    // The caller's offset must be read before it is overwritten with the answer for "none found".
    // A run that began earlier but reaches past the offset is visited too, and *offset then moves
    // back to that run's start. A caller stepping through the objects has to go on from the end of
    // the run, or it meets the same one again.
    const OffsetRange from{std::clamp<std::int64_t>(*offset, 0, doc->textLength), doc->textLength};
    *offset = doc->textLength;
    ForEachEmbedRun(doc, from, [&](const EmbedRun& run) {
        StyleRecord style = run.style;
        // value is compared after masking only the style's side, so a value with bits outside mask
        // matches nothing.
        if (mask != 0 && (StyleEmbedUserValue(style) & mask) != value) return true;
        found = run.style.embedRef;
        *offset = run.start;
        return false;
    });
    return found;
}

// A run of four units, which is two object characters of one style, adds 1. At a caret the result
// is 1 or 0, by the insertion style.
std::int64_t CountEmbeds(MemoryRef document, const OffsetRange* range) {
    MemoryLock lock(document);
    std::int64_t count = 0;
    ForEachQueried(lock.As<Document>(), range, [&](const EmbedRun&) {
        ++count;
        return true;
    });
    return count;
}

MemoryRef GetNthEmbed(MemoryRef document, const OffsetRange* range, std::int64_t n, std::int64_t* outOffset,
                      StyleRecord* outStyle) {
    MemoryLock lock(document);
    MemoryRef found = nullptr;
    std::int64_t seen = 0;
    ForEachQueried(lock.As<Document>(), range, [&](const EmbedRun& run) {
        // Counts this run and goes on until the n-th. An n of 0 or less therefore gives the first
        // run, as 1 is counted before the comparison. When there are too few runs, the caller's
        // outputs keep what they held.
        if (++seen < n) return true;
        found = run.style.embedRef;
        if (outOffset) *outOffset = run.start;
        if (outStyle) *outStyle = run.style;
        return false;
    });
    return found;
}

// Matches by object reference, so for an object shared by several runs the answer is the first of
// them: with runs holding A, B and A, a style holding A gets 1 and one holding B gets 2.
std::int64_t GetEmbedIndex(MemoryRef document, const StyleRecord* style) {
    if (style == nullptr || style->embedRef == nullptr) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    std::int64_t seen = 0;
    std::int64_t index = 0;
    ForEachEmbedRun(doc, WholeText(doc), [&](const EmbedRun& run) {
        ++seen;
        if (run.style.embedRef != style->embedRef) return true;
        index = seen;
        return false;
    });
    return index;
}

void GetEmbedRect(Document* doc, MemoryRef object, std::int64_t offset, Rect* out) {
    *out = Rect{};
    // From here on each early return leaves the caller an empty rectangle.
    if (doc->textLength == 0 || object == nullptr) return;
    SelectionPoint point;
    point.offset = std::clamp<std::int64_t>(offset, 0, doc->textLength);
    // Finds the line segment of the offset and the horizontal distance into it, which are used
    // below as lineIndex and x.
    LocateSelectionPoint(doc, &point);
    LineRecord segment;
    {
        TextBlockLock block = FindTextBlock(doc, point.offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
        // Without lines there is no segment to measure from.
        if (block.Get() == nullptr || block->lines == nullptr) return;
        GetRecord(block->lines, point.lineIndex, &segment);
    }
    EmbedObject record;
    GetRecord(object, 0, &record);
    Rect rect;
    rect.left = segment.rect.left + point.x;
    // Takes the full cell first; the insets come off again below. A width of 50 with insets of 3
    // and 4 takes 57 and leaves a rectangle 50 wide, starting 3 in.
    rect.right = rect.left + record.EffectiveWidth() + record.insetLeft + record.insetRight;
    if (record.Has(kEmbedWholeLine)) {
        rect.top = segment.rect.top;
        rect.bottom = segment.rect.bottom;
    } else {
        // The segment's bottom less its descent is the baseline, and the object hangs below that
        // by its own descent. With a bottom of 100, a segment descent of 5, an object descent of 8
        // and a height of 40, the rectangle runs from 63 to 103 before insets.
        rect.bottom = segment.rect.bottom + record.descent - segment.descent;
        rect.top = rect.bottom - record.height;
    }
    rect.top += record.insetTop;
    rect.left += record.insetLeft;
    rect.right -= record.insetRight;
    rect.bottom -= record.insetBottom;
    // The scroll origin is taken off before scaling, so it is in the same unscaled units as the
    // lines.
    OffsetRect(&rect, -doc->visualOrigin.h, -doc->visualOrigin.v);
    ScaleRectBy(doc->scaling.factor, &rect);
    *out = rect;
}

void GetEmbedRect(MemoryRef document, MemoryRef object, std::int64_t offset, Rect* out) {
    MemoryLock lock(document);
    GetEmbedRect(lock.As<Document>(), object, offset, out);
}

MemoryRef EmbedAtPoint(MemoryRef document, const Point* point, std::int64_t* outOffset, StyleRecord* outStyle,
                       EmbedNotify notify) {
    const std::int64_t offset = OffsetAtPoint(document, point, nullptr);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // The object's character is the one the point falls on, or the one before it.
    for (const std::int64_t candidate : {offset, offset - 1}) {
        // Skips the offset at the text's end, which has no character, and the -1 that comes from
        // offset 0.
        if (candidate < 0 || candidate >= doc->textLength) continue;
        EmbedRun run;
        bool holds = false;
        ForEachEmbedRun(doc, {candidate, candidate + 1}, [&](const EmbedRun& found) {
            run = found;
            holds = true;
            return false;
        });
        if (!holds) continue;
        // Steps back to the first unit of the two-unit character: in a run from 10, a candidate of
        // 13 gives 13 - 3 % 2 = 12, while 12 stays 12.
        const std::int64_t start = candidate - (candidate - run.start) % 2;
        EmbedPointNotice notice{*point, {}};
        GetEmbedRect(doc, run.style.embedRef, start, &notice.rect);
        const Point local{point->v - doc->visualOrigin.v, point->h - doc->visualOrigin.h};
        if (!PointInRect(&local, &notice.rect)) continue;
        if (outOffset) *outOffset = start;
        if (outStyle) *outStyle = run.style;
        // The callback is only told: its answer is dropped, and it gets the local copy of the
        // style, not the record in the table.
        if (notify == EmbedNotify::kYes)
            CallEmbedProc(doc, StyleEmbedCallback(run.style), run.style.embedRef, &run.style,
                          kEmbedVerbPointInside, &notice, nullptr);
        return run.style.embedRef;
    }
    return nullptr;
}

std::int64_t GetEmbedInfo(MemoryRef document, std::int64_t n, const OffsetRange* range, Rect* outRect,
                          std::int64_t* outDescent, Point* outOrigin) {
    std::int64_t offset = -1;
    MemoryRef object = GetNthEmbed(document, range, n, &offset, nullptr);
    // Returns before any output is written, so the caller's values stay as they were.
    if (object == nullptr) return -1;
    Rect rect;
    GetEmbedRect(document, object, offset, &rect);
    EmbedObject record;
    GetRecord(object, 0, &record);
    if (outRect) *outRect = rect;
    // The descent is the record's own value, without the scaling the rectangle has had.
    if (outDescent) *outDescent = record.descent;
    if (outOrigin) *outOrigin = Point{rect.top, rect.left};
    return offset;
}

void SetEmbedSize(MemoryRef document, std::int64_t n, const OffsetRange* range, const Rect* newRect,
                  const std::int64_t* newDescent, std::int64_t drawMode) {
    std::int64_t offset = 0;
    StyleRecord style;
    MemoryRef object = GetNthEmbed(document, range, n, &offset, &style);
    if (object == nullptr) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    EmbedObject record;
    GetRecord(object, 0, &record);
    // Only the size of newRect counts; where it lies is ignored.
    const std::int64_t width = newRect ? newRect->right - newRect->left : record.width;
    const std::int64_t height = newRect ? newRect->bottom - newRect->top : record.height;
    const std::int64_t descent = newDescent ? *newDescent : record.descent;
    // An unchanged size costs no layout and no redraw.
    if (width == record.width && height == record.height && descent == record.descent) return;
    // Covers the first character of the run, two units long, while the object still has its old
    // size.
    InvalidateTextRange(doc, offset, offset + 2);
    {
        EmbedLock locked(object);
        locked->width = width;
        locked->height = height;
        locked->descent = descent;
    }
    {
        MemoryLock styles(doc->styles);
        StyleRecord* records = styles.As<StyleRecord>();
        // Several style records may hold the same object, so the whole table is searched. The
        // heights must be written here because EmbedStyleInit leaves a style alone once its
        // metrics have been applied, unless the object spans the whole line.
        for (std::int64_t i = 0, count = GetRecordCount(doc->styles); i < count; ++i) {
            if (records[i].embedRef != object) continue;
            // A height of 40 with a descent of 8 gives an ascent of 32.
            records[i].ascent = static_cast<std::int16_t>(height - descent);
            records[i].descent = static_cast<std::int16_t>(descent);
        }
    }
    detail::RelayoutAndRedraw(doc, offset, offset + 2, drawMode, true);
}

}  // namespace TextEngine
