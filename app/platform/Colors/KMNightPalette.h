#pragma once
// KMNightPalette: the dark colours of night mode, shared by the script windows and the navigator.

#include <QPalette>

namespace KMNightPalette {

// The window, text, button and highlight colours of night mode.
QPalette Get();

}  // namespace KMNightPalette
