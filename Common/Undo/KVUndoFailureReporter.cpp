/*
 * Turns a failed undo or redo into one message, logs it and passes the same text to the installed
 * reporter. Report has FormatMessage build the text before anything is sent, and the reporter
 * lives in a seam slot that SetReporter swaps.
 */
#include "Common/Undo/KVUndoFailureReporter.h"

#include <exception>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVSeams.h"
#include "Common/Strings/KVStringIDs.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kUndoFailureReporterReporterSeam[] = "Common.KVUndoFailureReporter.Reporter";
using ReporterSlot = KVSeamSlot<KVUndoFailureReporter::Reporter, kUndoFailureReporterReporterSeam>;

}  // namespace

std::string KVUndoFailureReporter::FormatMessage(Operation operation, const std::string& actionName,
                                                 const std::string& reason) {
    std::string word =
        (operation == Operation::kUndo ? KVStrings::Korvel::kUndoWord : KVStrings::Korvel::kRedoWord)
            .GetString();
    // Without this fallback an empty string resource would give " Typing failed" with no verb.
    if (word.empty()) word = operation == Operation::kUndo ? "Undo" : "Redo";
    // An empty name and reason leave no stray space or colon: "Undo failed. The undo history was
    // cleared."
    std::string text = actionName.empty() ? word : word + " " + actionName;
    text += " failed";
    if (!reason.empty()) text += ": " + reason;
    return text + ". The undo history was cleared.";
}

void KVUndoFailureReporter::Report(Operation operation, const std::string& actionName,
                                   const std::string& reason) {
    try {
        const std::string message = FormatMessage(operation, actionName, reason);
        KVLogStream::Log(message);
        // Comes after the log call, so a reporter that throws cannot cost the log line.
        if (const Reporter& reporter = ReporterSlot::Get()) reporter(message);
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // Reporting must not turn a handled failure into a new one.
    }
}

KVUndoFailureReporter::Reporter KVUndoFailureReporter::SetReporter(Reporter reporter) {
    // Moving from a std::function leaves it unspecified, so the slot must be assigned next even
    // when the new reporter is empty.
    Reporter previous = std::move(ReporterSlot::Get());
    ReporterSlot::Get() = std::move(reporter);
    return previous;
}
