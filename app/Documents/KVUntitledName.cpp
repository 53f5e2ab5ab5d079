/*
 * Builds a display name in two steps: the document type picks the base name, then a number is
 * added if an open document already shows it. Types that keep their name skip the second step, so
 * two of them can show the same name.
 */
#include "app/Documents/KVUntitledName.h"

#include <unordered_set>

#include "app/Documents/KVDocumentTypes.h"

namespace KVUntitledName {

namespace {

constexpr const char* kDocument = "Document";

// The name up to its last ".", or the whole name without one.
std::string CutAtLastDot(const std::string& name) {
    // Only the last extension goes: "Pilot.v2.kvxt" gives "Pilot.v2", and ".kvxt" gives an empty
    // name.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

bool KeepsItsName(const std::string& type) {
    return KVDocumentTypes::IsLegacyFileType(type);
}

std::string BaseName(const std::string& name, const std::string& type) {
    const std::string cut = CutAtLastDot(name);
    if (KeepsItsName(type) || KVDocumentTypes::IsLegacyTemplateType(type)) return cut;
    if (KVDocumentTypes::IsScreenplayTemplate(type)) return std::string(kUntitled) + " " + cut;
    return std::string(kUntitled) + " " + kDocument;
}

std::string CreateUniqueName(const std::vector<std::string>& openNames, const std::string& baseName) {
    const std::unordered_set<std::string> taken(openNames.begin(), openNames.end());
    if (!taken.contains(baseName)) return baseName;
    // At most one more candidate than there are names: the search always ends.
    for (std::size_t number = 2;; ++number) {
        // With "Untitled Document" and "Untitled Document 2" open, number 2 is taken and the
        // result is "Untitled Document 3".
        std::string candidate = baseName + " " + std::to_string(number);
        if (!taken.contains(candidate)) return candidate;
    }
}

std::string UniqueDisplayName(const std::string& name, const std::string& type,
                              const std::vector<std::string>& openNames) {
    const std::string base = BaseName(name, type);
    return KeepsItsName(type) ? base : CreateUniqueName(openNames, base);
}

}  // namespace KVUntitledName
