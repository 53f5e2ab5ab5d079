#include "Common/Files/KVSaveTemporary.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "Common/Files/KVSaveThread.h"

namespace {

// Hidden, and an extension of no file kind, so nothing takes the file for a document.
constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".korvel-saving";

}  // namespace

std::string KVSaveTemporary::NameFor(const std::string& name) {
    return std::string(kPrefix) + name + std::string(kSuffix);
}

bool KVSaveTemporary::IsTemporaryName(const std::string& name) {
    const std::string_view view(name);
    return view.size() > kPrefix.size() + kSuffix.size() && view.starts_with(kPrefix) &&
           view.ends_with(kSuffix);
}

void KVSaveTemporary::RemoveLeftOver(const std::string& path) {
    // A save still finishing on the save thread owns its temporary: it is never a left-over.
    KVSaveThread::Drain();
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target = fs::canonical(fs::path(path), error);
    if (error) target = fs::path(path);
    if (!target.has_filename()) return;
    const fs::path temporary = target.parent_path() / NameFor(target.filename().string());
    // A link is removed itself, never followed; a folder of that name is no save's.
    const fs::file_type type = fs::symlink_status(temporary, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::symlink) return;
    fs::remove(temporary, error);
}
