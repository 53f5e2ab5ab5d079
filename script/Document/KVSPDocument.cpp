#include "script/Document/KVSPDocument.h"

#include <typeinfo>
#include <utility>

#include "Common/App/KVWaitCursor.h"
#include "Common/Core/KVException.h"
#include "Common/Core/KVRomanNumeral.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocumentSecurity.h"
#include "Common/Document/KVNotAKorvelFileException.h"
#include "Common/Document/KVPlatformDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Print/KVPageFormatState.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVWindowState.h"
#include "FolioText/Embedded/KVEmbeddedReadFlags.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Document/KVSPDocumentHeader.h"
#include "script/Document/KVSplitViewHost.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Document/StHideOmittedScenes.h"
#include "script/Document/StHideScriptNotes.h"
#include "script/Document/detail/KVDataStreamUse.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Messages/KVWatermarkChangedMessage.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Print/KVScriptPrintMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr const char* kStringList = "Korvel";
// Streams of this format and older hold embedded objects and header fields in their old records.
constexpr std::int32_t kLastOldStreamFormat = 9;

// The export mode for the length of one export flow, put back however the flow ends.
class ExportModeScope {
public:
    ExportModeScope(KVSPDocument& document, int mode) : mDocument(document) { mDocument.SetExportMode(mode); }
    ~ExportModeScope() { mDocument.SetExportMode(KVSPDocument::kNoExport); }
    ExportModeScope(const ExportModeScope&) = delete;
    ExportModeScope& operator=(const ExportModeScope&) = delete;

private:
    KVSPDocument& mDocument;
};

// A header of another kind, of an older format or of a format this build cannot read is refused
// before anything of the document changes.
void CheckReadable(const KVSPDocumentHeader& header) {
    if (!header.IsReadableScreenplay()) throw KVFileVersionException();
}

KVNotificationCenter& Centre() {
    return KVNotificationCenter::GetInstance();
}

// The third form a name is ignored in, besides as written and in capitals.
enum class ThirdForm { kTitleCase, kLowerCase };
// Title case starts each word (ICU's word breaks) with a capital.
constexpr int kWordBreaks = 1;

void AddNameForms(std::set<std::string>& words, const std::string& name, ThirdForm third) {
    words.insert(name);
    KVString upper(name);
    upper.ToUpper();
    words.insert(upper.ToStdString());
    KVString other(name);
    if (third == ThirdForm::kTitleCase)
        other.ToTitleCase(kWordBreaks);
    else
        other.ToLower();
    words.insert(other.ToStdString());
}

template <class Names>
void AddListForms(std::set<std::string>& words, const Names& names, ThirdForm third) {
    for (const auto& entry : names) AddNameForms(words, entry.GetName(), third);
}

// The names of the script's character cues (without their extensions), as the SmartType list of
// characters has them: a file whose list misses a speaker still has its name accepted.
void AddCueNames(std::set<std::string>& words, KVSPText& text) {
    std::set<std::string> names;
    for (const KVSceneSpeakersMemo::Cue& cue : KVSPTextData::Of(text).GetSpeakersMemo().GetCues(text))
        names.insert(cue.typed);
    for (const std::string& name : names) AddNameForms(words, name, ThirdForm::kTitleCase);
}

}  // namespace

// Everything a native stream holds, read in full before any of it replaces the document's own.
struct KVSPDocument::NativeBody {
    KVSPDocumentHeader header;
    std::unique_ptr<KVScript> script;
    std::shared_ptr<KVRTText> titlePage;
    KVWindowState windowState;
    KVDocumentSecurity security;
    KVPageFormatState pageFormat;
    KVSplitViewState splitView;
};

// ---- Construction ----------------------------------------------------------------------------

KVSPDocument::KVSPDocument(KVPlatformDocument* platformDocument) : KVFolioDocument(platformDocument) {}

KVSPDocument::~KVSPDocument() {
    StopListening();
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    EndPrintPreview();
    mScript.reset();
    mTitlePage.reset();
}

void KVSPDocument::ResetScript() {
    EnsureContent();
    ReadWaitingTitlePage();
    EndPrintPreview();
    Centre().RemoveObserver(this);
    mScript.reset();
    MakeScript();
    KVNewScriptDefaults::InitializeNewScript(*mScript, *mTitlePage);
    ObserveText();
}

