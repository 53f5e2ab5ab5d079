#include "platform/App/KMPeriodicActionInvoker.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

#include "platform/App/KMGuardedRun.h"

namespace {

// Seconds as a QTimer interval: whole milliseconds within the int range.
int ToMilliseconds(double seconds) {
    const double ms = std::round(seconds * 1000.0);
    if (!(ms > 0.0)) return 0;
    constexpr double kLongest = static_cast<double>(std::numeric_limits<int>::max());
    return ms >= kLongest ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

}  // namespace

KMPeriodicActionInvoker::KMPeriodicActionInvoker(KVPeriodicAction& action, double intervalSeconds,
                                                 KVPeriodicActionFactory::Repeat repeat)
    : KVPeriodicActionInvoker(action) {
    mTimer.setSingleShot(repeat == KVPeriodicActionFactory::Repeat::kOnce);
    mTimer.setInterval(ToMilliseconds(intervalSeconds));
    QObject::connect(&mTimer, &QTimer::timeout, &mTimer, [this] { OnTimeout(); });
    mTimer.start();
}

void KMPeriodicActionInvoker::OnTimeout() {
    const bool once = mTimer.isSingleShot();
    bool performed = false;
    // The action may delete this invoker while it runs: nothing touches members after it.
    if (!KMGuardedRun("Periodic action failed", QtWarningMsg, [&] { performed = Fire(); })) return;
    // A single call held back by the gating comes at the next opportunity instead of never.
    if (once && !performed) mTimer.start();
}

KMPeriodicActionInvoker::~KMPeriodicActionInvoker() {
    mTimer.stop();
}
