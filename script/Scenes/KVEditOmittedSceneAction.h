#pragma once
// KVEditOmittedSceneAction: the double click on an omitted scene's marker.

#include "FolioText/Display/KVMouseAction.h"

class KVSPText;

// Asks about the marker at the offset (restore the scene, or view and edit its text) once the
// click that hit it has been taken.
class KVEditOmittedSceneAction : public KVMouseAction {
public:
    // The text (not owned) outlives the action.
    KVEditOmittedSceneAction(KVSPText& text, int offset) : mText(text), mOffset(offset) {}
    void Run(const KVMouseEvent&) override;

private:
    KVSPText& mText;
    int mOffset;
};
