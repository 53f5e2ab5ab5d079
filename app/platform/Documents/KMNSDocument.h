#pragma once
// KMNSDocument: the application's document, through which every document is opened, saved,
// named, shown in windows and closed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Documents/KVDocumentTypes.h"

class KMDocument;
class KMDocumentWindowController;
class KMUndoActions;
class KVPendingSave;

// The error a failed native write answers: domain "SaveError", code 1.
struct KMDocumentError {
    static constexpr const char* kSaveErrorDomain = "SaveError";
    static constexpr int kSaveErrorCode = 1;
    // The disk (or the writer's quota) had no room for the file.
    static constexpr int kDiskFullCode = 2;
    std::string domain;
    int code = 0;
};

// Owns the platform document (KMDocument: for real documents a script or text document, which
// owns the core document) and the window controllers. It never reads or writes a format itself:
// reading and the native write go through the document factory, every other type through the
// exporters. A document without a file of its own shows a name of its own (untitled templates,
// imports and legacy documents); once it has a file, it shows the file's name. Main thread only.
class KMNSDocument {
public:
    using SaveOperation = KVDocumentTypes::SaveOperation;

    // An empty document: no platform document, no file, no window controller.
    KMNSDocument();
    virtual ~KMNSDocument();
    KMNSDocument(const KMNSDocument&) = delete;
    KMNSDocument& operator=(const KMNSDocument&) = delete;

    // A new untitled document read from the default template; false when it could not be read.
    bool InitWithType();
    // Reads the file as a document of the type; false when it is not one (nothing changes then
    // but the file and type recorded).
    bool InitWithContentsOfURL(const std::string& path, const std::string& type);

    // Makes the platform document of the data through the document factory, chosen by the
    // type's extension. A document of another type than the native one takes an untitled name
    // and no file. False, with the previous content dropped, when no document was made.
    virtual bool ReadFromData(const std::string& data, const std::string& type);
    // The bytes of the document as the type: the native type through the document factory, a
    // failure of which fills the error (domain "SaveError", code 1) where given; the other types
    // through the exporters, a failure of which answers nothing without an error.
    virtual std::optional<std::string> DataOfType(const std::string& type, KMDocumentError* error);
    // Writes the data of the type to the path through the program's safe save, replacing the file
    // only once the whole new data is written; after a save or save-as (never a save-to) the
    // platform document keeps a backup copy under the file's name. False when nothing was
    // written (the file is then as it was); a failed native write fills the error where given.
    bool WriteSafelyToURL(const std::string& path, const std::string& type, SaveOperation operation,
                          KMDocumentError* error);

    // The message shown when the file of a revert cannot be read.
    static constexpr const char* kRevertUnreadableMessage =
        "The document could not be reverted because its file cannot be read. Your changes are kept.";
    // Records "Revert", then reads the document's own file again; false without a file.
    bool RevertDocumentToSaved();
    // Replaces the document's content by what the file of the type holds, under a progress display
    // "Reverting NAME"; the window leaves full screen and is hidden meanwhile, and shown again
    // afterwards. A file that cannot be read, or does not read as a document, is reported and the
    // document keeps its content and its edits; false then.
    bool RevertToContentsOfURL(const std::string& path, const std::string& type);
    virtual std::vector<std::string> WritableTypesForSaveOperation(SaveOperation operation);

    // Takes the platform document's window controller and shows the document's name in it.
    void MakeWindowControllers();
    void AddWindowController(std::unique_ptr<KMDocumentWindowController> controller);
    void ShowWindows();
    KMDocumentWindowController* GetFirstWindowController() const;
    const std::vector<std::unique_ptr<KMDocumentWindowController>>& GetWindowControllers() const {
        return mWindowControllers;
    }

    // Whether the document may close: the platform document agrees (true without one), and a
    // modified document is saved first or its changes given up when the user says so.
    bool CanClose();
    // When a save to the document's own file is done with.
    enum class Finishing {
        // Before the save answers: its answer is the save's outcome.
        kBeforeAnswering,
        // Its content is written before it answers; the flush and the rename finish on the save
        // thread, and the document counts as saved only when they have (FinishPendingSave): the
        // writer's own Save command, which looks at no answer.
        kOnSaveThread,
    };
    // Records "Save", then writes the document to its file as the native type and marks it
    // saved; a document without a file asks for one in the Save As panel first. A refused write is
    // reported to the user and answers false, as does a cancelled panel (silently). A save that
    // finishes on the save thread answers true once its content is written; a failure after that
    // is reported when it is known, and the document stays modified.
    bool SaveDocument(Finishing finishing = Finishing::kBeforeAnswering);
    // Waits for a save to the document's own file that is still finishing and takes its outcome:
    // the document is saved unless it was edited since the save took its content, the file is
    // noted among the recent documents and backed up; or the failure is reported as a failed
    // save's, the old file whole and the document still modified. False only for a failure. Runs
    // by itself on the main thread once the save thread is done; every save, close, revert and
    // export asks it first.
    bool FinishPendingSave();
    // Whether a save to the document's own file is still finishing.
    bool HasPendingSave() const { return mPendingSave != nullptr; }
    // Records "Save As", then asks for a file in the Save As panel, which offers the types of a
    // Save As, and writes the document there. The document then has that file, shows its name
    // and is saved. False when the user cancelled or the write failed (reported to the user).
    bool SaveDocumentAs();
    // Whether the core document has changes that are not saved.
    bool IsModified() const;
    // Records "Close", closes the windows and leaves the document controller, which destroys the
    // document (the windows first, then the platform document and with it the core document)
    // once the event loop turns; a document outside the controller releases them at once.
    void Close();
    bool IsClosed() const { return mClosed; }

