#include "xml/Cursor/detail/KVXMLSchemaLocation.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "xml/Cursor/KVXMLFactory.h"

namespace fs = std::filesystem;

namespace {

// A location with a scheme ("http:", "file:", ...) is never read, even one that names a local
// file, so that the check's rule does not depend on how the library resolves URLs.
bool HasScheme(const std::string& location) {
    const auto colon = location.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = location[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (f == file.end() || *f != *part) return false;
    }
    return f != file.end();
}

}  // namespace

namespace KVXMLSchemaLocation {

std::string FindBundledSchema(const std::string& location) {
    const std::string folderName = KVXMLFactory::GetSchemaFolder();
    if (location.empty() || folderName.empty() || HasScheme(location)) return {};
    std::error_code error;
    const fs::path folder = fs::canonical(folderName, error);
    if (error) return {};
    const fs::path named(location);
    const fs::path file = fs::canonical(named.is_absolute() ? named : folder / named, error);
    if (error || !fs::is_regular_file(file, error) || !IsInside(file, folder)) return {};
    return file.string();
}

}  // namespace KVXMLSchemaLocation
