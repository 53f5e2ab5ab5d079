#pragma once
// KVScriptTextPaneNavigator: moves a script text pane to a scene or a script note.

#include "script/Panes/KVPaneNavigator.h"

// Works on a text display whose text is a screenplay text; with any other pane it does nothing.
// A scene is brought to the top of the view with the caret at its start. A note is shown with up
// to five sentences before its anchor above it, and the anchor's paragraph is selected. Scene
// indexes outside the scene list (other than -1) and notes without an anchor change nothing.
class KVScriptTextPaneNavigator : public KVPaneNavigator {
public:
    // How many sentences before a note's anchor are shown above it.
    static constexpr int kContextSentences = 5;

    using KVPaneNavigator::KVPaneNavigator;

    void NavigateToScene(int sceneIndex) override;
    void NavigateToScriptNote(int noteID, bool scroll) override;
};
