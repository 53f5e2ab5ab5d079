/*
 * Gives the navigator's lower panes their shared helpers: the test for a collaboration lock, the
 * export with its alert, and the scenes under a selection.
 */
#include "navigator/Panes/KVNavBottomPaneController.h"

#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVDisplayPane.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"

// Without an active script the answer is false, so callers must test for a script themselves.
bool KVNavBottomPaneController::IsEditingDisabled() const {
    const KVScript* script = KVNavigatorPanes::GetActiveScript();
    // Every command of the navigator counts as restricted while its document is in a session.
    return script && KVCollabFactory::GetInstance().IsSessionDocument(script->GetOwner());
}

void KVNavBottomPaneController::ExportToCSV(KVDynamicTable& table) {
    const auto [success, message] = table.Export();
    if (!success) KVDialogUtils::Alert(KVDynamicTableExporter::kExportError, message);
}

std::vector<KVScene> KVNavBottomPaneController::GetSelectedScenes(KVScriptPaneInterface* pane) {
    std::vector<KVScene> scenes;
    KVScript* script = pane ? pane->GetScript() : nullptr;
    auto* display = dynamic_cast<KVDisplayPane*>(pane);
    if (!script || !display || script->GetSceneCount() == 0) return scenes;
    const KVDisplayPane::RangeList ranges = display->GetSelectedRanges();
    if (ranges.empty()) return scenes;
    const KVGenericRange<int> range = ranges.front();
    const int first = script->FindSceneIndex(range.start);
    // With scenes at 0, 100, 200 and 300 and a selection from 150 to 250, this yields the scenes
    // at 100 and 200. If no scene holds the start, the walk begins at 0 and takes only headings
    // inside the range.
    for (int index = first < 0 ? 0 : first; index < script->GetSceneCount(); ++index) {
        const KVScene scene = script->GetScene(index);
        // The first scene is exempt, so a caret on a heading, where start equals end, still yields
        // its scene.
        if (index != first && scene.GetOffset() >= range.end) break;
        if (index == first || scene.GetOffset() >= range.start) scenes.push_back(scene);
    }
    return scenes;
}
