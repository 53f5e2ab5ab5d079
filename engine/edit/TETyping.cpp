// Typing: the keystrokes buffered while keys come faster than the display, and typed units
// inserted at the caret with the fastest redraw that shows them.

#include "engine/edit/detail/TEEditing.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <vector>

namespace TextEngine {

namespace {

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
    return InsertText(document, units.data(), static_cast<std::int64_t>(units.size()), -1,
                      kInsertNeverBuffered, 0, drawMode);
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
