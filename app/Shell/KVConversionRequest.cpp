/*
 * Finds the folder given after a command-line option and lists the legacy files directly inside a
 * folder, as sorted absolute paths.
 */
#include "app/Shell/KVConversionRequest.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::optional<std::string> KVConversionRequest::FolderAfter(const std::vector<std::string>& arguments,
                                                            const std::string& option) {
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    // An option that comes last has no value and counts as absent. Of a repeated option, the first
    // occurrence is used.
    if (found == arguments.end() || std::next(found) == arguments.end()) return std::nullopt;
    return *std::next(found);
}

bool KVConversionRequest::IsLegacyFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    const std::size_t dot = name.rfind('.');
    // Only the part after the last dot is compared, and case matters. A name without a dot never
    // matches.
    return dot != std::string::npos && name.compare(dot + 1, std::string::npos, kLegacyExtension) == 0;
}

std::vector<std::string> KVConversionRequest::ListLegacyFiles(const std::string& folder,
                                                              std::error_code* failure) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    // Made absolute so that the paths still hold after the working directory changes.
    const fs::path absolute = fs::absolute(folder, error);
    if (!error) {
        fs::directory_iterator entry(absolute, error);
        // The directory order differs from one file system to the next; the name order does not.
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
            if (IsLegacyFileName(entry->path().filename().string()))
                files.push_back(entry->path().lexically_normal().string());
        }
    }
    // A listing that fails midway returns nothing rather than a part; `failure` tells this from an
    // empty folder.
    if (error) files.clear();
    if (failure) *failure = error;
    std::sort(files.begin(), files.end());
    return files;
}
