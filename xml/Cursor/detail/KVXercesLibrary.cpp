/*
 * Runs Xerces-C's start and stop at most once per cycle, pairing a flag that is read without the
 * lock with a holder count changed only under it.
 */
#include "xml/Cursor/detail/KVXercesLibrary.h"

#include <xercesc/util/PlatformUtils.hpp>

std::mutex KVXercesLibrary::sMutex;
std::atomic<bool> KVXercesLibrary::sStarted = false;
int KVXercesLibrary::sHolders = 0;

void KVXercesLibrary::Start() {
    if (sStarted.load(std::memory_order_acquire)) return;
    std::lock_guard lock(sMutex);
    // Another thread may have finished Initialize while this one waited for the mutex.
    if (sStarted.load(std::memory_order_relaxed)) return;
    xercesc::XMLPlatformUtils::Initialize("en_US");
    sStarted.store(true, std::memory_order_release);
}

bool KVXercesLibrary::IsStarted() {
    return sStarted.load(std::memory_order_acquire);
}

void KVXercesLibrary::Hold() {
    std::lock_guard lock(sMutex);
    ++sHolders;
}

void KVXercesLibrary::Release() {
    std::lock_guard lock(sMutex);
    // With two holders, the first Release leaves 1 and returns; the second reaches 0 and goes on.
    if (--sHolders > 0 || !sStarted.load(std::memory_order_relaxed)) return;
    xercesc::XMLPlatformUtils::Terminate();
    sStarted.store(false, std::memory_order_release);
}
