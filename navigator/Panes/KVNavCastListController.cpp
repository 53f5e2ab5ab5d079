/*
 * Runs the cast list of one scene: which character is selected, the arc beat text shown for it,
 * and the adding, removing and renaming of non-speaking members. The scene index and the character
 * name held here are the shared state; the scene itself is fetched again through them for each
 * operation. Changing the selection comes first and showing the arc beat second, since the text is
 * looked up by the name that selection settled on. Edits go through CastEdit, which opens an undo
 * step, prepares it and announces the change.
 */
#include "navigator/Panes/KVNavCastListController.h"

#include <algorithm>
#include <optional>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVScriptActions.h"

namespace {

using KVNotificationNames::kSelectCharacterArc;

// A cast edit of the scene as one undo step, announced for the scene's row.
class CastEdit {
public:
    // Construct this before touching the scene: the undo step opens in the initializer list and
    // the scene is handed to PrepareUndo in the body, ahead of the edit. The step lasts as long as
    // this object, so the enclosing block sets its length.
    CastEdit(KVScript& script, const KVScene& scene, int actionID)
        : mScript(script), mScene(scene), mUndo(&script, actionID) {
        const std::vector<KVScene> scenes{scene};
        script.PrepareUndo(actionID, &scenes);
    }
    // Announced while the step is still open, as the tables expect.
    void Announce() {
        KVNotificationCenter::GetInstance().PostNotificationWithData(
            KVDynamicTableDelegate::kScenePropertiesChanged, std::to_string(mScene.GetOffset()),
            mScript.GetSubjectSender());
    }

private:
    KVScript& mScript;
    KVScene mScene;
    KVUndoScope mUndo;
};

}  // namespace

KVNavCastListController::~KVNavCastListController() {
    Unsubscribe();
}

// Answers a default scene when there is no active script or no scene index. An index past the last
// scene is not checked here, so callers test IsValid before editing.
KVScene KVNavCastListController::GetCurrentScene() const {
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    return script && mSceneIndex >= 0 ? script->GetScene(mSceneIndex) : KVScene();
}

