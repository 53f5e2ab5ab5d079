#pragma once
// StTrackingInput: marks a text display as tracking input for a scope.

class KVTextDisplay;

// Sets the display's input-tracking flag when made and clears it when destroyed, so that drawing
// meanwhile does not make the pane adopt the text's selection. Used around edits made through a
// display (keys, writing aids, the character table).
class StTrackingInput {
public:
    explicit StTrackingInput(KVTextDisplay& display);
    ~StTrackingInput();
    StTrackingInput(const StTrackingInput&) = delete;
    StTrackingInput& operator=(const StTrackingInput&) = delete;

private:
    KVTextDisplay& mDisplay;
};
