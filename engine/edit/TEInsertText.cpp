#include "engine/edit/TEInsertText.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <vector>

namespace TextEngine {

namespace {

// Each piece of a bulk insertion rebalances the blocks; afterwards typing balances at once.
constexpr std::int64_t kUnitsAfterBulkInsertion = 257;
// Any of the low 16 bits of the options (a modifier key) stops buffering.
constexpr std::int64_t kModifierBits = 0xFFFF;
constexpr std::int64_t kOptionKeepSelection = 0x1;
// Ignorable characters the smart-quote rule steps back over, and the classes it then asks.
constexpr std::uint32_t kClassIgnorable = 0x3000;
constexpr std::uint32_t kClassSeparatorQuery = 0x3501;
constexpr std::uint32_t kClassSeparator = 0x01;
constexpr std::uint32_t kAnswerQuote = 0x4000000;
constexpr std::uint32_t kAnswerSingleQuote = 0x8000000;
// Room for what insertFormatProc leaves of a one- or two-unit character.
constexpr std::int64_t kFormatRoom = 4;

std::int16_t Answer(std::int64_t flushed, std::int64_t drawMode) {
    return static_cast<std::int16_t>(flushed | (drawMode != kDrawLayoutOnly ? 1 : 0));
}

void ClearEndOfPreviousLine(Document* doc) {
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return;
    MemoryLock lock(doc->selection);
    lock.As<SelectionPoint>()[0].flags &= static_cast<std::uint16_t>(~kPointEndOfPreviousLine);
}

bool BalancesAfterInsertion(const Document* doc) {
    return !(doc->attributes2 & kAttr2KeepUnusedRecords);
}

// Bulk step c: piece by piece, then the whole text is laid out.
void InsertInPieces(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                    std::int64_t drawMode) {
    const std::int64_t largest = detail::LargestBlockSize(doc);
    if (count > largest) InvalidateDocumentCache(doc);
    for (std::int64_t done = 0; done < count;) {
        if (done > 0) BalanceTextBlocks(doc);
        const std::int64_t piece = std::min(count - done, largest);
        InsertIntoBlock(doc, units + done, piece, offset + done, nullptr, kInsertBulk);
        done += piece;
    }
    doc->unitsSinceBalance = kUnitsAfterBulkInsertion;
    if (BalancesAfterInsertion(doc)) BalanceTextBlocks(doc);
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
}

// Bulk step d: one insertion laid out at once, redrawn over what it changed.
void InsertWithResult(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset) {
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
    ClearEndOfPreviousLine(doc);
    ++doc->changeCount;
    std::int64_t offset = 0;
    if (position == -1) {
        if (doc->selectionRangeCount > 0) DeleteRanges(document, nullptr, kDrawLayoutOnly);
        offset = GetCaretOffset(doc);
    } else {
        offset = detail::ClampToText(doc, position);
    }
    if (count > detail::LargestBlockSize(doc) || drawMode != kDrawPreferred)
        InsertInPieces(doc, units, count, offset, drawMode);
    else
        InsertWithResult(doc, units, count, offset);
    return Answer(flushed, drawMode);
}

bool HasEditingKey(const Document* doc, const char16_t* units, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (detail::IsEditingKeyUnit(doc, units[i])) return true;
    }
    return false;
}

std::int64_t AskInsertFilter(Document* doc, const char16_t* units, std::int64_t count) {
    return doc->hooks.insertFilterProc(doc, units, count);
}

void AppendToBuffer(Document* doc, const char16_t* units, std::int64_t count) {
    auto* stored = static_cast<char16_t*>(AppendRecords(doc->typingBuffer, count, ClearMode::kClear));
    std::copy_n(units, count, stored);
    UnlockMemory(doc->typingBuffer);
}

// Typing step 4. Answers false when the units must go in now (the immediate path); otherwise
// *answer holds the call's result.
bool TryBuffering(MemoryRef document, Document* doc, const char16_t* units, std::int64_t count,
                  std::int64_t mode, std::int64_t options, std::int64_t drawMode, std::int16_t* answer) {
    if (mode == kInsertNeverBuffered || !doc->typingBuffer) return false;
    const bool candidate =
        mode == kInsertBuffered || doc->typedDrawMode != 0 || AskInsertFilter(doc, units, count) == 1;
    if (!candidate || HasEditingKey(doc, units, count) || (options & kModifierBits) ||
        drawMode == kDrawLayoutOnly)
        return false;
    const bool wasEmpty = doc->typedDrawMode == 0;
    AppendToBuffer(doc, units, count);
    *answer = 0;
    if (wasEmpty) {
        doc->typedDrawMode = drawMode;
        return true;
    }
    if (mode == kInsertTyped) {
        std::vector<char16_t> buffered(static_cast<std::size_t>(GetRecordCount(doc->typingBuffer)));
        {
            MemoryLock lock(doc->typingBuffer);
            std::copy_n(lock.As<char16_t>(), buffered.size(), buffered.begin());
        }
        if (AskInsertFilter(doc, buffered.data(), static_cast<std::int64_t>(buffered.size())) == 0)
            *answer = static_cast<std::int16_t>(FlushTypedKeys(document));
    }
    return true;
}

// The insertion style and its character-class procedure, for automatic formatting.
struct TypingStyle {
    StyleRecord record{};
    bool valid = false;
};

TypingStyle InsertionStyle(Document* doc) {
    TypingStyle style;
    if (!doc->styles || GetRecordCount(doc->styles) < 1) return style;
    std::int64_t index = doc->currentStyleIndex;
    if (index < 0 || index >= GetRecordCount(doc->styles))
        FormatsAt(doc->self, GetCaretOffset(doc), &index, nullptr, CountUse::kNo);
    GetRecord(doc->styles, index, &style.record);
    style.valid = true;
    return style;
}

std::uint32_t AutoFormatClass(Document* doc, const TypingStyle& style, const char16_t* units,
                              std::int64_t count, std::int64_t index) {
    if (!style.valid || !style.record.procs.charInfo) return 0;
    RunWalker walker;
    OpenRunWalker(doc->self, GetCaretOffset(doc), &walker, WalkerParagraphs::kWithout);
    const std::uint32_t answer =
        style.record.procs.charInfo(doc, &walker, units, -1, count, index, kAutoFormatClassMask);
    CloseRunWalker(&walker);
    return answer;
}

// Typing step 5c: ordinary units are gathered and typed together; editing keys act; with
// automatic formatting a unit that the class procedure flags goes through insertFormatProc.
void TypeUnits(Document* doc, const char16_t* units, std::int64_t count, std::int64_t options,
               std::int64_t drawMode) {
    const bool autoFormat = doc->attributes & kAttrAutomaticFormatting;
    TypingStyle style = autoFormat ? InsertionStyle(doc) : TypingStyle{};
    const StyleRecord* record = style.valid ? &style.record : nullptr;
    std::int64_t gathered = 0;
    auto typeGathered = [&](std::int64_t upTo) {
        if (upTo > gathered) TypeCharacters(doc, record, units, gathered, upTo - gathered, drawMode);
        gathered = upTo;
    };
    for (std::int64_t i = 0; i < count; ++i) {
        if (detail::IsEditingKeyUnit(doc, units[i])) {
            typeGathered(i);
            detail::CarryOutEditingKey(doc, units, i, options, drawMode);
            gathered = i + 1;
            continue;
        }
        if (!autoFormat) continue;
        const std::uint32_t answer = AutoFormatClass(doc, style, units, count, i);
        if (answer == 0) continue;
        typeGathered(i);
        const std::int64_t taken = (answer & kClassTwoUnitCharacter) && i + 1 < count ? 2 : 1;
        char16_t formatted[kFormatRoom] = {};
        std::copy_n(units + i, taken, formatted);
        std::int64_t left = taken;
        doc->hooks.insertFormatProc(doc, GetCaretOffset(doc), answer, formatted, &left);
        TypeCharacters(doc, record, formatted, 0, std::clamp<std::int64_t>(left, 0, kFormatRoom), drawMode);
        i += taken - 1;
        gathered = i + 1;
    }
    typeGathered(count);
}

std::int16_t InsertTyped(MemoryRef document, Document* doc, const char16_t* units, std::int64_t count,
                         std::int64_t position, std::int64_t options, std::int64_t drawMode) {
    const std::int64_t flushed = FlushTypedKeys(document);
    if (!(options & kOptionKeepSelection)) detail::HideSelectionHighlight(doc);
    if (position != -1) detail::MakeCaretAt(doc, detail::ClampToText(doc, position));
    if (doc->selectionRangeCount <= 0 && drawMode != kDrawLayoutOnly && (doc->attributes & kAttrCaretShown))
        detail::HideShownCaret(doc);
    TypeUnits(doc, units, count, options, drawMode);
    if (drawMode != kDrawLayoutOnly && (doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)))
        detail::UpdateRepeatingPageCount(doc);
    return Answer(flushed, drawMode);
}

