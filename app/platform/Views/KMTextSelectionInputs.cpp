/*
 * Takes a snapshot of what the text holds at a caret, and compares two snapshots field by field.
 * Equal snapshots mean that none of the recorded inputs differ, though the text itself may.
 */
#include "app/platform/Views/KMTextSelectionInputs.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Text/KVSPText.h"

std::optional<KMTextSelectionInputs> KMTextSelectionInputs::Of(KVFolioText* text, const void* pane) {
    if (!text) return std::nullopt;
    const KVGenericRange<int> selection = text->GetSelection();
    // Only a caret gives a snapshot: a selection of 5 to 9 gives nullopt, as does a negative
    // start.
    if (selection.start != selection.end || selection.start < 0) return std::nullopt;
    KMTextSelectionInputs inputs;
    inputs.text = text;
    inputs.pane = pane;
    const KVGenericRange<int> paragraph = text->GetParagraphRange(selection.start);
    inputs.paragraphStart = paragraph.start;
    // Capped at 2, so only empty, one and longer are told apart: a paragraph growing from 40 to 41
    // stays 2, while 1 to 2 makes the snapshots differ.
    inputs.paragraphLength = std::min(paragraph.end - paragraph.start, 2);
    // For a text that isn't a screenplay, the element keeps its initial value.
    if (auto* script = dynamic_cast<KVSPText*>(text))
        inputs.element = script->GetElementTypeAt(KVRangeSpec(selection.start, selection.start));
    inputs.paragraph = text->GetParagraphDesc(KVSelectionRangeSpec());
    inputs.selectionFont = text->GetFontDesc(KVSelectionRangeSpec());
    inputs.caretFont = text->GetFontDesc(KVRangeSpecStartOrEnd());
    inputs.embeddedKind = text->GetEmbeddedRefAt(selection.start).GetKind();
    if (const KVUndoMgr* undo = text->GetUndoMgr()) {
        inputs.canUndo = undo->CanUndo();
        inputs.canRedo = undo->CanRedo();
    }
    inputs.secured = text->IsSecured();
    return inputs;
}

// Text and pane compare by address. A field added to Of must be compared here too, or its changes
// go unnoticed.
bool KMTextSelectionInputs::operator==(const KMTextSelectionInputs& other) const {
    return text == other.text && pane == other.pane && paragraphStart == other.paragraphStart &&
           paragraphLength == other.paragraphLength && element == other.element &&
           paragraph == other.paragraph && selectionFont == other.selectionFont &&
           caretFont == other.caretFont && embeddedKind == other.embeddedKind && canUndo == other.canUndo &&
           canRedo == other.canRedo && secured == other.secured;
}
