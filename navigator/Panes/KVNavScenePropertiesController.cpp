/*
 * Moves values between the pane's controls and the scene data in both directions. RefreshData
 * fills the controls from the scene at mSceneIndex or, when that is negative, from the selected
 * scenes; ApplyChanges goes the other way, trying title, colour and summary in turn, and writes
 * just the values that differ. The selection is read from the pane again for each operation, while
 * mSceneIndex is kept here and handed to the active pane by SetSceneIndex. One notification
 * follows when at least one field was written.
 */
#include "navigator/Panes/KVNavScenePropertiesController.h"

#include <algorithm>
#include <optional>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Undo/KVUndoScope.h"
#include "navigator/Panes/KVColorMessage.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVScriptActions.h"

namespace {

KVColor SceneColor(const KVScene& scene) {
    return scene.GetColor().GetColor();
}

}  // namespace

// Unsubscribes while this class's part of the object still exists, so no notification can reach a
// half-destroyed model; the base destructor then finds nothing left to do.
KVNavScenePropertiesController::~KVNavScenePropertiesController() {
    Unsubscribe();
}

// An index outside the menu gives KVColor::Unset, which GetColor takes as its cue to use the
// custom colour. The negative test comes first because -1 cast to size_t would be a huge number.
KVColor KVNavScenePropertiesController::GetMenuColor(int index) {
    const std::vector<KVColor>& colors = KVColor::GetMenuColors();
    if (index < 0 || static_cast<std::size_t>(index) >= colors.size()) return KVColor::Unset;
    return colors[static_cast<std::size_t>(index)];
}

// One past the last menu colour: with eight colours at 0 to 7, the custom entry is 8.
int KVNavScenePropertiesController::GetCustomColorIndex() {
    return static_cast<int>(KVColor::GetMenuColors().size());
}

void KVNavScenePropertiesController::SetColor(const KVColor& color) {
    const std::vector<KVColor>& colors = KVColor::GetMenuColors();
    const auto found = std::find(colors.begin(), colors.end(), color);
    SelectColorIndex(found == colors.end() ? GetCustomColorIndex()
                                           : static_cast<int>(found - colors.begin()));
    mCustomColor = color;
}

KVColor KVNavScenePropertiesController::GetColor() const {
    const KVColor color = GetMenuColor(GetSelectedColorIndex());
    return color == KVColor::Unset ? mCustomColor : color;
}

KVScene KVNavScenePropertiesController::GetCurrentScene() {
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script) {
        SetSceneIndex(-1);
        return KVScene();
    }
    // A negative index is read as 0, so a valid scene can come back although none is current;
    // RefreshData therefore tests mSceneIndex as well as the scene.
    return script->GetScene(std::max(mSceneIndex, 0));
}

void KVNavScenePropertiesController::SetSceneIndex(int index) {
    mSceneIndex = index;
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    if (pane && pane->GetScript()) pane->SetCurrentScene({index, pane->GetCurrentScene().second});
}

void KVNavScenePropertiesController::RefreshData() {
    const std::vector<KVScene> selected = GetSelectedScenes(KVNavigatorPanes::GetActiveScriptPane());
    // Must precede the tests of mSceneIndex: without an active script this call sets the index to
    // -1.
    const KVScene scene = GetCurrentScene();
    // A current scene takes precedence over the selection: with index 3 and five scenes selected,
    // the last branch shows scene 3.
    if (mSceneIndex < 0 && selected.size() > 1) {
        SetSceneIndex(-1);
        SetTitleEnabled(false);
        SetTitleText("");
        SetSummaryText(KVAttributedString());
        SetSummaryEnabled(false);
        SetColorEnabled(true);
        const KVColor first = SceneColor(selected.front());
        // Mixed colours leave the menu at -1, and ApplyColor writes nothing for -1, so committing
        // the pane does not flatten them to one colour.
        const bool same = std::all_of(selected.begin(), selected.end(),
                                      [&](const KVScene& s) { return SceneColor(s) == first; });
        if (same)
            SetColor(first);
        else
            SelectColorIndex(-1);
        SetHeadingEnabled(false);
        SetHeadingText(kSeveralScenesText);
    } else if (mSceneIndex < 0 || !scene.IsValid()) {
        SetTitleEnabled(false);
        SetTitleText("");
        SetSummaryText(KVAttributedString());
        SetSummaryEnabled(false);
        SetColorEnabled(false);
        SelectColorIndex(-1);
        SetHeadingEnabled(false);
        SetHeadingText("");
    } else {
        const bool enabled = !IsEditingDisabled();
        SetTitleEnabled(enabled);
        SetTitleText(scene.GetTitle());
        SetSummaryEnabled(enabled);
        SetSummaryText(scene.GetSummary());
        SetColorEnabled(enabled);
        SetColor(SceneColor(scene));
        SetHeadingEnabled(enabled);
        SetHeadingText(scene.GetHeading());
    }
}

