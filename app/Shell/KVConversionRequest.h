#pragma once
// KVConversionRequest: what the command line asks of a conversion of legacy documents.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

// `korvel --kvr-src FOLDER --kvr-dest FOLDER` converts each legacy document (".kvr") of the
// source folder into a native document in the destination folder. Both options are needed; each
// is matched exactly and takes the argument after its first occurrence. Plain data: no platform
// calls beyond listing a folder.
class KVConversionRequest {
public:
    static constexpr const char* kLegacyExtension = "kvr";

    // The folder the first occurrence of the option names: the argument after it; none when the
    // option is missing or is the last argument.
    static std::optional<std::string> FolderAfter(const std::vector<std::string>& arguments,
                                                  const std::string& option);
    // Whether a folder entry of that name is taken: not hidden (no leading "."), and its
    // extension, after the last ".", is exactly "kvr" (so "B.KVR" is not).
    static bool IsLegacyFileName(const std::string& name);
    // The folder's own entries (not those of its subfolders) that are taken, as absolute paths in
    // the order of their names; empty when the folder cannot be listed, which `error` (when
    // given) then says.
    static std::vector<std::string> ListLegacyFiles(const std::string& folder,
                                                    std::error_code* error = nullptr);
};
