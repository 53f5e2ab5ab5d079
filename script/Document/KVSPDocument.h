#pragma once
// KVSPDocument: the document of one screenplay.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Common/Core/KVKeptForm.h"
#include "Common/Notify/KVNotificationNames.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "script/Document/KVKeptElements.h"

class KVElementList;
class KVIDataStream;
class KVODataStream;
class KVRTText;
class KVScript;
class KVSPCommandHndlr;
class KVSPDocumentHeader;
class KVSPStatusCaptions;
class KVSPText;
class KVSplitViewState;
class StHideOmittedScenes;
class StHideScriptNotes;

// Owns the script and the title page, makes a complete new script when it is first asked for (a
// document made to be read replaces it unseen, so one read whole never makes it), and reads and
// writes the native document body: the header, the script text, the title page, the window
// state, the security, the page format and the split-view state. A secured document is written
// with the legacy data-file signature and reopens read-only. It follows only its own text's,
// script's and notes' notifications, so that one document's changes never mark, re-watermark or
// replace another. Main thread only.
class KVSPDocument : public KVFolioDocument {
public:
    // The export flow that is running.
    static constexpr int kNoExport = 0;
    static constexpr int kExportingScript = 1004;
    static constexpr int kExportingBeatBoard = 1007;

    // Posted with this document as sender and a std::shared_ptr<KVIStream> payload: the
    // document reads itself from the stream.
    static constexpr const char* kReadInStream = "Read in Stream";
    static constexpr const char* kWatermarkChanged = KVNotificationNames::kWatermarkChanged;
    static constexpr const char* kPageSizeChanged = KVNotificationNames::kPageSizeChanged;
    static constexpr const char* kScenePropertiesChanged = KVNotificationNames::kScenePropertiesChanged;
    static constexpr const char* kBeatBoardWasEdited = KVNotificationNames::kBeatBoardWasEdited;
    // The alert shown when a secured document opens, and the suffix of a beat-board export's name.
    static constexpr int kSecuredAlertIndex = 262;

    // While one stands, the screenplays made are made for a file to be read into (as opening a
    // file makes its document, window first): their new script's title page words wait, as they
    // do for a document made during the read itself. Main thread only.
    class MadeForReading {
    public:
        MadeForReading() { ++sMadeForReading; }
        ~MadeForReading() { --sMadeForReading; }
        MadeForReading(const MadeForReading&) = delete;
        MadeForReading& operator=(const MadeForReading&) = delete;
    };
    static constexpr int kBeatBoardNameIndex = 556;

    // The platform document (not owned) may be null.
    explicit KVSPDocument(KVPlatformDocument* platformDocument = nullptr);
    ~KVSPDocument() override;
    KVSPDocument(const KVSPDocument&) = delete;
    KVSPDocument& operator=(const KVSPDocument&) = delete;

    // Replaces the script by a new one with the new-script set-up.
    void ResetScript();

    // A plain stream is read and written as the data file it holds. Throws KVNotAKorvelFileException for a
    // stream without a data-file header, and KVFileVersionException for a header of another kind or of a
    // newer format; a stream that fails later leaves the document as it was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    // Reads the document through a reader of an older format that fills the script (a version-4
    // document): then the text layout is prepared, the scene list rebuilt and the steps that end
    // every read of an old stream format run. What the reader throws reaches the caller.
    void ReadForeign(const std::function<void()>& read);
    int GetPageCount() override;
    // Posts "Active Document Was Marked Dirty" with the script as sender and hands the flag to
    // the platform document; nothing without one.
    void SetModified(bool modified) override;
    // Both texts refuse edits while the document is secured.
    void SetSecured(bool secured) override;
    bool Export() override;
    // The beat-board export flow.
    bool ExportBeatBoard();
    std::string GetDefaultFileName() override;

    KVFolioText* GetFolioText() const override;
    KVMultiPageText* GetTitlePageText() const override;
    KVScript* GetScript() const;
    KVSPText* GetText() const;
    std::shared_ptr<KVSPText> GetSharedText() const;
    // The title page text, its words read first when they wait (SetWaitingTitlePage).
    const std::shared_ptr<KVRTText>& GetTitlePage() const;
    // A title page whose words a file holds, read into its text by `read` the first time anyone
    // asks for the text (GetTitlePage, GetTitlePageText): the window opens on the script, and
    // most sessions never look at the title page. The text's own settings (paper, colours) stand
    // meanwhile. An empty function, or a title page made or replaced, drops what waits unread.
    using TitlePageRead = std::function<void(KVRTText&)>;
    void SetWaitingTitlePage(TitlePageRead read);
    // Drops what waits unread: a file's words, or the new script's template words, which leave
    // the page as removing them once in would have.
    void DropWaitingTitlePage();
    // Whether the title page's words wait to be read.
    bool IsTitlePageWaiting() const { return static_cast<bool>(mTitlePageRead); }

    int GetExportMode() const { return mExportMode; }
    void SetExportMode(int mode) { mExportMode = mode; }
    bool IsExportingScript() const { return mExportMode == kExportingScript; }
    bool IsExportingBeatBoard() const { return mExportMode == kExportingBeatBoard; }

