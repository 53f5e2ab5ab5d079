#include "script/Pages/KVLockedPageMgr.h"

#include <utility>

#include "Common/Events/KVKey.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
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
