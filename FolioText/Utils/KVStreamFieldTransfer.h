#pragma once
// KVStreamFieldTransfer: one field of a stream object's record, in either direction.

#include <concepts>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"

// Lets a record describe its fields once (a template over the stream type) for both Read and
// Write: values go through the stream operators, nested objects as length-prefixed records.
namespace KVStreamFieldTransfer {

template <class Value>
void Transfer(KVOStream& stream, Value& value) {
    if constexpr (std::derived_from<Value, KVStreamObject>) {
        stream.WriteObject(value);
    } else {
        stream << value;
    }
}

template <class Value>
void Transfer(KVIStream& stream, Value& value) {
    if constexpr (std::derived_from<Value, KVStreamObject>) {
        stream.ReadObject(value);
    } else {
        stream >> value;
    }
}

}  // namespace KVStreamFieldTransfer
