#pragma once
// KVFolioDocument: a document whose content is a text object.

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Print/KVPrintMgr.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Display/KVTextListener.h"

class KVCommandUIObject;
class KVFileSpec;
class KVFolioText;
class KVGraphics;
class KVPrintMgr;
class KVFolioTextSpellMgr;
class KVMultiPageText;

// The common part of the screenplay and the rich-text documents: what follows from the content
// being one text. It makes the document commands (save, save as, watermark), follows its text's
// change events and its "Text Changed" and "Doc Modified" notifications to mark itself modified,
// reads and writes the text's binary stream form from memory and files, answers the page queries
// of print preview, and keeps the spelling manager of the window that shows it. Each kind makes
// and owns its text; everything here reaches it through GetFolioText.
// Its end is announced: "document closed", with the address of this KVFolioDocument part as
// sender (receivers only compare it; the document is gone by then). Main thread only.
class KVFolioDocument : public KVDocument, public KVTextListener, public KVObserver {
public:
    static constexpr const char* kDocumentClosed = "document closed";
    // Posted by a text's undo delegate with the text as sender; marks the document modified as
    // the text's "Text Changed" does.
    static constexpr const char* kDocModified = KVNotificationNames::kDocModified;
    // The command ids made here besides KVDocument's save (5) and save as (6).
    static constexpr int kWatermarkCommand = 1313;
    // The text event bit that says the content changed.
    static constexpr int kContentChangedFlag = 1;
    // Between pages in page display, in points (0.2 inch), and the view's top above the first page.
    static constexpr int kPageGap = 14;
    static constexpr int kFirstPageTop = kPageGap / 2;

    using KVDocument::KVDocument;
    // Stops following the text and tells it to send no more events here.
    ~KVFolioDocument() override;

    // The document's text; null while it has none.
    virtual KVFolioText* GetFolioText() const = 0;
    // The title page of a screenplay document; null for every other kind.
    virtual KVMultiPageText* GetTitlePageText() const { return nullptr; }
    // The text as a paged text; null when it has none or it is not one.
    KVMultiPageText* GetText() const;
    // The same, shared; empty when the text is not one or nothing shares it.
    std::shared_ptr<KVMultiPageText> GetTextShared() const;

    // ---- KVDocument ----
    // The text as one stream object (the kinds that keep more read their own body); a data
    // stream without a data-file header throws KVNotAKorvelFileException.
    void Read(KVIStream& stream) override;
    // Resets the stream (a data stream writes its header then), then writes the text.
    void Write(KVOStream& stream) override;
    // The text's pages, laid out first; 0 without a text.
    int GetPageCount() override;
    // The window, then the whole text, redrawn.
    void InvalidateWindow() override;
    // 5 save, 6 save as, 1313 watermark; every other id goes to KVDocument (an empty command).
    KVCommand CreateCommand(int commandID) override;

    // The formats of the Export and Save As panels, as the platform document lists them for the
    // document's kind (none without a platform document).
    std::vector<KVSaveAsFormat> GetExportFormats() override;
    std::vector<KVSaveAsFormat> GetSaveAsFormats() override;
    // The first export format, else save format, whose description is the text; the null format
    // when none is.
    KVSaveAsFormat GetSaveAsFormat(const std::string& description) override;

    // ---- The dated copy ----
    static constexpr const char* kDatedCopyTitle = "Save Backup As";
    // The window title cut before its last ".", a blank and the local time as "%Y%m%d%H%M%S";
    // while a file of that name with the extension stands in the folder (an empty folder path
    // counts as none), " 2", " 3", ... follow, so the name proposed never replaces a file.
    static std::string MakeDatedCopyName(const std::string& title, std::time_t when,
                                         const std::string& folder, const std::string& extension);
    // The Save As panel over the save formats only, proposing the dated name in the document's
    // folder; the copy leaves the document's own file and modified state alone. Answers whether
    // a copy was written.
    bool SaveDatedCopy();

    // The command for the id, executed; false for an empty command.
    bool ExecuteCommand(int commandID);
    // The command for the item's tag updates the item and answers; an id without a command here
    // leaves Undo and Redo to the undo command handler and answers false for the rest.
    bool UpdateCommandUI(KVCommandUIObject& item);