// A document is never made const: the accessors stay const for their callers.
void KVSPDocument::EnsureContent() const {
    if (mContentPending) const_cast<KVSPDocument*>(this)->MakeContent();
}

void KVSPDocument::MakeContent() {
    mContentPending = false;
    MakeScript();
    MakeTitlePage();
    // A document being read takes its file's title page when the file has one: the template's
    // words wait until someone asks for the page, and are dropped unmade when the file's replace them.
    const bool reading = IsReading() || sMadeForReading > 0;
    KVNewScriptDefaults::InitializeNewScript(
        *mScript, *mTitlePage,
        reading ? KVNewScriptDefaults::TitlePageWords::kLater : KVNewScriptDefaults::TitlePageWords::kNow);
    if (reading) {
        SetWaitingTitlePage(&KVNewScriptDefaults::FillTitlePage);
        mTemplateTitlePageWaits = true;
    }
    // A new script's edits mark it modified, as a read one's do, so closing it asks first.
    ObserveText();
}

void KVSPDocument::MakeScript() {
    mScript = std::make_unique<KVScript>(this);
    mScript->GetText()->SetReadOnly(IsSecured());
}

void KVSPDocument::MakeTitlePage() {
    auto titlePage = std::make_shared<KVRTText>(this);
    titlePage->SetPageLabelProcs(&KVRomanNumeral::NumberToText, &KVRomanNumeral::TextToNumber);
    titlePage->SetReadOnly(IsSecured());
    mTitlePage = std::move(titlePage);
    mTitlePageRead = nullptr;
    mTemplateTitlePageWaits = false;
}

void KVSPDocument::SetWaitingTitlePage(TitlePageRead read) {
    mTitlePageRead = std::move(read);
    mTemplateTitlePageWaits = false;
}

void KVSPDocument::DropWaitingTitlePage() {
    const bool template_ = std::exchange(mTemplateTitlePageWaits, false);
    mTitlePageRead = nullptr;
    if (!template_ || !mTitlePage) return;
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    KVNewScriptDefaults::EmptyTitlePage(*mTitlePage);
}

// The read is no edit: nothing to undo, and nothing announced, as when the file was read.
void KVSPDocument::ReadWaitingTitlePage() const {
    if (!mTitlePageRead || !mTitlePage) return;
    const TitlePageRead read = std::exchange(mTitlePageRead, nullptr);
    mTemplateTitlePageWaits = false;
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    read(*mTitlePage);
}

// ---- Accessors -------------------------------------------------------------------------------

KVScript* KVSPDocument::GetScript() const {
    EnsureContent();
    return mScript.get();
}

const std::shared_ptr<KVRTText>& KVSPDocument::GetTitlePage() const {
    EnsureContent();
    ReadWaitingTitlePage();
    return mTitlePage;
}

KVSPText* KVSPDocument::GetText() const {
    KVScript* script = GetScript();
    return script ? script->GetText() : nullptr;
}

std::shared_ptr<KVSPText> KVSPDocument::GetSharedText() const {
    KVScript* script = GetScript();
    return script ? script->GetTextShared() : nullptr;
}

KVFolioText* KVSPDocument::GetFolioText() const {
    return GetText();
}

KVMultiPageText* KVSPDocument::GetTitlePageText() const {
    return GetTitlePage().get();
}

int KVSPDocument::GetPageCount() {
    KVSPText* text = GetText();
    return text ? text->GetPageCount(KVFolioText::PageLayout::kLayOut) : 0;
}

// ---- Document state --------------------------------------------------------------------------

void KVSPDocument::SetModified(bool modified) {
    KVPlatformDocument* platform = GetPlatformDocument();
    if (!platform) return;
    KVScript* script = GetScript();
    Centre().PostNotification(kMarkedDirtyNotification, script ? script->GetSubjectSender() : nullptr);
    platform->SetModified(modified);
}

void KVSPDocument::SetSecured(bool secured) {
    KVFolioDocument::SetSecured(secured);
    ApplyReadOnly();
}

