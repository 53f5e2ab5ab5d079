#include "script/Scrap/KVTagsScrapHook.h"

#include <utility>

namespace {

std::unique_ptr<KVTagsScrapHook>& Installed() {
    static std::unique_ptr<KVTagsScrapHook> hook;
    return hook;
}

}  // namespace

KVTagsScrapHook* KVTagsScrapHook::GetInstalled() {
    return Installed().get();
}

std::unique_ptr<KVTagsScrapHook> KVTagsScrapHook::Install(std::unique_ptr<KVTagsScrapHook> hook) {
    return std::exchange(Installed(), std::move(hook));
}
