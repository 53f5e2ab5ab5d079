/*
 * Copies the paragraph runs of scene headings before an edit and swaps them back on undo.
 * RecordChange gathers the copies and sets an action made by Restore; when that action runs, it
 * copies the present runs, puts the old ones back, notifies, and gives the reverse record an
 * action made the same way. Undo and redo can therefore alternate without a separate redo path.
 */
#include "script/Undo/KVSceneDataUndo.h"

#include <optional>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVScriptActions.h"

struct KVSceneDataUndo::Snapshot {
    KVScene scene;
    // The heading's run data; none when the heading had no run.
    std::optional<KVSPParagraphRun> run;
};

bool KVSceneDataUndo::IsSceneDataAction(int actionID) {
    switch (actionID) {
        case KVScriptAction::kSceneTitle:
        case KVScriptAction::kSceneSummary:
        case KVScriptAction::kSceneColor:
        case KVScriptAction::kSceneCastList:
        case KVScriptAction::kArcBeat:
            return true;
        default:
            return false;
    }
}

std::string KVSceneDataUndo::NameOf(int actionID) {
    switch (actionID) {
        case KVScriptAction::kSceneTitle:
            return "Scene Title";
        case KVScriptAction::kSceneSummary:
            return "Scene Summary";
        case KVScriptAction::kSceneColor:
            return "Scene Color";
        case KVScriptAction::kSceneCastList:
            return "Cast List";
        case KVScriptAction::kArcBeat:
            return "Arc Beat";
        default:
            return "Scene";
    }
}

std::unique_ptr<KVUndoObject> KVSceneDataUndo::Make(int actionID) {
    // Tested before NameOf, so the fallback name "Scene" is not given to a record made here.
    if (!IsSceneDataAction(actionID)) return nullptr;
    return std::make_unique<KVSceneDataUndo>(NameOf(actionID));
}

namespace {

std::vector<KVSceneDataUndo::Snapshot> Take(const std::vector<KVSceneDataUndo::Snapshot>& of);

// A heading that had no run gets none back: the run its edit made goes, not only its data.
void RemoveRun(const KVScene& scene) {
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    KVSPText* text = scene.GetScreenplayText();
    if (!run || !text) return;
    // Matched by address, not by content, so another run with equal data stays.
    std::erase_if(text->GetParagraphDataMgr()->GetRuns(),
                  [run](const KVSPParagraphRun& each) { return &each == run; });
}

// Puts the runs back, announcing each scene; the reverse record restores what they replaced.
KVUndoObject::Action Restore(std::shared_ptr<std::vector<KVSceneDataUndo::Snapshot>> snapshots) {
    // The action shares the list with the record, so scenes that a later RecordChange adds are
    // restored too.
    return [snapshots](KVUndoObject&, KVUndoObject& reverse) {
        // Must come before the loop below: taken after it, the copies would hold the restored runs
        // and redo would change nothing.
        auto current = std::make_shared<std::vector<KVSceneDataUndo::Snapshot>>(Take(*snapshots));
        for (const KVSceneDataUndo::Snapshot& snapshot : *snapshots) {
            if (snapshot.run)
                snapshot.scene.SetParagraphRun(*snapshot.run);
            else
                RemoveRun(snapshot.scene);
        }
        // Told once the runs are all back, so listeners see the whole step undone.
        KVScript* changed = nullptr;
        // Neighbouring snapshots of one script cause a single ScriptChanged: three scenes of the
        // same script give one call but three notifications, each with its scene's offset as data.
        for (const KVSceneDataUndo::Snapshot& snapshot : *snapshots) {
            KVScript* script = snapshot.scene.GetScript();
            if (script && script != changed) script->ScriptChanged();
            changed = script;
            if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
                centre->PostNotificationWithData(KVSPDocument::kScenePropertiesChanged,
                                                 std::to_string(snapshot.scene.GetOffset()),
                                                 script ? script->GetSubjectSender() : nullptr);
        }
        reverse.SetAction(Restore(current));
    };
}

// Copies the present runs of the same scenes, in the same order; a heading without a run gives an
// empty optional, which Restore reads as "remove the run".
std::vector<KVSceneDataUndo::Snapshot> Take(const std::vector<KVSceneDataUndo::Snapshot>& of) {
    std::vector<KVSceneDataUndo::Snapshot> taken;
    for (const KVSceneDataUndo::Snapshot& snapshot : of) {
        const KVSPParagraphRun* run = snapshot.scene.GetParagraphRun();
        taken.push_back({snapshot.scene, run ? std::optional<KVSPParagraphRun>(*run) : std::nullopt});
    }
    return taken;
}

}  // namespace

void KVSceneDataUndo::RecordChange(int, const void* data) {
    if (!data) return;
    if (!mSnapshots) mSnapshots = std::make_shared<std::vector<Snapshot>>();
    for (const KVScene& scene : *static_cast<const std::vector<KVScene>*>(data)) {
        if (!scene.IsValid()) continue;
        bool recorded = false;
        // Scenes are told apart by offset and the first copy wins, so a second call within the
        // step cannot replace the state from before the edit with a half-edited one.
        for (const Snapshot& snapshot : *mSnapshots)
            recorded = recorded || snapshot.scene.GetOffset() == scene.GetOffset();
        if (recorded) continue;
        const KVSPParagraphRun* run = scene.GetParagraphRun();
        mSnapshots->push_back({scene, run ? std::optional<KVSPParagraphRun>(*run) : std::nullopt});
    }
    SetAction(Restore(mSnapshots));
}
