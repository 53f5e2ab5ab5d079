/*
 * Builds the list of native save formats and derives the descriptions, the extensions and the
 * lookup by description from it. The script and the text functions share one private builder, so a
 * format added there shows up in both. Nothing is cached: the functions without a list parameter
 * build their own list on every call.
 */
#include "xml/Document/KVNativeFormats.h"

#include <memory>

#include "Common/Document/KVNullSaveAsFormat.h"
#include "xml/Document/KVXMLFormat.h"

namespace {

std::vector<KVSaveAsFormat> NativeFormats() {
    std::vector<KVSaveAsFormat> formats;
    formats.emplace_back(std::make_unique<KVXMLFormat>());
    return formats;
}

// Keeps the list's order, as Extensions does, so the entry at an index in one result and the entry
// at that index in the other belong to the same kind of format.
std::vector<std::string> Descriptions(const std::vector<KVSaveAsFormat>& formats) {
    std::vector<std::string> descriptions;
    for (const KVSaveAsFormat& format : formats) descriptions.push_back(format.GetDescription());
    return descriptions;
}

std::vector<std::string> Extensions(const std::vector<KVSaveAsFormat>& formats) {
    std::vector<std::string> extensions;
    for (const KVSaveAsFormat& format : formats) extensions.push_back(format.GetExtension());
    return extensions;
}

}  // namespace

std::vector<KVSaveAsFormat> GetScriptNativeFormats() {
    return NativeFormats();
}

std::vector<KVSaveAsFormat> GetTextNativeFormats() {
    return NativeFormats();
}

std::vector<std::string> GetScriptNativeFormatDescriptions() {
    return Descriptions(GetScriptNativeFormats());
}

std::vector<std::string> GetScriptNativeFormatExtensions() {
    return Extensions(GetScriptNativeFormats());
}

std::vector<std::string> GetTextNativeFormatDescriptions() {
    return Descriptions(GetTextNativeFormats());
}

std::vector<std::string> GetTextNativeFormatExtensions() {
    return Extensions(GetTextNativeFormats());
}

// Stops at the first match, so of two formats with equal descriptions the earlier one wins. The
// comparison is case-sensitive.
KVSaveAsFormat FindFormatByDescription(const std::vector<KVSaveAsFormat>& formats,
                                       const std::string& description) {
    for (const KVSaveAsFormat& format : formats) {
        if (format.GetDescription() == description) return format;
    }
    // An empty list ends here too, so the caller gets a handle around a format object in every
    // case and needs no separate "not found" result.
    return KVSaveAsFormat(std::make_unique<KVNullSaveAsFormat>());
}

// The list is a temporary that is gone after this statement; the returned handle shares the format
// and so keeps it alive.
KVSaveAsFormat FindScriptNativeFormatByDescription(const std::string& description) {
    return FindFormatByDescription(GetScriptNativeFormats(), description);
}

KVSaveAsFormat FindTextNativeFormatByDescription(const std::string& description) {
    return FindFormatByDescription(GetTextNativeFormats(), description);
}
