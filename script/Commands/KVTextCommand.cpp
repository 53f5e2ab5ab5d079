/*
 * Runs the editing commands of a pane on the current selection, which is passed as a
 * KVSelectionRangeSpec and not as fixed offsets. Cut, copy and paste need a KVFolioText, because
 * its clipboard object does the transfer; clear and select all work with any KVTextInterface.
 * Execute returns false when its conditions fail, before an undo scope is opened or the clipboard
 * touched.
 */
#include "script/Commands/KVTextCommand.h"

#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "script/Undo/KVScriptActions.h"

namespace {

// Null both for a null text and for a text of another type, so callers need a single test.
KVFolioText* FolioTextOf(KVTextInterface* text) {
    return dynamic_cast<KVFolioText*>(text);
}

}  // namespace

bool KVTextCommand::CanExecute() {
    return mText != nullptr;
}

bool KVTextCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(CanExecute());
    return true;
}

bool KVTextCommand::HasSelectedText() const {
    return mText && !mText->GetRange(KVSelectionRangeSpec()).IsEmpty();
}

bool KVCutCommand::Execute() {
    KVFolioText* text = FolioTextOf(GetText());
    // CanExecute is the override that asks for a non-empty selection. A caret therefore leaves the
    // clipboard as it was.
    if (!text || !CanExecute()) return false;
    const KVUndoScope undo(text, KVScriptAction::kCut);
    text->GetClipboard().CopyToClipboard(KVSelectionRangeSpec(), KVClipboard::kGeneralBoard);
    // The deletion must follow the copy, since both read the same live selection.
    text->DeleteText(KVSelectionRangeSpec());
    return true;
}

bool KVCopyCommand::Execute() {
    KVFolioText* text = FolioTextOf(GetText());
    if (!text || !CanExecute()) return false;
    text->GetClipboard().CopyToClipboard(KVSelectionRangeSpec(), KVClipboard::kGeneralBoard);
    return true;
}

bool KVPasteCommand::Execute() {
    KVFolioText* text = FolioTextOf(GetText());
    // No selection is required here: at a caret the paste inserts, and over a range it replaces.
    if (!text) return false;
    // Whatever the clipboard holds (a scrap, text of another program with or without line
    // feeds), the paste is one step of the history.
    const KVUndoScope undo(text->GetUndoable(), KVScriptAction::kPaste);
    text->GetClipboard().PasteFromClipboard(KVSelectionRangeSpec(), KVClipboard::kGeneralBoard);
    return true;
}

bool KVClearCommand::Execute() {
    KVTextInterface* text = GetText();
    // This test also covers a null text, because HasSelectedText checks for one before it reads
    // the selection.
    if (!CanExecute()) return false;
    const KVUndoScope undo(dynamic_cast<KVUndoable*>(text), KVScriptAction::kClear);
    text->DeleteText(KVSelectionRangeSpec());
    return true;
}

bool KVSelectAllCommand::Execute() {
    KVTextInterface* text = GetText();
    if (!text) return false;
    // Opens no undo scope, as only the selection changes and not the text.
    text->SetSelection(KVDocumentRangeSpec(), true);
    return true;
}
