/*
 * Stamps the event with the clock's time at construction.
 */
#include "Common/KVTextEvent.h"

#include "Common/KVClock.h"

KVTextEvent::KVTextEvent(std::int32_t value) : KVEvent(false, false, false, KVClock::Now()), mValue(value) {}
