#include "Common/App/KVTimeHandler.h"

#include <algorithm>
#include <vector>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVEvent.h"

namespace {

struct Entry {
    KVTimeHandler* handler;
    std::uint64_t due;       // KVClock ticks
    std::int32_t period;     // 0: one-shot
    std::int32_t quietTime;  // ticks of quiet needed since the last user event
};

// The process-wide registry. The pending lists are used only while the active list is walked.
struct Registry {
    std::vector<Entry> active;
    std::vector<Entry> pendingAdditions;
    std::vector<Entry> pendingRemovals;
    bool processing = false;
    // The handler whose action runs now, and whether it scheduled itself again meanwhile.
    const KVTimeHandler* running = nullptr;
    bool runningRescheduled = false;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

std::vector<Entry>::iterator Find(std::vector<Entry>& list, const KVTimeHandler* handler) {
    return std::find_if(list.begin(), list.end(), [handler](const Entry& e) { return e.handler == handler; });
}

bool Contains(std::vector<Entry>& list, const KVTimeHandler* handler) {
    return Find(list, handler) != list.end();
}

void Overwrite(Entry& entry, std::uint64_t due, std::int32_t period, std::int32_t quietTime) {
    entry.due = due;
    entry.period = period;
    entry.quietTime = quietTime;
}

// Whether the entry may run at `now`: due, and the user quiet long enough.
bool IsDue(const Entry& entry, std::uint64_t now) {
    const std::uint64_t quietUntil =
        KVEvent::GetLastEventClock() + static_cast<std::uint64_t>(entry.quietTime);
    return now >= quietUntil && now >= entry.due;
}

// The first value due + k × period (k ≥ 1) that is not earlier than `now`; missed periods are
// skipped in one step rather than one period at a time.
std::uint64_t NextDue(std::uint64_t due, std::int32_t period, std::uint64_t now) {
    const auto step = static_cast<std::uint64_t>(period);
    std::uint64_t periods = 1;
    if (now > due + step) periods = (now - due + step - 1) / step;
    return due + periods * step;
}

// After an action ran: advance a periodic entry, erase a one-shot one. Answers whether the
// entry stays at `index`. An entry its handler rescheduled during the action keeps the times
// that handler asked for.
bool AfterAction(Registry& registry, std::size_t index, std::uint64_t now, bool rescheduled) {
    Entry& entry = registry.active[index];
    if (rescheduled) return true;
    if (entry.period != 0) {
        entry.due = NextDue(entry.due, entry.period, now);
        return true;
    }
    registry.active.erase(registry.active.begin() + static_cast<std::ptrdiff_t>(index));
    return false;
}

// Ends a walk: clears the flag and applies the changes queued during it.
void FinishWalk(Registry& registry) {
    registry.processing = false;
    registry.running = nullptr;
    const std::vector<Entry> removals = std::move(registry.pendingRemovals);
    const std::vector<Entry> additions = std::move(registry.pendingAdditions);
    registry.pendingRemovals.clear();
    registry.pendingAdditions.clear();
    for (const Entry& e : removals) KVTimeHandler::Unschedule(e.handler);
    for (const Entry& e : additions) KVTimeHandler::Schedule(e.handler, e.due, e.period, e.quietTime);
}

// Runs the entry at `index` when it is due. Answers whether the walk goes on at index + 1.
bool RunEntry(Registry& registry, std::size_t index, std::uint64_t now) {
    const Entry entry = registry.active[index];
    if (!IsDue(entry, now) || Contains(registry.pendingRemovals, entry.handler)) return true;
    registry.running = entry.handler;
    registry.runningRescheduled = false;
    try {
        entry.handler->DoTimedAction();
    } catch (...) {
        // The action counts as having run, so a failing one-shot handler does not fail again on
        // every pass, and the registry is left usable.
        AfterAction(registry, index, now, registry.runningRescheduled);
        FinishWalk(registry);
        throw;
    }
    registry.running = nullptr;
    return AfterAction(registry, index, now, registry.runningRescheduled);
}

}  // namespace

KVTimeHandler::~KVTimeHandler() {
    Unschedule(this);
}

void KVTimeHandler::Schedule(KVTimeHandler* handler, std::uint64_t due, std::int32_t period,
                             std::int32_t quietTime) {
    if (!handler) return;
    // Negative times would make a period that never catches up with the clock.
    period = std::max(period, 0);
    quietTime = std::max(quietTime, 0);
    Registry& registry = GetRegistry();
    if (registry.processing && handler == registry.running) registry.runningRescheduled = true;
    if (auto active = Find(registry.active, handler); active != registry.active.end()) {
        Overwrite(*active, due, period, quietTime);
        // The latest request wins over a removal queued earlier in the same walk.
        if (registry.processing) {
            if (auto removal = Find(registry.pendingRemovals, handler);
                removal != registry.pendingRemovals.end()) {
                registry.pendingRemovals.erase(removal);
            }
        }
        return;
    }
    if (registry.processing) {
        if (auto added = Find(registry.pendingAdditions, handler); added != registry.pendingAdditions.end()) {
            Overwrite(*added, due, period, quietTime);
            return;
        }
        if (auto removal = Find(registry.pendingRemovals, handler);
            removal != registry.pendingRemovals.end()) {
            registry.pendingRemovals.erase(removal);
        }
        registry.pendingAdditions.push_back({handler, due, period, quietTime});
        return;
    }
    registry.active.push_back({handler, due, period, quietTime});
}

void KVTimeHandler::Unschedule(KVTimeHandler* handler) {
    Registry& registry = GetRegistry();
    if (registry.processing) {
        if (auto added = Find(registry.pendingAdditions, handler); added != registry.pendingAdditions.end()) {
            registry.pendingAdditions.erase(added);
        }
        if (handler == registry.running) registry.runningRescheduled = false;
    }
    auto active = Find(registry.active, handler);
    if (active == registry.active.end()) return;
    if (registry.processing) {
        if (!Contains(registry.pendingRemovals, handler)) registry.pendingRemovals.push_back(*active);
        return;
    }
    registry.active.erase(active);
}

bool KVTimeHandler::ProcessAll() {
    Registry& registry = GetRegistry();
    if (registry.processing) return true;
    const std::uint64_t now = KVClock::Now();
    registry.processing = true;
    registry.pendingAdditions.clear();
    registry.pendingRemovals.clear();
    for (std::size_t index = 0; index < registry.active.size();) {
        if (RunEntry(registry, index, now)) ++index;
    }
    FinishWalk(registry);
    return !registry.active.empty();
}

bool KVTimeHandler::IsScheduled(const KVTimeHandler* handler) {
    Registry& registry = GetRegistry();
    return Contains(registry.active, handler);
}
