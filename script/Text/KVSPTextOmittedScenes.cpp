/*
 * Brings back or previews an omitted scene, which stands in the text as an embedded marker object.
 * Unomitting is done by the scene that holds the marker's offset, inside one undo group. The
 * preview opens a copy of the stored text in the script note manager's popup, and hiding the
 * preview closes that same popup.
 */
#include "script/Text/KVSPText.h"

#include <memory>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVScene.h"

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

void KVSPText::AskUnomitScene(const KVPositionSpec& position) {
    const KVEmbeddedObjectRef marker = GetEmbeddedRefAt(ResolveOffset(position));
    // A position without an embedded object, or with one of another kind, ends here before the
    // user is asked anything.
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

bool KVSPText::IsOmittedSceneMarkerSelected() {
    const KVGenericRange<int> selection = GetSelection();
    // The marker takes kUnits text units, so a selection of another length is either no marker or
    // more than the marker alone.
    if (selection.end - selection.start != KVEmbeddedObjectRef::kUnits) return false;
    const KVEmbeddedObjectRef object = GetEmbeddedRefAt(selection.start);
    return !object.IsNull() && object.GetKind() == kOmittedSceneType;
}

void KVSPText::HideOmittedScenePreview() {
    GetScriptNoteMgr().ClosePopup();
}

// The scene list is brought up to date first, so that the scene holding the marker is found.
void KVSPText::UnomitSceneAt(int offset) {
    KVScript* script = GetScript();
    if (!script) return;
    script->ScriptChanged();
    // The scope lives until the method returns, so what Unomit records falls into one group under
    // this action name.
    const KVUndoScope group(GetUndoable(), kUnomitSceneAction);
    const KVScene scene = script->GetScene(script->FindSceneIndex(offset));
    scene.Unomit();
}

void KVSPText::ShowOmittedScene(const KVEmbeddedObjectRef& marker) {
    KVUsageAnalytics::TrackEvent("View", "OmitScene", "");
    KVNotificationCenter::GetInstance().PostNotification(kTextChanged, nullptr);
    const auto scene = KVEmbeddedRefLoading::Load<KVEmbeddedOmittedScene>(marker.GetEngineObject());
    // A marker whose scene can't be loaded shows no preview, though the usage event and the
    // notification have gone out by then.
    if (!scene) return;
    // The popup gets a text object of its own, separate from the one the embedded scene holds.
    auto copy = std::make_shared<KVFolioText>(*scene->GetText());
    const KVGenericRect<int> caret = GetCaretRect(KVRangeSpec(marker.GetOffset()));
    GetScriptNoteMgr().OpenPopup({std::move(copy), {caret.x, caret.y}});
}
