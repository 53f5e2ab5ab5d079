// The script's scene clipboard commands, each run through a command handler made for it.

#include "script/Script/KVScript.h"

#include "script/Commands/KVScriptCmdHandler.h"
#include "script/Scenes/KVScene.h"

void KVScript::DeleteScenesCommand(const std::vector<KVScene>& scenes) {
    KVScriptCmdHandler(this).DeleteScenes(scenes);
}

void KVScript::CopyScenesCommand(const std::vector<KVScene>& scenes) {
    KVScriptCmdHandler(this).CopyScenes(scenes);
}

void KVScript::CutScenesCommand(const std::vector<KVScene>& scenes) {
    KVScriptCmdHandler(this).CutScenes(scenes);
}

void KVScript::PasteScenesCommand(int index) {
    KVScriptCmdHandler(this).PasteScenesAfter(index);
}
