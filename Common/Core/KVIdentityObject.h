#pragma once
// KVIdentityObject: a common base by which objects are recognised by address.

// Objects of unrelated classes that must be compared by identity derive from it, so that their
// addresses are compared through the one base (GetIdentity), whatever the derived layout.
class KVIdentityObject {
public:
    KVIdentityObject() = default;
    KVIdentityObject(const KVIdentityObject&) = default;
    KVIdentityObject& operator=(const KVIdentityObject&) = default;
    virtual ~KVIdentityObject();

    // The object itself.
    virtual KVIdentityObject* GetIdentity();
    const KVIdentityObject* GetIdentity() const { return const_cast<KVIdentityObject*>(this)->GetIdentity(); }
};