    // The undo and redo actions over the core document of a document read from data; null for a
    // blank document.
    KMUndoActions* GetUndoManager() const { return mUndoManager.get(); }

    // The platform document; null until a document was read or made.
    KMDocument* GetMacDocument() const { return mKMDocument.get(); }
    const std::shared_ptr<KMDocument>& GetSharedMacDocument() const { return mKMDocument; }

    // The document's own name while it has one, else the file's name, else "Untitled".
    std::string GetDisplayName() const;
    // The name chosen by the document itself; empty while the file's name applies.
    const std::string& GetDocumentTitle() const { return mDocumentTitle; }
    // A path drops the document's own name: a saved document shows its file's name from then on.
    void SetFileURL(const std::string& path);
    const std::string& GetFileURL() const { return mFileURL; }
    const std::string& GetFileType() const { return mFileType; }
    void SetFileType(const std::string& type) { mFileType = type; }
    // The path being written while a write is under way; empty otherwise.
    const std::string& GetWriteToURL() const { return mWriteToURL; }
    // The document's own name, else its file's last path component, else its window's title.
    std::string GetDescription() const;
    // The file's name without its extension; empty without a file.
    std::string GetNameOfFile() const;

    // Takes the untitled name of the type that the name gives, unique among the open documents.
    void SetUniqueDisplayName(const std::string& name);
    // Takes the name as it stands (a document made by a command that names it).
    void SetDocumentTitle(const std::string& name);
    // Takes the untitled name that a document of the type with the name gets, unique among the
    // open documents.
    void SetUntitledName(const std::string& name, const std::string& type);
    // Records the usage event of an export to the type (nothing for the native type).
    static void RecordExportEvent(const std::string& type);

protected:
    // Replaces the platform document (the previous one, if any, is released).
    void SetMacDocument(std::shared_ptr<KMDocument> document);
    // After a platform document was made from data of the type: untitled unless native, new undo
    // actions over the core document, the front document may have changed.
    void FinishReading(const std::string& type);
    std::optional<std::string> WriteNativeType();
    std::optional<std::string> WriteNonNativeType(const std::string& type);

private:
    void SynchronizeWindowTitles();
    // The platform document the factory makes of the data of the type; null when it makes none
    // or fails.
    std::shared_ptr<KMDocument> CreateFromData(const std::string& data, const std::string& type);
    // Reads the file as the type into a new platform document that replaces the present one;
    // false, with the present one kept, when the file cannot be read or does not read.
    bool ReadAgain(const std::string& path, const std::string& type);
    // Saves to the document's file; a document without a file asks for one first. A failed write
    // is reported and answers false.
    bool SaveToOwnFile(Finishing finishing);
    // Writes the native content to the document's file and leaves the rest to the save thread;
    // a failure before the hand-over is reported and answers false.
    bool StartOwnFileSave();
    // After a save or save-as to `path`: the recent documents and the backup.
    void NoteSavedFile(const std::string& path);
    // Tells the writer why the save failed: a full disk by its own alert.
    void ReportSaveFailure(const KMDocumentError& error, const std::string& name);
    // Runs the Save As panel and writes the document to the chosen file.
    bool RunSaveAsPanel();
    // The name the Save As panel proposes: the file's name without extension, else the display
    // name.
    std::string GetProposedSaveName() const;

    std::shared_ptr<KMDocument> mKMDocument;
    // Declared after the platform document, so that it goes first.
    std::unique_ptr<KMUndoActions> mUndoManager;
    std::vector<std::unique_ptr<KMDocumentWindowController>> mWindowControllers;
    std::string mDocumentTitle;
    std::string mWriteToURL;
    std::string mFileURL;
    std::string mFileType;
    bool mClosed = false;
    // The save to the document's own file still finishing on the save thread; null when none.
    struct PendingSave;
    std::shared_ptr<PendingSave> mPendingSave;
};