// Numbers the new name one above the highest in use, without filling gaps. With the prefix written
// P: no match gives "P", a lone "P" counts as 1 and gives "P 2", and "P" with "P 5" gives "P 6".
std::string KVNavCastListController::MakeNewCharacterName(const KVCastMemberList& cast) {
    const std::string prefix = kNewCharacter;
    int highest = 0;
    for (const KVCastMember& member : cast.GetMembers()) {
        if (member.name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = member.name.substr(prefix.size());
        // A longer word that merely begins with the prefix is another name and takes no number.
        if (!rest.empty() && rest.front() != ' ') continue;
        const int number = rest.empty() ? 1 : KVString(rest).ToInt();
        highest = std::max(highest, number < 0 ? 1 : number);
    }
    return highest > 0 ? prefix + " " + std::to_string(highest + 1) : prefix;
}

// Reading the list also sets the add and remove buttons, so a call has a visible effect. Without
// an active script pane it returns before touching them.
KVCastMemberList KVNavCastListController::GetCastList() {
    if (!KVNavigatorPanes::GetActiveScriptPane()) return {};
    const KVScene scene = GetCurrentScene();
    if (mSceneIndex < 0 || !scene.IsValid()) {
        SetAddButtonEnabled(false);
        SetRemoveButtonEnabled(false);
        return {};
    }
    SetAddButtonEnabled(!IsEditingDisabled());
    const KVCastMemberList cast = scene.GetCastList();
    UpdateRemoveButton();
    return cast;
}

// Rows follow the order of the cast's members; a row outside the list, such as the -1 of no
// selection, gives an empty name.
std::string KVNavCastListController::GetNameAtRow(int row) {
    const KVCastMemberList cast = GetCurrentScene().GetCastList();
    if (row < 0 || static_cast<std::size_t>(row) >= cast.GetCount()) return {};
    return cast.GetMembers()[static_cast<std::size_t>(row)].name;
}

std::string KVNavCastListController::GetSelectedName() {
    return GetSelectedRow() < 0 ? std::string() : GetNameAtRow(GetSelectedRow());
}

void KVNavCastListController::SetCharacter(int sceneIndex, const std::string& name) {
    mSceneIndex = sceneIndex;
    mName = name;
    const KVCastMemberList cast = GetCurrentScene().GetCastList();
    int row = -1;
    if (cast.Contains(name)) {
        const int exact = cast.Find(name);
        // The list can contain the name although Find gives no index for it; the row is then the
        // member count, one past the last.
        row = exact >= 0 ? exact : static_cast<int>(cast.GetCount());
    }
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    if (pane && pane->GetScript()) pane->SetCurrentScene({mSceneIndex, row});
}

void KVNavCastListController::SelectCharacter(const std::string& name) {
    SetCharacter(mSceneIndex, "");
    const KVCastMemberList cast = GetCurrentScene().GetCastList();
    int row = 0;
    const auto& members = cast.GetMembers();
    const auto found = std::find_if(members.begin(), members.end(), [&](const KVCastMember& m) {
        return KVString(m.name).EqualsNoCase(name);
    });
    // A name that is not in this scene's cast falls back to the first member, which matches the
    // row 0 set above.
    if (found == members.end()) {
        if (!GetCastList().IsEmpty() && !members.empty()) SetCharacter(mSceneIndex, members.front().name);
    } else {
        row = static_cast<int>(found - members.begin());
        SetCharacter(mSceneIndex, name);
    }
    // CommitArcBeat raises this flag before it announces, so a selection that runs during the
    // announcement leaves the table's row alone. An empty cast selects -1, no row.
    if (!mArcBeatStored) SelectRow(members.empty() ? -1 : row);
}

void KVNavCastListController::ChooseCharacter(const std::string& name) {
    SelectCharacter(name);
    const KVCastMemberList cast = GetCurrentScene().GetCastList();
    const auto& members = cast.GetMembers();
    const auto found = std::find_if(members.begin(), members.end(), [&](const KVCastMember& m) {
        return KVString(m.name).EqualsNoCase(name);
    });
    // An unknown name may have selected the first member instead, and that is not announced as a
    // choice. The notification carries the cast's own spelling, not the caller's.
    if (found == members.end()) return;
    KVNotificationCenter::GetInstance().PostNotificationWithData(
        found->speaking ? kSpeakingCharacterSelected : kNonSpeakingCharacterSelected, found->name, this);
}

void KVNavCastListController::ShowArcBeat(const std::string& name) {
    SetArcBeatText(name.empty() ? KVAttributedString() : GetCurrentScene().GetCharacterSummary(name));
}

void KVNavCastListController::UpdateRemoveButton() {
    const bool enabled = !GetCurrentScene().GetCastList().IsEmpty() &&
                         CanRenameCharacter(GetSelectedName()) && !IsEditingDisabled();
    SetRemoveButtonEnabled(enabled);
}

// True only for a member that is in the cast and does not speak. Removal and the remove button
// rest on this same test, so a change here affects them too.
bool KVNavCastListController::CanRenameCharacter(const std::string& name) {
    const KVCastMemberList cast = GetCurrentScene().GetCastList();
    const int found = cast.Find(KVCastMemberList::ToUpperName(name));
    return !name.empty() && cast.Contains(name) &&
           !(found >= 0 && cast.GetMembers()[static_cast<std::size_t>(found)].speaking);
}

void KVNavCastListController::RefreshData() {
    const KVCastMemberList cast = GetCastList();
    if (cast.IsEmpty()) {
        mName.clear();
        SelectRow(-1);
    } else {
        SelectCharacter(mName.empty() ? cast.GetMembers().front().name : mName);
    }
    // Selecting may have changed the held name, so the arc beat is looked up only afterwards.
    ShowArcBeat(mName);
    // The row is chosen only now: the remove button follows it.
    if (!cast.IsEmpty()) UpdateRemoveButton();
}

// Where the window holds edits back, the text is left unsaved here.
void KVNavCastListController::CommitEdits() {
    if (IsEditSaveEnabled()) CommitArcBeat(KVNavigatorPanes::GetActiveScriptPane());
}

std::vector<const char*> KVNavCastListController::GetObservedNames() const {
    return {kSelectCharacterArc, KVSelectSceneMessage::kName, "document closed"};
}

void KVNavCastListController::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kSelectCharacterArc) {
        // The arc selection stays within the current scene and returns early; the other observed
        // notifications end in a full refresh.
        SelectCharacter(notification.GetData());
        ShowArcBeat(mName);
        return;
    }
    // A newly selected scene drops the held name, so the refresh below starts with that scene's
    // first member.
    if (const auto* select = dynamic_cast<const KVSelectSceneMessage*>(notification.GetMessage()))
        SetCharacter(select->GetSceneIndex(), "");
    RefreshData();
}

