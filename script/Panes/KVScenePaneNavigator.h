#pragma once
// KVScenePaneNavigator: moves a scene pane to a scene or to the scene of a script note.

#include "script/Panes/KVPaneNavigator.h"

// Works on a KVScenePane; with any other pane it does nothing. A scene is selected and brought to
// the top; a note selects the scene that holds its anchor, brought to the top when scrolling is
// asked. A note without an anchor, or outside every scene, changes nothing.
class KVScenePaneNavigator : public KVPaneNavigator {
public:
    using KVPaneNavigator::KVPaneNavigator;

    void NavigateToScene(int sceneIndex) override;
    void NavigateToScriptNote(int noteID, bool scroll) override;
};
