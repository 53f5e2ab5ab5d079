#pragma once
// KVRestoreScope: gives an object's setting another value for as long as a scope lives.

#include <functional>
#include <type_traits>

// Reads the setting through `get`, sets `value` through `set`, and sets the value read back when
// the scope ends, also when an exception ends it. The object (not owned) outlives the scope; the
// getter and setter are member functions or any callables taking the object. For example
// `const KVRestoreScope zoom(graphics, &KVGraphics::GetZoom, &KVGraphics::SetZoom, 1000);`.
template <class Owner, class Get, class Set>
class KVRestoreScope {
public:
    template <class Value>
    KVRestoreScope(Owner& owner, Get get, Set set, const Value& value)
        : mOwner(owner), mSet(set), mSaved(std::invoke(get, owner)) {
        std::invoke(mSet, mOwner, value);
    }
    ~KVRestoreScope() { std::invoke(mSet, mOwner, mSaved); }
    KVRestoreScope(const KVRestoreScope&) = delete;
    KVRestoreScope& operator=(const KVRestoreScope&) = delete;

private:
    Owner& mOwner;
    Set mSet;
    std::remove_cvref_t<std::invoke_result_t<Get, Owner&>> mSaved;
};
