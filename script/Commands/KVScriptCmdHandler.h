#pragma once
// KVScriptCmdHandler: the text commands of a script's text and the scene clipboard commands of the
// script, made for one action.

#include <vector>

#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "script/Text/KVSPText.h"

class KVScene;
class KVScript;

// Short-lived: made on the stack over a script for one command and destroyed at its end; owns
// nothing. The text commands of KVFolioCmdHandlerWithImages work on the script's text (none
// without a script). Each command that changes the script runs inside one undo group of its own on the
// script's text, closed also when the command throws.
class KVScriptCmdHandler : public KVFolioCmdHandlerWithImages {
public:
    explicit KVScriptCmdHandler(KVScript* script);
    KVScriptCmdHandler(const KVScriptCmdHandler&) = delete;
    KVScriptCmdHandler& operator=(const KVScriptCmdHandler&) = delete;

    KVSPText* GetText() const override;

    // The scenes' text, in the given order, on the general clipboard as a styled scrap and as
    // plain text, replacing what it held; beside them the scenes as a scene scrap.
    void CopyScenes(const std::vector<KVScene>& scenes);
    void DeleteScenes(const std::vector<KVScene>& scenes);
    // CopyScenes, then DeleteScenes, as one undo step.
    void CutScenes(const std::vector<KVScene>& scenes);
    // As one undo step: the general clipboard's scene scrap (none when it holds none) pasted
    // before the scene after the index, then the scene list rebuilt.
    void PasteScenesAfter(int index);

private:
    KVScript* mScript;
};
