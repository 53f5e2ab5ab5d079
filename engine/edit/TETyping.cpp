// Typing: keystrokes buffered while keys come faster than the display and inserted together
// later, and typed units inserted at the caret with the editing keys carried out, automatic
// formatting applied and the fastest redraw that shows them.

#include "engine/edit/detail/TETyping.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <vector>

namespace TextEngine {

namespace {

// Any of the low 16 bits of the options (a modifier key) stops buffering.
constexpr std::int64_t kModifierBits = 0xFFFF;
constexpr std::int64_t kOptionKeepSelection = 0x1;
// Room for what insertFormatProc leaves of a one- or two-unit character.
constexpr std::int64_t kFormatRoom = 4;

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

// Collects the units in the keystroke buffer when they may wait for one later insertion: in
// buffered mode, while the buffer holds keys, or when the insert filter asks for it (answer 1);
// never with an editing key, a modifier or draw mode 0. A typed run added to keys already
// buffered flushes them all when the filter no longer asks (answer 0 for the whole buffer).
// Answers false when the units must go in now; otherwise *answer holds the call's result.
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

// Types the units at the caret: ordinary units are gathered and typed together; editing keys act;
// with automatic formatting a unit that the class procedure flags goes through insertFormatProc.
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
        const std::int64_t taken = (answer & kCharFirstUnit) && i + 1 < count ? 2 : 1;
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
    return detail::InsertionAnswer(flushed, drawMode);
}

// Inserts at the caret in pieces no longer than a block; the result (may be null) covers them all.
void InsertAtCaret(Document* doc, const char16_t* units, std::int64_t count, EditResult* result) {
    const std::int64_t first =
        InsertInPieces(doc, units, count, GetCaretOffset(doc), NextPiece::kAtCaret, result, kInsertTyped);
    if (result && count > detail::LargestBlockSize(doc)) {
        result->firstChanged = first;
        result->flags = 0;
    }
}

bool MayDrawInPlace(const Document* doc, const StyleRecord* style, const EditResult& result) {
    return !(style && (style->classFlags & kClassFontValue4)) && (result.flags & kEditOneLineChanged) &&
           !(doc->attributes & kAttrInvisibles) && doc->scaling.factor == 0 && doc->scaling.originH == 0;
}

}  // namespace

std::int16_t TypeText(MemoryRef document, Document* doc, const char16_t* units, std::int64_t count,
                      std::int64_t position, std::int64_t mode, std::int64_t options, std::int64_t drawMode) {
    if (doc->attributes2 & kAttr2RefusesTyping) return 0;
    std::int16_t buffered = 0;
    if (TryBuffering(document, doc, units, count, mode, options, drawMode, &buffered)) return buffered;
    return InsertTyped(document, doc, units, count, position, options, drawMode);
}

std::int64_t FlushTypedKeys(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (doc->typedDrawMode == 0) return 0;
    const std::int64_t drawMode = doc->typedDrawMode;
    doc->typedDrawMode = 0;
    std::vector<char16_t> units;
    if (doc->typingBuffer) {
        units.resize(static_cast<std::size_t>(GetRecordCount(doc->typingBuffer)));
        if (!units.empty()) {
            MemoryLock buffer(doc->typingBuffer);
            std::copy_n(buffer.As<char16_t>(), units.size(), units.begin());
        }
        SetRecordCount(doc->typingBuffer, 0);
    }
    if (units.empty()) return 0;
    // The keys go in as InsertText takes an unbuffered keystroke run at the selection.
    const auto count = static_cast<std::int64_t>(units.size());
    if (doc->styledInsertHandler)
        return doc->styledInsertHandler(doc, units.data(), count, -1, kInsertNeverBuffered, 0, drawMode);
    return TypeText(document, doc, units.data(), count, -1, kInsertNeverBuffered, 0, drawMode);
}

void TypeCharacters(Document* doc, const StyleRecord* style, const char16_t* units, std::int64_t first,
                    std::int64_t count, std::int64_t drawMode) {
    if (!units || count <= 0 || first < 0) return;
    ++doc->changeCount;
    const bool deletedSelection = doc->selectionRangeCount > 0;
    if (deletedSelection) DeleteRanges(doc->self, nullptr, kDrawLayoutOnly);

    EditResult result;
    InsertAtCaret(doc, units + first, count, drawMode != kDrawLayoutOnly ? &result : nullptr);
    detail::ClearEndOfPreviousLine(doc);

    bool changedBlocks = false;
    if (doc->unitsSinceBalance > kUnitsBeforeBalance) {
        changedBlocks = BalanceTextBlocks(doc);
        doc->unitsSinceBalance = 0;
    }
    if (drawMode == kDrawLayoutOnly) return;
    if (changedBlocks || deletedSelection) {
        detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
        return;
    }
    if (drawMode == kDrawPreferred && MayDrawInPlace(doc, style, result) &&
        detail::DrawTypedUnitsInPlace(doc, style, count))
        return;
    detail::DisplayRange(doc, result.firstChanged, result.lastChanged, ResolveDrawMode(drawMode));
}

}  // namespace TextEngine
