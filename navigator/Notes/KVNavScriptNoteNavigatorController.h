#pragma once
// KVNavScriptNoteNavigatorController: the commands beside the script-note table.

#include <cstdint>

#include "Common/UI/KVCommandID.h"

class KVDisplayPane;
class KVScript;
class KVScriptNoteMgr;
struct KVScriptNote;

// Adds a general note (undo 1025) or a note anchored at the caret, removes the front script pane's
// current note (undo 1022) and attaches it to or detaches it from the paragraph at the caret
// (undo 1030), each as one undoable step of the front script; UpdateButtons says which commands
// the front pane allows. The buttons are the platform's: a view subclass overrides the Enable
// operations. Main thread only.
class KVNavScriptNoteNavigatorController {
public:
    static constexpr int kRemovedIDUndoKey = 1023;
    static constexpr int kRemovedAnchorUndoKey = 1024;
    static constexpr int kAnchorIDUndoKey = 1031;
    static constexpr int kAnchorOffsetUndoKey = 1032;
    // The command a collaboration session may keep from editing through the navigator.
    static constexpr int kCollabLockedEditCommand = KVCommandIDs::kCollabLockedEdit;

    enum class Anchoring { kGeneral, kInScript };

    KVNavScriptNoteNavigatorController() = default;
    KVNavScriptNoteNavigatorController(const KVNavScriptNoteNavigatorController&) = delete;
    KVNavScriptNoteNavigatorController& operator=(const KVNavScriptNoteNavigatorController&) = delete;
    virtual ~KVNavScriptNoteNavigatorController() = default;

    // Nothing without a front script pane with a script; answers the new note's id, else -1.
    std::int32_t AddNote(Anchoring anchoring);
    // Nothing without a current note.
    void RemoveNote();
    void ToggleAnchor();
    void UpdateButtons();

    // ---- buttons (a view overrides these) ----
    virtual void EnableAddGeneral(bool) {}
    virtual void EnableAddInScript(bool) {}
    virtual void EnableRemove(bool) {}
    virtual void EnableAnchor(bool) {}
    virtual void SetAnchorState(bool) {}

private:
    struct Front;
    static bool GetFront(Front& front);
    static void Announce(KVScript& script);
};
