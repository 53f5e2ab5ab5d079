/*
 * Maps an item's colour to the pointer ShowPanel takes, without copying it.
 */
#include "dialogs/Colors/KVColorPicker.h"

const KVColor* KVColorPicker::PanelColorFor(const KVColor& itemColor) {
    if (itemColor == KVColor::Unset || itemColor == KVColor::None) return nullptr;
    return &itemColor;
}
