// Inserting units into the text block that holds an offset, a longer run in block-sized pieces,
// and the caret offset and placeholder pair built on them.

#include "engine/edit/detail/TEEditing.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstring>

namespace TextEngine {

namespace {

// The application's own Devanagari face: its shaping of one new unit changes its neighbours.
constexpr std::int16_t kFontClassOwnDevanagari = 136;

std::uint16_t StyleIndexAt(Document* doc, std::int64_t offset) {
    std::int64_t index = 0;
    FormatsAt(doc->self, offset, &index, nullptr, CountUse::kNo);
    return static_cast<std::uint16_t>(index);
}

std::uint16_t InsertionStyleAnswer(RunChangeContext* context, const FormatRun*) {
    return *static_cast<const std::uint16_t*>(context->data);
}

// A full style change over the inserted units: they take the given style.
void ApplyStyle(Document* doc, std::int64_t styleIndex, std::int64_t offset, std::int64_t count) {
    std::uint16_t style = static_cast<std::uint16_t>(styleIndex);
    RunChangeContext context;
    context.document = doc->self;
    context.kind = RunKind::kStyle;
    context.data = &style;
    ChangeRuns(doc->styleRuns, &context, &InsertionStyleAnswer, offset, offset + count);
    CompactRunsNear(doc->self, kStyleRunList, context.touched);
}

// Units that went in away from the caret continue the run they landed in; where that run holds
// an object they take the style of the text around it instead.
void KeepUnitsOutOfObject(Document* doc, std::int64_t offset, std::int64_t count) {
    const std::int64_t landed = StyleIndexAt(doc, offset);
    const std::int64_t text = TextStyleInPlaceOf(doc, landed, offset);
    if (text != landed) ApplyStyle(doc, text, offset, count);
}

bool HasInsertionStyle(const Document* doc) {
    return doc->currentStyleIndex >= 0 && doc->styles && doc->currentStyleIndex < GetRecordCount(doc->styles);
}

bool IsOwnDevanagariAt(Document* doc, std::int64_t offset) {
    if (!doc->fonts) return false;
    StyleRecord* style = StyleAt(doc->self, offset);
    const std::int64_t fontIndex = std::max<std::int16_t>(style ? style->fontIndex : 0, 0);
    UnlockMemory(doc->styles);
    if (fontIndex >= GetRecordCount(doc->fonts)) return false;
    FontRecord font;
    GetRecord(doc->fonts, fontIndex, &font);
    return font.fontValue6 == kFontClassOwnDevanagari;
}

void StoreUnits(TextBlock* block, std::int64_t indexInBlock, const char16_t* units, std::int64_t count) {
    auto* stored = static_cast<char16_t*>(InsertRecords(block->text, indexInBlock, count));
    if (count == 1)
        *stored = *units;
    else
        std::memcpy(stored, units, static_cast<std::size_t>(count) * sizeof(char16_t));
    UnlockMemory(block->text);
}

// The default range a result carries until the layout fills it: from the layout restart to the
// text's end.
void PresetResult(EditResult* result, std::int64_t restart, std::int64_t textLength) {
    *result = EditResult{};
    result->firstChanged = restart;
    result->lastChanged = textLength;
}

// The units go into the block and every offset, run, position and line follows.
void InsertUnits(Document* doc, TextBlock* block, std::int64_t blockIndex, const char16_t* units,
                 std::int64_t count, std::int64_t offset, std::int64_t caret) {
    const bool atOpenEnd = offset == doc->textLength && !CheckTrailingBreak(doc);
    StoreUnits(block, offset - block->begin, units, count);
    doc->textLength += count;
    ShiftTextOffsets(doc, block, blockIndex, offset, count, RunShift::kAtOrAfter,
                     atOpenEnd ? RunShift::kAtOrAfter : RunShift::kAfter, 0);

    const bool styled = offset == caret && HasInsertionStyle(doc);
    if (!styled)
        KeepUnitsOutOfObject(doc, offset, count);
    else if (StyleIndexAt(doc, offset > 0 ? offset - 1 : offset) != doc->currentStyleIndex)
        ApplyStyle(doc, doc->currentStyleIndex, offset, count);
    if (styled && count == 1 && IsOwnDevanagariAt(doc, offset))
        InvalidateBlockCache(doc, block);
    else
        UpdatePositionsAfterInsert(doc, block, offset - block->begin, count);
    ShiftLineOffsets(doc, block, offset - block->begin, count);
}

// A run longer than a block goes in pieces and the blocks are balanced after them too; the result
// (may be null) covers all pieces.
std::int64_t InsertLongRun(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                           EditResult* result, std::int64_t mode) {
    const std::int64_t first =
        InsertInPieces(doc, units, count, offset, NextPiece::kAfterPrevious, result, mode);
    BalanceTextBlocks(doc);
    if (result) result->firstChanged = first;
    return first;
}

}  // namespace

std::int64_t GetCaretOffset(Document* doc) {
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return 0;
    SelectionPoint point;
    GetRecord(doc->selection, 0, &point);
    return point.offset;
}

std::int64_t InsertInPieces(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                            NextPiece next, EditResult* result, std::int64_t mode) {
    const std::int64_t largest = detail::LargestBlockSize(doc);
    std::int64_t first = offset;
    for (std::int64_t done = 0; done < count; done += largest) {
        std::int64_t at = offset;
        if (done > 0) {
            BalanceTextBlocks(doc);
            at = next == NextPiece::kAtCaret ? GetCaretOffset(doc) : offset + done;
        }
        const std::int64_t piece = std::min(count - done, largest);
        const std::int64_t changed = InsertIntoBlock(doc, units + done, piece, at, result, mode);
        first = done == 0 ? changed : std::min(first, changed);
    }
    return first;
}

std::int64_t InsertIntoBlock(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                             EditResult* result, std::int64_t mode) {
    // A typed key's waiting page breaks run over the text they were laid out from.
    detail::FinishWaitingPageBreaks(doc);
    offset = detail::ClampToText(doc, offset);
    if (!units || count <= 0) return offset;
    if (count > detail::LargestBlockSize(doc)) return InsertLongRun(doc, units, count, offset, result, mode);
    const std::int64_t caret = GetCaretOffset(doc);
    doc->unitsSinceBalance += count;
    TextBlockLock found = FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kLoad);
    TextBlock* block = found.Get();
    const std::int64_t blockIndex = found.Index();
    if (!block->text) {  // a block whose text could not be loaded takes nothing
        return offset;
    }
    block->stateFlags |= kBlockStateChanged;

