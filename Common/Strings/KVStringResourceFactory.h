#pragma once
// Replaceable maker of numeric string resources; the platform layer installs the real one.

#include <cstdint>
#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Strings/KVStringResourceImp.h"

// Abstract factory singleton with no default instance: GetInstance throws until the platform (or
// a test) installs a factory or a creator for one.
class KVStringResourceFactory : public KVAbstractSingleton<KVStringResourceFactory> {
public:
    ~KVStringResourceFactory() override = default;

    // A new implementation for the id, owned by the caller; never null.
    virtual std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) = 0;
};
