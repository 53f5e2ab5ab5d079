#pragma once
// KMColorPill: the small rounded swatch that colour menus show beside a colour's name.

#include <QIcon>
#include <QPixmap>

#include "Common/Graphics/KVColor.h"

namespace KMColorPill {
// The pill's size in device-independent pixels.
inline constexpr int kWidth = 24;
inline constexpr int kHeight = 12;

// A rounded bar filled with the colour and outlined in grey; None (no colour) is a white bar
// crossed by a red stroke; Unset and other invalid colours give the None pill.
QPixmap MakePixmap(const KVColor& color);
QIcon MakeIcon(const KVColor& color);
}  // namespace KMColorPill
