#pragma once
// KVFolioMouseListener: the mouse listener a text pane installs in the text it shows.

#include "Common/Events/KVMouseListener.h"

// The text objects know it only as their listener; what it does with presses, drags and
// releases is the display layer's.
class KVFolioMouseListener : public KVMouseListener {};
