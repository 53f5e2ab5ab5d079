#pragma once
// KMDocument: the Linux platform document over a top-level QWidget window.
#include <QPointer>
#include <memory>
#include <string>
#include "Common/Document/KVPlatformDocument.h"
#include "platform/UI/KMWindow.h"

class QWidget;

// Redraws through update(), keeps the modified state as the widget's windowModified, the title
// as its window title, the window state through KMWindow, and the document's file specification.
// The widget is not owned and may go first; the answers then are those of a document without a
// window.
class KMDocument : public KVPlatformDocument {
public:
    KMDocument(std::shared_ptr<KVDocument> document, QWidget* widget);
    ~KMDocument() override;

    void InvalidateWindow() override;
    void SetModified(bool modified) override;
    bool IsModified() override;
    // The title as set (without Qt's modified placeholder); empty without a window.
    std::string GetWindowTitle(int mode) override;
    void SetWindowTitle(const std::string& title) override;
    void ShowStatusText(const KVString& text) override;
    void HideStatusText() override;
    // Saves to the document's file; false when it has none or saving fails.
    bool Save() override;
    KVWindow* GetWindow() override;
    KVWindowState GetWindowState() override;
    void ApplyWindowState(const KVWindowState& state) override;
    // Saves through the document (a complete file replaces the old one), then marks it unmodified
    // and remembers the file. Answers false when saving failed.
    bool SaveToFileSpec(const KVFileSpec& spec) override;
    void WriteToFile(KVFile& file) override;
    bool HasFile() override;
    KVPrintSpec GetPrintSpec() override;
    KVFileSpec GetFileSpec() override { return mFileSpec; }
    void SetFileSpec(const KVFileSpec& spec) { mFileSpec = spec; }
    // Closes the window unless the document refuses to close.
    void Close() override;
    bool SaveAs() override;

    const std::string& GetStatusText() const { return mStatusText; }

private:
    QPointer<QWidget> mWidget;
    KMWindow mWindow;
    KVFileSpec mFileSpec;
    std::string mStatusText;
};
