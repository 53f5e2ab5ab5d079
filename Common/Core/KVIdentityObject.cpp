/*
 * Gives the address of the KVIdentityObject base, the value identity comparisons use.
 */
#include "Common/Core/KVIdentityObject.h"

KVIdentityObject::~KVIdentityObject() = default;

KVIdentityObject* KVIdentityObject::GetIdentity() {
    return this;
}
