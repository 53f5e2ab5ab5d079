#pragma once
// Replaceable maker of preference stores; the platform layer installs the real one.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Prefs/KVPreferenceImp.h"

// Abstract factory singleton with no default instance: the platform installs a creator (Linux:
// KMPreferencesFactory) and tests install fakes with SetInstance.
class KVPreferencesFactory : public KVAbstractSingleton<KVPreferencesFactory> {
public:
    ~KVPreferencesFactory() override = default;

    // A new store over the application's preferences domain, owned by the caller; never null.
    virtual std::unique_ptr<KVPreferenceImp> CreatePreference() const = 0;
    // The name of the preferences domain.
    virtual std::string GetDomain() const = 0;
    // A number that moves whenever a value its stores read may have changed (a write through any
    // store, the settings moved to another file), and differs between two factories: a reader may
    // keep a value read while the factory and this number stay the same (KVCachedPreference). 0
    // when the factory cannot tell: every read then goes to a store.
    virtual std::uint64_t GetValuesStamp() const { return 0; }
};
