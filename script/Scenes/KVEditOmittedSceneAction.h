#pragma once
// KVEditOmittedSceneAction: the double click on an omitted scene's marker.

#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Display/KVMouseAction.h"
#include "script/Text/KVSPText.h"

// Asks about the marker at the offset (restore the scene, or view and edit its text) once the
// click that hit it has been taken.
class KVEditOmittedSceneAction : public KVMouseAction {
public:
    // The text (not owned) outlives the action.
    KVEditOmittedSceneAction(KVSPText& text, int offset) : mText(text), mOffset(offset) {}
    void Run(const KVMouseEvent&) override { mText.AskUnomitScene(KVPositionSpec(mOffset)); }

private:
    KVSPText& mText;
    int mOffset;
};
