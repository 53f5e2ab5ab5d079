#pragma once
// KVGenericSaveAsDialog: a plain "Save As" panel that asks for one file name.

#include <string>

#include "Common/Files/KVFileSpec.h"

// Made by the common dialog factory with a default name and owned by the caller. It offers no
// format choice: callers that need an extension ask for the file with it.
class KVGenericSaveAsDialog {
public:
    KVGenericSaveAsDialog() = default;
    KVGenericSaveAsDialog(const KVGenericSaveAsDialog&) = delete;
    KVGenericSaveAsDialog& operator=(const KVGenericSaveAsDialog&) = delete;
    virtual ~KVGenericSaveAsDialog() = default;

    // Runs the panel modally; true when the user confirmed a file.
    virtual bool DoModal() = 0;
    // The confirmed file; an empty file spec before a confirmed run.
    virtual KVFileSpec GetFileSpec() = 0;
    // The confirmed file with the extension (no dot) appended as AppendExtension says; an empty
    // file spec before a confirmed run.
    virtual KVFileSpec GetFileSpecWithExtension(const std::string& extension) = 0;

    // The file name (or the last component of a path) with "." + extension appended unless the
    // name already ends with exactly that suffix (case-sensitive) and is longer than it:
    // "Scene" and "Scene.TXT" get ".txt", "Scene.txt" stays, ".txt" becomes ".txt.txt".
    static std::string AppendExtension(const std::string& name, const std::string& extension);
};
