#include "Common/Events/KVMouseEvent.h"

KVMouseEvent::KVMouseEvent() : KVEvent() {
    SetLastEventKind(kMouseEvent);
}

KVMouseEvent::KVMouseEvent(bool command, bool option, bool shift, std::uint64_t timeStamp,
                           std::int32_t clickCount, KVGenericPoint<int> location, bool rightButton)
    : KVEvent(command, option, shift, timeStamp),
      mClickCount(clickCount),
      mLocation(location),
      mRightButton(rightButton ? 1 : 0) {
    SetLastEventKind(kMouseEvent);
}
