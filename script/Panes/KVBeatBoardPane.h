#pragma once
// KVBeatBoardPane: the display pane of a script window's beat board.

#include <vector>

#include "Common/UI/KVDisplayPane.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Scenes/KVScene.h"

// A pane of one script (not owned; may be null until SetScript). The board itself is drawn and
// edited by the platform; other parts only read the script pane state it keeps. It has no scene
// selection of its own and moves to no scene or note; the selection ranges it is given are kept
// and answered as given, in their order, but the board does not use them.
class KVBeatBoardPane : public KVDisplayPane, public KVScriptPaneInterface {
public:
    // The pane type of the beat board among the window's panes.
    static constexpr int kPaneType = 6;

    explicit KVBeatBoardPane(KVScript* script = nullptr) : mScript(script) {}
    ~KVBeatBoardPane() override;

    int GetPaneType() const { return kPaneType; }
    RangeList GetSelectedRanges() override { return mRanges; }
    void SelectRanges(const RangeList& ranges) override { mRanges = ranges; }

    // No scene is ever selected on the board.
    std::vector<KVScene> GetSelectedScenes() const { return {}; }
    KVScene GetSelectedScene() const { return KVScene(); }
    KVScript* GetScript() const override { return mScript; }
    void SetScript(KVScript* script) { mScript = script; }
    // The board draws its cards itself: a scene has nothing to redraw here.
    void RedrawScene(int /*sceneIndex*/) {}

private:
    KVScript* mScript;
    RangeList mRanges;
};
