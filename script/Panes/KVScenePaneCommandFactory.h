#pragma once
// KVScenePaneCommandFactory: the commands of a scene pane, by command id.

#include "Common/UI/KVCommand.h"

class KVScenePane;

// Maps a command id to a command made for one validation or one execution. In this order: the ids
// the scene panes never offer get a disabled command; every id gets one while the pane's script
// text is secured; then cut (12), copy (13), paste (14), clear (15), select all (16), font
// (50001), insert new scene (1701) and the scene colours (1424 to 1442) get theirs; any other id
// an empty command, which leaves it to the window's next handler. The index-card and outline
// factories add their own ids and fall back on this one.
class KVScenePaneCommandFactory {
public:
    KVScenePaneCommandFactory() = default;
    KVScenePaneCommandFactory(const KVScenePaneCommandFactory&) = delete;
    KVScenePaneCommandFactory& operator=(const KVScenePaneCommandFactory&) = delete;
    virtual ~KVScenePaneCommandFactory() = default;

    // The pane (borrowed, not null) is the command's target.
    virtual KVCommand CreateCommand(int id, KVScenePane* pane);

    // Whether the scene panes always disable the id (a fixed set of 101 ids).
    static bool IsAlwaysDisabled(int id);
};
