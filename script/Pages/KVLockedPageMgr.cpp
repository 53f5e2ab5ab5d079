#include "script/Pages/KVLockedPageMgr.h"

#include <utility>

#include "Common/Events/KVKey.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"

KVPageRun KVLockedPageMgr::MakeEndRun() {
    return KVPageRun(kEndRunOffset, -1, -1, std::string());
}

void KVLockedPageMgr::Read(KVIStream& stream) {
    // Read apart first, so that damage further on changes nothing.
    Runs runs = mRuns;
    KVStreamObjectVector<KVPageRun> record(runs);
    stream.ReadObject(record);
    if (!runs.empty() && runs.back().HasSameRecord(MakeEndRun())) runs.pop_back();
    mRuns = std::move(runs);
}

void KVLockedPageMgr::Write(KVOStream& stream) {
    Runs runs = mRuns;
    if (!runs.empty()) runs.push_back(MakeEndRun());
    KVStreamObjectVector<KVPageRun> record(runs);
    stream.WriteObject(record);
}

// The runs are in text order: the scan stops at the first one past the offset.
int KVLockedPageMgr::CheckDeleteKey(const KVKey& key) const {
    const std::int32_t code = key.GetKeyCode();
    if ((code != KVKey::kDelete && code != KVKey::kFwdDelete) || !mText || mRuns.empty()) return 0;
    const KVGenericRange<int> selection = mText->GetSelection();
    if (!selection.IsEmpty()) return 0;
    const int offset = code == KVKey::kDelete ? selection.start : selection.start + 1;
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        if (mRuns[i].GetOffset() > offset) break;
        if (i > 0 && mRuns[i].GetOffset() == offset) return kRefuseKey;
    }
    return 0;
}

// ---- Labels --------------------------------------------------------------------------------

const KVPageRun& KVLockedPageMgr::RunOfOffset(int offset) const {
    const KVPageRun* found = &mRuns.front();
    for (const KVPageRun& run : mRuns) {
        if (run.GetOffset() == KVPageRun::kRemoved) continue;
        if (run.GetOffset() > offset) break;
        found = &run;
    }
    return *found;
}

std::string KVLockedPageMgr::GetPageLabel(const KVPositionSpec& position, int mode) const {
    if (!mText || mRuns.empty()) return {};
    const auto layout = mode == 1 ? KVFolioText::PageLayout::kLayOut : KVFolioText::PageLayout::kAsLaidOut;
    const int offset = mText->ResolveOffset(position);
    const KVPageRun& run = RunOfOffset(offset);
    const int page = mText->GetPageIndexAt(KVRangeSpec(offset), layout);
    const int runPage = mText->GetPageIndexAt(KVRangeSpec(run.GetOffset()), layout);
    return page == runPage ? run.GetLabel() : std::string();
}

std::int32_t KVLockedPageMgr::FindPageByLabel(const KVString& label) const {
    for (const KVPageRun& run : mRuns)
        if (run.GetOffset() != KVPageRun::kRemoved && !run.GetLabel().empty() &&
            KVString(run.GetLabel()).EqualsNoCase(label))
            return run.GetOffset();
    return -1;
}
