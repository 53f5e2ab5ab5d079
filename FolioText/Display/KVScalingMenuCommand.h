#pragma once
// KVScalingMenuCommand: sets the zoom of the text a display shows.

#include "FolioText/Commands/KVFolioCommand.h"

class KVTextDisplay;

// Made for one zoom action (a menu item, the pop-up, the slider, a pinch) with the display and
// the level in thousandths (1000 is the text's natural size). The display outlives the command.
class KVScalingMenuCommand : public KVFolioCommand {
public:
    // The text is the display's (read again when the command runs).
    KVScalingMenuCommand(KVTextDisplay& display, int level);

    // Sets the text's zoom level, redraws the display at its new scroll position and tells the
    // text's observers that its appearance and its largest scroll position may have changed;
    // the same again for a level the text already has. False when the display has no text.
    bool Execute() override;
    // The item is enabled, and checked when the text's zoom level is the command's.
    bool UpdateUI(KVCommandUIObject& item) override;

    int GetLevel() const { return mLevel; }

private:
    KVTextDisplay& mDisplay;
    int mLevel;
};
