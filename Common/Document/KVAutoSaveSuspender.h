#pragma once
// KVAutoSaveSuspender: holds automatic saving back while it exists.

#include <cstdint>

// Scoped entry into a process-wide nesting count: the first entry suspends the application's
// auto-save manager, the last exit resumes it. Without a manager only the count changes.
// Main thread only.
class KVAutoSaveSuspender {
public:
    KVAutoSaveSuspender() { Enter(); }
    ~KVAutoSaveSuspender() { Leave(); }
    KVAutoSaveSuspender(const KVAutoSaveSuspender&) = delete;
    KVAutoSaveSuspender& operator=(const KVAutoSaveSuspender&) = delete;

    static void Enter();
    // Never takes the count below 0; clears the suspension whenever the count is 0 afterwards.
    static void Leave();
    static std::int32_t GetCount();
};
