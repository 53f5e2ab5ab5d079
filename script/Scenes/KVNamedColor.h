#pragma once
// KVNamedColor: a colour with the name the colour menus show for it.

#include <string>
#include <utility>

#include "Common/Graphics/KVColor.h"

// A value record: the name and the colour. Copied by value; equal when both are.
class KVNamedColor {
public:
    KVNamedColor() = default;
    KVNamedColor(std::string name, const KVColor& color) : mName(std::move(name)), mColor(color) {}
    // The colour under its name from the colour-name table.
    explicit KVNamedColor(const KVColor& color) : KVNamedColor(KVColor::GetColorName(color), color) {}

    const std::string& GetName() const { return mName; }
    const KVColor& GetColor() const { return mColor; }

    bool operator==(const KVNamedColor& other) const = default;

private:
    std::string mName;
    KVColor mColor = KVColor::None;
};
