#pragma once
// KVEdit: the face every editable field shows its owner, whatever edits the text.

#include <string>

#include "Common/Notify/KVMessageDispatcher.h"

// An editable field: its whole text as UTF-8, whether it changed since its owner last stored it,
// and, as a message dispatcher, the messages the field sends the handlers registered on it.
// Main thread only.
class KVEdit : public KVMessageDispatcher {
public:
    KVEdit() = default;
    ~KVEdit() override = default;

    // The owner stored the text: the field counts as unchanged from here.
    virtual void ClearModified() = 0;
    // Whether the text changed since ClearModified (or since the field was made).
    virtual bool IsModified() const = 0;
    // The whole text as UTF-8.
    virtual std::string GetText() const = 0;
    // Replaces the whole text.
    virtual void SetText(const std::string& utf8) = 0;
};
