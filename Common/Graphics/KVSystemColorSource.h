#pragma once
// Where the colour module gets the colours that the platform's appearance decides.

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Graphics/KVColor.h"

// Platform service that answers the system's current interface colours. The platform layer
// installs a creator (Linux: KMSystemColorSource, from the Qt palette); without one installed,
// KVColor falls back to fixed colours.
class KVSystemColorSource : public KVAbstractSingleton<KVSystemColorSource> {
public:
    ~KVSystemColorSource() override = default;

    // The background colour of selected text, in 16-bit channels; KVColor::Unset when the system
    // cannot tell yet (KVColor then keeps a fixed fallback).
    virtual KVColor GetSelectedTextColor() const = 0;
};
