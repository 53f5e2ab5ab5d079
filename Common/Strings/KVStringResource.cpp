/*
 * Fetches a numeric resource's text through an implementation the installed factory makes; the
 * comparisons all lead to the first one, which calls GetString.
 */
#include "Common/Strings/KVStringResource.h"

#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"

KVStringResource::KVStringResource(std::int32_t id)
    : mImp(KVStringResourceFactory::GetInstance().CreateStringResource(id)) {
    // GetString dereferences mImp unchecked, so it relies on a non-null result here.
    KV_ASSERT(mImp != nullptr);
}

KVStringResource::~KVStringResource() = default;

std::string KVStringResource::GetString() const {
    return mImp->GetString();
}

bool operator==(const std::string& text, const KVStringResource& resource) {
    // Both operands are std::string here, so this does not recurse.
    return resource.GetString() == text;
}

bool operator!=(const std::string& text, const KVStringResource& resource) {
    return !(text == resource);
}

bool operator==(const KVStringResource& resource, const std::string& text) {
    return text == resource;
}

bool operator!=(const KVStringResource& resource, const std::string& text) {
    return !(text == resource);
}
