#pragma once
// Linux main queue: blocks run as queued calls on the thread of the Qt application object.

#include "Common/App/KVMainQueue.h"

// Submit posts a queued call and returns at once; SubmitAndWait posts a blocking queued call, so
// the caller waits until the main thread has run the block. Both need a Qt application object
// (KVException otherwise); waiting on the main thread itself is refused with KVAssert.
class KMMainQueue : public KVMainQueueDispatcher {
public:
    void Submit(Block block) override;
    void SubmitAndWait(Block block) override;
    bool IsMainThread() const override;
};
