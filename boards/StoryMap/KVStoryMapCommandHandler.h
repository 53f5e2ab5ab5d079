#pragma once
// KVStoryMapCommandHandler: what the story map asks of the application above it.

#include <memory>

class KVStoryMapDisplayBoard;

// The story map's menu runs two commands the application owns (the target script length and
// hiding the story map), and a double click on a scene bar moves the front script window's pane
// to that scene; the boards know neither the windows nor the application's commands. The program
// installs its handler at start-up; without one those menu entries are disabled and a double
// click on a scene bar moves nothing. Main thread only.
class KVStoryMapCommandHandler {
public:
    virtual ~KVStoryMapCommandHandler() = default;

    // Whether the application runs the command: its menu entry is enabled exactly then.
    virtual bool HandlesCommand(int commandID) const = 0;
    // Runs the command for the board's script.
    virtual void RunCommand(KVStoryMapDisplayBoard& board, int commandID) = 0;
    // Moves the front script window's pane to the scene of the board's script (-1: the text
    // before the first scene heading).
    virtual void NavigateToScene(KVStoryMapDisplayBoard& board, int sceneIndex) = 0;

    // The installed handler (null: none).
    static KVStoryMapCommandHandler* Get();
    // Installs the handler (null: none) and answers the one it replaces.
    static std::shared_ptr<KVStoryMapCommandHandler> Install(
        std::shared_ptr<KVStoryMapCommandHandler> handler);
};