    const bool stores =
        mode == kInsertBulk || units[0] != static_cast<char16_t>(doc->globals->placeholderCode);
    if (stores) InsertUnits(doc, block, blockIndex, units, count, offset, caret);
    const std::int64_t restart = InvalidateEditedLines(doc, block, offset, stores ? count : 0);

    std::int64_t answer = restart;
    if (result) {
        PresetResult(result, restart, doc->textLength);
        detail::LayOutEditedBlock(doc, block, result);
        FlowLayoutIntoNextBlock(doc, block, result);
        if (result->builtLines == 1) result->flags = kEditOneLineChanged;
        answer = result->firstChanged;
    }
    found.Unlock();
    if (stores && offset + count == doc->textLength) doc->endsWithBreak = CheckTrailingBreak(doc) ? 1 : 0;
    return answer;
}

void InsertPlaceholderPair(Document* doc, std::int64_t offset, PlaceholderRedraw redraw) {
    const auto code = static_cast<char16_t>(doc->globals->placeholderCode);
    const char16_t pair[2] = {code, code};
    EditResult result;
    const bool draw = redraw == PlaceholderRedraw::kYes;
    const std::int64_t first = InsertIntoBlock(doc, pair, 2, offset, draw ? &result : nullptr, kInsertBulk);
    if (draw) detail::DisplayRange(doc, first, result.lastChanged, kDrawLineByLine);
}

}  // namespace TextEngine
