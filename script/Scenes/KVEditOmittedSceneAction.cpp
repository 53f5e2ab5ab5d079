#include "script/Scenes/KVEditOmittedSceneAction.h"

#include "Common/Text/KVPositionSpec.h"
#include "script/Text/KVSPText.h"

void KVEditOmittedSceneAction::Run(const KVMouseEvent&) {
    mText.AskUnomitScene(KVPositionSpec(mOffset));
}
