#pragma once
// KVNamedValue: a variable paired with a key, streamed through the streams' key hooks.

#include <string>
#include <type_traits>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"

// A keyed value. The binary streams write no keys: the data of a keyed value is the value alone,
// so keyed values are read back in the order in which they were written. A stream object is
// written as a record (WriteObject) and read with ReadObject; any other type with the stream's
// operation for it. Keys exist for streams that label their values.
template <class T>
struct KVNamedValue {
    KVNamedValue(T& variable, std::string valueKey) : value(variable), key(std::move(valueKey)) {}

    T& value;
    std::string key;
};

template <class T>
KVNamedValue(T&, std::string) -> KVNamedValue<T>;

template <class T>
KVOStream& operator<<(KVOStream& stream, const KVNamedValue<T>& named) {
    stream.BeginKey(named.key);
    if constexpr (std::is_base_of_v<KVStreamObject, std::remove_cv_t<T>>) {
        stream.WriteObject(named.value);
    } else {
        stream << named.value;
    }
    stream.EndKey();
    return stream;
}

template <class T>
KVIStream& operator>>(KVIStream& stream, const KVNamedValue<T>& named) {
    if (!stream.BeginKey(named.key)) return stream;
    if constexpr (std::is_base_of_v<KVStreamObject, T>) {
        stream.ReadObject(named.value);
    } else {
        stream >> named.value;
    }
    stream.EndKey();
    return stream;
}