    // ---- Following the text ----
    // Bit 0 (the content changed) marks the document modified, except during a read; the other
    // bits (invisibles shown, scrolled, caret moved) do not.
    void OnTextEvent(const KVTextEvent& event) override;
    // Every notification that reaches the document marks it modified, except during a read.
    void Notify(const KVNotification& notification) override;
    // Drops every registration, then becomes the text's listener and registers for "Text
    // Changed" and "Doc Modified" with the text as the only sender. The kinds call it whenever
    // they have a new text, and add their own registrations after it.
    virtual void ObserveText();
    // Turns the text's change events to this document on or off; the events it held back
    // are dropped either way.
    void SetTextEventsEnabled(bool enabled);
    // While a file is read into the document (the calls nest), neither the text's events nor
    // the notifications the read sets off mark it modified: what a file holds is the document's
    // starting point, and only an edit changes it.
    void BeginReading() { ++mReading; }
    void EndReading() { --mReading; }
    bool IsReading() const { return mReading > 0; }

    // ---- Print preview and printing ----
    // Nothing here; the screenplay hides its notes and omitted scenes for the preview.
    virtual void BeginPrintPreview() {}
    virtual void EndPrintPreview() {}
    // A new print manager for the document, owned by the caller; null for a kind that cannot print.
    virtual std::unique_ptr<KVPrintMgr> CreatePrintManager() { return nullptr; }
    // In page view: the print manager's dialog, then, when the user confirms, the print.
    void Print();
    // Runs the document kind's save-as-PDF dialog; its answer (false when nothing was written).
    virtual bool SaveAsPDF() { return false; }
    // Draws page `page` (from 0) into the picture as it prints; false for a page past the last.
    bool DrawPagePicture(KVGraphics& picture, int page);
    // Lays the text out for page display: pages centred, 14 points between them, the view on the
    // page's size from {0, 7}, centred in a wider surface, kept as the page origin, all
    // paginated again. Nothing without a paged text.
    void PrepareTextLayout();
    // The page at the top of the text's surface; 0 without a text.
    int GetFirstVisiblePage();
    // The page index limited to 0 .. page count (the count itself included).
    int ClampPageIndex(int page);
    // The text's label of the page (counted from 0); empty without a text.
    KVString GetPageLabel(int page) const;
    // The page a typed label names (a number counted from 1, or what the text's own labels
    // say); -1 without a text.
    int GetPageIndexForLabel(const std::string& label) const;

    // ---- The binary stream form ----
    // Reads the document from a data-file image of `length` bytes at `bytes`. Exactly those bytes
    // are copied: a block without a terminating byte is not read past. Throws KVException for a
    // negative length or null bytes, and what Read throws for damaged data.
    void ReadFromMemory(const void* bytes, int length);
    // Reads the document from a data file. Throws KVFileException when it cannot be opened.
    void ReadFromFile(const KVFileSpec& spec);
    // Writes the document as a data file through the safe save: an existing file is replaced
    // only by a complete new one, and stays whole when the write fails (which throws).
    void WriteToFile(const KVFileSpec& spec);

    // ---- Spelling ----
    // The words spelling accepts in this document: the ignored words the text keeps.
    virtual std::set<std::string> GetIgnoredWords() const;
    // The spelling manager of the window that shows the document (may be empty).
    void SetSpellMgr(std::shared_ptr<KVFolioTextSpellMgr> spellMgr) { mSpellMgr = std::move(spellMgr); }
    void ResetSpellMgr() { mSpellMgr.reset(); }
    std::shared_ptr<KVFolioTextSpellMgr> GetSpellMgr() const { return mSpellMgr; }

protected:
    // Gives up the text this document listens to, when it still sends its events here. The
    // kinds call it first thing in their destructors, before their texts go.
    void StopListening();

private:
    std::shared_ptr<KVFolioTextSpellMgr> mSpellMgr;
    // The text whose listener this document made itself; its kind owns it, so it may go first.
    std::weak_ptr<KVFolioText> mListenedText;
    int mReading = 0;
};
