#pragma once
// KVAutoreleasePool: a scope around calls into a platform that collects temporary objects.

// The platform-neutral autorelease pool: it does nothing. Platforms whose toolkit autoreleases
// objects derive a pool that opens on construction and drains on destruction; on Linux this plain
// pool serves. Make it on the stack around the calls, or through KVAutoreleasePoolFactory.
class KVAutoreleasePool {
public:
    KVAutoreleasePool() = default;
    virtual ~KVAutoreleasePool() = default;

    KVAutoreleasePool(const KVAutoreleasePool&) = delete;
    KVAutoreleasePool& operator=(const KVAutoreleasePool&) = delete;
};
