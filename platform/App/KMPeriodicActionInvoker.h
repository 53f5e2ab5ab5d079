#pragma once
// A periodic-action invoker driven by a QTimer: each timeout is one gated call of the action.
// Deleting the invoker stops its timer, so the action is never called again. A single-call
// invoker whose call the gating held back tries again after the same delay.

#include <QTimer>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/App/KVPeriodicActionInvoker.h"

class KMPeriodicActionInvoker : public KVPeriodicActionInvoker {
public:
    // Starts a timer of `intervalSeconds` (rounded to milliseconds), once or repeating.
    KMPeriodicActionInvoker(KVPeriodicAction& action, double intervalSeconds,
                            KVPeriodicActionFactory::Repeat repeat);
    ~KMPeriodicActionInvoker() override;

    // The timer's interval in milliseconds and whether it repeats (for diagnostics and tests).
    int GetIntervalMs() const { return mTimer.interval(); }
    bool IsRepeating() const { return !mTimer.isSingleShot(); }
    bool IsActive() const { return mTimer.isActive(); }

private:
    void OnTimeout();

    QTimer mTimer;
};
