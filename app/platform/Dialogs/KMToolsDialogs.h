#pragma once
// KMToolsDialogs: the Tools menu's windows over the front screenplay (names database, macros).

#include <vector>

#include "app/platform/Windows/KMToolsMenu.h"

class KVSPDocument;

namespace KMToolsDialogs {

// The screenplay of the front document window; null when the front document is none.
KVSPDocument* FrontScreenplay();
// The Tools menu's items of these windows, in menu order; each is disabled without a screenplay
// in front where it needs one.
std::vector<KMToolsMenu::Item> Items();

}  // namespace KMToolsDialogs
