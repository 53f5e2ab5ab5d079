#pragma once
// KVScenePaneFonts: the fonts of the index cards, the outline and their printouts.

#include "Common/Fonts/KVFontSpec.h"

// Each preset takes the panes' base font and answers a copy with its own style and text colour;
// every other field of the base (name, size, background...) is kept. The placeholder form is
// the one the panes draw the hint text of an empty field in.
namespace KVScenePaneFonts {

// Which form of a field's font is asked for.
enum class FieldForm { kText, kPlaceholder };

// "Arial" 11 points, plain, black on white, custom style, adornment and tag 0.
KVFontSpec GetDefaultFont();

// Bold upper case in blue; the placeholder is bold italic in gray, not upper case.
KVFontSpec SceneHeading(const KVFontSpec& base, FieldForm form);
// Bold; the placeholder is bold italic in gray.
KVFontSpec Title(const KVFontSpec& base, FieldForm form);
// The base; the placeholder is italic in gray.
KVFontSpec Summary(const KVFontSpec& base, FieldForm form);
// Bold in dark red.
KVFontSpec SceneNumber(const KVFontSpec& base);
// Bold in blue.
KVFontSpec PageNumber(const KVFontSpec& base);
// The base unchanged; the second form has no placeholder of its own either.
KVFontSpec Plain(const KVFontSpec& base);
KVFontSpec Plain(const KVFontSpec& base, FieldForm form);

}  // namespace KVScenePaneFonts
