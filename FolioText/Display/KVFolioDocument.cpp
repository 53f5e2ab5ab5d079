/*
 * Connects a text to the document around it: files and memory blocks, saving and dated copies,
 * commands, the modified state, preview layout, printing and page pictures. File and memory
 * reading both end in Read, and file writing goes through Write, so the stream form is settled in
 * one place. ObserveText makes the document the text's listener and a notification observer;
 * events arriving from then on mark the document modified unless it is being read. The destructor
 * undoes both links. Most queries accept a document without a text and answer an empty or neutral
 * value, while Read and Write throw.
 */
#include "FolioText/Display/KVFolioDocument.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Common/Core/KVException.h"
#include "Common/Document/KVNotAKorvelFileException.h"
#include "Common/Document/KVPlatformDocument.h"
#include "Common/Document/KVSaveDocumentAsCommand.h"
#include "Common/Document/KVSaveDocumentCommand.h"
#include "Common/Events/KVTextEvent.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintPreviewContext.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Display/KVWatermarkCommand.h"
#include "FolioText/Display/StShowPagesInSpeedView.h"
#include "FolioText/Paged/KVMultiPageText.h"

namespace {

// The growth step of the memory a document is read from.
constexpr int kReadBlockGrowth = 256;

// A file stream that could not be opened throws, as every transfer through it would.
void RequireOpen(const KVFileStream& stream) {
    if (stream.GetStatus() != 0) throw KVFileException(stream.GetStatus());
}

}  // namespace

KVFolioDocument::~KVFolioDocument() {
    // The centre may be gone already at shutdown, so it is asked for in the form that can answer
    // null.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) {
        // By now the parts of a derived class are destroyed, so observers should use the sender as
        // an identity and not as a whole document.
        centre->PostNotification(kDocumentClosed, static_cast<const void*>(this));
        centre->RemoveObserver(this);
    }
    // Others may share the text and keep it alive, so it must not go on holding a pointer to this
    // document.
    StopListening();
    mSpellMgr.reset();
}

// ---- The text ------------------------------------------------------------------------------

KVMultiPageText* KVFolioDocument::GetText() const {
    // Null also when there is a text but it is not a multi-page one.
    return dynamic_cast<KVMultiPageText*>(GetFolioText());
}

std::shared_ptr<KVMultiPageText> KVFolioDocument::GetTextShared() const {
    KVFolioText* text = GetFolioText();
    // The weak pointer joins the existing ownership; making a new shared_ptr from the raw pointer
    // would delete the text twice. The result is null if no shared_ptr owns the text.
    return text ? std::dynamic_pointer_cast<KVMultiPageText>(text->weak_from_this().lock()) : nullptr;
}

// ---- KVDocument ----------------------------------------------------------------------------

void KVFolioDocument::Read(KVIStream& stream) {
    KVFolioText* text = GetFolioText();
    if (!text) throw KVException("The document has no text to read into", 0);
    auto* data = dynamic_cast<KVIDataStream*>(&stream);
    // Only a data stream has its header checked, and a failure throws before the text has read
    // anything. Other kinds of stream go straight to the object.
    if (data && !data->OpenHeader()) throw KVNotAKorvelFileException();
    stream.ReadObject(*text);
}

void KVFolioDocument::Write(KVOStream& stream) {
    KVFolioText* text = GetFolioText();
    if (!text) throw KVException("The document has no text to write", 0);
    stream.Reset();
    stream.WriteObject(*text);
}

int KVFolioDocument::GetPageCount() {
    KVFolioText* text = GetFolioText();
    return text ? text->GetPageCount(KVFolioText::PageLayout::kLayOut) : 0;
}

void KVFolioDocument::InvalidateWindow() {
    KVDocument::InvalidateWindow();
    if (KVFolioText* text = GetFolioText()) text->Redraw();
}

std::vector<KVSaveAsFormat> KVFolioDocument::GetExportFormats() {
    KVPlatformDocument* platform = GetPlatformDocument();
    return platform ? platform->GetExportFormats() : std::vector<KVSaveAsFormat>();
}

std::vector<KVSaveAsFormat> KVFolioDocument::GetSaveAsFormats() {
    KVPlatformDocument* platform = GetPlatformDocument();
    return platform ? platform->GetNativeFormats() : std::vector<KVSaveAsFormat>();
}

// Export formats are searched first, so they win when both lists hold the same description. No
// match gives the null format.
KVSaveAsFormat KVFolioDocument::GetSaveAsFormat(const std::string& description) {
    for (const auto& formats : {GetExportFormats(), GetSaveAsFormats()})
        for (const KVSaveAsFormat& format : formats)
            if (format.GetDescription() == description) return format;
    return KVSaveAsFormat::GetNullFormat();
}

