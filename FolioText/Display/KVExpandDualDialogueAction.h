#pragma once
// KVExpandDualDialogueAction: what a click on a collapsed dual-dialogue block asks for.

#include "FolioText/Display/KVMouseAction.h"

// Made by the screenplay text's embedded-object handler for the block that was hit (it knows
// the text and the block's offset); Run takes the block apart for the click that hit it.
class KVExpandDualDialogueAction : public KVMouseAction {};
