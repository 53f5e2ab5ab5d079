#pragma once
// KVSaveThread: the one kept thread that finishes what saves hand over: the flushes and renames
// of saves that return before their file is durable, and the closing of replaced files.

#include <functional>

// Work runs in the order it was handed over, one piece at a time, on a thread started with the
// first piece and kept for the life of the process; where no thread can be started, it runs
// where it was handed over. A save's work is waited for by every later save and by the end of
// the process (std::exit, a return from main), so that no save is left half done.
class KVSaveThread {
public:
    using Work = std::function<void()>;
    // What a piece of work is: a save's own (waited for by Drain) or clean-up after one.
    enum class Kind { kSave, kCleanUp };

    // Runs the work on the save thread after everything handed over before. The work must not
    // throw.
    static void Post(Work work, Kind kind);
    // Waits until every save's work handed over before the call has run; at once on the save
    // thread itself.
    static void Drain();
};
