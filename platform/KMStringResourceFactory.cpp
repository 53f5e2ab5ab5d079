/*
 * Makes a new KMStringResource for the id, owned by the caller.
 */
#include "platform/KMStringResourceFactory.h"

#include "platform/KMStringResource.h"

std::unique_ptr<KVStringResourceImp> KMStringResourceFactory::CreateStringResource(std::int32_t id) {
    return std::make_unique<KMStringResource>(id);
}
