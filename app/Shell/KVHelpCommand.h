#pragma once
// KVHelpCommand: the Help menu's standard item, which opens the online user manual.

#include "Common/UI/KVCommandImp.h"

// Main thread only.
class KVHelpCommand : public KVCommandImp {
public:
    // Opens the user manual's link (KVHelpLinks::kUserGuide, reporting "KV User Guide"); answers
    // true.
    bool Execute() override;
    // Leaves the item alone.
    bool UpdateUI(KVCommandUIObject&) override { return false; }
};
