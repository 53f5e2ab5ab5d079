#pragma once
// KVPrintErrorReporter: tells the user that printing or a PDF export failed.

#include <functional>
#include <string>

// The print jobs call Report when a document cannot begin, a page fails or the output cannot be
// completed. The message goes to the application log and to the installed reporter (the
// platform's alert, a test's recorder); with no reporter installed only the log line is written.
class KVPrintErrorReporter {
public:
    static constexpr const char* kUnknownPrintingError = "An unknown printing error has occurred.";

    using Reporter = std::function<void(const std::string& message)>;

    // Logs and reports the message; never throws.
    static void Report(const std::string& message = kUnknownPrintingError);
    // Installs the reporter (empty: none) and answers the previous one.
    static Reporter SetReporter(Reporter reporter);

    KVPrintErrorReporter() = delete;
};
