#pragma once
// KVPlatformDocument: the platform's side of a document, owning its window and its file.
#include <memory>
#include <string>
#include <vector>
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVWindowState.h"

class KVDocument;
class KVFile;
class KVWindow;

// The document holds it as a plain pointer and it refers back to its document by shared
// pointer. Its destructor marks the document closed and detaches it.
class KVPlatformDocument {
public:
    explicit KVPlatformDocument(std::shared_ptr<KVDocument> document = nullptr);
    virtual ~KVPlatformDocument();
    KVPlatformDocument(const KVPlatformDocument&) = delete;
    KVPlatformDocument& operator=(const KVPlatformDocument&) = delete;

    // Redraws the window.
    virtual void InvalidateWindow() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool IsModified() = 0;
    virtual std::string GetWindowTitle(int mode) = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    // A status text shown around an automatic save.
    virtual void ShowStatusText(const KVString& text) = 0;
    virtual void HideStatusText() = 0;
    // The platform's ordinary save; answers whether it saved.
    virtual bool Save() = 0;
    // Runs the document's own save command (id 5).
    virtual void SaveWithCommand();
    // The window object, or null without a window.
    virtual KVWindow* GetWindow() = 0;
    // The default state without a window.
    virtual KVWindowState GetWindowState() = 0;
    virtual void ApplyWindowState(const KVWindowState& state) = 0;
    // Saves the document to the file as the native document type.
    virtual bool SaveToFileSpec(const KVFileSpec& spec) = 0;
    // Writes the document into the file.
    virtual void WriteToFile(KVFile& file) = 0;
    // Whether the document has a file on disk.
    virtual bool HasFile() = 0;
    virtual KVPrintSpec GetPrintSpec() = 0;
    // The empty specification without a file.
    virtual KVFileSpec GetFileSpec() = 0;
    virtual void Close() = 0;
    // The platform's own Save As; answers whether it saved.
    virtual bool SaveAs() = 0;
    // The formats the document can be exported to, and those it is saved in, in the order the
    // save panels offer them: the platform side is the one that knows every format of the
    // program. None here.
    virtual std::vector<KVSaveAsFormat> GetExportFormats() { return {}; }
    virtual std::vector<KVSaveAsFormat> GetNativeFormats() { return {}; }

    const std::shared_ptr<KVDocument>& GetDocument() const { return mDocument; }
    // Replaces the document referred to (it is not attached here: see KVDocument::Attach).
    void SetDocument(std::shared_ptr<KVDocument> document) { mDocument = std::move(document); }

private:
    std::shared_ptr<KVDocument> mDocument;
};
