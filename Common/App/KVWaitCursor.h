#pragma once
// KVWaitCursor: marks the extent of a long operation (the scoped busy cursor).

#include <functional>

// Constructor and destructor each call the platform's set-cursor routine with no cursor. The
// routine does nothing unless the platform installs one.
class KVWaitCursor {
public:
    using CursorRoutine = std::function<void()>;

    KVWaitCursor();
    virtual ~KVWaitCursor();
    KVWaitCursor(const KVWaitCursor&) = delete;
    KVWaitCursor& operator=(const KVWaitCursor&) = delete;

    // Installs the set-cursor routine (empty: none).
    static void SetCursorRoutine(CursorRoutine routine);
};
