#pragma once
// KMDocumentController: the application's open documents, and the opening of files into them.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "app/platform/Documents/KMFreedMemory.h"

class KMNSDocument;
class QFileInfo;

// Owns every open application document, in the order they were added; a closed document leaves
// the list at once and is destroyed once the event loop turns, so the code that closed it may
// still finish with it.
//
// Every open of a file goes through OpenDocumentWithContentsOfURL, which opens synchronously on
// the main thread. Opens never nest: one asked for while another runs (from the launch, from an
// event processed while a file is read, from a completion handler) waits in a queue and runs, in
// the order asked, as soon as the running one is done. Main thread only.
class KMDocumentController {
public:
    enum class Display { kHidden, kShown };
    // Told the document opened (null when none did) and whether it was open already.
    using CompletionHandler = std::function<void(KMNSDocument* document, bool alreadyOpen)>;

    // Posted after each open, also of a file that was open already, when the document's content is
    // a text object: the opened path as the data, the core document as the sender.
    static constexpr const char* kDocumentOpenedNotification = KVNotificationNames::kDocumentOpened;
    static constexpr const char* kFileOpenEvent = "File Open";
    static constexpr const char* kOpenRTFEvent = "OpenRTF";
    static constexpr const char* kOpenTXTEvent = "OpenTXT";
    // What the user is told when a file cannot even be handed to the document factory; the
    // factory itself tells about a file it cannot read as a document.
    static constexpr const char* kMissingFileText = "The file does not exist.";
    static constexpr const char* kUnreadableFileText = "The file cannot be read.";
    static constexpr const char* kUnknownKindText = "Korvel does not open files of this kind.";
    static constexpr const char* kTooLargeFileText = "The file is too large to be a Korvel document.";

    KMDocumentController() = default;
    ~KMDocumentController();
    KMDocumentController(const KMDocumentController&) = delete;
    KMDocumentController& operator=(const KMDocumentController&) = delete;

    // The process's one controller.
    static KMDocumentController& GetShared();

    // Takes the document into the list and answers it.
    KMNSDocument& AddDocument(std::unique_ptr<KMNSDocument> document);
    // Takes the document out of the list; it is destroyed on the next turn of the event loop
    // (at once without a Qt application). Nothing for a document not in the list.
    void RemoveDocument(KMNSDocument& document);
    // Destroys the documents removed so far.
    void DestroyRemoved();
    // Closes every open document and destroys them all at once: the program's end, before the
    // services their texts need stop.
    void CloseAllDocuments();

    std::vector<KMNSDocument*> GetDocuments() const;
    // The documents front to back: the most recently added first.
    std::vector<KMNSDocument*> GetOrderedDocuments() const;
    // The display name of every open document.
    std::vector<std::string> GetDisplayNames() const;
    bool Contains(const KMNSDocument& document) const;
    // The open document whose file the path names (the same file by any path); null when none.
    KMNSDocument* DocumentForURL(const std::string& path) const;

    // File > Open: records "File Open", asks for files of the readable types (several may be
    // chosen) and, once the dialog has gone, opens each chosen file in turn.
    void OpenDocument();
    // Opens each file in turn, shown.
    void OpenURLs(const std::vector<std::string>& paths);
    // Opens the file (a relative path from the current folder), or brings the document that
    // has it open to the front; then tells the handler (may be empty), posts "document opened" and records
    // the usage event of an imported kind. Answers the document; null when nothing opened (the user has been
    // told why) and when the open had to wait for a running one: it then runs later and only the handler
    // hears of it.
    KMNSDocument* OpenDocumentWithContentsOfURL(const std::string& path, Display display,
                                                CompletionHandler handler = {});
    // The documents opened or saved most recently, most recent first (KMRecentDocuments). Each
    // open that gives a document and each save or save-as that writes one notes its file.
    std::vector<std::string> GetRecentDocumentURLs() const;
    void NoteNewRecentDocumentURL(const std::string& path);
    void RemoveRecentDocumentURLs(const std::vector<std::string>& paths);
    void ClearRecentDocuments();

    // Whether an open is under way.
    bool IsOpening() const { return mOpening; }
    // What gives freed memory back after opens and closes.
    const KMFreedMemory& GetFreedMemory() const { return mFreedMemory; }
    // Records "OpenRTF" for a document opened from RTF, "OpenTXT" from plain text, nothing for
    // another type.
    static void TrackOpenFile(const KMNSDocument& document);

private:
    struct PendingOpen {
        std::string path;
        Display display;
        CompletionHandler handler;
    };

    // One open, with no other running.
    KMNSDocument* OpenNow(const PendingOpen& open);
    // The readable type of the file's extension; empty, the user told why, when the file is
    // missing, cannot be read or is of no kind the application opens.
    static std::string OpenableType(const QFileInfo& file);
    // Reads the file as a new document of the type in the list, with its windows, while a
    // progress dialog captioned with the file's name is up; null (the factory has told the user)
    // when it did not read.
    KMNSDocument* ReadDocument(const std::string& path, const std::string& type, Display display);
    // Runs the opens that waited, in order, until none is left.
    void RunPendingOpens();

    std::vector<std::unique_ptr<KMNSDocument>> mDocuments;
    std::vector<std::unique_ptr<KMNSDocument>> mRemoved;
    std::deque<PendingOpen> mPendingOpens;
    bool mOpening = false;
    KMFreedMemory mFreedMemory;
};