// The character before offset in its block after stepping back over ignorable characters; -1
// when the block starts first.
std::uint32_t ClassBeforeQuote(Document* doc, std::int64_t offset, bool* atBlockStart) {
    const TextBlock block = *FindTextBlock(doc, offset, nullptr, BlockLayout::kAsIs, BlockLoad::kLoad);
    UnlockMemory(doc->blocks);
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
        if (info(doc, &walker, chars, block.begin, length, p, kClassIgnorable)) continue;
        answer = info(doc, &walker, chars, block.begin, length, p, kClassSeparatorQuery);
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
    if (doc->attributes2 & kAttr2RefusesTyping) return 0;
    std::int16_t buffered = 0;
    if (TryBuffering(document, doc, units, count, mode, options, drawMode, &buffered)) return buffered;
    return InsertTyped(document, doc, units, count, position, options, drawMode);
}

std::int64_t DefaultSmartQuotes(Document* doc, std::int64_t caretOffset, std::int64_t answer, char16_t* units,
                                std::int64_t* count) {
    if (!(answer & kAnswerQuote) || !units || !count || *count < 1) return 0;
    bool atBlockStart = true;
    const std::uint32_t before = ClassBeforeQuote(doc, detail::ClampToText(doc, caretOffset), &atBlockStart);
    const bool opening = atBlockStart || (before & kClassSeparator);
    const bool single = answer & kAnswerSingleQuote;
    const SpecialString which = single ? (opening ? kStringLeftSingle : kStringRightSingle)
                                       : (opening ? kStringLeftDouble : kStringRightDouble);
    const SpecialChars& quote = doc->globals->specialStrings[which];
    if (quote.length < 1) return 0;
    units[0] = quote.units[0];
    *count = 1;
    return 1;
}

}  // namespace TextEngine
