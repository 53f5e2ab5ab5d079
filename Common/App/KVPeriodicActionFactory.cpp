#include "Common/App/KVPeriodicActionFactory.h"

namespace {

// A rate of calls per second as the interval between calls, in seconds. A rate that is not
// positive gives the longest interval a timer can wait rather than a busy loop.
double IntervalOfFrequency(double frequency) {
    constexpr double kLongestInterval = 2147483.647;  // the longest int32 millisecond interval
    if (!(frequency > 0.0)) return kLongestInterval;
    const double interval = 1.0 / frequency;
    return interval < kLongestInterval ? interval : kLongestInterval;
}

double IntervalOfMilliseconds(std::int32_t ms) {
    return ms > 0 ? ms / 1000.0 : 0.0;
}

}  // namespace

std::unique_ptr<KVPeriodicActionFactory> KVPeriodicActionFactory::Create() {
    return std::make_unique<KVPeriodicActionFactory>();
}

std::unique_ptr<KVPeriodicActionInvoker> KVPeriodicActionFactory::CreateWithFrequency(
    KVPeriodicAction& action, double frequency) {
    return CreateInvoker(action, IntervalOfFrequency(frequency), Repeat::kRepeating);
}

std::unique_ptr<KVPeriodicActionInvoker> KVPeriodicActionFactory::CreateWithDelay(KVPeriodicAction& action,
                                                                                  std::int32_t delayMs) {
    return CreateInvoker(action, IntervalOfMilliseconds(delayMs), Repeat::kOnce);
}

std::unique_ptr<KVPeriodicActionInvoker> KVPeriodicActionFactory::CreateRepeatingWithFrequency(
    KVPeriodicAction& action, double frequency) {
    return CreateInvoker(action, IntervalOfFrequency(frequency), Repeat::kRepeating);
}

std::unique_ptr<KVPeriodicActionInvoker> KVPeriodicActionFactory::CreateRepeatingWithInterval(
    KVPeriodicAction& action, std::int32_t intervalMs) {
    // A repeating timer with no interval would fire on every pass of the event loop: wait at
    // least a millisecond.
    const double interval = intervalMs > 1 ? intervalMs / 1000.0 : 0.001;
    return CreateInvoker(action, interval, Repeat::kRepeating);
}

std::unique_ptr<KVPeriodicActionInvoker> KVPeriodicActionFactory::CreateInvoker(KVPeriodicAction& action,
                                                                                double, Repeat) {
    return std::make_unique<KVPeriodicActionInvoker>(action);
}
