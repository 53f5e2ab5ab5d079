/*
 * Keeps the process-wide list of idle handlers and calls each one once per pass. Constructors and
 * destructors edit the list directly between passes, but only queue their change while a pass
 * runs, so the index loop never sees the list move. FinishPass applies the queues, also when a
 * handler throws.
 */
#include "Common/App/KVIdleHandler.h"

#include <algorithm>
#include <vector>

namespace {

// The process-wide handler list. While a pass runs, handlers made or destroyed are queued.
struct IdleRegistry {
    std::vector<KVIdleHandler*> handlers;
    std::vector<KVIdleHandler*> pendingAdditions;
    std::vector<KVIdleHandler*> pendingRemovals;
    bool running = false;
};

IdleRegistry& GetRegistry() {
    static IdleRegistry registry;
    return registry;
}

bool Contains(const std::vector<KVIdleHandler*>& list, const KVIdleHandler* handler) {
    return std::find(list.begin(), list.end(), handler) != list.end();
}

// Compares addresses only, so it also works for a handler that is already destroyed, as queued
// removals are.
void Erase(std::vector<KVIdleHandler*>& list, const KVIdleHandler* handler) {
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
}

void FinishPass(IdleRegistry& registry) {
    registry.running = false;
    // Removals go first because a new handler may get the address of one destroyed in the same
    // pass. Added first, it would be taken for a duplicate and then erased with the old entry.
    for (KVIdleHandler* handler : registry.pendingRemovals) Erase(registry.handlers, handler);
    for (KVIdleHandler* handler : registry.pendingAdditions) {
        if (!Contains(registry.handlers, handler)) registry.handlers.push_back(handler);
    }
    registry.pendingRemovals.clear();
    registry.pendingAdditions.clear();
}

}  // namespace

KVIdleHandler::KVIdleHandler() {
    IdleRegistry& registry = GetRegistry();
    if (registry.running) {
        if (!Contains(registry.pendingAdditions, this)) registry.pendingAdditions.push_back(this);
        return;
    }
    if (!Contains(registry.handlers, this)) registry.handlers.push_back(this);
}

KVIdleHandler::~KVIdleHandler() {
    IdleRegistry& registry = GetRegistry();
    if (!registry.running) {
        Erase(registry.handlers, this);
        return;
    }
    // A handler made and destroyed within one pass leaves the queue here and never reaches the
    // main list.
    Erase(registry.pendingAdditions, this);
    if (Contains(registry.handlers, this) && !Contains(registry.pendingRemovals, this)) {
        registry.pendingRemovals.push_back(this);
    }
}

bool KVIdleHandler::RunIdleHandlers() {
    IdleRegistry& registry = GetRegistry();
    if (registry.running) return true;  // a handler re-entered the idle pass
    registry.running = true;
    try {
        // The list does not change during the pass; queued removals are skipped.
        for (std::size_t i = 0; i < registry.handlers.size(); ++i) {
            KVIdleHandler* handler = registry.handlers[i];
            if (!Contains(registry.pendingRemovals, handler)) handler->DoIdle();
        }
    } catch (...) {
        FinishPass(registry);
        throw;
    }
    FinishPass(registry);
    // Read after the queues are applied: if the only handler was destroyed during the pass, the
    // answer is false.
    return !registry.handlers.empty();
}
