#pragma once
// KVUndoFailureReporter: tells the user and the log that an undo or redo failed.

#include <functional>
#include <string>

// The undo manager calls Report after it has cleared its history because an action threw. The
// message always goes to the application log; the installed reporter (the platform's alert, a
// test's recorder) shows it. With no reporter installed only the log line is written.
class KVUndoFailureReporter {
public:
    enum class Operation { kUndo, kRedo };
    // Receives the whole user-facing message.
    using Reporter = std::function<void(const std::string& message)>;

    // Logs and reports one failure. A failure to report is dropped; only an assertion propagates.
    static void Report(Operation operation, const std::string& actionName, const std::string& reason);
    // Installs the reporter (empty: none) and answers the previous one.
    static Reporter SetReporter(Reporter reporter);
    // The message: e.g. "Undo Typing failed: disk full. The undo history was cleared."
    static std::string FormatMessage(Operation operation, const std::string& actionName,
                                     const std::string& reason);
};
