#include "script/Document/KVRTDocument.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Document/KVNotAKorvelFileException.h"
#include "Common/Document/KVSaveAsPDFDialog.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVWindowState.h"
#include "FolioText/Print/KVTextDocumentPrinter.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Document/KVRTDocumentHeader.h"
#include "script/Document/detail/KVDataStreamUse.h"

namespace {

// A record needs at least its link word, stream id and length.
constexpr int kRecordHeadBytes = 12;

// Keeps a stream's progress section open for one read or write, closing it however that ends.
template <typename Stream>
class ProgressScope {
public:
    explicit ProgressScope(Stream& stream) : mStream(stream) {}
    ~ProgressScope() { mStream.StopProgress(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Stream& mStream;
};

// A record the body cannot do without: a stream that ends before it is damaged, not empty.
void ReadRequiredObject(KVIDataStream& stream, KVStreamObject& object) {
    if (stream.GetBytesLeft() < kRecordHeadBytes) KVIStream::ThrowCorrupted();
    stream.ReadObject(object);
}

// Sizes the view to the text's pages in the text's own view mode, so that the view is as wide as
// the paper before anything is measured against it.
void SetUpForDisplay(KVRTText& text) {
    if (text.IsPageView())
        text.SetPageView();
    else if (!text.IsSpeedView())
        text.SetNormalView();
}

KVNotificationCenter& Centre() {
    return KVNotificationCenter::GetInstance();
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

KVRTDocument::KVRTDocument(KVPlatformDocument* platformDocument) : KVFolioDocument(platformDocument) {
    AdoptText(std::make_shared<KVRTText>(this));
    Initialize();
}

KVRTDocument::KVRTDocument(KVPlatformDocument* platformDocument, std::shared_ptr<KVRTText> text)
    : KVFolioDocument(platformDocument) {
    if (!text) throw KVException("KVRTDocument needs a text", 0);
    AdoptText(std::move(text));
    Initialize();
}

KVRTDocument::~KVRTDocument() {
    StopListening();
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    // Other holders may keep the text: it must not reach this document any more.
    if (mText) mText->SetUndoMgr(nullptr);
}

void KVRTDocument::AdoptText(std::shared_ptr<KVRTText> text) {
    if (mText) mText->SetUndoMgr(nullptr);
    mText = std::move(text);
    mText->SetUndoMgr(this);
    mText->SetReadOnly(IsSecured());
}

void KVRTDocument::Initialize() {
    SetUpForDisplay(*mText);
    ApplyDefaultParagraphFormat();
    ObserveText();
}

// An inch in from either side of the view.
void KVRTDocument::ApplyDefaultParagraphFormat() {
    KVParagraphDesc format = KVParagraphDesc::MakeLeftIndent(kDefaultIndent);
    format.SetRightIndent(mText->GetViewRect().width - kDefaultIndent);
    mText->SetParagraphDesc(format, KVSelectionRangeSpec());
}

// ---- Accessors -------------------------------------------------------------------------------

KVFolioText* KVRTDocument::GetFolioText() const {
    return mText.get();
}

std::shared_ptr<KVTextInterface> KVRTDocument::GetSharedText() const {
    return mText;
}

KVTextInterface* KVRTDocument::GetTextInterface() const {
    return mText.get();
}

int KVRTDocument::GetPageCount() {
    return mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
}

void KVRTDocument::SetSecured(bool secured) {
    KVFolioDocument::SetSecured(secured);
    mText->SetReadOnly(IsSecured());
}

// ---- Reading ---------------------------------------------------------------------------------

bool KVRTDocument::IsRichTextStream(KVIDataStream& stream) {
    KVRTDocumentHeader header;
    bool richText = false;
    try {
        richText = header.ReadAfterDataFileHeader(stream) && header.IsReadableRichText();
    } catch (const KVException&) {
        richText = false;
    }
    stream.Rewind();
    return richText;
}

void KVRTDocument::Read(KVIStream& stream) {
    KVDataStreamUse::AsDataStream<KVIDataStream>(stream, [this](KVIDataStream& data) { ReadNative(data); });
}

// Everything is read into a new text first; the document's own text is replaced only once the
// whole body has been read.
void KVRTDocument::ReadNative(KVIDataStream& stream) {
    KVRTDocumentHeader header;
    if (!header.ReadAfterDataFileHeader(stream)) throw KVNotAKorvelFileException();
    if (!header.IsReadableRichText()) throw KVFileVersionException();
    auto text = std::make_shared<KVRTText>(this);
    KVWindowState windowState;
    {
        stream.StartProgress();
        ProgressScope<KVIStream> progress(stream);
        ReadRequiredObject(stream, *text);
        stream.ReadObject(windowState);
    }
    Centre().RemoveObserver(this);
    AdoptText(std::move(text));
    mSavedSize = stream.GetSize();
    mTemplate = header.IsTemplate();
    if (!mTemplate && GetPlatformDocument()) ApplyWindowState(windowState);
    mText->LayoutUpTo(KVPositionSpec(mText->GetTextLength()));
    SetUpForDisplay(*mText);
    ObserveText();
}

// ---- Writing ---------------------------------------------------------------------------------

// A plain stream gets the data-file form too: without it the file could not be opened again.
void KVRTDocument::Write(KVOStream& stream) {
    KVDataStreamUse::AsDataStream<KVODataStream>(stream, [this](KVODataStream& data) { WriteNative(data); });
}

void KVRTDocument::WriteNative(KVODataStream& stream) {
    stream.Reset();
    KVRTDocumentHeader header(mTemplate);
    KVWindowState windowState = GetPlatformDocument() ? GetWindowState() : KVWindowState();
    {
        stream.StartProgress(mSavedSize);
        ProgressScope<KVOStream> progress(stream);
        stream.WriteObject(header);
        stream.WriteObject(*mText);
        stream.WriteObject(windowState);
    }
    mSavedSize = stream.GetSize();
}

std::unique_ptr<KVPrintMgr> KVRTDocument::CreatePrintManager() {
    return std::make_unique<KVTextDocumentPrinter>(GetPrintSpec(), *this);
}

bool KVRTDocument::SaveAsPDF() {
    KVSaveTextAsPDFDialog dialog(*this, GetTitle(1));
    return dialog.DoModal() != 0;
}