void KVNavScenePropertiesController::CommitEdits() {
    if (IsEditSaveEnabled()) ApplyChanges(KVNavigatorPanes::GetActiveScriptPane());
}

void KVNavScenePropertiesController::ScriptChanged() {
    KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
    const std::vector<KVScene> selected = GetSelectedScenes(pane);
    // None or several selected scenes both give -1; RefreshData then tells them apart by the size
    // of the selection.
    if (selected.size() == 1)
        SetSceneIndex(pane->GetScript()->IndexOfScene(selected.front()));
    else
        SetSceneIndex(-1);
    RefreshData();
}

std::vector<const char*> KVNavScenePropertiesController::GetObservedNames() const {
    return {KVSelectSceneMessage::kName, KVColorMessage::kName};
}

// Falls back to the first selected scene even when several are selected, whereas PaneActivated
// uses the selection only when it holds exactly one.
int KVNavScenePropertiesController::GetSceneIndexForPane(KVScriptPaneInterface* pane) {
    if (!pane || !pane->GetScript()) return -1;
    if (pane->GetCurrentScene().first != -1) return pane->GetCurrentScene().first;
    const std::vector<KVScene> selected = GetSelectedScenes(pane);
    return selected.empty() ? -1 : pane->GetScript()->IndexOfScene(selected.front());
}

void KVNavScenePropertiesController::PaneActivated(KVScriptPaneInterface* given) {
    // Assigned directly, since SetSceneIndex would also write -1 into the active pane, whose
    // current scene is read just below.
    mSceneIndex = -1;
    KVScriptPaneInterface* pane = given ? given : KVNavigatorPanes::GetActiveScriptPane();
    if (!pane || !pane->GetScript()) return;
    mSceneIndex = pane->GetCurrentScene().first;
    const std::vector<KVScene> selected = GetSelectedScenes(pane);
    if (mSceneIndex == -1 && selected.size() == 1)
        mSceneIndex = pane->GetScript()->IndexOfScene(selected.front());
}

void KVNavScenePropertiesController::Notify(const KVNotification& notification) {
    if (const auto* select = dynamic_cast<const KVSelectSceneMessage*>(notification.GetMessage())) {
        SetSceneIndex(select->GetSceneIndex());
        RefreshData();
    } else if (const auto* color = dynamic_cast<const KVColorMessage*>(notification.GetMessage())) {
        // Only the answer to this pane's own request recolours its scenes.
        if (notification.GetSender() != GetSubjectSender() || !mColorRequested) return;
        mColorRequested = false;
        SetColor(color->GetColor());
        // Goes through ApplyChanges, so a title or summary still waiting in the controls is
        // written along with the colour.
        CommitEdits();
    }
}

// With index 2 and one scene selected this gives scene 2 alone; with three selected it gives those
// three, whatever the index.
std::vector<KVScene> KVNavScenePropertiesController::EditedScenes(const std::vector<KVScene>& selected) {
    if (selected.size() < 2 && mSceneIndex >= 0) return {GetCurrentScene()};
    return selected;
}