void KVNavCastListController::AddNonSpeakingCharacter() {
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    const KVScene scene = GetCurrentScene();
    if (!pane || !pane->GetScript() || !scene.IsValid()) return;
    const std::string name = MakeNewCharacterName(scene.GetCastList());
    {
        // The block closes the undo step before the refresh and the name editing that follow.
        CastEdit edit(*pane->GetScript(), scene, KVScriptAction::kSceneCastList);
        scene.AddCastMember(name, KVAttributedString(), false);
        edit.Announce();
    }
    RefreshData();
    // Must be cleared before editing starts: the rename that ends the editing then opens no undo
    // step of its own, so one undo takes back both the new row and its name.
    mRecordUndoOnRename = false;
    SelectCharacter(name);
    EditCharacter(name);
    ShowArcBeat(mName);
    KVUsageAnalytics::TrackEvent("AddNSChar", "", "");
}

void KVNavCastListController::RemoveSelectedCharacter() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    const KVScene scene = GetCurrentScene();
    if (pane && pane->GetScript() && scene.IsValid() && CanRenameCharacter(GetNameAtRow(row))) {
        const std::string name = KVCastMemberList::ToUpperName(GetNameAtRow(row));
        {
            CastEdit edit(*pane->GetScript(), scene, KVScriptAction::kSceneCastList);
            scene.RemoveCastMember(name);
            edit.Announce();
        }
        KVUsageAnalytics::TrackEvent("RemoveNSChar", "", "");
    }
    // The count is read after the removal. Taking out row 2 of four leaves three, and row 1 is
    // selected; taking out row 0 selects the new row 0, and an emptied list selects none.
    const int count = static_cast<int>(scene.GetCastList().GetCount());
    SelectRow(count == 0 ? -1 : std::min(std::max(row - 1, 0), count - 1));
    SelectCharacter(GetSelectedName());
    ShowArcBeat(mName);
}

void KVNavCastListController::RenameCharacter(const std::string& oldName, const std::string& newName) {
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    const KVScene scene = GetCurrentScene();
    if (!pane || !pane->GetScript() || !scene.IsValid()) return;
    // Keeping the name ends the naming of a new row, so the next rename records its own undo step.
    if (newName == oldName) {
        mRecordUndoOnRename = true;
        return;
    }
    const std::string upper = KVCastMemberList::ToUpperName(KVString(newName).ToStdString());
    const KVCastMemberList cast = scene.GetCastList();
    // The validation gets a callback that may outlive this controller, so the callback checks the
    // weak pointer before it uses "this". A refused name returns with the undo flag untouched, and
    // a retry for a new row still belongs to the step that added it.
    const std::weak_ptr<int> alive = mLifetime;
    if (!KVCastListUtils::ValidateCharacterInScene(upper, scene, [this, alive, oldName] {
            if (!alive.expired()) EditCharacter(oldName);
        }))
        return;
    if (!cast.Contains(oldName) || !CanRenameCharacter(oldName)) return;
    const int found = cast.Find(KVCastMemberList::ToUpperName(oldName));
    // The rename needs the spelling the cast holds, which may differ in case from the one passed
    // in.
    const std::string stored = found >= 0 ? cast.GetMembers()[static_cast<std::size_t>(found)].name : oldName;
    if (mRecordUndoOnRename) {
        CastEdit edit(*pane->GetScript(), scene, KVScriptAction::kSceneCastList);
        scene.RenameCastMember(stored, upper);
        edit.Announce();
    } else {
        // The step that added the row takes the name back with it.
        scene.RenameCastMember(stored, upper);
        KVNotificationCenter::GetInstance().PostNotificationWithData(
            KVDynamicTableDelegate::kScenePropertiesChanged, std::to_string(scene.GetOffset()),
            pane->GetScript()->GetSubjectSender());
    }
    mRecordUndoOnRename = true;
    SelectCharacter(upper);
    RefreshData();
}

// Writes to the scene and character held at the moment, so a pending text has to be committed
// before either of them changes.
void KVNavCastListController::CommitArcBeat(KVScriptPaneInterface* pane) {
    if (mName.empty() || !pane || !pane->GetScript()) return;
    mArcBeatStored = false;
    const KVScene scene = GetCurrentScene();
    if (!scene.IsValid()) return;
    const KVAttributedString text = GetArcBeat();
    // Unchanged text leaves before the undo step is opened, so merely leaving the field adds no
    // empty step. The flag was lowered above, so rows can be selected again.
    if (text.GetText() == scene.GetCharacterSummary(mName).GetText()) return;
    KVUsageAnalytics::TrackEvent("Arc Beat Edited", "", "");
    // The member the arc beat may add belongs to the same undo step as the beat.
    CastEdit edit(*pane->GetScript(), scene, KVScriptAction::kArcBeat);
    scene.SetCharacterSummary(mName, text);
    // Raised before the announcement, because SelectCharacter reads it if the announcement leads
    // back there.
    mArcBeatStored = true;
    edit.Announce();
}
