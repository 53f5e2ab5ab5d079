#include "script/Scrap/KVTagsScrapHook.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

std::unique_ptr<KVTagsScrapHook>& Installed() {
    static std::unique_ptr<KVTagsScrapHook> hook;
    return hook;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kTagsScrapHookInstalledSeam("script.KVTagsScrapHook.Installed",
                                                    [] { return static_cast<bool>(Installed()); });

}  // namespace

KVTagsScrapHook* KVTagsScrapHook::GetInstalled() {
    return Installed().get();
}

std::unique_ptr<KVTagsScrapHook> KVTagsScrapHook::Install(std::unique_ptr<KVTagsScrapHook> hook) {
    return std::exchange(Installed(), std::move(hook));
}
