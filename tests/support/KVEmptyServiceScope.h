#pragma once
// Keeps one replaceable process-wide service empty around a test: no instance and no creator, as
// in a process where nothing has installed it, whatever earlier tests installed.

#include "Common/Core/KVAbstractSingleton.h"

namespace kvtest {

// Empties the service's slot (instance and creator) on construction and again on destruction,
// so neither what came before nor what the test installs leaks into the next test.
template <class Service>
class EmptyServiceScope {
public:
    EmptyServiceScope() { Empty(); }
    ~EmptyServiceScope() { Empty(); }
    EmptyServiceScope(const EmptyServiceScope&) = delete;
    EmptyServiceScope& operator=(const EmptyServiceScope&) = delete;

private:
    static void Empty() {
        KVAbstractSingleton<Service>::SetCreator(nullptr);
        KVAbstractSingleton<Service>::Reset();
    }
};

}  // namespace kvtest
