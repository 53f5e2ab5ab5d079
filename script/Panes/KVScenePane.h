#pragma once
// KVScenePane: base of the panes that show a script's scenes as index cards or as an outline.

#include "Common/UI/KVDisplayPane.h"
#include "script/Panes/KVScriptPaneInterface.h"

class KVSPText;

// A display pane of one script (not owned; may be null) whose scenes are addressed by their index
// in the script's scene list. The selection and the scrolling are the platform pane's.
class KVScenePane : public KVDisplayPane, public KVScriptPaneInterface {
public:
    explicit KVScenePane(KVScript* script) : mScript(script) {}

    KVScript* GetScript() const override { return mScript; }
    // The script's text; null without a script.
    KVSPText* GetText() const;

    // The scene becomes the whole selection.
    virtual void SelectScene(int index) = 0;
    // Scrolls the view so that the scene's item is at its top.
    virtual void ScrollSceneToTop(int index) = 0;

private:
    KVScript* mScript;
};
