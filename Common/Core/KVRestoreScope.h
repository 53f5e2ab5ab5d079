#pragma once
// KVRestoreScope: gives an object's setting another value for as long as a scope lives.

#include <type_traits>

// The class and the value type of a const getter member function.
template <class Getter>
struct KVGetterTraits;
template <class Result, class Owner>
struct KVGetterTraits<Result (Owner::*)() const> {
    using OwnerType = Owner;
    using ValueType = std::remove_cvref_t<Result>;
};
template <class Result, class Owner>
struct KVGetterTraits<Result (Owner::*)() const noexcept> : KVGetterTraits<Result (Owner::*)() const> {};

// Reads the setting through the member function Get, sets `value` through Set, and sets the value
// read back when the scope ends, also when an exception ends it. The getter and setter are named
// at compile time, so they inline as a direct call would. The object (not owned) outlives the
// scope. For example
// `const KVRestoreScope<&KVGraphics::GetZoom, &KVGraphics::SetZoom> zoom(graphics, 1000);`.
template <auto Get, auto Set>
class KVRestoreScope {
public:
    using Owner = typename KVGetterTraits<decltype(Get)>::OwnerType;
    using Value = typename KVGetterTraits<decltype(Get)>::ValueType;

    KVRestoreScope(Owner& owner, const Value& value) : mOwner(owner), mSaved((owner.*Get)()) {
        (owner.*Set)(value);
    }
    ~KVRestoreScope() { (mOwner.*Set)(mSaved); }
    KVRestoreScope(const KVRestoreScope&) = delete;
    KVRestoreScope& operator=(const KVRestoreScope&) = delete;

private:
    Owner& mOwner;
    Value mSaved;
};
