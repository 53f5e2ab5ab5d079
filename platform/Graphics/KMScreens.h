#pragma once
// KMScreens: the machine's screens as rectangles in points.

#include "Common/Graphics/KVGeometry.h"

// Reads Qt's screens in the order Qt lists them (the primary screen first); device-independent
// pixels are taken as points. Without a GUI application there are no screens.
class KMScreens {
public:
    using Rect = KVGenericRect<int>;
    enum class Area { kFull, kVisible };

    static int GetCount();
    // The geometry (kFull) or available geometry without panels and docks (kVisible) of screen
    // `index`; the zero rectangle for a missing screen.
    static Rect GetFrame(int index, Area area);
    // The device pixel ratio of the screen that shows the active window, else of the primary
    // screen; 1 without screens.
    static double GetBackingScale();

    KMScreens() = delete;
};
