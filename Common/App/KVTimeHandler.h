#pragma once
// Base of objects that want a call from the idle pass at a due time, once or repeatedly, and
// optionally only after the user has been quiet for a while. Times are KVClock ticks
// (microseconds). The process-wide registry may be changed from inside a timed action: changes
// made during the walk are queued and applied when it ends.

#include <cstdint>

class KVTimeHandler {
public:
    KVTimeHandler() = default;
    KVTimeHandler(const KVTimeHandler&) = delete;
    KVTimeHandler& operator=(const KVTimeHandler&) = delete;
    // Unschedules the handler.
    virtual ~KVTimeHandler();

    // The work done when the handler is due.
    virtual void DoTimedAction() = 0;

    // Registers `handler` to run once the clock reaches `due`; with a non-zero `period` it then
    // repeats every `period` ticks; with a `quietTime` it waits until that many ticks have
    // passed since the last user event. A handler already registered has its entry changed.
    static void Schedule(KVTimeHandler* handler, std::uint64_t due, std::int32_t period,
                         std::int32_t quietTime);
    // One-shot form: period 0, quiet time 0.
    static void Schedule(KVTimeHandler* handler, std::uint64_t due) { Schedule(handler, due, 0, 0); }
    static void Unschedule(KVTimeHandler* handler);
    // Runs the due handlers. True while any handler is registered. A call from inside a timed
    // action does nothing and answers true.
    static bool ProcessAll();

    // Whether the handler has an entry in the active list (pending changes not counted).
    static bool IsScheduled(const KVTimeHandler* handler);
};
