#pragma once
// kDefaultTagCategories: the production breakdown categories every script starts out with.

#include <array>
#include <cstdint>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"

// One row: the name, the fixed id text (so that a built-in category has the same id in every
// script), the text colour and the style bits.
struct KVDefaultTagCategory {
    const char* name;
    const char* uuid;
    KVColor color;
    std::int32_t style;

    // The format of the row: only the row's style bits (as style and valid-style mask) and its text
    // colour are valid.
    KVFontDesc MakeFormat() const;
};

inline constexpr std::size_t kDefaultTagCategoryCount = 29;
// In the order they are added, and so their sort orders 1 to 29.
extern const std::array<KVDefaultTagCategory, kDefaultTagCategoryCount> kDefaultTagCategories;
// The name under which the cast category is looked up.
inline constexpr const char* kCastCategoryName = "Cast Members";
// The image of the link marker beside a tag linked to others.
inline constexpr const char* kTagLinkIconFile = "TagLinkIcon.png";
