#include "script/Document/KVLockedPageActions.h"

#include <algorithm>

#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

std::unique_ptr<KVLockedPageActions> KVLockedPageActions::Create() {
    return std::make_unique<KVLockedPageActions>();
}

KVLockedPageMgr& KVLockedPageActions::ManagerOf(KVSPText& text) {
    return text.GetTextData().GetLockedPageMgr();
}

void KVLockedPageActions::Unlock(KVSPText& text, bool all) {
    KVLockedPageMgr& manager = ManagerOf(text);
    KVLockedPageMgr::Runs runs = manager.GetPageRuns();
    std::int32_t highest = 0;
    for (const KVPageRun& run : runs) highest = std::max(highest, run.GetLevel());
    if (all || highest == 0) {
        runs.clear();
    } else {
        std::erase_if(runs, [highest](const KVPageRun& run) { return run.GetLevel() == highest; });
    }
    manager.SetPageRuns(runs);
}

void KVLockedPageActions::SetRunLabel(KVSPText& text, int offset, const std::string& label) {
    KVLockedPageMgr& manager = ManagerOf(text);
    KVLockedPageMgr::Runs runs = manager.GetPageRuns();
    if (runs.empty()) return;
    KVPageRun* target = &runs.front();
    for (KVPageRun& run : runs) {
        if (run.GetOffset() == KVPageRun::kRemoved) continue;
        if (run.GetOffset() > offset) break;
        target = &run;
    }
    target->SetLabel(label);
    manager.SetPageRuns(runs);
}
