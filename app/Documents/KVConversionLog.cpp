/*
 * Rebuilds the whole log text in memory for each failure, the old bytes plus one line, and keeps a
 * count for the process.
 */
#include "app/Documents/KVConversionLog.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSafeSave.h"

namespace {

unsigned long gFailureCount = 0;

}  // namespace

std::string KVConversionLog::FailureLine(const std::string& name) {
    return "\"" + name + "\" did not convert";
}

void KVConversionLog::AppendFailure(const std::string& folder, const std::string& name) {
    // Counted before the file is touched, so a failed write still shows in the count.
    ++gFailureCount;
    const std::filesystem::path path = std::filesystem::path(folder) / kFileName;
    std::string text;
    if (std::ifstream in(path, std::ios::binary); in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The line feed comes first, so a log that started empty opens with a blank line.
    text.append("\n").append(FailureLine(name));
    try {
        KVSafeSave::WriteBytes(KVFileSpec(path.string()), text);
    } catch (const KVAssert&) {
        // Handlers are tried in order: this one must stay ahead of the KVException handler, which
        // drops what it catches.
        throw;
    } catch (const KVException&) {
        // The conversion goes on without its log line.
    }
}

unsigned long KVConversionLog::GetFailureCount() {
    return gFailureCount;
}
