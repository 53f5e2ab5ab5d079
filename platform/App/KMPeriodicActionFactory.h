#pragma once
// The Linux periodic-action factory: each invoker is a QTimer on the main thread whose every
// fire goes through the gating of KVPeriodicActionInvoker::Fire. Invokers must be made and
// deleted on the main thread, where the Qt event loop runs.

#include "Common/App/KVPeriodicActionFactory.h"

class KMPeriodicActionFactory : public KVPeriodicActionFactory {
protected:
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action, double intervalSeconds,
                                                           Repeat repeat) override;
};
