/*
 * Sorts a string file's lines into a list name and indexed strings; AddText only splits the bytes
 * and leaves classification to AddLine.
 */
#include "Common/Strings/KVStringResList.h"

namespace {
bool StartsWithMarker(const std::string& line, const char* marker) {
    return line.size() >= 2 && line[0] == marker[0] && line[1] == marker[1];
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

void KVStringResList::AddLine(const std::string& line) {
    // Skipped lines use up no index: after "//a", "x", "", "y", x is at 0 and y at 1.
    if (line.empty()) return;
    if (StartsWithMarker(line, "//")) return;
    if (StartsWithMarker(line, "##")) {
        mName = line.substr(2);
        return;
    }
    mStrings.push_back(line);
}

void KVStringResList::AddText(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
        AddLine(std::string(bytes.substr(pos, end - pos)));
        while (end < bytes.size() && IsLineEnd(bytes[end])) ++end;
        pos = end;
    }
}

const std::string* KVStringResList::GetStoredString(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= mStrings.size()) return nullptr;
    // Adding a line later may reallocate the vector and leave this pointer dangling.
    return &mStrings[static_cast<std::size_t>(index)];
}
