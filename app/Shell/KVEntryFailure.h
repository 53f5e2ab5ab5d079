#pragma once
// KVEntryFailure: what the program reports about a failure that reached its entry point.

#include <exception>
#include <iosfwd>
#include <string>

// The failure text the user reads and the usage event ("exception") recorded for it, by the kind
// of what was thrown: a KVException (its message), a standard exception, anything else.
struct KVEntryFailure {
    std::string text;
    std::string category;  // "kv", "std" or empty
    std::string value;     // the exception's what() text, or "unknown"

    // Describes the exception; a null pointer counts as unknown.
    static KVEntryFailure Describe(const std::exception_ptr& failure);
    // Reports it: records the usage event, writes the text and a new line to `errorStream`
    // (flushed) and shows the text in an alert. Answers the process status, 1.
    static int Report(const std::exception_ptr& failure, std::ostream& errorStream);

    static constexpr const char* kEventName = "exception";
    static constexpr int kExitStatus = 1;
};
