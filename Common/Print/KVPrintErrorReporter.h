#pragma once
// KVPrintErrorReporter: tells the user that printing or a PDF export failed.

#include <functional>
#include <string>

// The print jobs call Report when a document cannot begin, a page fails or the output cannot be
// completed. With a reporter installed (a test's recorder) the message goes to the application
// log and to it; otherwise it is shown through KVDialogUtils::Alert (no informative text, the
// default alert kind and dialog type), which logs it when no alert presenter is installed.
class KVPrintErrorReporter {
public:
    static constexpr const char* kUnknownPrintingError = "An unknown printing error has occurred.";

    using Reporter = std::function<void(const std::string& message)>;

    // Reports the message. A failure to report is dropped; only an assertion propagates.
    static void Report(const std::string& message = kUnknownPrintingError);
    // Installs the reporter (empty: none) and answers the previous one.
    static Reporter SetReporter(Reporter reporter);

    KVPrintErrorReporter() = delete;
};
