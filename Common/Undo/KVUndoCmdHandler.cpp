/*
 * Validates and runs Undo and Redo against the manager that the derived class supplies.
 * UpdateCommandUI asks CanRun for the enabled state, then sets the title to match.
 */
#include "Common/Undo/KVUndoCmdHandler.h"

#include "Common/App/KVApp.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoable.h"

namespace {

// Without an application object the titles count as changeable.
bool UsesStaticMenuTitles() {
    KVApp* app = KVApp::GetApp();
    return app && app->UsesStaticMenuTitles();
}

}  // namespace

// With null here, CanRun goes on to ask the handler's own manager.
KVUndoable* KVUndoCmdHandler::GetActiveUndoable() {
    return nullptr;
}

std::shared_ptr<KVUndoable> KVUndoCmdHandler::GetUndoable() {
    return nullptr;
}

// The member pointer lets CanUndo and CanRedo share the same preconditions: handler enabled,
// manager present, and no active undoable with its own manager.
bool KVUndoCmdHandler::CanRun(bool (KVUndoMgr::*can)() const) {
    KVUndoMgr* manager = GetUndoMgr();
    if (!mEnabled || !manager) return false;
    KVUndoable* active = GetActiveUndoable();
    if (active && active->GetUndoMgr()) return false;  // the active undoable validates its own items
    return (manager->*can)();
}

bool KVUndoCmdHandler::UpdateCommandUI(KVCommandUIObject& item) {
    const KVCommandID tag = item.GetTag();
    if (tag != KVCommandIDs::kUndo && tag != KVCommandIDs::kRedo) return false;
    const bool undo = tag == KVCommandIDs::kUndo;
    const bool enabled = CanRun(undo ? &KVUndoMgr::CanUndo : &KVUndoMgr::CanRedo);
    if (!UsesStaticMenuTitles()) {
        if (enabled) {
            // No null check is needed, because CanRun answers true only when there is a manager.
            KVUndoMgr* manager = GetUndoMgr();
            item.SetTitle(undo ? manager->GetUndoTitle() : manager->GetRedoTitle());
        } else {
            item.SetTitle(
                (undo ? KVStrings::Korvel::kCantUndoTitle : KVStrings::Korvel::kCantRedoTitle).GetString());
        }
    }
    // Static titles skip only the text; the enabled state is set either way.
    item.SetEnabled(enabled);
    return true;
}

// Does nothing without a manager; CanRun is not consulted here.
void KVUndoCmdHandler::DoUndo() {
    if (KVUndoMgr* manager = GetUndoMgr()) manager->Undo();
}

void KVUndoCmdHandler::DoRedo() {
    if (KVUndoMgr* manager = GetUndoMgr()) manager->Redo();
}
