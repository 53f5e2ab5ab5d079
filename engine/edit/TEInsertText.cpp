#include "engine/edit/TEInsertText.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TETyping.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine {

namespace {

// Each piece of a bulk insertion rebalances the blocks; afterwards typing balances at once.
constexpr std::int64_t kUnitsAfterBulkInsertion = 257;
// The classes the smart-quote rule asks of the character before a quote (after stepping back
// over ignorable ones): a space before it opens the quote.
constexpr std::uint32_t kSeparatorQuery = kCharIgnorable | kCharTab | kCharParagraphBreak | kCharSpace;

bool BalancesAfterInsertion(const Document* doc) {
    return !(doc->attributes2 & kAttr2KeepUnusedRecords);
}

// Piece by piece without laying out; then the blocks are balanced (unless unused records are kept)
// and with a draw mode the whole text is laid out and redrawn.
void InsertThenRedrawAll(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                         std::int64_t drawMode) {
    if (count > detail::LargestBlockSize(doc)) InvalidateDocumentCache(doc);
    InsertInPieces(doc, units, count, offset, NextPiece::kAfterPrevious, nullptr, kInsertBulk);
    doc->unitsSinceBalance = kUnitsAfterBulkInsertion;
    if (BalancesAfterInsertion(doc)) BalanceTextBlocks(doc);
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
}

// One insertion no longer than a block, laid out at once and redrawn over what it changed.
void InsertThenRedrawChanged(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset) {
    EditResult result;
    std::int64_t first = InsertIntoBlock(doc, units, count, offset, &result, kInsertBulk);
    if (doc->unitsSinceBalance > kUnitsBeforeBalance && BalancesAfterInsertion(doc)) {
        if (BalanceTextBlocks(doc)) first = 0;
        doc->unitsSinceBalance = 0;
    }
    const std::int64_t mode = (result.flags & kEditDrawDirect) ? kDrawDirectNoPages : kDrawLineByLine;
    detail::DisplayRange(doc, first, std::max(result.lastChanged, first), mode);
}

std::int16_t InsertBulk(MemoryRef document, Document* doc, const char16_t* units, std::int64_t count,
                        std::int64_t position, std::int64_t drawMode) {
    const std::int64_t flushed = FlushTypedKeys(document);
    if (drawMode != kDrawLayoutOnly) detail::HideSelectionHighlight(doc);
    detail::ClearEndOfPreviousLine(doc);
    ++doc->changeCount;
    std::int64_t offset = 0;
    if (position == -1) {
        if (doc->selectionRangeCount > 0) DeleteRanges(document, nullptr, kDrawLayoutOnly);
        offset = GetCaretOffset(doc);
    } else {
        offset = detail::ClampToText(doc, position);
    }
    if (count > detail::LargestBlockSize(doc) || drawMode != kDrawPreferred)
        InsertThenRedrawAll(doc, units, count, offset, drawMode);
    else
        InsertThenRedrawChanged(doc, units, count, offset);
    return detail::InsertionAnswer(flushed, drawMode);
}

// The class procedure's answer to the separator query for the character before offset in its
// block, stepping back over ignorable characters; 0 with *atBlockStart set when no character with
// a class procedure comes before offset.
std::uint32_t ClassBeforeQuote(Document* doc, std::int64_t offset, bool* atBlockStart) {
    const TextBlock block = *FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kLoad);
    *atBlockStart = true;
    if (offset <= block.begin || offset > block.end || !block.text) return 0;
    MemoryLock text(block.text);
    const char16_t* chars = text.As<char16_t>();
    const std::int64_t length = std::min<std::int64_t>(block.Length(), GetRecordCount(block.text));
    RunWalker walker;
    OpenRunWalker(doc->self, offset - 1, &walker, WalkerParagraphs::kWithout);
    std::uint32_t answer = 0;
    for (std::int64_t p = offset - 1 - block.begin; p >= 0 && p < length; --p) {
        MoveRunWalker(&walker, block.begin + p);
        const StyleCharInfoProc info = walker.style ? walker.style->procs.charInfo : nullptr;
        if (!info) break;
        if (info(doc, &walker, chars, block.begin, length, p, kCharIgnorable)) continue;
        answer = info(doc, &walker, chars, block.begin, length, p, kSeparatorQuery);
        *atBlockStart = false;
        break;
    }
    CloseRunWalker(&walker);
    return answer;
}

}  // namespace

std::int16_t InsertText(MemoryRef document, const char16_t* units, std::int64_t count, std::int64_t position,
                        std::int64_t mode, std::int64_t options, std::int64_t drawMode) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (doc->styledInsertHandler)
        return doc->styledInsertHandler(doc, units, count, position, mode, options, drawMode);
    if (!units || count <= 0) return 0;
    if (mode == kInsertBulk) return InsertBulk(document, doc, units, count, position, drawMode);
    return TypeText(document, doc, units, count, position, mode, options, drawMode);
}

std::int64_t DefaultSmartQuotes(Document* doc, std::int64_t caretOffset, std::int64_t answer, char16_t* units,
                                std::int64_t* count) {
    if (!(answer & kCharSmartQuote) || !units || !count || *count < 1) return 0;
    bool atBlockStart = true;
    const std::uint32_t before = ClassBeforeQuote(doc, detail::ClampToText(doc, caretOffset), &atBlockStart);
    const bool opening = atBlockStart || (before & kCharSpace);
    const bool single = answer & kCharSingleQuote;
    const SpecialString which = single ? (opening ? kStringLeftSingle : kStringRightSingle)
                                       : (opening ? kStringLeftDouble : kStringRightDouble);
    const SpecialChars& quote = doc->globals->specialStrings[which];
    if (quote.length < 1) return 0;
    units[0] = quote.units[0];
    *count = 1;
    return 1;
}

}  // namespace TextEngine
