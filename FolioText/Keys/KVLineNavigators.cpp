/*
 * Each navigator computes one target offset and hands it to the shared base. Line moves of the
 * caret start from the selection, those of the extenders from its moving end. Caret moves return
 * what MoveCaretTo reports; extenders report success.
 */
#include "FolioText/Keys/KVLineNavigators.h"

#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"

bool KVLineStartNavigator::Navigate() {
    return MoveCaretTo(GetText().GetRange(KVLineRangeSpec(KVSelectionRangeSpec())).start);
}

bool KVLineEndNavigator::Navigate() {
    return MoveCaretTo(GetText().GetRange(KVLineRangeSpec(KVSelectionRangeSpec())).end);
}

bool KVDocStartNavigator::Navigate() {
    return MoveCaretTo(0);
}

bool KVDocEndNavigator::Navigate() {
    return MoveCaretTo(DocumentEnd());
}

bool KVStartOfLineSelectionExtender::Navigate() {
    // Using the moving end's line matters when the selection spans several lines.
    ExtendTo(LineOf(MovingEnd()).start);
    return true;
}

bool KVEndOfLineSelectionExtender::Navigate() {
    ExtendTo(LineOf(MovingEnd()).end);
    return true;
}

bool KVDocStartSelectionExtender::Navigate() {
    ExtendTo(0);
    return true;
}

bool KVDocEndSelectionExtender::Navigate() {
    ExtendTo(DocumentEnd());
    return true;
}
