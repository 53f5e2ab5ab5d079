/*
 * Records scene colours as pairs of heading offset and colour, and restores them through an action
 * that builds its own reverse, so undo and redo can alternate without end.
 */
#include "script/Panes/KVSceneColorUndo.h"

#include <string>
#include <utility>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "script/Panes/KVScenePane.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr const char* kUndoName = "Scene Color";

using Colors = std::vector<std::pair<int, KVColor>>;

Colors ColorsOf(const std::vector<KVScene>& scenes) {
    Colors colors;
    for (const KVScene& scene : scenes) colors.emplace_back(scene.GetOffset(), scene.GetColor().GetColor());
    return colors;
}

KVUndoObject::Action Restore(KVScript* script, Colors colors) {
    return [script, colors](KVUndoObject&, KVUndoObject& reverse) {
        std::vector<KVScene> scenes;
        // Scenes are built afresh from the offsets when the action runs, in the same order as the
        // colours, which lets the loop below pair them by index.
        for (const auto& [offset, color] : colors) scenes.emplace_back(offset, script->GetText());
        // The current colours must be captured before the loop overwrites them, or redo would
        // bring back the undone state.
        reverse.SetAction(Restore(script, ColorsOf(scenes)));
        for (std::size_t i = 0; i < scenes.size(); ++i) scenes[i].SetColor(colors[i].second);
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->PostNotification(KVScenePane::kScenePropertiesChanged, script->GetSubjectSender());
    };
}

}  // namespace

namespace KVSceneColorUndo {

std::unique_ptr<KVUndoObject> Record(KVScript& script, const std::vector<KVScene>& scenes) {
    return std::make_unique<KVUndoObject>(kUndoName, Restore(&script, ColorsOf(scenes)));
}

}  // namespace KVSceneColorUndo
