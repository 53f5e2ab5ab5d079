#include "script/Panes/KVBeatBoardPane.h"

// Its going is told through the subject ("Subject was destroyed") after the ranges are gone.
KVBeatBoardPane::~KVBeatBoardPane() {
    mRanges.clear();
}
