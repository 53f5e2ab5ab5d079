#pragma once
// A mouse action as the platform views hand it to panes and mouse listeners: modifiers, time
// stamp, click count, location in view coordinates and whether the right button was used.

#include "Common/Events/KVEvent.h"
#include "Common/Graphics/KVGeometry.h"

class KVMouseEvent : public KVEvent {
public:
    // No modifiers, stamped now, click count 0 at (0, 0), left button.
    KVMouseEvent();
    // `timeStamp` in KVClock ticks; `location` in view coordinates.
    KVMouseEvent(bool command, bool option, bool shift, std::uint64_t timeStamp, std::int32_t clickCount,
                 KVGenericPoint<int> location, bool rightButton);

    std::int32_t GetClickCount() const { return mClickCount; }
    void SetClickCount(std::int32_t count) { mClickCount = count; }
    KVGenericPoint<int> GetLocation() const { return mLocation; }
    void SetLocation(KVGenericPoint<int> location) { mLocation = location; }
    bool IsRightButton() const { return mRightButton != 0; }

private:
    std::int32_t mClickCount = 0;
    KVGenericPoint<int> mLocation{0, 0};
    std::int32_t mRightButton = 0;
};
