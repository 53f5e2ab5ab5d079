#pragma once
// KVMadeWith: a default-made object with one setter applied, for factories that set one thing.

#include <functional>

// `Object()` with `set` called on it with `value`; `set` is a member function of Object or any
// callable taking the object first. A partial format's setter marks its field valid, so
// `KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetLeading, 1)` names only the leading.
template <class Object, class Setter, class Value>
Object KVMadeWith(Setter set, const Value& value) {
    Object object;
    std::invoke(set, object, value);
    return object;
}
