#include "engine/edit/detail/TEEditDisplay.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/edit/TEEditingKeys.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"

namespace TextEngine::detail {

void LayOutEditedBlock(Document* doc, TextBlock* block, EditResult* result) {
    ComputeLines(doc, block, result, false);
}

// Drawing lays the range out and paints it only while drawing is enabled; the caret is shown
// again afterwards.
void DisplayRange(Document* doc, std::int64_t begin, std::int64_t end, std::int64_t drawMode) {
    DrawText(doc, nullptr, begin, end, nullptr, nullptr, ResolveDrawMode(drawMode), true);
}

void HideSelectionHighlight(Document* doc) {
    HideSelectionIfShown(doc, ShownSelection::kHide);
}

bool HideShownCaret(Document* doc) {
    const bool shown = (doc->attributes & kAttrCaretShown) != 0;
    if (shown) HideSelection(doc, DrawingBracket::kWith);
    return shown;
}

void ShowCaretAgain(Document* doc) {
    ShowCaret(doc);
}

bool IsEditingKeyUnit(const Document* doc, char16_t unit) {
    return IsEditingKey(doc->globals, unit) != 0;
}

void CarryOutEditingKey(Document* doc, const char16_t* units, std::int64_t index, std::int64_t modifiers,
                        std::int64_t drawMode) {
    HandleEditingKey(doc, units, index, modifiers, drawMode);
}

// The document extent and page painting keep the page count once they are part of the engine.
void UpdateRepeatingPageCount(Document* doc) {
    (void)doc;
}

// Verb 1 of the custom text procedures: the units of the range are being changed.
void TellStylesOfDeletion(Document* doc, std::int64_t begin, std::int64_t end) {
    if (end > begin) RunCustomTextProcs(doc, nullptr, kCustomTextEdited, begin, end - begin, 1, 0, 0, 0);
}

}  // namespace TextEngine::detail
