#pragma once
// KVConversionLog: the log of the documents a command-line conversion could not convert.

#include <string>

// "LOG.txt" in a folder (the conversion's destination, its current directory): each failure adds
// a line feed and the line "\"NAME\" did not convert" to what the file held (read as UTF-8), and
// the whole text replaces the file through the safe save. A log that cannot be read counts as
// empty; a failed write is ignored, since the conversion goes on either way.
class KVConversionLog {
public:
    static constexpr const char* kFileName = "LOG.txt";

    // The line a failure adds, without the line feed before it.
    static std::string FailureLine(const std::string& name);
    // Adds the failure of the named document to the log in the folder.
    static void AppendFailure(const std::string& folder, const std::string& name);
    // How many failures this process has added to a log so far (also those whose write failed),
    // so that a caller can tell whether a failure it saw has been recorded already.
    static unsigned long GetFailureCount();
};
