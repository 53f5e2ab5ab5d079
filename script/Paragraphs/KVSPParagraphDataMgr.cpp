/*
 * Loads and saves a text's paragraph runs as one record, each way through a local vector, so that
 * the live runs are replaced only after the whole read succeeds.
 */
#include "script/Paragraphs/KVSPParagraphDataMgr.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"

KVSPParagraphDataMgr::KVSPParagraphDataMgr(KVFolioText* owner)
    : KVParagraphDataMgr<KVSPParagraphRun>(owner) {}

void KVSPParagraphDataMgr::Read(KVIStream& stream) {
    Runs runs;
    KVStreamObjectVector<KVSPParagraphRun> record(runs);
    stream.ReadObject(record);
    GetRuns() = std::move(runs);
}

void KVSPParagraphDataMgr::Write(KVOStream& stream) {
    Runs kept;
    // The copies share the live runs' user data, but cast names still waiting are made into a list
    // in the copies only.
    std::copy_if(GetRuns().begin(), GetRuns().end(), std::back_inserter(kept),
                 [](const KVSPParagraphRun& run) { return !run.IsEmpty(); });
    KVStreamObjectVector<KVSPParagraphRun> record(kept);
    stream.WriteObject(record);
}