void KVSPDocument::ApplyReadOnly() {
    if (KVSPText* text = GetText()) text->SetReadOnly(IsSecured());
    // A flag of the text: its words need not be read for it.
    EnsureContent();
    if (mTitlePage) mTitlePage->SetReadOnly(IsSecured());
}

bool KVSPDocument::RunExport(int mode) {
    ExportModeScope scope(*this, mode);
    return KVFolioDocument::Export();
}

bool KVSPDocument::Export() {
    return RunExport(kExportingScript);
}

bool KVSPDocument::ExportBeatBoard() {
    return RunExport(kExportingBeatBoard);
}

std::string KVSPDocument::GetDefaultFileName() {
    std::string name = KVFolioDocument::GetDefaultFileName();
    if (!IsExportingBeatBoard()) return name;
    static const std::string suffix = KVStringID(kBeatBoardNameIndex, kStringList).GetString();
    return name + suffix;
}

void KVSPDocument::BeginPrintPreview() {
    if (IsInPrintPreview()) return;
    KVUsageAnalytics::TrackEvent("Print Preview", std::string(), std::string());
    mNotesGuard = std::make_unique<StHideScriptNotes>(*this);
    mOmittedScenesGuard = std::make_unique<StHideOmittedScenes>(*this);
}

void KVSPDocument::EndPrintPreview() {
    mNotesGuard.reset();
    mOmittedScenesGuard.reset();
}

std::set<std::string> KVSPDocument::GetSpellingIgnoreWords(const KVFolioDocument& document) const {
    std::set<std::string> words;
    if (const KVFolioText* text = document.GetFolioText()) words = text->GetMarkedRanges().GetIgnoredWords();
    KVSPText& text = *GetText();
    KVSPTextData& lists = text.GetTextData();
    AddCueNames(words, text);
    AddListForms(words, lists.GetSmartTypeCharacters(), ThirdForm::kTitleCase);
    AddListForms(words, lists.GetSmartTypeLocations(), ThirdForm::kLowerCase);
    AddListForms(words, lists.GetSmartTypeSceneIntros(), ThirdForm::kTitleCase);
    AddListForms(words, lists.GetSmartTypeTimesOfDay(), ThirdForm::kLowerCase);
    AddListForms(words, lists.GetSmartTypeExtensions(), ThirdForm::kTitleCase);
    AddListForms(words, lists.GetSmartTypeTransitions(), ThirdForm::kLowerCase);
    return words;
}

// The view goes back to its first character once the blocks are back, when the offsets are those
// it was taken at again.
void KVSPDocument::ReplaceElements(KVElementList& elements) {
    const KVWaitCursor busy;
    KVSPText& text = *GetText();
    const int firstVisible = text.GetVisibleRange().start;
    const KVTextUpdateScope quiet(text, false);
    text.ExpandDualDialogues();
    text.SetElements(elements, KVScript::Restyle::kYes);
    text.RestoreDualDialogues();
    text.ScrollRangeIntoView(KVScrollable::kRangeAtTop, KVRangeSpec(firstVisible));
}

void KVSPDocument::ApplySplitViewState(const KVSplitViewState& state) {
    if (auto* host = dynamic_cast<KVSplitViewHost*>(GetPlatformDocument())) host->ApplySplitViewState(state);
}

// A window without a laid-out script panel (or no window) has no state to save: it answers the
// layout every new window starts with, so that saving never stops on it.
KVSplitViewState KVSPDocument::GetSplitViewState() {
    auto* host = dynamic_cast<KVSplitViewHost*>(GetPlatformDocument());
    KVSplitViewState state = host ? host->GetSplitViewState() : KVSplitViewState();
    return state.IsValid() ? state : KVSplitViewState::Default();
}

// ---- Reading ---------------------------------------------------------------------------------

bool KVSPDocument::IsNativeScriptStream(KVIDataStream& stream) {
    KVSPDocumentHeader header;
    const bool native = header.ReadAfterDataFileHeader(stream) && header.IsReadableScreenplay();
    stream.Rewind();
    return native;
}

