/*
 * Asks through a prompt made for this call; without a marker there, nothing happens.
 */
#include "script/Scenes/KVEditOmittedSceneAction.h"

#include "Common/Text/KVPositionSpec.h"
#include "script/Scenes/KVOmittedScenePrompt.h"
#include "script/Text/KVSPText.h"

void KVEditOmittedSceneAction::Run(const KVMouseEvent&) {
    KVOmittedScenePrompt(mText).Ask(KVPositionSpec(mOffset));
}
