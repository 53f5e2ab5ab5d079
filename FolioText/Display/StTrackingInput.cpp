/*
 * Passes true on entry and false on exit, without reading the earlier state.
 */
#include "FolioText/Display/StTrackingInput.h"

#include "FolioText/Display/KVTextDisplay.h"

StTrackingInput::StTrackingInput(KVTextDisplay& display) : mDisplay(display) {
    mDisplay.SetTrackingInput(true);
}

StTrackingInput::~StTrackingInput() {
    mDisplay.SetTrackingInput(false);
}
