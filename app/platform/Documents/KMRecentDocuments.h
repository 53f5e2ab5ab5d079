#pragma once
// KMRecentDocuments: the program's list of the documents opened or saved most recently.

#include <string>
#include <vector>

// Kept in the application's preferences under "Recent Documents" as a dictionary from the
// position ("1", "2", ...) to the file's full path, most recent first, at most kMaximumCount
// entries. The Open Recent menu shows a part of it (KMRecentOpenedMgr). A store that cannot be
// read or written gives an empty list and keeps what it had: recording a document never fails
// the open or save that asked for it. Main thread only.
class KMRecentDocuments {
public:
    static constexpr const char* kPreferenceKey = "Recent Documents";
    // The largest maximum the Open Recent menu offers.
    static constexpr int kMaximumCount = 60;

    // Most recent first; entries that are no full paths are left out.
    static std::vector<std::string> GetPaths();
    // Puts the file at the front (moving it there when it is listed already) and drops the
    // entries beyond kMaximumCount.
    static void Note(const std::string& path);
    // Takes the paths out of the list.
    static void Remove(const std::vector<std::string>& paths);
    static void Clear();

    KMRecentDocuments() = delete;

private:
    static void Store(const std::vector<std::string>& paths);
};
