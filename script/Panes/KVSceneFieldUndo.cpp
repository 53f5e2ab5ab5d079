/*
 * Records one text field of one scene and puts it back on undo. Record stores the value as it is
 * at the call, so it must run before the edit. Each restoring action first gives the reverse
 * record an action holding the current value, and undo and redo thus swap the two texts.
 */
#include "script/Panes/KVSceneFieldUndo.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "script/Panes/KVScenePane.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr const char* kUndoName = "Scene Edit";

std::string FieldOf(const KVScene& scene, KVSceneFieldUndo::Field field) {
    switch (field) {
        case KVSceneFieldUndo::Field::kHeading:
            return scene.GetHeading();
        case KVSceneFieldUndo::Field::kTitle:
            return scene.GetTitle();
        case KVSceneFieldUndo::Field::kSummary:
            return scene.GetSummaryText();
    }
    return {};
}

void SetField(const KVScene& scene, KVSceneFieldUndo::Field field, const std::string& value) {
    switch (field) {
        case KVSceneFieldUndo::Field::kHeading:
            scene.SetHeading(value);
            break;
        case KVSceneFieldUndo::Field::kTitle:
            scene.SetTitle(value);
            break;
        case KVSceneFieldUndo::Field::kSummary:
            scene.SetSummaryText(value);
            break;
    }
}

KVUndoObject::Action Restore(KVScript* script, int offset, KVSceneFieldUndo::Field field, std::string value) {
    return [script, offset, field, value](KVUndoObject&, KVUndoObject& reverse) {
        // The scene is found by its offset only when the action runs, so the text ahead of it must
        // then be as long as it was at recording.
        const KVScene scene(offset, script->GetText());
        // Must come before SetField: if a title went from "A" to "B", undo reads "B" for the redo
        // and then writes "A".
        reverse.SetAction(Restore(script, offset, field, FieldOf(scene, field)));
        SetField(scene, field, value);
        script->ScriptChanged();
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->PostNotification(KVScenePane::kScenePropertiesChanged, script->GetSubjectSender());
    };
}

}  // namespace

namespace KVSceneFieldUndo {

std::unique_ptr<KVUndoObject> Record(KVScript& script, const KVScene& scene, Field field) {
    return std::make_unique<KVUndoObject>(kUndoName,
                                          Restore(&script, scene.GetOffset(), field, FieldOf(scene, field)));
}

}  // namespace KVSceneFieldUndo
