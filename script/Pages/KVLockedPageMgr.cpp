#include "script/Pages/KVLockedPageMgr.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"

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
