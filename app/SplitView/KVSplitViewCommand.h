#pragma once
// KVSplitViewCommand: splits the window side by side or stacked, or unsplits it.

#include <cstdint>

#include "app/SplitView/KVSplitViewCommandImp.h"

// Changing the layout also forgets the script's undo and redo steps.
class KVSplitViewCommand : public KVSplitViewCommandImp {
public:
    KVSplitViewCommand(KVSplitView& splitView, bool restricted, std::int16_t orientation)
        : KVSplitViewCommandImp(splitView, restricted), mOrientation(orientation) {}

    // Nothing (false) when the split view already has the orientation.
    bool Execute() override;
    // Enabled unless restricted; checked while the orientation is this command's.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    std::int16_t mOrientation;
};
