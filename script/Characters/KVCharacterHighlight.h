#pragma once
// KVCharacterHighlight: how a character's cues are highlighted.

#include <string>

#include "Common/Graphics/KVColor.h"

// One character's highlight record in a screenplay text: the name, whether it is highlighted
// and the colour. Not saved with the text.
struct KVCharacterHighlight {
    std::string name;
    bool highlighted = false;
    KVColor color = KVColor::White;

    bool operator==(const KVCharacterHighlight& other) const = default;
};
