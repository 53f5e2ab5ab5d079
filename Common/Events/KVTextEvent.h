#pragma once
// KVTextEvent: what a text tells its listener about a change of itself.

#include <cstdint>

#include "Common/Events/KVEvent.h"

// An event with a set of change bits, made for one notification. It carries no modifier key and
// is stamped with KVClock::Now.
class KVTextEvent : public KVEvent {
public:
    // Invisible characters were shown or hidden.
    static constexpr std::int32_t kInvisiblesChanged = 4;
    // The scroll position changed.
    static constexpr std::int32_t kScrollPositionChanged = 8;

    explicit KVTextEvent(std::int32_t value);

    std::int32_t GetValue() const { return mValue; }

private:
    std::int32_t mValue;
};
