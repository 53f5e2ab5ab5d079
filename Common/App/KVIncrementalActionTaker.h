#pragma once
// KVIncrementalActionTaker: a long main-thread operation done one step at a time.

#include <cstdint>

// Knows how many steps its work has and does the next one on request; can be cancelled between
// steps. A step that re-enters the taker (for example through nested event processing) is
// guarded against: the inner call does nothing. Main thread only.
class KVIncrementalActionTaker {
public:
    KVIncrementalActionTaker() = default;
    KVIncrementalActionTaker(const KVIncrementalActionTaker&) = delete;
    KVIncrementalActionTaker& operator=(const KVIncrementalActionTaker&) = delete;
    virtual ~KVIncrementalActionTaker() = default;

    // A hook for derived takers; the runner does not call it.
    virtual void Prepare() {}
    // Does the next piece of work, advancing `position`; true while more work remains.
    virtual bool DoStep(std::int32_t& position) = 0;
    // The total number of steps, in the units in which DoStep advances the position.
    virtual std::int32_t GetStepCount() = 0;
    // Called once each time the taker is cancelled.
    virtual void OnCancel() = 0;

    // False at once when cancelled; true without doing anything when a step is already running;
    // otherwise DoStep's answer.
    bool DoNextStep(std::int32_t& position);
    // Stores the flag; true calls OnCancel.
    void SetCancelled(bool cancelled);
    bool IsCancelled() const { return mCancelled; }
    // True while a step runs.
    bool IsStepping() const { return mStepDepth > 0; }

private:
    bool mCancelled = false;
    std::int32_t mStepDepth = 0;
};
