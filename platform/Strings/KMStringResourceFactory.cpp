/*
 * Makes a new KMStringResource per call, which finds its text when asked.
 */
#include "platform/Strings/KMStringResourceFactory.h"

#include "platform/Strings/KMStringResource.h"

std::unique_ptr<KVStringResourceImp> KMStringResourceFactory::CreateStringResource(std::int32_t id) {
    return std::make_unique<KMStringResource>(id);
}
