#pragma once
// KVStoryMapCommands: the application's handler of the story map's commands.

#include "boards/StoryMap/KVStoryMapCommandHandler.h"

class KVDisplayPane;
class KVSplitView;

// "Change Target Script Length..." asks for the board's script's length (a new length marks its
// document modified, since the file keeps it); "Hide Story Map" hides the story map of every
// script window; a scene bar's double click moves the front script window's pane to the scene:
// the active panel's pane when it shows the script text or scenes, else the other panel's of a
// split window when that one does; that pane's panel becomes the active one. Main thread only.
class KVStoryMapCommands : public KVStoryMapCommandHandler {
public:
    bool HandlesCommand(int commandID) const override;
    void RunCommand(KVStoryMapDisplayBoard& board, int commandID) override;
    void NavigateToScene(KVStoryMapDisplayBoard& board, int sceneIndex) override;

    // The pane a scene navigation moves in the split view (null: none), and whether a pane goes
    // to scenes: the script text and the scene panes do, a board does not.
    static KVDisplayPane* SceneTarget(KVSplitView& split, KVDisplayPane* current);
    static bool GoesToScenes(const KVDisplayPane* pane);

    // Makes it the story map's handler (the program's start-up), and takes it away.
    static void Install();
    static void Uninstall();
};