std::string KVFolioDocument::MakeDatedCopyName(const std::string& title, std::time_t when,
                                               const std::string& folder, const std::string& extension) {
    // Only the part after the last dot goes: "My.Play.txt" becomes "My.Play". A title without an
    // extension but with a dot is cut there too.
    const std::size_t dot = title.rfind('.');
    std::string name = dot == std::string::npos ? title : title.substr(0, dot);
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp is fourteen digits for a four-digit year, which fits with its terminator.
    char stamp[20] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    name += ' ';
    name += stamp;
    // With no folder there is nothing to compare against, so the name is returned without a check
    // for duplicates.
    if (folder.empty()) return name;
    const std::string suffix = extension.empty() ? std::string() : "." + extension;
    const auto taken = [&](const std::string& candidate) {
        std::error_code error;
        // With the error code a failed lookup does not throw; it answers false and the name counts
        // as free.
        return std::filesystem::exists(std::filesystem::path(folder) / (candidate + suffix), error);
    };
    std::string candidate = name;
    // The unnumbered name counts as the first, so the next ones tried end in " 2", " 3" and so on.
    for (int number = 2; taken(candidate); ++number) candidate = name + " " + std::to_string(number);
    return candidate;
}

bool KVFolioDocument::SaveDatedCopy() {
    const std::vector<KVSaveAsFormat> formats = GetSaveAsFormats();
    if (formats.empty()) return false;
    const KVFileSpec file = GetFileSpec();
    // A document without a file yet gives an empty folder, which skips the duplicate check.
    const std::string folder =
        file.IsEmpty() ? std::string() : std::filesystem::path(file.GetPath()).parent_path().string();
    // The check for an existing file uses the first format's extension only, although SaveAs is
    // offered the whole list.
    const std::string name =
        MakeDatedCopyName(GetWindowTitle(0), std::time(nullptr), folder, formats.front().GetExtension());
    return SaveAs(formats, name, kDatedCopyTitle, true);
}

KVCommand KVFolioDocument::CreateCommand(int commandID) {
    switch (commandID) {
        case kSaveCommand:
            return KVCommand(new KVSaveDocumentCommand(this));
        case kSaveAsCommand:
            return KVCommand(new KVSaveDocumentAsCommand(this));
        case kWatermarkCommand:
            return KVCommand(new KVWatermarkCommand(this));
        default:
            return KVDocument::CreateCommand(commandID);
    }
}

bool KVFolioDocument::ExecuteCommand(int commandID) {
    return CreateCommand(commandID).Execute();
}

bool KVFolioDocument::UpdateCommandUI(KVCommandUIObject& item) {
    // The command is made just to validate the item and is dropped afterwards. An id that yields
    // no command falls to the undo handler's validation.
    const KVCommand command = CreateCommand(item.GetTag());
    if (command.IsEmpty()) return KVUndoCmdHandler::UpdateCommandUI(item);
    return command.UpdateUI(item);
}

// ---- Following the text --------------------------------------------------------------------

void KVFolioDocument::OnTextEvent(const KVTextEvent& event) {
    // Other bits may be set along with the flag, hence the mask. Changes made while reading are
    // the file's own content and must not mark the document as modified.
    if ((event.GetValue() & kContentChangedFlag) && !IsReading()) SetModified(true);
}

void KVFolioDocument::Notify(const KVNotification&) {
    // The notification is not examined, so whatever this object is registered for counts as a
    // change.
    if (!IsReading()) SetModified(true);
}

void KVFolioDocument::ObserveText() {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    // Dropping the old registrations first lets this be called again, for the same text or a new
    // one, without doubled notifications.
    centre.RemoveObserver(this);
    KVFolioText* text = GetFolioText();
    if (!text) return;
    // Only a different text is let go here. If the old one has died, the lock gives null, which
    // also differs, and the stale reference is cleared.
    if (text != mListenedText.lock().get()) StopListening();
    text->SetTextListener(this);
    mListenedText = text->weak_from_this();
    for (const char* name : {KVFolioText::kTextChanged, kDocModified})
        centre.AddObserver(this, name, text->GetSubjectSender());
}

void KVFolioDocument::StopListening() {
    const std::shared_ptr<KVFolioText> text = mListenedText.lock();
    // The listener is cleared only while it is still this document, so one that has since taken
    // its place is kept.
    if (text && text->GetTextListener() == this) text->SetTextListener(nullptr);
    mListenedText.reset();
}

void KVFolioDocument::SetTextEventsEnabled(bool enabled) {
    if (KVFolioText* text = GetFolioText()) text->SetTextEventsEnabled(enabled);
}

// ---- Print preview -------------------------------------------------------------------------

