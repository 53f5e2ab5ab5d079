#pragma once
// NoSlashDelegate1: the file-name guard of the save panels.

#include <functional>
#include <string>
#include <vector>

// Refuses, with an alert, a file name that contains ":" and a path that is the file of a document
// open in the application, so that the panel stays open for another name. The open documents'
// paths come from a source the application installs; without one, the files of the live core
// documents are used. Main thread only.
class NoSlashDelegate1 {
public:
    using OpenDocumentPaths = std::function<std::vector<std::string>()>;

    // False, after an alert, when the file name (UTF-8) contains ":".
    static bool IsValidFilename(const std::string& fileName);
    // False, after an alert naming the open document's file (with advice as informative text),
    // when the path is, once both are standardised, the file of an open document.
    static bool IsFreePath(const std::string& path);
    // Installs the source of the open documents' paths (empty: the live core documents' files).
    static void SetOpenDocumentPaths(OpenDocumentPaths source);
    // The path made absolute with "." and ".." resolved, and for an existing file its links.
    static std::string StandardPath(const std::string& path);

    NoSlashDelegate1() = delete;
};
