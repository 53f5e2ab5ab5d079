/*
 * Carries out the note commands of the pane (add, remove, anchor or unanchor) on the front script
 * and works out which buttons apply. Each command first collects the front pane, script and
 * current note through GetFront and does nothing when that fails. After a change it calls
 * Announce, so that observers hear of the finished result.
 */
#include "navigator/Notes/KVNavScriptNoteNavigatorController.h"

#include "Common/App/KVApp.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Notes/KVScriptNoteSteps.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Undo/KVScriptActions.h"

// Borrowed pointers, gathered afresh for each command and not kept beyond it.
struct KVNavScriptNoteNavigatorController::Front {
    KVDisplayPane* display = nullptr;
    KVScriptPaneInterface* pane = nullptr;
    KVScript* script = nullptr;
    KVScriptNoteMgr* notes = nullptr;
    KVScriptNote* note = nullptr;
};

// On true, all fields but note are set; note may still be null, so callers that need one must test
// it. On false the fields may be partly filled and must not be used.
bool KVNavScriptNoteNavigatorController::GetFront(Front& front) {
    front.display = KVNavigatorPanes::GetActiveDisplayPane();
    front.pane = dynamic_cast<KVScriptPaneInterface*>(front.display);
    front.script = front.pane ? front.pane->GetScript() : nullptr;
    if (!front.script || !front.script->GetText()) return false;
    front.notes = &front.script->GetTextParts()->GetScriptNoteMgr();
    front.note = front.pane->GetCurrentScriptNote().first;
    return true;
}

void KVNavScriptNoteNavigatorController::Announce(KVScript& script) {
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocModified,
                                                         script.GetPagedText()->GetSubjectSender());
    KVNotificationCenter::GetInstance().PostNotification("All Script Note Data Updated",
                                                         script.GetSubjectSender());
}

namespace {

// The caret of the pane's selection, 0 without one.
int CaretOf(KVDisplayPane& pane) {
    const KVDisplayPane::RangeList ranges = pane.GetSelectedRanges();
    return ranges.empty() ? 0 : ranges.front().start;
}

}  // namespace

std::int32_t KVNavScriptNoteNavigatorController::AddNote(Anchoring anchoring) {
    Front front;
    if (!GetFront(front)) return -1;
    const bool anchored = anchoring == Anchoring::kInScript;
    KVUsageAnalytics::TrackEvent(anchored ? "Script Note" : "General Note", "", "");
    const std::int32_t id = KVScriptNoteSteps::AddNote(
        *front.script, *front.notes,
        anchored ? KVScriptNoteMgr::Anchoring::kAnchored : KVScriptNoteMgr::Anchoring::kGeneral,
        CaretOf(*front.display));
    // The new note becomes the current one before the announcement, so observers that ask the pane
    // find it there.
    front.pane->SetCurrentScriptNote(front.notes->GetNote(id), 0);
    Announce(*front.script);
    return id;
}

void KVNavScriptNoteNavigatorController::RemoveNote() {
    Front front;
    if (!GetFront(front) || !front.note) return;
    KVScriptNote& note = *front.note;
    // Copied out now because the note is gone after DeleteNote.
    const std::int32_t id = note.id;
    const std::int32_t anchor = front.notes->GetNoteAnchor(id);
    {
        const KVUndoScope group(front.script, KVScriptAction::kRemoveNote);
        // The id and anchor are recorded ahead of the removal step, and all three while the note
        // still exists.
        front.script->PrepareUndo(kRemovedIDUndoKey, &id);
        front.script->PrepareUndo(kRemovedAnchorUndoKey, &anchor);
        front.script->PrepareUndo(KVScriptAction::kRemoveNote, nullptr);
        // The pane lets go of the note before it is deleted, so it is not left pointing at it.
        front.pane->SetCurrentScriptNote(nullptr, 0);
        front.notes->DeleteNote(note);
    }
    Announce(*front.script);
}

void KVNavScriptNoteNavigatorController::ToggleAnchor() {
    Front front;
    if (!GetFront(front) || !front.note) return;
    KVScriptNote& note = *front.note;
    const std::int32_t id = note.id;
    // Offset 0 is a valid anchor; a negative one means the note is not anchored.
    const bool anchored = front.notes->GetNoteAnchor(id) >= 0;
    {
        const KVUndoScope group(front.script, KVScriptAction::kAnchorNote);
        // Records the position in either direction: a note anchored at 120 records 120 and is
        // unanchored, while an unanchored one with the caret at 45 records 45 and is anchored
        // there.
        const std::int32_t offset = anchored ? front.notes->GetNoteAnchor(id) : CaretOf(*front.display);
        front.script->PrepareUndo(kAnchorIDUndoKey, &id);
        front.script->PrepareUndo(kAnchorOffsetUndoKey, &offset);
        front.script->PrepareUndo(KVScriptAction::kAnchorNote, nullptr);
        if (anchored)
            front.notes->UnanchorNote(note);
        else
            front.notes->AnchorNote(note, offset);
    }
    Announce(*front.script);
}

// Everything is switched off first, so each early return leaves the remaining buttons disabled.
void KVNavScriptNoteNavigatorController::UpdateButtons() {
    EnableAddGeneral(false);
    EnableAddInScript(false);
    EnableRemove(false);
    EnableAnchor(false);
    SetAnchorState(false);
    KVApp* app = KVApp::GetApp();
    if (app && app->IsCommandDisabled(kCollabLockedEditCommand)) return;
    Front front;
    if (!GetFront(front)) return;
    EnableAddGeneral(true);
    // The scene panes (outline, index cards) have no caret in the text to anchor a note at.
    const bool textPane = dynamic_cast<KVScenePane*>(front.display) == nullptr;
    EnableAddInScript(textPane);
    if (!front.note) return;
    EnableRemove(true);
    EnableAnchor(textPane);
    SetAnchorState(front.notes->GetNoteAnchor(front.note->id) >= 0);
}
