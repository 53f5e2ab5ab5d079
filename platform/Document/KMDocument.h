#pragma once
// KMDocument: the Linux platform document over a top-level QWidget window.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "Common/Document/KVPlatformDocument.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/UI/KMDocumentWindow.h"
#include "platform/UI/KMWindow.h"

class KMNSDocument;
class QObject;
class QWidget;

// Redraws through update(), keeps the modified state as the widget's windowModified, the title
// as its window title, the window state through KMWindow, and the document's file specification.
// The widget is not owned and may go first; the answers then are those of a document without a
// window. A document of the application's document layer owns its core document and its window
// object (KMDocumentWindow, whose widget then is the window) and knows the application document
// that owns it (not owned here; null for a document kept only as data).
class KMDocument : public KVPlatformDocument {
public:
    // The file kind a document is saved as unless its kind says otherwise (the native kind).
    static constexpr int kNativeFileKind = 6;

    KMDocument(std::shared_ptr<KVDocument> document, QWidget* widget);
    // A document without a core document and without a window, for the document kinds to fill.
    explicit KMDocument(KMNSDocument* owner = nullptr);
    ~KMDocument() override;

    // Holds the core document and attaches it to this platform document.
    void SetCoreDocument(std::shared_ptr<KVDocument> document);
    KVDocument* GetCoreDocument() const { return GetDocument().get(); }
    // Owns the window object from now on (a previous one is destroyed first); null removes it.
    void SetDocumentWindow(std::unique_ptr<KMDocumentWindow> window);
    KMDocumentWindow* GetDocumentWindow() const { return mDocumentWindow.get(); }
    KMNSDocument* GetNSDocument() const { return mOwner; }
    void SetNSDocument(KMNSDocument* owner) { mOwner = owner; }

    // Closes the window: this base closes it as Close does; the document kinds close their
    // application document.
    virtual void CloseWindow();
    // Writes the document to the file through a complete temporary file that then replaces the
    // target; false when writing failed (the target is then as it was).
    virtual bool SaveCopy(const KVFileSpec& spec);
    // Whether the document may close: the core document allows it (true without one).
    virtual bool CanCloseDocument();
    // Keeps a backup copy under the file name where the document kind does; this base keeps none.
    virtual void BackupFile(const std::string& fileName);
    virtual int GetSaveFileKind() { return kNativeFileKind; }
    // Redraws the active text pane where the document kind has one.
    virtual void RefreshActivePane() {}
    // The document's native XML text, complete; throws KVException where it cannot be made (and
    // in this base, whose documents have no native text).
    virtual std::string GetXMLString();

    void InvalidateWindow() override;
    // Marking modified also counts: a save that finishes later knows whether anything changed
    // since it took the content.
    void SetModified(bool modified) override;
    // How many times the document was marked modified.
    std::uint64_t GetModifiedCount() const { return mModifiedCount; }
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
    // The document's own print settings, copied from the process-wide ones on first use and kept
    // from then on, so that what a print dialog chose (the page range among it) is there for the
    // next print and the exports.
    KVPrintSpec GetPrintSpec() override;
    KVFileSpec GetFileSpec() override { return mFileSpec; }
    void SetFileSpec(const KVFileSpec& spec) { mFileSpec = spec; }
    // Closes the window unless the document refuses to close.
    void Close() override;
    bool SaveAs() override;

    const std::string& GetStatusText() const { return mStatusText; }

    // Makes the object that publishes a document to the application's bindings (its proxy).
    using ProxyMaker = std::function<std::unique_ptr<QObject>(KMDocument& document)>;
    // Installs the maker of the proxies (empty: none is made); a document that holds one keeps it.
    static void SetProxyMaker(ProxyMaker maker);
    // The document's proxy, made on first use by the installed maker and owned by the document,
    // which deletes it first when it goes; null without a maker.
    QObject* GetProxy();

private:
    // The window of the window object when there is one, else the widget given.
    QWidget* Widget() const;
    // Writes the document to the file as a complete file replacing the old one; false when it
    // has no document or the write failed.
    bool WriteCopy(const KVFileSpec& spec);

    KMNSDocument* mOwner = nullptr;
    std::unique_ptr<KMDocumentWindow> mDocumentWindow;
    QPointer<QWidget> mWidget;
    KMWindow mWindow;
    KVFileSpec mFileSpec;
    std::string mStatusText;
    std::optional<KVPrintSpec> mPrintSpec;
    std::uint64_t mModifiedCount = 0;
    // Last, so that it goes first: it may still ask the document who it is.
    std::unique_ptr<QObject> mProxy;
};
