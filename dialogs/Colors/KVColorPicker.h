#pragma once
// KVColorPicker: the request for the colour panel made for one item.

#include "Common/Graphics/KVColor.h"

// Holds one colour (black when made) and shows the platform's colour panel. The panel is not
// modal: ShowPanel answers at once, and the colour the writer picks reaches the item later
// through the action its caller gave the platform picker. Main thread only.
class KVColorPicker {
public:
    KVColorPicker() = default;
    KVColorPicker(const KVColorPicker&) = delete;
    KVColorPicker& operator=(const KVColorPicker&) = delete;
    virtual ~KVColorPicker() = default;

    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }
    // Brings the panel to the front, showing `color` (null: the panel keeps its last colour);
    // answers KVColor::Unset, since no choice is known yet.
    virtual KVColor ShowPanel(const KVColor* color) = 0;

    // The colour a caller shows for an item's colour: null for an item without one (Unset or
    // None), so that the panel keeps the colour it shows.
    static const KVColor* PanelColorFor(const KVColor& itemColor);

private:
    KVColor mColor{0, 0, 0};
};
