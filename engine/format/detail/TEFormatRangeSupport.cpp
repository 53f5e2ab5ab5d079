// The style change applied run by run, and the range lists the format operations work on.

#include "engine/format/detail/TEFormatRangeSupport.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELayoutHold.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <cstdlib>

namespace TextEngine::detail {
namespace {

// The fields a run holding an embedded object takes from a named style: its text attributes.
void KeepTextAttributes(const StyleRecord& mask, StyleRecord* reduced) {
    FillStyle(reduced, 0);
    reduced->fontIndex = mask.fontIndex;
    std::copy(std::begin(mask.styleValues), std::end(mask.styleValues), reduced->styleValues);
    reduced->textColor = mask.textColor;
    reduced->backColor = mask.backColor;
    reduced->namedStyleId = mask.namedStyleId;
    reduced->smallCapsStyleIndex = mask.smallCapsStyleIndex;
    reduced->styleReserved10 = mask.styleReserved10;
    reduced->styleReserved11 = mask.styleReserved11;
    reduced->styleReserved12 = mask.styleReserved12;
    reduced->styleReserved13 = mask.styleReserved13;
}

// While a named style is applied, a run derived from named style N keeps the fields in which it
// departs from N, and a run holding an embedded object takes only text attributes.
const StyleRecord* ChooseMask(MemoryRef document, Document* doc, const StyleRecord& runStyle,
                              const StyleRecord& callerMask, StyleRecord* storage) {
    if (!doc->applyingNamedStyle) return &callerMask;
    if (runStyle.embedRef) {
        KeepTextAttributes(callerMask, storage);
        return storage;
    }
    // A derived record keeps -N: its named style is N.
    const auto namedId =
        static_cast<std::int16_t>(std::abs(static_cast<std::int16_t>(runStyle.namedStyleId)));
    std::int64_t namedIndex = 0;
    if (namedId == 0 || !FindStyleByNamedId(document, namedId, &namedIndex)) return &callerMask;
    const StyleRecord named = SafeRecordCopy<StyleRecord>(doc->styles, namedIndex);
    FillStyle(storage, 0);
    MergeFormats(&runStyle, &named, storage, FormatKind::kStyle, MergeMode::kSetWhereEqual);
    storage->namedStyleId = -1;
    return storage;
}

// Applies edit to a copy of a style; answers whether a value changed and the mask that was used.
bool EditStyle(MemoryRef document, Document* doc, const StyleEdit& edit, StyleRecord* style,
               StyleRecord* storage, const StyleRecord** usedMask) {
    if (edit.kind == StyleEdit::Kind::kClassFlags) {
        FillStyle(storage, 0);
        storage->classFlags = -1;
        *usedMask = storage;
        const std::int64_t flags = (style->classFlags & edit.andMask) | edit.orMask;
        if (flags == style->classFlags) return false;
        style->classFlags = flags;
        return true;
    }
    *usedMask = document ? ChooseMask(document, doc, *style, *edit.mask, storage) : edit.mask;
    return CopyMasked(style, *edit.style, **usedMask);
}

// A changed copy becomes a plain record of the table: it names no style-sheet entry of its own
// and its uses come from the runs that take it.
std::int64_t AddChangedStyle(MemoryRef document, StyleRecord* style) {
    style->recordFlags = 0;
    style->useCount = 0;
    return AddStyle(document, nullptr, kVerbApplyFormat, style);
}

std::uint16_t ChangeStyleOfRun(RunChangeContext* context, const FormatRun* run) {
    const auto* edit = static_cast<const StyleEdit*>(context->data);
    Document* doc = context->doc;
    const StyleRecord old = SafeRecordCopy<StyleRecord>(doc->styles, run->recordIndex);
    StyleRecord updated = old;
    StyleRecord storage;
    const StyleRecord* mask = nullptr;
    if (!EditStyle(context->document, doc, *edit, &updated, &storage, &mask)) return run->recordIndex;
    if (old.procs.changed) old.procs.changed(doc, &old, &updated, mask);
    return static_cast<std::uint16_t>(AddChangedStyle(context->document, &updated));
}

// With no text, the empty text's only style run takes the insertion style too, so that the next
// typed character and the empty paragraph's metrics use it.
void RestyleEmptyText(MemoryRef document, Document* doc, std::int64_t newIndex, std::int64_t drawMode) {
    const bool caretDrawing = drawMode != 0 && doc->selectionRangeCount == 0;
    if (caretDrawing) DrawCaret(document, kCaretHide);
    {
        MemoryLock runsLock(doc->styleRuns);
        FormatRun* runs = runsLock.As<FormatRun>();
        for (std::int64_t i = 0, n = GetRecordCount(doc->styleRuns); i < n; ++i) {
            ChangeRunUse(doc, RunKind::kStyle, runs[i].recordIndex, newIndex);
            runs[i].recordIndex = static_cast<std::uint16_t>(newIndex);
        }
    }
    InvalidateTextRange(doc, 0, 0);
    doc->changeCount.MoveMark();
    // A held layout lays the empty line out once, after the last of a run of such changes.
    if (!DeferLayout(doc, 0, 0, drawMode)) LayoutRange(doc, 0, 0);
    if (!caretDrawing) return;
    RelayoutAndRedraw(doc, 0, 0, drawMode, true);
    DrawCaret(document, kCaretShow);
}

void ApplyAtInsertionPoint(MemoryRef document, const OffsetRange* range, const StyleEdit& edit,
                           std::int64_t drawMode) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t insertion = InsertionOffset(doc);
    if (range && ClampOffset(doc, range->start) != insertion) return;
    StyleRecord style = SafeRecordCopy<StyleRecord>(doc->styles, doc->currentStyleIndex);
    StyleRecord storage;
    const StyleRecord* mask = nullptr;
    EditStyle(nullptr, doc, edit, &style, &storage, &mask);
    if (style.procs.checkInsertion) style.procs.checkInsertion(doc, &style, insertion);
    const std::int64_t index = AddChangedStyle(document, &style);
    doc->currentStyleIndex = index;
    if (doc->textLength == 0 && !style.embedRef && style.charUnitsMinusOne == 0)
        RestyleEmptyText(document, doc, index, drawMode);
}

}  // namespace