// A plain stream over a document's data (the platform document's file stream) is read as the
// data file it holds.
void KVSPDocument::Read(KVIStream& stream) {
    if (auto* data = dynamic_cast<KVIDataStream*>(&stream)) {
        ReadNative(*data);
    } else {
        KVIDataStream plain(stream.GetImp());
        plain.SetVersion(stream.GetVersion());
        ReadNative(plain);
    }
    FinishReading(stream.GetVersion());
}

void KVSPDocument::ReadForeign(const std::function<void()>& read) {
    EnsureContent();
    Centre().PostNotification(KVScript::kDocumentBeingOpened, DocumentSender());
    try {
        read();
    } catch (...) {
        Centre().PostNotification(KVScript::kDocumentFinishedOpening, DocumentSender());
        throw;
    }
    PrepareTextLayout();
    mScript->ScriptChanged();
    FinishReading(kLastOldStreamFormat);
}

void KVSPDocument::ReadNative(KVIDataStream& stream) {
    NativeBody body;
    if (!body.header.ReadAfterDataFileHeader(stream)) throw KVNotAKorvelFileException();
    CheckReadable(body.header);
    body.script = std::make_unique<KVScript>(this);
    body.titlePage = std::make_shared<KVRTText>(this);
    Centre().PostNotification(KVScript::kDocumentBeingOpened, DocumentSender());
    try {
        stream.ReadObject(*body.script->GetText());
        stream.ReadObject(*body.titlePage);
        stream.ReadObject(body.windowState);
        stream.ReadObject(body.security);
        stream.ReadObject(body.pageFormat);
        stream.ReadObject(body.splitView);
    } catch (...) {
        // The document keeps its script: its opening bracket is closed again.
        body.script.reset();
        Centre().PostNotification(KVScript::kDocumentFinishedOpening, DocumentSender());
        throw;
    }
    InstallNativeBody(body, stream.GetSize());
}

void KVSPDocument::InstallNativeBody(NativeBody& body, int streamSize) {
    // The preview's guards restore what they hid in the script they hid it in.
    EndPrintPreview();
    Centre().RemoveObserver(this);
    mScript.reset();
    mScript = std::move(body.script);
    mContentPending = false;
    body.titlePage->SetPageLabelProcs(&KVRomanNumeral::NumberToText, &KVRomanNumeral::TextToNumber);
    mTitlePage = std::move(body.titlePage);
    mTitlePageRead = nullptr;
    mTemplateTitlePageWaits = false;
    KVSPText& text = *mScript->GetText();
    if (text.GetTextData().GetLockedPageMgr().HasLockedPages()) body.splitView.ShowLockedPages();
    mSavedSize = streamSize;
    mTemplate = body.header.IsTemplate();
    SetSecurity(body.security);
    ApplyReadOnly();
    if (IsSecured()) ShowSecuredAlert();
    if (!mTemplate && GetPlatformDocument()) ApplyWindowState(body.windowState);
    body.splitView.SetLocked(IsSecured());
    mScript->ScriptChanged();
    ApplySplitViewState(body.splitView);
    Centre().PostNotification(KVScript::kElementsChanged, mScript->GetSubjectSender());
}

void KVSPDocument::FinishReading(std::int32_t streamFormat) {
    KVSPText& text = *mScript->GetText();
    text.LayoutUpTo(KVPositionSpec(text.GetTextLength()));
    text.GetScriptNoteMgr().RebuildAnchors();
    mScript->ScriptChanged();
    if (streamFormat <= kLastOldStreamFormat) ConvertOldRecords();
    // Whatever the reading needed, objects loaded from now on read at the current format.
    const KVEmbeddedReadFlags::FormatScope current(KVEmbeddedReadFlags::FormatScope::Format::kCurrent);
    Centre().PostNotification(KVScript::kDocumentFinishedOpening, DocumentSender());
    Centre().PostNotification(KVScript::kScriptChanged, mScript->GetSubjectSender());
    ObserveText();
}

