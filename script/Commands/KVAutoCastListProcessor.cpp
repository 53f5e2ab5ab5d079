#include "script/Commands/KVAutoCastListProcessor.h"

#include "Common/App/KVPeriodicActionFactory.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

KVAutoCastListProcessor::KVAutoCastListProcessor(KVSPText& text)
    : KVTextProcessor(KVSPTextParts::Of(text).GetPagedText(), Registration::kRegistered), mSPText(text) {
    // Cast lists serve the navigator and reports, whatever part of the text is on screen.
    SetVisibleOnly(false);
    SetInvoker(KVPeriodicActionFactory::GetInstance().CreateWithFrequency(*this, kFrequency));
}

// The invoker goes first, so that no periodic call reaches a half-destroyed processor.
KVAutoCastListProcessor::~KVAutoCastListProcessor() {
    SetInvoker(nullptr);
}

void KVAutoCastListProcessor::Process(int budget) {
    KVScript* script = KVSPTextParts::Of(mSPText).GetScript();
    if (script && IsEnabled() && budget >= 1 && IsPendingWorkBroad()) {
        script->RebuildSceneCastLists();
        ForgetPendingWork();
        return;
    }
    KVTextProcessor::Process(budget);
}

void KVAutoCastListProcessor::ProcessText(Range* range, std::vector<Range>&) {
    if (KVScript* script = KVSPTextParts::Of(mSPText).GetScript())
        script->GetSceneList().RebuildCastListsInRange(*range);
}
