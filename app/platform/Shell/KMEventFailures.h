#pragma once
// KMEventFailures: what the program does with an exception thrown by the handling of an event.

#include <exception>
#include <functional>
#include <string>

// Qt cannot carry an exception through its event loop: one that escaped an event handler ended the
// program, and the writing not yet saved with it. The application delivers every event through
// Deliver instead, which reports such a failure with the program's alert and lets the program go
// on. A failure it cannot go on after (memory running out again) first offers every changed
// document for saving through its close question, then ends the program with status 1; a writer
// who cancels a question keeps the program, and the document, open. Main thread only.
class KMEventFailures {
public:
    // Runs the delivery of one event; a failure thrown from it is reported and answers false, the
    // event unhandled.
    template <class Delivery>
    static bool Deliver(Delivery&& deliver) {
        try {
            return deliver();
        } catch (...) {
            Report(std::current_exception());
            return false;
        }
    }

    // Reports a failure of the handling of an event, as Deliver does.
    static void Report(const std::exception_ptr& failure);

    // How the program ends when it cannot go on; default: the event loop ends with status 1.
    using Ending = std::function<void()>;
    // Installs the ending (empty: the default) and answers the previous one.
    static Ending SetEnding(Ending ending);
    // Forgets the failures counted so far (tests).
    static void Reset();

    // After this many failures for want of memory in one run the program cannot go on.
    static constexpr int kMemoryFailuresToEnd = 2;
    static constexpr const char* kGoingOnText =
        "Korvel goes on, and your documents are still open. Save your work to be safe.";
    static constexpr const char* kEndingText =
        "Korvel cannot go on. Each changed document is offered for saving before it quits.";
};
