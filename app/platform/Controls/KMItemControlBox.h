#pragma once
// KMItemControlBox: the board item box as the controls placed on it see it.

#include <cstdint>

#include "Common/Core/KVUUID.h"

class KMDisplayItemControl;
class KVUndoable;

// The widget that holds an item's controls (their parent widget) implements this; a control
// whose parent does not only edits its attribute, with no undo and no focus moves. Main thread
// only.
class KMItemControlBox {
public:
    virtual ~KMItemControlBox() = default;

    // The script the item belongs to, as the undoable the item's changes are recorded on; null
    // when the box shows no script.
    virtual KVUndoable* GetScript() = 0;
    // The sender the script's text posts with ("Doc Modified" marks the document changed).
    virtual const void* GetScriptTextSender() = 0;
    // The id of the item the box shows.
    virtual KVUUID GetID() const = 0;
    // The item is about to change through the control: the box records its undo on the undoable.
    virtual void PrepareUndoForItemControl(KMDisplayItemControl& control, KVUndoable& undoable) = 0;
    // The control with the settings' control id took the keyboard focus.
    virtual void ControlBeganEditing(std::uint64_t controlID) = 0;
    // The control ended editing: by Return or Tab (tabEnter), by Shift-Tab (backtab), or by
    // neither (a click elsewhere).
    virtual void ControlEndedEditing(KMDisplayItemControl& control, bool tabEnter, bool backtab) = 0;

protected:
    KMItemControlBox() = default;
    KMItemControlBox(const KMItemControlBox&) = default;
    KMItemControlBox& operator=(const KMItemControlBox&) = default;
};
