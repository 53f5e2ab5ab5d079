#pragma once
// KVAutoreleasePoolFactory: makes the autorelease pools of the running platform.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVAutoreleasePool.h"

// The process-wide maker of autorelease pools. This base makes plain no-op pools, which is what
// Linux needs; a platform with its own pools installs a derived factory as the instance.
class KVAutoreleasePoolFactory : public KVAbstractSingleton<KVAutoreleasePoolFactory> {
public:
    KVAutoreleasePoolFactory() = default;
    ~KVAutoreleasePoolFactory() override = default;

    // A new pool, owned by the caller; it is open until the caller deletes it.
    virtual std::unique_ptr<KVAutoreleasePool> CreateAutoreleasePool();

    // Made on first use when the platform installed no creator.
    static std::unique_ptr<KVAutoreleasePoolFactory> Create();
};
