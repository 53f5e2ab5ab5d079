#pragma once
// KVWindowState: the saved form of a window's frame, minimised state and visibility.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStreamObject.h"

// Written inside a record as the frame's left, top, right and bottom (big-endian int32), the
// display state (int32) and the visible flag (int16 0 or 1).
class KVWindowState : public KVStreamObject {
public:
    // Display states.
    static constexpr std::int32_t kNormal = 0;
    static constexpr std::int32_t kMaximized = 1;
    static constexpr std::int32_t kMinimized = 2;
    static constexpr std::int32_t kNothingStored = 3;

    // Nothing stored: an empty frame, display state 3, not visible.
    KVWindowState() = default;
    KVWindowState(std::int32_t displayState, const KVGenericRect<int>& frame, bool visible);

    // True unless the display state is 3.
    bool HasState() const { return mDisplayState != kNothingStored; }

    const KVGenericRect<int>& GetFrame() const { return mFrame; }
    std::int32_t GetDisplayState() const { return mDisplayState; }
    bool IsVisible() const { return mVisible; }

    // Fields that are not in the data keep their values.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    friend bool operator==(const KVWindowState& a, const KVWindowState& b) {
        return a.mFrame == b.mFrame && a.mDisplayState == b.mDisplayState && a.mVisible == b.mVisible;
    }

private:
    KVGenericRect<int> mFrame;
    std::int32_t mDisplayState = kNothingStored;
    bool mVisible = false;
};
