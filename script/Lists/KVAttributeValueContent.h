#pragma once
// KVAttributeValue<std::shared_ptr<KVFolioText>>: the body text of a list item ("Content").

#include <memory>

#include "Common/Notify/KVAttributeValue.h"

class KVFolioText;

// A styled-text attribute: a shared text object that callers edit in place (the text reports its
// own edits). A new value holds a new empty text whose typing format is Arial 12 points, black on
// white. Replacing the text reports the change; the value has no text form.
template <>
class KVAttributeValue<std::shared_ptr<KVFolioText>> : public KVValueBase {
public:
    KVAttributeValue();
    ~KVAttributeValue() override;

    const std::shared_ptr<KVFolioText>& GetValue() const { return mValue; }
    // Stores the text, then reports the change.
    void SetValue(std::shared_ptr<KVFolioText> value);

    // The empty string.
    KVString ToString() const override { return KVString(); }
    // Ignores the text.
    void FromString(const KVString&) override {}

private:
    std::shared_ptr<KVFolioText> mValue;
};
