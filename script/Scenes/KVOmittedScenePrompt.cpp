#include "script/Scenes/KVOmittedScenePrompt.h"

#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// The three-button question's name, and the mnemonic mark of the first two titles.
constexpr const char* kUnomitQuestion = "Unomit";
constexpr const char* kMnemonic = "&";

// The title with its mnemonic mark (appended, not summed: GCC 12 mistakes the sum for an
// overlapping copy in optimised builds).
std::string WithMnemonic(const std::string& title) {
    return std::string(kMnemonic).append(title);
}

}  // namespace

void KVOmittedScenePrompt::Ask(const KVPositionSpec& position) {
    const KVEmbeddedObjectRef marker = mText.GetEmbeddedRefAt(mText.ResolveOffset(position));
    if (marker.IsNull() || marker.GetKind() != kOmittedSceneType) return;
    namespace Strings = KVStrings::Korvel;
    const int answer = KVDialogUtils::AskYesNoCancel(
        kUnomitQuestion, Strings::kUnomitSceneQuestion.GetString(), std::string(),
        WithMnemonic(Strings::kViewOmittedSceneButton.GetString()),
        WithMnemonic(Strings::kUnomitSceneButton.GetString()),
        Strings::kCancelOmittedSceneButton.GetString());
    if (answer == KVDialogUtils::kFirstShownAnswer)
        UnomitSceneAt(marker.GetOffset());
    else if (answer == KVDialogUtils::kSecondShownAnswer)
        ShowOmittedScene(marker);
}

bool KVOmittedScenePrompt::IsMarkerSelected() {
    const KVGenericRange<int> selection = mText.GetSelection();
    if (selection.end - selection.start != KVEmbeddedObjectRef::kUnits) return false;
    const KVEmbeddedObjectRef object = mText.GetEmbeddedRefAt(selection.start);
    return !object.IsNull() && object.GetKind() == kOmittedSceneType;
}

void KVOmittedScenePrompt::HidePreview() {
    mText.GetScriptNoteMgr().CloseTextWindow();
}

// The scene list is brought up to date first, so that the scene holding the marker is found.
void KVOmittedScenePrompt::UnomitSceneAt(int offset) {
    KVScript* script = mText.GetScript();
    if (!script) return;
    script->ScriptChanged();
    const KVUndoScope group(mText.GetUndoable(), kUnomitSceneAction);
    const KVScene scene = script->GetScene(script->FindSceneIndex(offset));
    scene.Unomit();
}

void KVOmittedScenePrompt::ShowOmittedScene(const KVEmbeddedObjectRef& marker) {
    KVUsageAnalytics::TrackEvent("View", "OmitScene", "");
    mText.GetScriptNoteMgr().OpenTextWindow(KVPositionSpec(marker.GetOffset()));
}
