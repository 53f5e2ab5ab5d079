#pragma once
// A key press as the platform views hand it to panes and key handlers: modifiers, time stamp
// and the key. Making one, a copy included, counts as a new key event.

#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKey.h"

class KVKeyEvent : public KVEvent {
public:
    // `timeStamp` in KVClock ticks.
    KVKeyEvent(bool command, bool option, bool shift, std::uint64_t timeStamp, const KVKey& key);
    // No modifiers, stamped now.
    explicit KVKeyEvent(const KVKey& key);
    // Counts as a new event with the copied time stamp.
    KVKeyEvent(const KVKeyEvent& other);
    KVKeyEvent& operator=(const KVKeyEvent&) = default;

    const KVKey& GetKey() const { return mKey; }

private:
    KVKey mKey;
};
