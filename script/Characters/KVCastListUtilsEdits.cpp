// The edits of a scene's stored cast list: non-speaking characters added, removed and renamed.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVSceneDataUndo.h"
#include "script/Undo/KVScriptActions.h"

namespace {

// Edits one scene's cast list and checks names for it. Adding, removing and renaming share one
// pattern: settle whether the edit can go ahead where the method checks that, open a CastUndo,
// change the scene, let the undo scope close, then post the change. CheckNonSpeakingName supplies
// the refusal text that ValidateCharacterInScene shows in an alert, and the adding method does not
// repeat that check. Lookups pass names through ToUpperName first.
void PostSceneChanged(const KVScene& scene, KVScript& script) {
    // Without a notification centre the edit still stands and nothing is posted. The scene is
    // identified to observers by its start position, sent as decimal text.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
        centre->PostNotificationWithData(KVCastListUtils::kScenePropertiesChanged,
                                         std::to_string(scene.GetRange().start), script.GetSubjectSender());
}

// A cast edit of one scene as one undo step (or part of the group already open) on the script.
class CastUndo {
public:
    // Must be built before the scene is changed: the member scope opens first, then PrepareUndo
    // runs in the body with the scene still as it was. The scope stays open for as long as this
    // object lives.
    CastUndo(KVScript& script, const KVScene& scene) : mScope(&script, KVScriptAction::kSceneCastList) {
        const std::vector<KVScene> scenes{scene};
        script.PrepareUndo(KVScriptAction::kSceneCastList, &scenes);
    }

private:
    KVUndoScope mScope;
};

}  // namespace

std::string KVCastListUtils::MakeUniqueName(const std::vector<std::string>& names, const std::string& base,
                                            const std::function<std::string(const std::string&)>& transform) {
    // Zero means that no name matched, in which case the base is returned without a number.
    int highest = 0;
    for (const std::string& name : names) {
        const std::string transformed = transform ? transform(name) : name;
        // Only the beginning has to match, and the comparison is case-sensitive.
        if (transformed.compare(0, base.size(), base) != 0) continue;
        const int number = KVString(transformed.substr(base.size())).ToInt();
        // A -1 from ToInt counts as number 1, so if that is the sole match the result ends in 2.
        // With matches numbered 1 and 4 the result ends in 5: gaps are not filled.
        highest = std::max(highest, number == -1 ? 1 : number);
    }
    return highest == 0 ? base : base + " " + std::to_string(highest + 1);
}

std::string KVCastListUtils::GetNewCharacterName(const KVScene& scene) {
    std::vector<std::string> names;
    const KVCastMemberList cast = scene.GetCastList();
    for (const KVCastMember& member : cast.GetMembers()) names.push_back(member.name);
    return MakeUniqueName(names, kNewCharacterName, nullptr);
}

bool KVCastListUtils::IsCharacterInScene(const std::string& name, const KVScene& scene) {
    return scene.GetCastList().Find(KVCastMemberList::ToUpperName(name)) >= 0;
}

std::string KVCastListUtils::CheckNonSpeakingName(const std::string& name, const KVScene& scene) {
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        return "Non-speaking characters cannot have blank names";
    if (IsCharacterInScene(name, scene))
        return KVCastMemberList::ToUpperName(name) + " is already in the scene";
    return std::string();
}

// True lets the caller go on at once, and completion is then not called. False comes back without
// waiting for the alert; completion, if there is one, runs from the alert's callback.
bool KVCastListUtils::ValidateCharacterInScene(const std::string& name, const KVScene& scene,
                                               std::function<void()> completion) {
    const std::string refusal = CheckNonSpeakingName(name, scene);
    if (refusal.empty()) return true;
    KVDialogUtils::AlertAsync(refusal, std::string(), KVDialogUtils::kAlertKindInformation,
                              KVDialogType::GetConstant(0), std::string(), std::string(),
                              [completion = std::move(completion)](int) {
                                  if (completion) completion();
                              });
    return false;
}

void KVCastListUtils::AddNonSpeakingCharacter(const std::string& name, const KVScene& scene) {
    {
        // The inner block ends the undo scope before observers hear of the change.
        const CastUndo undo(mScript, scene);
        scene.AddCastMember(name, KVAttributedString(), false);
    }
    PostSceneChanged(scene, mScript);
}

// A heading without a run has no one to remove: asking for its run to edit would make one, out
// of any undo step.
bool KVCastListUtils::RemoveNonSpeakingCharacter(const std::string& name, const KVScene& scene) {
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    if (!run) return false;
    KVCastMemberList cast = run->GetCastList();
    // The removal is tried on a local copy, so a name that cannot be removed returns before any
    // undo step is opened or the scene is touched.
    if (!cast.RemoveNonSpeaking(KVCastMemberList::ToUpperName(name))) return false;
    {
        const CastUndo undo(mScript, scene);
        scene.SetCastList(cast);
    }
    PostSceneChanged(scene, mScript);
    return true;
}

bool KVCastListUtils::RenameCharacterInScene(const std::string& oldName, const std::string& newName,
                                             const KVScene& scene, bool recordUndo) {
    const std::string from = KVCastMemberList::ToUpperName(oldName);
    const std::string to = KVCastMemberList::ToUpperName(newName);
    // A change of letter case alone is refused too, because both names become the same upper-case
    // name.
    if (to.empty() || IsCharacterInScene(to, scene) || !scene.GetCastList().Contains(from)) return false;
    {
        // The optional keeps the scope open until after the rename. A CastUndo declared inside the
        // if would close before the scene changed.
        std::optional<CastUndo> undo;
        if (recordUndo) undo.emplace(mScript, scene);
        scene.RenameCastMember(from, to);
    }
    PostSceneChanged(scene, mScript);
    return true;
}
