#pragma once
// KVDocument: the cross-platform base of every document.
#include <memory>
#include <string>
#include <vector>
#include "Common/Document/KVDocumentSecurity.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVCommand.h"
#include "Common/UI/KVWindowState.h"
#include "Common/Undo/KVUndoCmdHandler.h"
#include "Common/Undo/KVUndoMgr.h"

class KVDocumentDelegate;
class KVIStream;
class KVOStream;
class KVPlatformDocument;
class KVUserDataCollection;
class KVWindow;

// Joins the platform-independent document to the platform document that shows and stores it,
// keeps its modified state, security and images-hidden flags and user data, runs the Save As and
// Export flows, makes document commands and lets an optional delegate veto or observe some
// actions. Every document is its own undo manager and undo command handler. Documents are held
// by shared pointer; all live documents are listed in the order they were last attached.
// Main thread only.
class KVDocument : public KVUndoMgr,
                   public KVUndoCmdHandler,
                   public std::enable_shared_from_this<KVDocument> {
public:
    // Command ids the document kinds answer in CreateCommand.
    static constexpr int kSaveCommand = 5;
    static constexpr int kSaveAsCommand = 6;
    // Posted (without sender) by SetModified for both values of the flag.
    static constexpr const char* kMarkedDirtyNotification = "Active Document Was Marked Dirty";

    KVDocument();
    explicit KVDocument(KVPlatformDocument* platformDocument);
    ~KVDocument() override;
    KVDocument(const KVDocument&) = delete;
    KVDocument& operator=(const KVDocument&) = delete;

    virtual KVDocument* GetDocument() { return this; }
    // The document kinds throw KVNotAKorvelFileException when the stream is not a data file.
    virtual void Read(KVIStream& stream) = 0;
    virtual void Write(KVOStream& stream) = 0;
    virtual int GetPageCount() = 0;
    // Posts "Active Document Was Marked Dirty" and hands the flag to the platform document;
    // nothing without one.
    virtual void SetModified(bool modified);
    virtual void SetSecured(bool secured) { mSecurity.SetSecured(secured); }
    virtual void InvalidateWindow();
    // What SaveToFile does with a locked (read-only) file.
    enum LockedFilePolicy { kRefuseLockedFile, kReplaceLockedFile };

    // Writes the document to the file as a document of kind 6, replacing an existing file only
    // once the new data is completely written and on disk. A link is followed: the linked file is
    // replaced and the link stays; a link to nothing is refused. The replaced file's mode, owner
    // and group carry over as far as permitted. Throws KVFileLockedException for a locked file
    // unless `policy` says to replace it, and KVFileException when the file cannot be written or
    // replaced; the old file is then whole.
    virtual void SaveToFile(const KVFileSpec& spec, LockedFilePolicy policy = kRefuseLockedFile);
    // The Export flow over GetExportFormats.
    virtual bool Export();
    // Runs the save dialog over the formats; answers whether the document was saved.
    virtual bool SaveAs(const std::vector<KVSaveAsFormat>& formats, const std::string& defaultName,
                        const std::string& title, bool flag);
    // Closes the document and opens its file again. When the file cannot be opened, says so and
    // keeps the document with its edits.
    virtual void Revert();
    // The command for a command id; the base answers an empty command.
    virtual KVCommand CreateCommand(int commandID);
    virtual KVFileSpec GetFileSpec();
    // The title without its extension.
    virtual std::string GetDefaultFileName() { return GetTitle(1); }
    // The save-as format whose description (the text the save panel shows) is given; the base
    // answers the null format.
    virtual KVSaveAsFormat GetSaveAsFormat(const std::string& description);
    virtual bool CanClose();
    virtual void SetImagesHidden(bool hidden) { mImagesHidden = hidden; }
    virtual bool AreImagesHidden() { return mImagesHidden; }
    virtual std::vector<KVSaveAsFormat> GetExportFormats() { return {}; }
    virtual std::vector<KVSaveAsFormat> GetSaveAsFormats() { return {}; }
    virtual KVSaveAsFormat GetExportFormat(const std::string& extension);

    // KVUndoCmdHandler: the document is its own undo manager.
    KVUndoMgr* GetUndoMgr() override { return this; }

    // Stores the platform document (null allowed) and moves the document to the end of the list.
    void Attach(KVPlatformDocument* platformDocument);
    KVPlatformDocument* GetPlatformDocument() const { return mPlatformDocument; }
    bool IsModified();
    bool IsSecured() const { return mSecurity.IsSecured(); }
    KVDocumentSecurity GetSecurity() const { return mSecurity; }
    void SetSecurity(const KVDocumentSecurity& security) { mSecurity = security; }
    std::string GetWindowTitle(int mode);
    // Mode 1: the title with everything from its last dot on removed; other modes: as given.
    std::string GetTitle(int mode);
    // Sets the window title, then tells the delegate.
    void SetWindowTitle(const std::string& title);
    // The file's name when the file exists, otherwise the window title.
    std::string GetFileName();
    bool HasFile();
    bool Save();
    // Has the platform document run the save command (id 5).
    void SaveWithCommand();
    void ShowStatusText(const KVString& text);
    void HideStatusText();
    KVWindow* GetWindow();
    KVWindowState GetWindowState();
    // Applies the state unless the delegate refuses it.
    void ApplyWindowState(const KVWindowState& state);
    KVPrintSpec GetPrintSpec();
    // Has the platform document close itself and marks the document closed.
    void Close();
    bool IsClosed() const { return mClosed; }
    // The plain Save As flow over GetSaveAsFormats.
    bool RunSaveAsFlow();
    // The user-data collection (created empty with the document; see KVUserDataCollection).
    KVUserDataCollection* GetUserData() const { return mUserData.get(); }
    KVDocumentDelegate* GetDelegate() const { return mDelegate; }
    void SetDelegate(KVDocumentDelegate* delegate) { mDelegate = delegate; }

    // All live documents, in the order they were last attached.
    static const std::vector<KVDocument*>& GetDocumentList();

    // Called by a platform document that is going away: marks the document closed and forgets
    // the platform document when it is the attached one.
    void PlatformDocumentDestroyed(KVPlatformDocument* platformDocument);

private:
    KVPlatformDocument& RequirePlatformDocument() const;
    bool RunSaveFlow(const std::vector<KVSaveAsFormat>& formats, const std::string& defaultName,
                     const std::string& title, bool flag);
    static std::vector<KVDocument*>& List();

    bool mImagesHidden = false;
    KVPlatformDocument* mPlatformDocument = nullptr;
    KVDocumentSecurity mSecurity;
    bool mClosed = false;
    std::shared_ptr<KVUserDataCollection> mUserData;
    KVDocumentDelegate* mDelegate = nullptr;
};
