#pragma once
// KVAttributeControlSpec: how a board item shows one of its attributes as a control.

#include <cstdint>
#include <functional>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"

// One per attribute key of a board item, owned by the item; the controls placed on the item's box
// only read it. The formatter turns the stored text form into the shown text (empty: shown as
// stored); with fitToWidth set the shown text of an idle control is shortened to the width of the
// rectangle in the font.
struct KVAttributeControlSpec {
    using Formatter = std::function<KVString(const KVString&)>;

    // What the area holds: -1 no text (the colour well), 0 a text shown but not edited, 1 an
    // editable single-line text, 2 an editable styled text.
    int kind = 0;
    // Non-zero: the control is editable and selectable (kinds 1 and 2).
    int editable = 0;
    // Where the control sits on the item box, in box points.
    KVGenericRect<int> rectangle;
    // The area's place in the item's tab order; passed to the box when the control begins editing.
    std::uint64_t controlID = 0;
    Formatter formatter;
    bool wantsFirstFocus = false;
    bool fitToWidth = false;
    // Shown while the text is empty.
    KVString placeholder;
    KVFontSpec font;
};
