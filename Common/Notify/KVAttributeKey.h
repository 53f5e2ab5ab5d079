#pragma once
// KVAttributeKey<T>: an attribute name tied to the type of its value.

#include "Common/Notify/KVKeyBase.h"

// A key whose type parameter fixes the value type of its attribute (KVAttributeValue<T>), so that
// an item's attribute map hands out values of the right type. It adds no data.
template <class T>
class KVAttributeKey : public KVKeyBase {
public:
    using ValueType = T;

    explicit KVAttributeKey(KVString name) : KVKeyBase(std::move(name)) {}
};
