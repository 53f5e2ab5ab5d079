#pragma once
// KVNullParagraphDataMgr: the paragraph data manager of texts that keep no paragraph data.

#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"

// Keeps nothing: edits change nothing, queries answer 0, null or an empty list. One shared
// instance serves every text without paragraph data.
class KVNullParagraphDataMgr : public KVAbstractParagraphDataMgr {
public:
    // The shared instance, made on first use (thread-safe) and kept until exit.
    static KVNullParagraphDataMgr& GetShared();

    void OnTextChanged(int, const KVPositionSpec&) override {}
    int GetRunIndexAt(const KVPositionSpec&, RunSearch) override { return 0; }
    void SetRunAt(const KVAbstractParagraphRun&, int) override {}
    KVAbstractParagraphRun* InsertRunAt(const KVPositionSpec&) override { return nullptr; }
    KVAbstractParagraphRun* GetRunAt(const KVPositionSpec&) override { return nullptr; }
    std::vector<KVAbstractParagraphRun*> GetRunsInRange(const KVRangeSpec&) override { return {}; }
    KVAbstractParagraphRun* GetRunByIndex(int index, int* outCount) override;
};
