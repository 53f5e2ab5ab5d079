/*
 * Sends a print failure message to the installed callback, after logging it, or else to an alert.
 */
#include "Common/Print/KVPrintErrorReporter.h"

#include <exception>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

KVPrintErrorReporter::Reporter& InstalledReporter() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static KVPrintErrorReporter::Reporter reporter;
    return reporter;
}

}  // namespace

void KVPrintErrorReporter::Report(const std::string& message) {
    try {
        if (const Reporter& reporter = InstalledReporter()) {
            KVLogStream::Log(message);
            reporter(message);
        } else {
            KVDialogUtils::Alert(message);
        }
    } catch (const KVAssert&) {
        // Stands before the wider handler, which could otherwise swallow the assertion.
        throw;
    } catch (const std::exception&) {
        // A failure to tell the user must not turn a handled print failure into a new one.
    }
}

KVPrintErrorReporter::Reporter KVPrintErrorReporter::SetReporter(Reporter reporter) {
    // The move leaves the stored function in an unspecified state until the next line assigns it.
    Reporter previous = std::move(InstalledReporter());
    InstalledReporter() = std::move(reporter);
    return previous;
}
