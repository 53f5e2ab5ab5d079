#pragma once
// KVItemControlText: the text a board item's single-line control shows for its attribute.

#include <functional>
#include <string>

#include "Common/Strings/KVString.h"

struct KVAttributeControlSpec;

namespace KVItemControlText {

// The width of a text in the control's font, in points. Widths grow with the text: a text is
// never narrower than a text it starts with.
using Measure = std::function<double(const std::u16string& text)>;

// The one-character ellipsis "…" that stands for the characters left out.
inline constexpr char16_t kEllipsis = u'\u2026';

// The text shortened to fit the width: a text that does not fit has its last character replaced
// by the ellipsis, then the characters before the ellipsis are removed one at a time until the
// text fits or only the ellipsis is left. A width of 1 or less, or an empty text, gives an empty
// text; a text of one character (a surrogate pair counts as one) is never shortened. The measure
// is called about log2(length) times, not once per character.
std::u16string FitToWidth(const std::u16string& text, double width, const Measure& measure);

// The stored text form through the settings' formatter (when it has one), then, while the control
// is idle and the settings' fit-to-width flag is set, fitted to the width of their rectangle.
std::u16string DisplayText(const KVString& stored, const KVAttributeControlSpec& spec, bool idle,
                           const Measure& measure);

}  // namespace KVItemControlText
