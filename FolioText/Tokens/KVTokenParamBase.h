#pragma once
// KVTokenParamBase: one argument of a delegate token.

#include <typeinfo>

class KVOStream;

// An argument as the token and its delegate see it: written in the command's wire form, and
// readable by a delegate that knows the command's argument list from its name.
class KVTokenParamBase {
public:
    KVTokenParamBase() = default;
    KVTokenParamBase(const KVTokenParamBase&) = delete;
    KVTokenParamBase& operator=(const KVTokenParamBase&) = delete;
    virtual ~KVTokenParamBase() = default;

    virtual KVOStream& Write(KVOStream& stream) const = 0;
    // The held value (the caller's object for an argument held by reference).
    virtual const void* GetValue() const = 0;
    // The type of the held value, without reference or const.
    virtual const std::type_info& GetValueType() const = 0;

    // The held value as a V, or null when it is of another type.
    template <class V>
    const V* GetAs() const {
        return GetValueType() == typeid(V) ? static_cast<const V*>(GetValue()) : nullptr;
    }
};
