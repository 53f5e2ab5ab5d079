/*
 * Keeps the installed hook in one seam slot that owns it: lookups lend a raw pointer, installs
 * swap the owner.
 */
#include "script/Scrap/KVTagsScrapHook.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kTagsScrapHookInstalledSeam[] = "script.KVTagsScrapHook.Installed";
using InstalledSlot = KVSeamSlot<std::unique_ptr<KVTagsScrapHook>, kTagsScrapHookInstalledSeam>;

}  // namespace

KVTagsScrapHook* KVTagsScrapHook::GetInstalled() {
    return InstalledSlot::Get().get();
}

std::unique_ptr<KVTagsScrapHook> KVTagsScrapHook::Install(std::unique_ptr<KVTagsScrapHook> hook) {
    // A discarded result destroys the old hook at once, ending any pointer GetInstalled lent.
    return std::exchange(InstalledSlot::Get(), std::move(hook));
}
