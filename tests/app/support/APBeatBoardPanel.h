#pragma once
// The script window's active panel turned to the beat board, as View > Beat Board does.

#include <QApplication>

#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/Windows/KMScriptWindowController.h"

namespace apptest {

// Runs the window's Beat Board command and lets the event loop show the panel; answers the panel,
// null when the active panel shows no beat board.
inline KMBeatBoardModel* ShowBeatBoard(KMScriptWindowController& controller) {
    controller.PerformCommand(KVSplitViewCommands::kBeatBoard);
    QApplication::processEvents();
    return dynamic_cast<KMBeatBoardModel*>(controller.GetSplitView()->GetActiveView());
}

}  // namespace apptest
