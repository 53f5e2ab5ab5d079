#include "Common/App/KVIncrementalActionTaker.h"

namespace {

// Keeps the step depth raised while a step runs, however the step ends.
class StepDepthScope {
public:
    explicit StepDepthScope(std::int32_t& depth) : mDepth(depth) { ++mDepth; }
    ~StepDepthScope() { --mDepth; }
    StepDepthScope(const StepDepthScope&) = delete;
    StepDepthScope& operator=(const StepDepthScope&) = delete;

private:
    std::int32_t& mDepth;
};

}  // namespace

bool KVIncrementalActionTaker::DoNextStep(std::int32_t& position) {
    if (mCancelled) return false;
    if (mStepDepth > 0) return true;  // re-entered from inside a running step
    StepDepthScope scope(mStepDepth);
    return DoStep(position);
}

void KVIncrementalActionTaker::SetCancelled(bool cancelled) {
    mCancelled = cancelled;
    if (cancelled) OnCancel();
}
