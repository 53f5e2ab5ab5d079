#pragma once
// KVFolioTextEditOwner: what holds a small text edit, told when the user leaves it by key.

class KVFolioTextEdit;

// The card, outline row or board item whose field the edit is: Escape ends the editing, Tab and
// Shift-Tab go on to the next or the previous field. Main thread only.
class KVFolioTextEditOwner {
public:
    enum class Direction { kNext, kPrevious };

    virtual ~KVFolioTextEditOwner() = default;

    virtual void EndEditing(KVFolioTextEdit& edit) = 0;
    virtual void MoveToField(KVFolioTextEdit& edit, Direction direction) = 0;
};
