#pragma once
// KMAreaFont: the Qt font of a board item's area.

#include <QFont>

class KVFontDesc;

namespace KMAreaFont {

// The area's font. Its size counts board units (points of 72 to the inch, a pixel at 100 %), as
// the area's rectangle does, so a label fills the room the card gives it whatever the screen's
// resolution. A family this machine lacks is left to the system's own substitution, which keeps a
// sans-serif label sans-serif, instead of taking the script's fixed-pitch fallback. The
// application's interface font keeps its own size.
QFont For(const KVFontDesc& desc);

}  // namespace KMAreaFont
