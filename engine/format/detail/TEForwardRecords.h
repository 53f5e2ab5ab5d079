#pragma once
// ForwardRecords: the record of one run list in force at offsets read in text order, for walks
// over a whole text that would otherwise look each offset's run up.

#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERunList.h"
#include "engine/memory/TEMemory.h"

#include <algorithm>
#include <cstdint>

namespace TextEngine::detail {

// The record of one run list in force at each offset asked for, as a run walker moved there reads
// it (the later of equal starts, never the sentinel), for offsets that never go back: the cursor
// steps along the runs, so that a walk over every paragraph reads each run once and does no
// search or link lookup per paragraph.
template <class Record>
class ForwardRecords {
public:
    ForwardRecords(Document* doc, RunKind kind, MemoryRef table, std::int64_t from)
        : mRuns(doc, kind), mTable(table), mRecordCount(table ? GetRecordCount(table) : 0) {
        mLast = std::max<std::int64_t>(mRuns.Count() - 2, 0);
        mRun = std::min(mRuns.Find(from), mLast);
    }

    // Null without records or runs.
    const Record* At(std::int64_t offset) {
        if (mRecordCount <= 0 || mRuns.Count() == 0) return nullptr;
        while (mRun < mLast && mRuns.Start(mRun + 1) <= offset) ++mRun;
        return mTable.As<Record>() + SafeRecordIndex(mRuns.RecordIndex(mRun), mRecordCount);
    }

private:
    RunList mRuns;
    MemoryLock mTable;
    std::int64_t mRecordCount;
    std::int64_t mLast = 0;
    std::int64_t mRun = 0;
};

}  // namespace TextEngine::detail
