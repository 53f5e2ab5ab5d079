/*
 * Adds an extension to a file name or path unless it is already there.
 */
#include "Common/UI/KVGenericSaveAsDialog.h"

std::string KVGenericSaveAsDialog::AppendExtension(const std::string& name, const std::string& extension) {
    const std::string suffix = "." + extension;
    const std::size_t slash = name.rfind('/');
    const std::size_t nameLength = slash == std::string::npos ? name.size() : name.size() - slash - 1;
    // The name must be longer than the suffix: "a/.txt" with "txt" becomes "a/.txt.txt". The match
    // is case-sensitive.
    if (nameLength > suffix.size() && name.ends_with(suffix)) return name;
    return name + suffix;
}
