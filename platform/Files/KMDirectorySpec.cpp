/*
 * Holds a folder as absolute, normalised text and adds the trailing separator only when a path is
 * handed out. Callers can therefore append an entry name directly, while comparisons and parent
 * lookup work on the plain form. The disk is consulted by Exists and, when two texts differ, by
 * IsEqual.
 */
#include "platform/Files/KMDirectorySpec.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An empty path stays empty; a slash added to it would name the root.
std::string WithSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// The absolute path without trailing separators; the root stays "/".
std::string PlainAbsolute(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) absolute = fs::path(path);
    // Works on the text alone: "/a/b/../c/" becomes "/a/c/", then "/a/c", even if b is a link.
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

KMDirectorySpec::KMDirectorySpec(const std::string& path) : mPath(PlainAbsolute(path)) {}

bool KMDirectorySpec::Exists() const {
    std::error_code error;
    return fs::is_directory(fs::path(mPath), error);
}

std::string KMDirectorySpec::GetPath() const {
    return WithSlash(mPath);
}

std::string KMDirectorySpec::GetParentPath() const {
    return WithSlash(fs::path(mPath).parent_path().string());
}

bool KMDirectorySpec::IsEqual(const KVDirectorySpecImp& other) const {
    const auto* spec = dynamic_cast<const KMDirectorySpec*>(&other);
    if (!spec) return GetPath() == other.GetPath();
    if (mPath == spec->mPath) return true;
    std::error_code errorA;
    std::error_code errorB;
    const fs::path a = fs::weakly_canonical(fs::path(mPath), errorA);
    const fs::path b = fs::weakly_canonical(fs::path(spec->mPath), errorB);
    // Both errors are checked because two failed lookups would give equal empty paths.
    return !errorA && !errorB && a == b;
}
