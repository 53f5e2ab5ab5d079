#pragma once
// KVLayoutBatch: lays a text out once after a run of format changes.

#include "engine/memory/TEMemory.h"

class KVFolioWrapper;

// While it lives, the paragraph format changes made to the text without drawing leave the lines
// they touch to be laid out; End lays out once the span they covered (batches nest: the outermost
// end lays out). Made inside any drawing suspension of the same change, so that the text is laid
// out before it is drawn again.
class KVLayoutBatch {
public:
    explicit KVLayoutBatch(KVFolioWrapper& text);
    // Ends the batch if End was not called; a failure of that layout (the change is being left by
    // an exception) leaves the lines marked, to be laid out when next asked for.
    ~KVLayoutBatch();
    KVLayoutBatch(const KVLayoutBatch&) = delete;
    KVLayoutBatch& operator=(const KVLayoutBatch&) = delete;

    // What End does with the lines the batch left: lays them out now, or leaves them marked for
    // the text's views, its idle layout and the queries that read them (a text just read, whose
    // window lays out only the pages it shows).
    enum class Finish { kLayOut, kLeaveMarked };
    // Lays out (or leaves marked) what the batch left; an engine failure of the layout reaches
    // the caller. Once.
    void End(Finish finish = Finish::kLayOut);

private:
    KVFolioWrapper& mText;
    TextEngine::MemoryRef mDocument;
    bool mEnded = false;
};
