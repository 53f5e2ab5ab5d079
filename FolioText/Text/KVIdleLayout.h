#pragma once
// KVIdleLayout: the layout a change leaves for idle time below what the text's views show.

#include <memory>

#include "Common/App/KVPeriodicAction.h"
#include "Common/App/KVPeriodicActionInvoker.h"

class KVFolioText;

// An edit lays its own block out at once and marks the blocks after it whose lines may stand
// elsewhere now (pages that break again); the text lays them out down to what its views show
// and one page more, and leaves the rest here: a few blocks at a time on the periodic action's
// timer, while the user does not type, until no block is left marked or a block settles where it
// stood. A query that needs a later page lays the text out itself first (the engine lays marked
// blocks out before it answers), so nobody sees a page a fresh layout would not give. Made with
// the text and deleted with it; main thread only.
class KVIdleLayout : public KVPeriodicAction {
public:
    // Blocks laid out by one slice (a block holds a few pages), and the wait between slices.
    static constexpr int kBlocksPerSlice = 2;
    static constexpr int kSliceIntervalMs = 5;

    // The text (not owned) outlives its idle layout.
    explicit KVIdleLayout(KVFolioText& text) : mText(text) {}
    KVIdleLayout(const KVIdleLayout&) = delete;
    KVIdleLayout& operator=(const KVIdleLayout&) = delete;
    ~KVIdleLayout() override;

    // Starts the slices when a block is left marked; nothing when they run or none is.
    void Start();
    // Whether slices are running (a block was left marked when they last looked).
    bool IsRunning() const { return mInvoker != nullptr; }
    // One slice; the slices stop once no block is marked.
    void Perform() override;

private:
    KVFolioText& mText;
    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;
};