void KVFolioDocument::PrepareTextLayout() {
    // Preview layout needs a multi-page text; with another kind, or none, nothing happens.
    KVMultiPageText* text = GetText();
    if (!text) return;
    text->SetCenterHorizontally(true);
    text->SetDocumentOption(kPageGap);
    // The page is measured after the two settings above have been made.
    const KVGenericRect<int> page = text->GetPageRect();
    KVGenericRect<int> view{0, kFirstPageTop, page.width, page.height};
    // A surface wider than the page (at the text's zoom) shows the page in its middle.
    const int zoom = std::max(1, text->GetZoomLevel());
    // This expresses the surface width in unzoomed units, multiplying in long long to avoid
    // overflow. At twice the default zoom a surface of 1600 counts as 800, so a page 600 wide
    // moves right by 100. The lower bound of 1 on the zoom prevents a division by zero.
    const int surfaceWidth = static_cast<int>(static_cast<long long>(text->GetSurfaceBounds().width) *
                                              KVFolioText::kDefaultZoom / zoom);
    if (surfaceWidth > view.width) view.x += (surfaceWidth - view.width) / 2;
    text->SetViewRect(view);
    text->SaveViewOrigin();
    const int length = text->GetTextLength();
    // The whole text is invalidated after the view rectangle is set, then laid out to its end, so
    // earlier line and page breaks are not reused.
    text->InvalidateRange(KVRangeSpec(0, length));
    text->LayoutUpTo(KVPositionSpec(length));
}

int KVFolioDocument::GetFirstVisiblePage() {
    KVFolioText* text = GetFolioText();
    return text ? text->GetFirstVisiblePage() : 0;
}

int KVFolioDocument::ClampPageIndex(int page) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
    // bounds.
    return std::clamp(page, 0, std::max(0, GetPageCount()));
}

KVString KVFolioDocument::GetPageLabel(int page) const {
    const KVFolioText* text = GetFolioText();
    return text ? text->GetPageLabel(page) : KVString();
}

int KVFolioDocument::GetPageIndexForLabel(const std::string& label) const {
    const KVFolioText* text = GetFolioText();
    // A document without a text answers -1, because 0 could be taken for a page.
    return text ? text->FindPageByLabel(KVString(label)) : -1;
}

// ---- The binary stream form ----------------------------------------------------------------

void KVFolioDocument::ReadFromMemory(const void* bytes, int length) {
    // A null pointer is accepted only with length 0; that gives an empty block, which then goes
    // through the same reading path.
    if (length < 0 || (!bytes && length > 0)) throw KVException("No document data to read", 0);
    KVMemObject block(length, kReadBlockGrowth);
    block.Write(bytes, length);
    // Writing leaves the position at the end of the block, so it is rewound before the data stream
    // reads from it.
    block.SetPosition(0);
    KVIDataStream stream(block);
    Read(stream);
}

void KVFolioDocument::ReadFromFile(const KVFileSpec& spec) {
    KVFileStream file(KVFile(spec), KVFileStream::kRead);
    // Checked before a data stream is built on the file, so an open failure surfaces with its own
    // status instead of as a bad header.
    RequireOpen(file);
    KVIDataStream stream(file);
    Read(stream);
}

void KVFolioDocument::WriteToFile(const KVFileSpec& spec) {
    // The document is written to the temporary file KVSafeSave supplies, not directly to the
    // target. An open or flush that throws leaves the callback as an exception.
    KVSafeSave::Write(spec, [this](KVFile& temporary) {
        KVFileStream file(temporary, KVFileStream::kWrite);
        RequireOpen(file);
        {
            // The inner block destroys the data stream before the file is flushed, so the flush
            // comes after its last output.
            KVODataStream stream(file);
            Write(stream);
        }
        // The destructor cannot report a failed final write: flush here so a failure is seen.
        file.Flush();
    });
}

// ---- Spelling ------------------------------------------------------------------------------

std::set<std::string> KVFolioDocument::GetIgnoredWords() const {
    const KVFolioText* text = GetFolioText();
    return text ? text->GetMarkedRanges().GetIgnoredWords() : std::set<std::string>();
}

void KVFolioDocument::Print() {
    // Speed view has no pages: the job paginates the text as it prints.
    StShowPagesInSpeedView pages(GetText());
    const std::unique_ptr<KVPrintMgr> manager = CreatePrintManager();
    // Without a print manager nothing is printed. The page scope above lasts until the dialog call
    // returns.
    if (manager) manager->PrintWithDialog();
}

// The picture shows the page as a file of it would: the revision page colours and the watermark
// with the text.
bool KVFolioDocument::DrawPagePicture(KVGraphics& picture, int page) {
    KVFolioText* text = GetFolioText();
    if (!text) return false;
    // This scope must come before the page count: in speed view there would be no pages to check
    // the index against or to find an offset in.
    const StShowPagesInSpeedView pages(GetText());
    if (page < 0 || page >= GetPageCount()) return false;
    const KVRangeSpecStartOrEnd pageStart(KVRangeSpecStartOrEnd::kStart, KVPageRangeSpec(page));
    // The page drawer takes a text offset, not a page index, so the page is turned into the offset
    // of its start.
    const int offset = text->ResolveOffset(KVPositionSpec(pageStart));
    const KVMultiPageText* paged = GetText();
    // A text that is not multi-page has no page rectangle, so its view rectangle gives the size of
    // the picture.
    const KVGenericRect<int> sheet = paged ? paged->GetPageRect() : text->GetViewRect();
    KVPrintPreviewContext context(picture, {0, 0, sheet.width, sheet.height});
    const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
    KVPrintPageDrawer::DrawPrintPage(*printer, *text, context, offset, KVPrintPageDrawer::PageColors::kShown);
    return true;
}
