#pragma once
// KVTokenParam: a delegate token's argument of one declared type.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Tokens/KVTokenParamBase.h"

// Writes one argument in the wire form of its type: a bool as an int16, an int as an int32, a
// std::string or KVString as an int32 byte count and the bytes, a range as start and end, a
// colour as its three channels, a memory block as its int32 length and bytes, and every stream
// object as a nested record (placeholder length, the object's own Write, the patched length).
template <class V>
void KVWriteTokenValue(KVOStream& stream, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        stream << value;
    } else if constexpr (std::is_same_v<V, int>) {
        stream << static_cast<std::int32_t>(value);
    } else if constexpr (std::is_same_v<V, KVString>) {
        stream.WriteString(value);
    } else if constexpr (std::is_same_v<V, KVGenericRange<int>>) {
        stream.WritePair(value);
    } else if constexpr (std::derived_from<V, KVStreamObject>) {
        // Writing does not change an object, but stream objects write through a mutable
        // reference; the token writes the object's state at the time of the write.
        stream.WriteObject(const_cast<V&>(value));
    } else {
        static_assert(
            std::is_same_v<V, std::string> || std::is_same_v<V, KVColor> || std::is_same_v<V, KVMemObject>,
            "a token argument of a type without a wire form");
        stream << value;
    }
}

// Holds one argument of declared type T. An argument declared as a reference (const or not) is
// held by reference: the token must not outlive the caller's object, and it writes that object
// as it is when written. Any other argument is held as the token's own copy, moved in.
template <class T>
class KVTokenParam final : public KVTokenParamBase {
    static_assert(!std::is_rvalue_reference_v<T>, "an rvalue argument is held by value");

public:
    using Value = std::remove_cvref_t<T>;
    static constexpr bool kHeldByReference = std::is_lvalue_reference_v<T>;

    explicit KVTokenParam(T value) requires kHeldByReference : mHeld(std::addressof(value)) {}
    explicit KVTokenParam(Value value) requires(!kHeldByReference) : mHeld(std::move(value)) {}

    const Value& Get() const {
        if constexpr (kHeldByReference)
            return *mHeld;
        else
            return mHeld;
    }

    KVOStream& Write(KVOStream& stream) const override {
        KVWriteTokenValue(stream, Get());
        return stream;
    }
    const void* GetValue() const override { return std::addressof(Get()); }
    const std::type_info& GetValueType() const override { return typeid(Value); }

private:
    using Held = std::conditional_t<kHeldByReference, std::remove_reference_t<T>*, Value>;
    Held mHeld;
};

// The holder of an argument declared as A: an rvalue reference is held as a copy.
template <class A>
using KVTokenParamFor =
    KVTokenParam<std::conditional_t<std::is_rvalue_reference_v<A>, std::remove_reference_t<A>, A>>;