std::int64_t InsertionOffset(const Document* doc) {
    return ClampOffset(doc, -1);
}

std::int64_t RelayoutAfterProcs(Document* doc, std::int64_t count, bool invalidate, std::int64_t drawMode,
                                bool mapOne) {
    if (count == 0) return 0;
    if (invalidate) InvalidateTextRange(doc, 0, doc->textLength);
    if (drawMode != 0) RelayoutAndRedraw(doc, 0, doc->textLength, drawMode, mapOne);
    return count;
}

std::vector<OffsetRange> ReadRangeList(MemoryRef list, std::int64_t textLength) {
    std::vector<OffsetRange> ranges;
    if (!list) return ranges;
    const std::int64_t count = GetRecordCount(list);
    MemoryLock lock(list);
    const OffsetRange* records = lock.As<OffsetRange>();
    for (std::int64_t i = 0; i < count; ++i) {
        OffsetRange range{std::clamp<std::int64_t>(records[i].start, 0, textLength),
                          std::clamp<std::int64_t>(records[i].end, 0, textLength)};
        if (range.start > range.end) std::swap(range.start, range.end);
        ranges.push_back(range);
    }
    return ranges;
}

MemoryRef CharacterRangeList(MemoryRef document, const OffsetRange* range) {
    if (range && range->start == range->end) return nullptr;
    return GetSelectionRanges(document, range, WholeParagraphs::kNo, TrimSpaces::kYes);
}

void ApplyStyleEdit(MemoryRef document, const OffsetRange* range, const StyleEdit& edit,
                    std::int64_t drawMode) {
    MemoryRef list = CharacterRangeList(document, range);
    if (!list) {
        ApplyAtInsertionPoint(document, range, edit, drawMode);
        return;
    }
    MemoryRef runs = nullptr;
    std::vector<OffsetRange> ranges;
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        runs = doc->styleRuns;
        ranges = ReadRangeList(list, doc->textLength);
    }
    DisposeMemory(list);
    RunChangeContext context;
    context.document = document;
    context.kind = RunKind::kStyle;
    context.data = const_cast<StyleEdit*>(&edit);
    for (const OffsetRange& r : ranges) ChangeRuns(runs, &context, ChangeStyleOfRun, r.start, r.end);
    FinishFormatChange(document, &context, nullptr, InvalidateChange::kYes, drawMode);
}

void RelayoutAndRedraw(Document* doc, std::int64_t from, std::int64_t to, std::int64_t drawMode,
                       bool mapOne) {
    if (DeferLayout(doc, from, to, drawMode)) return;
    LayoutRange(doc, from, to);
    if (drawMode == 0) return;
    const std::int64_t mode = mapOne && drawMode == kDrawPreferred ? kDrawLineByLine : drawMode;
    DrawText(doc, nullptr, 0, -1, nullptr, nullptr, mode, false);
}

}  // namespace TextEngine::detail
