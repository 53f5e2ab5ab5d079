#include "Common/Events/KVEvent.h"

#include "Common/Core/KVClock.h"

namespace {

// The record of the last user event, read by the idle test and the periodic-action gating.
KVEvent::LastEventRecord& LastEvent() {
    static KVEvent::LastEventRecord record;
    return record;
}

}  // namespace

KVEvent::KVEvent() : KVEvent(false, false, false, KVClock::Now()) {}

KVEvent::KVEvent(bool command, bool option, bool shift, std::uint64_t timeStamp)
    : mCommand(command), mOption(option), mShift(shift), mTimeStamp(timeStamp) {
    RecordAsLastEvent();
}

void KVEvent::RecordAsLastEvent() const {
    LastEventRecord& record = LastEvent();
    record.kind = kGenericEvent;
    record.idleCounter = 0;
    record.clock = mTimeStamp;
    record.time = KVClock::WallNow();
}

KVEvent::LastEventRecord KVEvent::GetLastEventRecord() {
    return LastEvent();
}

void KVEvent::SetLastEventRecord(const LastEventRecord& record) {
    LastEvent() = record;
}

std::int32_t KVEvent::GetLastEventKind() {
    return LastEvent().kind;
}

void KVEvent::SetLastEventKind(std::int32_t kind) {
    LastEvent().kind = kind;
}

std::uint64_t KVEvent::GetLastEventClock() {
    return LastEvent().clock;
}

void KVEvent::SetLastEventClock(std::uint64_t ticks) {
    LastEvent().clock = ticks;
}

std::uint64_t KVEvent::GetClockSinceLastEvent() {
    // An event stamped in the future (a caller-given time stamp) counts as just made, so the
    // unsigned difference cannot wrap into an enormous idle time.
    const std::uint64_t now = KVClock::Now();
    const std::uint64_t last = LastEvent().clock;
    return now > last ? now - last : 0;
}

double KVEvent::GetSecondsSinceLastEvent() {
    return static_cast<double>(KVClock::WallNow() - LastEvent().time);
}

bool KVEvent::IsIdle() {
    LastEventRecord& record = LastEvent();
    record.idleCounter = GetClockSinceLastEvent();
    return static_cast<double>(record.idleCounter) >= kIdleThreshold;
}

std::uint64_t KVEvent::GetIdleCounter() {
    return LastEvent().idleCounter;
}
