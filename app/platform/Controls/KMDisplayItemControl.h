#pragma once
// KMDisplayItemControl: what every control that a board item box places on an item answers.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Text/KVGenericRange.h"

class KVItem;
class KVValueBase;
class QPoint;
struct KVAttributeControlSpec;

// A control shows one attribute of one board item (both held weakly: once either is gone every
// query answers nothing, null, false or 0). The item's control settings for the control's key
// describes it; a control is made only when there is one. Main thread only.
class KMDisplayItemControl {
public:
    virtual ~KMDisplayItemControl() = default;

    // The item's control settings for the key; null once the item is gone.
    const KVAttributeControlSpec* ControlSpec() const;
    const std::string& KeyName() const { return mKeyName; }
    // Shows the attribute's value again.
    virtual void UpdateDisplay() = 0;
    // Writes what the user entered back to the attribute.
    virtual void ApplyValue() = 0;
    // Whether an edit is pending that a coming save has to write back first.
    virtual bool RespondToWillSave() = 0;
    bool WantsFirstFocus() const;
    // Asks the item box to prepare the undo of the item for a change through this control.
    virtual void PrepareUndoForItemControl() = 0;
    // The settings' control id; 0 without settings.
    int EditControlID() const;
    // True without settings.
    bool IsEditable() const;
    // An empty selection after the last character.
    virtual void SetSelectionToEnd() = 0;
    virtual void SetSelectionRange(const KVGenericRange<int>& range) = 0;
    // The caret at the character under the point (control coordinates).
    virtual void SetSelectionFromPoint(const QPoint& point) = 0;
    virtual KVGenericRange<int> GetSelectionRange() const = 0;
    // True while the control is not being edited.
    virtual bool IsIdle() const = 0;

protected:
    KMDisplayItemControl(std::string keyName, std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item);
    KMDisplayItemControl(const KMDisplayItemControl&) = default;
    KMDisplayItemControl& operator=(const KMDisplayItemControl&) = default;

    std::string mKeyName;
    std::weak_ptr<KVValueBase> mValue;
    std::weak_ptr<KVItem> mItem;
};
