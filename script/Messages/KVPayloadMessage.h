#pragma once
// KVPayloadMessage<Value>: base of the typed messages that carry one value.

#include <utility>

#include "Common/Notify/KVMessage.h"

// Holds the value for the derived message, which fixes the name and names the accessor.
template <class Value>
class KVPayloadMessage : public KVMessage {
protected:
    explicit KVPayloadMessage(Value value) : mValue(std::move(value)) {}
    const Value& GetValue() const { return mValue; }

private:
    Value mValue;
};
