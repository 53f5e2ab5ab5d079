/*
 * Looks a numeric id up as decimal text in the string manager.
 */
#include "platform/Strings/KMStringResource.h"

#include <charconv>

#include "Common/Strings/KVXMLStringMgr.h"

std::string KMStringResource::GetString() const {
    const KVXMLStringMgr* manager = KVXMLStringMgr::GetInstance();
    if (!manager) return std::string();
    char key[16];
    // to_chars writes no terminator, so result.ptr marks the key's end.
    auto result = std::to_chars(key, key + sizeof key, GetID());
    return manager->GetString(std::string(key, result.ptr));
}
