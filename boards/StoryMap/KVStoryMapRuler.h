#pragma once
// KVStoryMapRuler: the rules of the story map's page ruler.

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVTheme.h"
#include "boards/StoryMap/KVStoryMapPages.h"

// Which pages the ruler labels at a page width, and the colour of a page's label or tick.
namespace KVStoryMapRuler {

inline constexpr const char* kBackgroundKey = KVThemeKeys::kBoardBkgColor;
inline constexpr const char* kTextColorKey = KVThemeKeys::kTextColor;
inline constexpr const char* kLabelFont = "Helvetica";
inline constexpr const char* kBadgeFont = "Arial";
inline constexpr KVColor kGapColor{0x6DCB, 0x6DCB, 0x6DCB};
inline constexpr KVColor kUnlockedColor{0xE9E9, 0xACAC, 0x5252};
inline constexpr KVColor kInsertedColor{0xCB20, 0xCB20, 0xCB20};
inline constexpr KVColor kBeyondTargetColor{0xEDED, 0x1F1F, 0x2424};
inline constexpr KVColor kBadgeColor{0x8C00, 0x8C00, 0x8C00};

// Every how many pages a label stands, for pages that many pixels wide: roughly one label per
// 72 pixels. A width of 0 or less gets the widest interval.
int GetLabelInterval(double pixelsPerPage);
// A page left uncovered by the locked runs, an inserted page, a page past the target length, or
// the theme's text colour (black for the normal theme, which exports draw in).
KVColor GetPageColor(const KVStoryMapPage& page, int targetLength);
// Whether the page shows its label (else a tick).
bool IsLabelled(const KVStoryMapPage& page, int interval);

}  // namespace KVStoryMapRuler
