#include "Common/Events/KVKeyEvent.h"

KVKeyEvent::KVKeyEvent(bool command, bool option, bool shift, std::uint64_t timeStamp, const KVKey& key)
    : KVEvent(command, option, shift, timeStamp), mKey(key) {
    SetLastEventKind(kKeyEvent);
}

KVKeyEvent::KVKeyEvent(const KVKey& key) : KVEvent(), mKey(key) {
    SetLastEventKind(kKeyEvent);
}

KVKeyEvent::KVKeyEvent(const KVKeyEvent& other)
    : KVEvent(other.IsCommandDown(), other.IsOptionDown(), other.IsShiftDown(), other.GetTimeStamp()),
      mKey(other.mKey) {
    SetLastEventKind(kKeyEvent);
}
