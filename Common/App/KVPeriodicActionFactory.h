#pragma once
// Makes the timers of periodic actions. The platform layer installs its implementation; the
// base factory makes invokers that never fire (usable where no run loop exists).

#include <cstdint>
#include <memory>

#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Core/KVAbstractSingleton.h"

class KVPeriodicAction;

class KVPeriodicActionFactory : public KVAbstractSingleton<KVPeriodicActionFactory> {
public:
    // How an invoker repeats.
    enum class Repeat { kOnce, kRepeating };

    ~KVPeriodicActionFactory() override = default;

    // Repeating calls, `frequency` calls per second.
    std::unique_ptr<KVPeriodicActionInvoker> CreateWithFrequency(KVPeriodicAction& action, double frequency);
    // One call after `delayMs` milliseconds.
    std::unique_ptr<KVPeriodicActionInvoker> CreateWithDelay(KVPeriodicAction& action, std::int32_t delayMs);
    // Repeating calls, `frequency` calls per second.
    std::unique_ptr<KVPeriodicActionInvoker> CreateRepeatingWithFrequency(KVPeriodicAction& action,
                                                                          double frequency);
    // Repeating calls every `intervalMs` milliseconds.
    std::unique_ptr<KVPeriodicActionInvoker> CreateRepeatingWithInterval(KVPeriodicAction& action,
                                                                         std::int32_t intervalMs);

    // The base factory (its invokers never fire); used when the platform installed none.
    static std::unique_ptr<KVPeriodicActionFactory> Create();

protected:
    // Makes an invoker whose timer fires every `intervalSeconds` (once or repeating). Every
    // creation form ends here; a platform factory overrides it.
    virtual std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action,
                                                                   double intervalSeconds, Repeat repeat);
};
