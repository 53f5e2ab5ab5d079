#include "script/Panes/KVScenePaneCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Panes/KVScenePane.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVSceneDataUndo.h"
#include "script/Undo/KVScriptActions.h"

namespace {

// Enabled when a script is there, a scene is selected and the first selected scene has text;
// without a script the item is left alone.
bool UpdateForSelectedText(KVScenePane* pane, KVCommandUIObject& item) {
    if (!pane->GetScript()) return true;
    const std::vector<KVScene> scenes = pane->GetSelectedScenes();
    bool enabled = false;
    if (!scenes.empty()) {
        const KVGenericRange<int> range = scenes.front().GetRange();
        enabled = !range.IsUnresolved() && range.end > range.start;
    }
    item.SetEnabled(enabled);
    return true;
}

// The scenes gone, the scene now at the last removed one's index is selected (the new last
// scene, or none, when that index is past the end).
void SelectAfterRemoval(KVScenePane* pane, int lastRemoved) {
    pane->RefreshItems();
    pane->SelectScene(std::min(lastRemoved, pane->GetSceneCount() - 1));
}

enum class Removal { kCut, kClear };

bool RemoveSelectedScenes(KVScenePane* pane, Removal removal) {
    KVScript* script = pane->GetScript();
    const std::vector<KVScene> scenes = pane->GetSelectedScenes();
    if (!script || scenes.empty()) return true;
    const int last = script->IndexOfScene(scenes.back());
    if (removal == Removal::kCut)
        script->CutScenesCommand(scenes);
    else
        script->DeleteScenesCommand(scenes);
    SelectAfterRemoval(pane, last);
    return true;
}

// How many scenes the clipboard's scene scrap holds; 0 when it holds none or damaged data.
int ClipboardSceneCount() {
    try {
        return KVSceneCopyScrap::ReadFromClipboard()->GetSceneCount();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        return 0;
    }
}

}  // namespace

bool KVScenePaneCutCommand::Execute() {
    return RemoveSelectedScenes(GetPane(), Removal::kCut);
}

bool KVScenePaneCutCommand::UpdateUI(KVCommandUIObject& item) {
    return UpdateForSelectedText(GetPane(), item);
}

bool KVScenePaneCopyCommand::Execute() {
    if (KVScript* script = GetPane()->GetScript()) script->CopyScenesCommand(GetPane()->GetSelectedScenes());
    return true;
}

bool KVScenePaneCopyCommand::UpdateUI(KVCommandUIObject& item) {
    return UpdateForSelectedText(GetPane(), item);
}

bool KVScenePaneClearCommand::Execute() {
    return RemoveSelectedScenes(GetPane(), Removal::kClear);
}

bool KVScenePaneClearCommand::UpdateUI(KVCommandUIObject& item) {
    return UpdateForSelectedText(GetPane(), item);
}

bool KVScenePanePasteCommand::Execute() {
    KVScenePane* pane = GetPane();
    KVScript* script = pane->GetScript();
    if (!script) return true;
    const int count = ClipboardSceneCount();
    const int before = script->GetSceneCount();
    const int anchor = script->IndexOfScene(pane->GetSelectedScene());
    script->PasteScenesCommand(anchor);
    pane->RefreshItems();
    // The pasted scenes follow the anchor; after the last scene, or with no anchor (a script
    // without scenes, or none selected), they went to the end.
    if (count <= 0) return true;
    const int first = anchor + 1 < before ? anchor + 1 : std::max(script->GetSceneCount() - count, 0);
    pane->SelectScene(first);
    for (int k = 1; k < count; ++k) pane->AddSceneToSelection(first + k, false);
    return true;
}

bool KVScenePanePasteCommand::UpdateUI(KVCommandUIObject& item) {
    KVScenePane* pane = GetPane();
    const bool hasScenes = KVClipboard::HasData(KVSceneCopyScrap::GetClipboardType());
    item.SetEnabled(hasScenes && (!pane->GetSelectedSceneIndexes().empty() || pane->GetSceneCount() == 0));
    return true;
}

bool KVScenePaneSelectAllCommand::Execute() {
    GetPane()->SelectAllScenes();
    return true;
}

bool KVScenePaneSelectAllCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(true);
    return true;
}

bool KVScenePaneFontCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(true);
    return true;
}

bool KVScenePaneInsertNewSceneCommand::Execute() {
    GetPane()->InsertNewScene();
    return true;
}

bool KVScenePaneInsertNewSceneCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(CanExecute());
    return true;
}

KVColor KVSceneColorCommand::GetColorForCommand(int commandID) {
    // The menu's colours run None, Pink ... Gray for the ids 1424 to 1436.
    const std::vector<KVColor>& colors = KVColor::GetMenuColors();
    const int index = commandID - KVScenePane::kFirstColorCommand;
    if (commandID > KVScenePane::kLastNamedColorCommand || index < 0 ||
        index >= static_cast<int>(colors.size()))
        return KVColor::Unset;
    return colors[static_cast<std::size_t>(index)];
}

bool KVSceneColorCommand::Execute() {
    KVScenePane* pane = GetPane();
    const std::vector<KVScene> scenes = pane->GetSelectedScenes();
    if (!pane->GetScript() || !pane->GetText() || scenes.empty()) return true;
    KVColor color = GetColorForCommand(mCommandID);
    if (color == KVColor::Unset) {
        // The panel that is not modal colours the scenes when the writer confirms a colour.
        const KVColor start = scenes.front().GetColor().GetColor();
        if (pane->ShowColorPanel(start)) return true;
        KVColor chosen = KVColor::Unset;
        if (!pane->PickColor(start, chosen) || chosen == KVColor::Unset) return true;
        color = chosen;
    }
    ApplyToSelection(*pane, color);
    return true;
}

void KVSceneColorCommand::ApplyToSelection(KVScenePane& pane, const KVColor& color) {
    KVScript* script = pane.GetScript();
    const std::vector<KVScene> scenes = pane.GetSelectedScenes();
    if (!script || !pane.GetText() || scenes.empty()) return;
    const KVUndoScope group(script, KVScriptAction::kSceneColor);
    script->PrepareUndo(KVScriptAction::kSceneColor, &scenes);
    for (const KVScene& scene : scenes) scene.SetColor(color);
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
        centre->PostNotification(KVScenePane::kScenePropertiesChanged, script->GetSubjectSender());
}

bool KVSceneColorCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(true);
    return true;
}
