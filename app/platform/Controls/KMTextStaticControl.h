#pragma once
// KMTextStaticControl: the read-only label form of an item's text field.

#include "app/platform/Controls/KMTextEditControl.h"

// A field the user cannot edit, without frame, its text centred; it shows the value as the edit
// field does and never writes it back before a save.
class KMTextStaticControl : public KMTextEditControl {
    Q_OBJECT

public:
    // A label on the parent, or null when the item is gone or has no control settings for the key.
    static KMTextStaticControl* Create(QWidget* parent, const KVGenericRect<int>& rect,
                                       const std::string& keyName, std::weak_ptr<KVValueBase> value,
                                       std::weak_ptr<KVItem> item);

    // Never: a label holds no edit.
    bool RespondToWillSave() override { return false; }

protected:
    using KMTextEditControl::KMTextEditControl;
    friend class KMTextEditControl;
};
