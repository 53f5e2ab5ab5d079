#pragma once
// Keeps one replaceable process-wide service empty around a test: no instance and no creator, as
// in a process where nothing has installed it, whatever earlier tests installed.

#include <memory>
#include <utility>

#include "Common/Core/KVAbstractSingleton.h"

namespace kvtest {

// Empties the service's slot (instance and creator) for the life of the object and then gives
// the slot back as it found it, so neither what came before nor what the test installs leaks into
// the test or the tests after it.
template <class Service>
class EmptyServiceScope {
public:
    EmptyServiceScope()
        : mCreator(KVAbstractSingleton<Service>::ExchangeCreator(nullptr)),
          mInstance(KVAbstractSingleton<Service>::ExchangeInstance(nullptr)) {}
    ~EmptyServiceScope() {
        KVAbstractSingleton<Service>::ExchangeCreator(std::move(mCreator));
        KVAbstractSingleton<Service>::SetInstance(std::move(mInstance));
    }
    EmptyServiceScope(const EmptyServiceScope&) = delete;
    EmptyServiceScope& operator=(const EmptyServiceScope&) = delete;

private:
    typename KVAbstractSingleton<Service>::Creator mCreator;
    std::unique_ptr<Service> mInstance;
};

}  // namespace kvtest
