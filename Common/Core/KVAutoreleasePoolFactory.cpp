/*
 * Both functions hand over fresh heap objects: the singleton slot keeps the factory, the caller
 * each pool.
 */
#include "Common/Core/KVAutoreleasePoolFactory.h"

std::unique_ptr<KVAutoreleasePool> KVAutoreleasePoolFactory::CreateAutoreleasePool() {
    return std::make_unique<KVAutoreleasePool>();
}

std::unique_ptr<KVAutoreleasePoolFactory> KVAutoreleasePoolFactory::Create() {
    return std::make_unique<KVAutoreleasePoolFactory>();
}
