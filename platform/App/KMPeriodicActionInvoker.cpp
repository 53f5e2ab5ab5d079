#include "platform/App/KMPeriodicActionInvoker.h"

#include <QtGlobal>

#include <cmath>
#include <exception>
#include <limits>

#include "Common/Core/KVException.h"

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
    try {
        // The action may delete this invoker while it runs: nothing touches members after it.
        performed = Fire();
    } catch (const KVException& e) {
        // An exception must not unwind through the Qt event loop.
        qWarning("Periodic action failed: %s", e.GetMessage().c_str());
        return;
    } catch (const std::exception& e) {
        qWarning("Periodic action failed: %s", e.what());
        return;
    }
    // A single call held back by the gating comes at the next opportunity instead of never.
    if (once && !performed) mTimer.start();
}

KMPeriodicActionInvoker::~KMPeriodicActionInvoker() {
    mTimer.stop();
}
