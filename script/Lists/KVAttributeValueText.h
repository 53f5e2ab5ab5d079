#pragma once
// KVAttributeValue<KVString>: the text attributes of list items ("Title", "PageGoalLabel").

#include "Common/Notify/KVAttributeValue.h"
#include "Common/Strings/KVString.h"

// A text attribute; starts empty. Every store but a filling one reports the change to the value's
// delegate, so the items that show it hear of it.
template <>
class KVAttributeValue<KVString> : public KVValueBase {
public:
    KVAttributeValue() = default;
    ~KVAttributeValue() override;

    const KVString& GetValue() const { return mValue; }
    // Stores the text, then reports the change.
    void SetValue(const KVString& value);
    // Stores the text without a report: for a value filled before anything can show it (an item
    // being read from a file).
    void Fill(const KVString& value);

    KVString ToString() const override { return mValue; }
    // SetValue of the text.
    void FromString(const KVString& text) override { SetValue(text); }

private:
    KVString mValue;
};
