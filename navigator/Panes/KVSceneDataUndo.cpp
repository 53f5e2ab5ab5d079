/*
 * Copies heading runs before an edit and turns the copies into an action that swaps them with the
 * live ones. RecordChange gathers snapshots in one shared list and passes it to Restore, which
 * wraps it in a closure. When run, the closure has Take read the present runs, writes the old ones
 * back, and gives the reverse record a closure of the same kind. Undo and redo can therefore
 * alternate without RecordChange being called again.
 */
#include "navigator/Panes/KVSceneDataUndo.h"

#include <optional>

#include "Common/Notify/KVNotificationCenter.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"

struct KVSceneDataUndo::Snapshot {
    KVScene scene;
    // The heading's run data; none when the heading had no run.
    std::optional<KVSPParagraphRun> run;
};

std::string KVSceneDataUndo::NameOf(int actionID) {
    switch (actionID) {
        case 1013:
            return "Scene Title";
        case 1014:
            return "Scene Summary";
        case 1015:
            return "Scene Color";
        case 1016:
            return "Cast List";
        case 1028:
            return "Arc Beat";
        default:
            return "Scene";
    }
}

std::unique_ptr<KVUndoObject> KVSceneDataUndo::Make(int actionID) {
    return std::make_unique<KVSceneDataUndo>(NameOf(actionID));
}

namespace {

std::vector<KVSceneDataUndo::Snapshot> Take(const std::vector<KVSceneDataUndo::Snapshot>& of);

// Puts the runs back, announcing each scene; the reverse record restores what they replaced.
KVUndoObject::Action Restore(std::shared_ptr<std::vector<KVSceneDataUndo::Snapshot>> snapshots) {
    return [snapshots](KVUndoObject&, KVUndoObject& reverse) {
        // Must come before the loop: once SetParagraphRun has replaced the runs, the values a redo
        // needs can no longer be read from the scenes.
        auto current = std::make_shared<std::vector<KVSceneDataUndo::Snapshot>>(Take(*snapshots));
        for (const KVSceneDataUndo::Snapshot& snapshot : *snapshots) {
            // A heading recorded without a run gets a default-constructed one.
            snapshot.scene.SetParagraphRun(snapshot.run ? *snapshot.run : KVSPParagraphRun());
            const KVScript* script = snapshot.scene.GetScript();
            KVNotificationCenter::GetInstance().PostNotificationWithData(
                KVDynamicTableDelegate::kScenePropertiesChanged, std::to_string(snapshot.scene.GetOffset()),
                script ? script->GetSubjectSender() : nullptr);
        }
        reverse.SetAction(Restore(current));
    };
}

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
        for (const Snapshot& snapshot : *mSnapshots)
            recorded = recorded || snapshot.scene.GetOffset() == scene.GetOffset();
        // The offset identifies a scene. If offset 120 arrives in two calls, the copy from the
        // first stays, so undo goes back to the state before the earlier change.
        if (recorded) continue;
        const KVSPParagraphRun* run = scene.GetParagraphRun();
        mSnapshots->push_back({scene, run ? std::optional<KVSPParagraphRun>(*run) : std::nullopt});
    }
    // The action shares the vector with mSnapshots, so scenes added by a later call are covered
    // too.
    SetAction(Restore(mSnapshots));
}