void KVNavScenePropertiesController::ApplyChanges(KVScriptPaneInterface* pane) {
    if (!pane || !pane->GetScript() || !IsEditSaveEnabled()) return;
    const std::vector<KVScene> selected = GetSelectedScenes(pane);
    // In the next two lines the call stands left of ||, so it runs even when an earlier field has
    // changed; the other way round, a changed title would keep the colour and summary from being
    // written.
    bool changed = ApplyTitle(*pane, selected);
    changed = ApplyColor(*pane, selected) || changed;
    changed = ApplySummary(*pane, selected) || changed;
    if (!changed) return;
    KVScript* script = pane->GetScript();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    if (selected.size() == 1)
        center.PostNotificationWithData(KVDynamicTableDelegate::kScenePropertiesChanged,
                                        std::to_string(GetCurrentScene().GetOffset()),
                                        script->GetSubjectSender());
    else
        center.PostNotification(KVDynamicTableDelegate::kScenePropertiesChanged, script->GetSubjectSender());
}

bool KVNavScenePropertiesController::ApplyToCurrentScene(KVScriptPaneInterface& pane,
                                                         const std::vector<KVScene>& selected,
                                                         const char* event, int action,
                                                         const std::function<bool(const KVScene&)>& holds,
                                                         const std::function<void(const KVScene&)>& set) {
    if (selected.size() != 1 && mSceneIndex < 0) return false;
    const KVScene scene = GetCurrentScene();
    if (!scene.IsValid() || holds(scene)) return false;
    KVUsageAnalytics::TrackEvent(event, "", "");
    KVScript* script = pane.GetScript();
    const KVUndoScope undo(script, action);
    const std::vector<KVScene> scenes = EditedScenes(selected);
    // Called while the scene still holds its old value, and inside the undo scope.
    script->PrepareUndo(action, &scenes);
    set(scene);
    return true;
}

// Both lambdas hold the local title by reference, which is sound because ApplyToCurrentScene runs
// them before it returns.
bool KVNavScenePropertiesController::ApplyTitle(KVScriptPaneInterface& pane,
                                                const std::vector<KVScene>& selected) {
    const std::string title = GetTitleText();
    return ApplyToCurrentScene(
        pane, selected, "Scene Title", KVScriptAction::kSceneTitle,
        [&](const KVScene& scene) { return title == scene.GetTitle(); },
        [&](const KVScene& scene) { scene.SetTitle(title); });
}

bool KVNavScenePropertiesController::ApplyColor(KVScriptPaneInterface& pane,
                                                const std::vector<KVScene>& selected) {
    const std::vector<KVScene> scenes = mSceneIndex < 0 ? selected : std::vector<KVScene>{GetCurrentScene()};
    // At -1 GetColor would fall through to the kept custom colour and paint the scenes with it.
    if (scenes.empty() || GetSelectedColorIndex() == -1) return false;
    const KVColor color = GetColor();
    KVScript* script = pane.GetScript();
    // Every scene that changes is one undo step.
    std::optional<KVUndoScope> undo;
    for (const KVScene& scene : scenes) {
        if (!scene.IsValid() || SceneColor(scene) == color) continue;
        // The step is opened at the first scene that differs. With red chosen for scenes coloured
        // red, blue, red, it opens at the second, PrepareUndo receives all three, and only the
        // second is written. If none differs, `undo` stays empty and the result is false.
        if (!undo) {
            KVUsageAnalytics::TrackEvent("Scene Color", "", "");
            undo.emplace(script, KVScriptAction::kSceneColor);
            script->PrepareUndo(KVScriptAction::kSceneColor, &scenes);
        }
        scene.SetColor(color);
    }
    return undo.has_value();
}

bool KVNavScenePropertiesController::ApplySummary(KVScriptPaneInterface& pane,
                                                  const std::vector<KVScene>& selected) {
    const KVAttributedString summary = GetSummary();
    return ApplyToCurrentScene(
        pane, selected, "Scene Summary", KVScriptAction::kSceneSummary,
        [&](const KVScene& scene) { return summary == scene.GetSummary(); },
        [&](const KVScene& scene) { scene.SetSummary(summary); });
}
