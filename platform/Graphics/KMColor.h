#pragma once
// Conversions between KVColor and Qt colours, and the system's selection colour.

#include <QColor>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVSystemColorSource.h"

// Conversions between the application's 16-bit colours and QColor.
namespace KMColor {
// An opaque QColor of the colour's channels; channels outside 0..0xFFFF are clamped into it
// (so None gives white and Unset black). The colour's 16 bits are kept exactly.
QColor ToQColor(const KVColor& color);
// The colour's 16-bit channels (converted to RGB first); alpha is dropped. An invalid QColor
// gives KVColor::Unset.
KVColor FromQColor(const QColor& color);
}  // namespace KMColor

// The system's selected-text background colour: the Highlight colour of the application's
// active palette; KVColor::Unset when no GUI application object exists.
KVColor KMGetSelectedTextColor();

// The Linux system colour source, answering from the Qt palette.
class KMSystemColorSource : public KVSystemColorSource {
public:
    KVColor GetSelectedTextColor() const override { return KMGetSelectedTextColor(); }
};

namespace KMPlatform {
// Installs KMSystemColorSource as the system colour source.
void InstallColors();
}  // namespace KMPlatform
