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

// The scene list is brought up to the text first, as the idle flush after the edit would: its
// entries then name the scenes the range meets and their ranges, which a list still naming the
// text before the edit cannot (the text would be walked to the headings around the range).
void KVAutoCastListProcessor::ProcessText(Range* range, std::vector<Range>&) {
    if (KVScript* script = KVSPTextParts::Of(mSPText).GetScript()) {
        script->UpdateSceneList();
        script->GetSceneList().RebuildCastListsInRange(*range);
    }
}
