#pragma once
// KMDisplayItemControl: what every control that a board item box places on an item answers.

#include <cstdint>
#include <string>

#include "Common/Text/KVGenericRange.h"

class QPoint;
struct KVAttributeControlSpec;

// A control shows one attribute of one board item (both held weakly: once either is gone every
// query answers nothing, null, false or 0). The item's control settings for the control's key
// describes it; a control is made only when there is one. Main thread only.
class KMDisplayItemControl {
public:
    virtual ~KMDisplayItemControl() = default;

    // The item's control settings for the key; null once the item is gone.
    virtual const KVAttributeControlSpec* ControlSpec() const = 0;
    virtual const std::string& KeyName() const = 0;
    // Shows the attribute's value again.
    virtual void UpdateDisplay() = 0;
    // Writes what the user entered back to the attribute.
    virtual void ApplyValue() = 0;
    // Whether an edit is pending that a coming save has to write back first.
    virtual bool RespondToWillSave() = 0;
    virtual bool WantsFirstFocus() const = 0;
    // Asks the item box to prepare the undo of the item for a change through this control.
    virtual void PrepareUndoForItemControl() = 0;
    // The settings' control id; 0 without settings.
    virtual int EditControlID() const = 0;
    // True without settings.
    virtual bool IsEditable() const = 0;
    // An empty selection after the last character.
    virtual void SetSelectionToEnd() = 0;
    virtual void SetSelectionRange(const KVGenericRange<int>& range) = 0;
    // The caret at the character under the point (control coordinates).
    virtual void SetSelectionFromPoint(const QPoint& point) = 0;
    virtual KVGenericRange<int> GetSelectionRange() const = 0;
    // True while the control is not being edited.
    virtual bool IsIdle() const = 0;

protected:
    KMDisplayItemControl() = default;
    KMDisplayItemControl(const KMDisplayItemControl&) = default;
    KMDisplayItemControl& operator=(const KMDisplayItemControl&) = default;
};
