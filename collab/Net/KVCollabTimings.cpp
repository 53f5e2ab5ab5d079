/*
 * Keeps the process's one timings table behind a mutex; readers get a copy, so a later Set never
 * changes values already read.
 */
#include "collab/Net/KVCollabTimings.h"

#include <mutex>

namespace {

std::mutex& TimingsMutex() {
    static std::mutex mutex;
    return mutex;
}

KVCollabTimings& Current() {
    static KVCollabTimings timings;
    return timings;
}

}  // namespace

KVCollabTimings KVCollabTimings::Get() {
    std::lock_guard lock(TimingsMutex());
    return Current();
}

void KVCollabTimings::Set(const KVCollabTimings& timings) {
    std::lock_guard lock(TimingsMutex());
    Current() = timings;
}
