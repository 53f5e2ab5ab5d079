#pragma once
// KVTabKeyMessage: Tab was typed in a text edit field.

#include <string>

#include "script/Messages/KVPayloadMessage.h"

// Sent through the edit field's message dispatcher; tells whether Shift was held, so focus moves back.
class KVTabKeyMessage : public KVPayloadMessage<bool> {
public:
    static constexpr const char* kName = "Tab Key Received";

    explicit KVTabKeyMessage(bool shiftDown) : KVPayloadMessage(shiftDown) {}
    std::string GetName() const override { return kName; }
    bool IsShiftDown() const { return GetValue(); }
};
