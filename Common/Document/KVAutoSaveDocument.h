#pragma once
// KVAutoSaveDocument: what automatic saving needs of a document.

#include <string>

// The face of an open document that the auto-save manager works on; the document base implements
// it. Main thread only.
class KVAutoSaveDocument {
public:
    virtual ~KVAutoSaveDocument() = default;

    virtual bool IsModified() const = 0;
    // The document's file name as the user sees it.
    virtual std::string GetFileName() const = 0;
    // Shows and hides a status text in the document's window.
    virtual void ShowStatusText(const std::string& text) = 0;
    virtual void HideStatusText() = 0;
    // Saves through the document's own save command, which reports its own failures.
    virtual void SaveWithCommand() = 0;
};
