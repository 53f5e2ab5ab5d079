#pragma once
// KVSwapPanelsCommand: exchanges the two panels of a split window.

#include "app/SplitView/KVSplitViewCommandImp.h"

class KVSwapPanelsCommand : public KVSplitViewCommandImp {
public:
    using KVSplitViewCommandImp::KVSplitViewCommandImp;

    // Nothing (false) while the window is not split.
    bool Execute() override;
    // Enabled while split and not restricted.
    bool UpdateUI(KVCommandUIObject& item) override;
};
