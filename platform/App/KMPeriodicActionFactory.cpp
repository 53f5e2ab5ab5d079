/*
 * Builds the QTimer-based invoker for one action and hands it to the caller, who owns it; its
 * timer is already started when CreateInvoker returns.
 */
#include "platform/App/KMPeriodicActionFactory.h"

#include "platform/App/KMPeriodicActionInvoker.h"

std::unique_ptr<KVPeriodicActionInvoker> KMPeriodicActionFactory::CreateInvoker(KVPeriodicAction& action,
                                                                                double intervalSeconds,
                                                                                Repeat repeat) {
    return std::make_unique<KMPeriodicActionInvoker>(action, intervalSeconds, repeat);
}
