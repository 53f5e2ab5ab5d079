#include "Common/Files/KVSaveTemporary.h"

#include <string_view>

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
