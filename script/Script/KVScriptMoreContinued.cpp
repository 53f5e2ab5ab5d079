/*
 * Ties the script to its processor of automatic continued marks: the processor must first be
 * started, and until then opened text is not marked and changed settings are merely stored.
 */
#include "script/Script/KVScript.h"

#include "script/Commands/KVAutoContinuedsProcessor.h"

void KVScript::StartAutoContinueds() {
    mAutoContinueds = std::make_unique<KVAutoContinuedsProcessor>(*this);
    mAutoContinueds->SetEnabled(true);
}

void KVScript::MarkOpenedContinueds() {
    if (mText && mAutoContinueds) mAutoContinueds->MarkOpenedText();
}

void KVScript::SetMoreContinued(const KVMoreContinued& settings) {
    const bool wasOn = mMoreContinued->GetAutomaticCharacterContinueds();
    const bool isOn = settings.GetAutomaticCharacterContinueds();
    const bool topChanged = settings.GetDialogueTop() != mMoreContinued->GetDialogueTop();
    // Compared and cleared before the new settings overwrite the old. On to off only clears; on to
    // on with another dialogue top clears here and is queued again below.
    if (wasOn && (!isOn || topChanged) && mAutoContinueds) mAutoContinueds->ClearAll();
    *mMoreContinued = settings;
    // Cleared or newly switched on, the marks are computed afresh at the next passes.
    if (isOn && (!wasOn || topChanged) && mAutoContinueds)
        mAutoContinueds->AddRange(mAutoContinueds->GetDocumentRange(), KVTextProcessor::Priority::kNormal);
}
