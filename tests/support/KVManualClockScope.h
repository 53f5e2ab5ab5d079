#pragma once
// A manual clock and the record of the last user event, for a test's scope.

#include <cstdint>
#include <memory>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVEvent.h"

namespace kvtest {

// Keeps the record of the last user event (its kind, clock and wall time) as the scope found it:
// put back at the end, so that the keys a test types neither keep the tests after it from being
// idle nor leave them idle early.
class LastEventScope {
public:
    LastEventScope() : mRecord(KVEvent::GetLastEventRecord()) {}
    ~LastEventScope() { KVEvent::SetLastEventRecord(mRecord); }
    LastEventScope(const LastEventScope&) = delete;
    LastEventScope& operator=(const LastEventScope&) = delete;

private:
    KVEvent::LastEventRecord mRecord;
};

// A KVManualClock as the process's clock for the life of the object, the last user event made at
// its start time (an event an earlier test made on the steady clock would otherwise lie in the
// manual clock's future, and nothing that waits for a quiet user would ever run). At the end the
// clock the process makes by itself is back, and the last event's record is what it was on it.
class ManualClockScope {
public:
    explicit ManualClockScope(std::uint64_t ticks = 1000000000) {
        auto clock = std::make_unique<KVManualClock>(ticks);
        mClock = clock.get();
        KVClock::SetInstance(std::move(clock));
        const KVEvent start;  // stamped with the manual clock's ticks and wall time
    }
    ~ManualClockScope() { KVClock::Reset(); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;

    KVManualClock& Clock() { return *mClock; }

private:
    LastEventScope mLastEvent;  // made first, put back last
    KVManualClock* mClock = nullptr;
};

}  // namespace kvtest