// The engine marks every object it reads as current, so the old records are read at the old
// format here, and stored back at the current one.
void KVSPDocument::ConvertOldRecords() {
    const KVEmbeddedReadFlags::FormatScope old(KVEmbeddedReadFlags::FormatScope::Format::kOld);
    KVSPText& text = *mScript->GetText();
    text.UpdateEmbeddedRefs();
    text.GetMultiPageData().headerMgr.RefreshFieldRecords();
    mTitlePage->GetMultiPageData().headerMgr.RefreshFieldRecords();
    // Such documents keep their notes as references in the text: they become notes, and the
    // conversion is no step the writer could undo.
    if (text.GetScriptNoteMgr().ImportEmbeddedNotes() > 0) {
        ClearAll();
        mScript->ScriptChanged();
    }
}

void KVSPDocument::ShowSecuredAlert() {
    KVDialogUtils::Alert(KVStringID(kSecuredAlertIndex, kStringList).GetString());
}

// ---- Writing ---------------------------------------------------------------------------------

// A plain stream gets the data-file form too: without it the file could not be opened again.
void KVSPDocument::Write(KVOStream& stream) {
    KVDataStreamUse::AsDataStream<KVODataStream>(stream, [this](KVODataStream& data) { WriteNative(data); });
}

void KVSPDocument::WriteNative(KVODataStream& stream) {
    if (IsSecured())
        stream.Clear();
    else
        stream.Reset();
    KVSPDocumentHeader header(mTemplate);
    KVWindowState windowState = GetPlatformDocument() ? GetWindowState() : KVWindowState();
    KVDocumentSecurity security = GetSecurity();
    KVPageFormatState pageFormat;
    KVSplitViewState splitView = GetSplitViewState();
    stream.WriteObject(header);
    stream.WriteObject(*GetText());
    stream.WriteObject(*GetTitlePage());
    stream.WriteObject(windowState);
    stream.WriteObject(security);
    stream.WriteObject(pageFormat);
    stream.WriteObject(splitView);
    mSavedSize = stream.GetSize();
    mScript->ScriptChanged();
}

// ---- Notifications ---------------------------------------------------------------------------

// Every registration but the theme's names its sender: another document's text, script, notes
// or stream never reach this document.
void KVSPDocument::ObserveText() {
    EnsureContent();
    KVFolioDocument::ObserveText();
    KVNotificationCenter& centre = Centre();
    KVSPText& text = *mScript->GetText();
    const void* textSender = text.GetSubjectSender();
    const void* scriptSender = mScript->GetSubjectSender();
    for (const char* name : {kWatermarkChanged, kPageSizeChanged}) centre.AddObserver(this, name, textSender);
    for (const char* name : {kScenePropertiesChanged, kBeatBoardWasEdited})
        centre.AddObserver(this, name, scriptSender);
    centre.AddObserver(this, KVScriptNoteMgr::kNoteDataUpdated, &text.GetScriptNoteMgr());
    centre.AddObserver(this, kReadInStream, DocumentSender());
}

void KVSPDocument::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    // Words waiting for the title page go in before its settings change, as they would have.
    if (name == kWatermarkChanged || name == kPageSizeChanged) ReadWaitingTitlePage();
    if (name == kWatermarkChanged) {
        const auto* message = dynamic_cast<const KVWatermarkChangedMessage*>(notification.GetMessage());
        // A plain notice carries no text: the title page takes the script's own watermark.
        if (mTitlePage && message)
            mTitlePage->SetWatermarkText(KVString(message->GetWatermark()));
        else if (mTitlePage && GetText())
            mTitlePage->SetWatermarkText(GetText()->GetWatermarkText());
    } else if (name == kPageSizeChanged) {
        if (mTitlePage && GetText()) mTitlePage->SetPaperName(GetText()->GetPaperName());
    } else if (name == kReadInStream) {
        ReadFromPayload(notification);
    } else {
        KVFolioDocument::Notify(notification);
    }
}

void KVSPDocument::ReadFromPayload(const KVNotification& notification) {
    std::shared_ptr<KVIStream> stream = std::static_pointer_cast<KVIStream>(notification.GetPayload());
    if (!stream) return;
    // A failure must not unwind through the notification centre; the document stays as it was.
    try {
        Read(*stream);
    } catch (const KVException& failure) {
        KVDialogUtils::Alert(failure.GetMessage());
    }
}

std::unique_ptr<KVPrintMgr> KVSPDocument::CreatePrintManager() {
    return std::make_unique<KVScriptPrintMgr>(GetPrintSpec(), *this);
}
