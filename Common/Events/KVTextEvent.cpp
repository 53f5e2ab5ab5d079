/*
 * Stores the change bits as given, so one event can carry several, such as 4 | 8 = 12.
 */
#include "Common/Events/KVTextEvent.h"

#include "Common/Core/KVClock.h"

KVTextEvent::KVTextEvent(std::int32_t value) : KVEvent(false, false, false, KVClock::Now()), mValue(value) {}
