#include "dialogs/PageLayout/KVDocOptionsDataTransfer.h"

#include "FolioText/Text/KVFolioText.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Text/KVSPText.h"

void KVDocOptionsDataTransfer::Load(KVFolioText& text) {
    mText = &text;
    smartQuotes = text.GetSmartQuotes();
    lineSpacingIndex = text.GetSpacingMode() + 1;
    auto* script = dynamic_cast<KVSPText*>(&text);
    dialogueBreakAvailable = script != nullptr;
    dialogueBreak = script && script->GetBreakDialogueAndActionAtSentences();
}

void KVDocOptionsDataTransfer::Save() {
    if (!mText) return;
    KVFolioText& text = *mText;
    auto* script = dynamic_cast<KVSPText*>(&text);
    text.SetSmartQuotes(smartQuotes);
    const int leading = lineSpacingIndex - 1;
    if (leading != text.GetSpacingMode()) {
        text.SetSpacingMode(leading);
        // The blocks keep their own layout of each column: made again at the new leading.
        if (script) {
            script->SuspendDrawing();
            script->ExpandDualDialogues();
            script->RestoreDualDialogues();
            script->ResumeDrawing(KVFolioText::RedrawMode::kYes);
        }
    }
    if (script) script->SetBreakDialogueAndActionAtSentences(dialogueBreak);
}