    bool IsTemplate() const { return mTemplate; }
    void SetTemplate(bool isTemplate) { mTemplate = isTemplate; }
    // The byte size of the stream last read or written.
    int GetSavedSize() const { return mSavedSize; }

    // Handed to and from the platform document when it keeps a split view (KVSplitViewHost);
    // otherwise applying does nothing. The state answered is always valid: without a host, or
    // when the host's is not, it is KVSplitViewState::Default().
    void ApplySplitViewState(const KVSplitViewState& state);
    KVSplitViewState GetSplitViewState();

    // While a print preview is open the script notes and the omitted scenes are hidden; ending
    // it shows the notes, then the omitted scenes again (only what the preview hid).
    void BeginPrintPreview() override;
    void EndPrintPreview() override;
    bool IsInPrintPreview() const { return mNotesGuard != nullptr; }
    // A KVScriptPrintMgr over the document's print settings.
    std::unique_ptr<KVPrintMgr> CreatePrintManager() override;

    // Whether the stream holds a native screenplay this build reads: a data-file header, then a
    // screenplay header of format 500 or later readable by format 500. Leaves the stream rewound.
    static bool IsNativeScriptStream(KVIDataStream& stream);

    // The words the spelling checker passes over in this script: the ignored words of the given
    // document's text (none when it has no text); every SmartType character name as written, in
    // capitals and in title case; and the entries of the SmartType lists as written, in capitals
    // and in lower case (locations, times of day, transitions) or title case (scene intros,
    // extensions).
    std::set<std::string> GetSpellingIgnoreWords(const KVFolioDocument& document) const;
    // Those of this document.
    std::set<std::string> GetIgnoredWords() const override { return GetSpellingIgnoreWords(*this); }
    // Replaces the script's element set (KVSPText::SetElements, restyled; the list is completed
    // there) with the dual-dialogue blocks taken out meanwhile, so that their speeches take the
    // new formats too; drawing waits until the end, and the first character that was in view is
    // scrolled back into view.
    void ReplaceElements(KVElementList& elements);

    // Registers for the notifications of the document's own text, script and notes (again,
    // after the script was replaced).
    void ObserveText() override;
    void Notify(const KVNotification& notification) override;

private:
    struct NativeBody;

    // The new script and title page, made once unless a read replaced them first.
    void EnsureContent() const;
    void MakeContent();
    void MakeScript();
    void MakeTitlePage();
    void ReadWaitingTitlePage() const;
    void ApplyReadOnly();
    void ReadNative(KVIDataStream& stream);
    void InstallNativeBody(NativeBody& body, int streamSize);
    // After either path: the text laid out, notes anchored, scenes listed; the embedded objects
    // and header fields of a stream of an old format converted to their current records.
    void FinishReading(std::int32_t streamFormat);
    void ConvertOldRecords();
    void WriteNative(KVODataStream& stream);
    void ShowSecuredAlert();
    void ReadFromPayload(const KVNotification& notification);
    bool RunExport(int mode);
    const void* DocumentSender() const { return static_cast<const KVDocument*>(this); }

    // Declared before the script, so that the script goes first. Made on first use (EnsureContent).
    std::shared_ptr<KVRTText> mTitlePage;
    // What reads the title page's words into it, while they wait (SetWaitingTitlePage).
    mutable TitlePageRead mTitlePageRead;
    // Whether what waits is the new script's template.
    mutable bool mTemplateTitlePageWaits = false;
    static inline int sMadeForReading = 0;
    std::unique_ptr<KVScript> mScript;
    bool mContentPending = true;
    int mExportMode = kNoExport;
    bool mTemplate = false;
    int mSavedSize = 0;
    // Declared after the script: they reach it when they go.
    std::unique_ptr<StHideScriptNotes> mNotesGuard;
    std::unique_ptr<StHideOmittedScenes> mOmittedScenesGuard;

    // ---- document commands ----
public:
    // Records "Save As PDF", then runs the script's PDF save dialog proposing the full title;
    // true when the PDF was written.
    bool SaveAsPDF() override;
    // While the beat board is exported: the beat-board PDF, the one format offered (and found by
    // its description); otherwise none here.
    std::vector<KVSaveAsFormat> GetExportFormats() override;
    KVSaveAsFormat GetSaveAsFormat(const std::string& description) override;
    // The handler of the document's own commands and menu states, on this document.
    KVSPCommandHndlr GetCommandHandler();
    // The builder of the status-area captions of this document's window.
    KVSPStatusCaptions GetStatusCaptions();

    // ---- elements kept as read ----
public:
    KVKeptElements& GetKeptElements() { return mKeptElements; }
    const KVKeptElements& GetKeptElements() const { return mKeptElements; }

private:
    KVKeptElements mKeptElements;

    // ---- what the last save kept ----
public:
    // What the document's writer kept of its last save for its next (the bytes of the text's
    // paragraphs); the document never reads it. Null when none.
    KVKeptForm* GetKeptSave() const { return mKeptSave.get(); }
    void SetKeptSave(std::unique_ptr<KVKeptForm> kept) { mKeptSave = std::move(kept); }
    std::unique_ptr<KVKeptForm> TakeKeptSave() { return std::move(mKeptSave); }

private:
    std::unique_ptr<KVKeptForm> mKeptSave;
};
