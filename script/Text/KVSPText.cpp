#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextColors.h"

#include <string_view>
#include <utility>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "Common/Undo/KVUndoMgrDelegate.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Text/KVLinesChangedLog.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "FolioText/Utils/KVCapitalizePreference.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "engine/format/TEFormatRanges.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Commands/KVAutoCastListProcessor.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Embedded/KVSPDualDialogues.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVHeaderFooterTimeHandler.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Pages/KVSPPageDecorations.h"
#include "script/Pages/KVSPPageLabels.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Paragraphs/KVSPMarginControls.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVRevisionDrawing.h"
#include "script/Revisions/KVSPRevisionEditTracker.h"
#include "script/Revisions/KVSPRevisionMarks.h"
#include "script/Scenes/KVOmittedScenePrompt.h"
#include "script/Scenes/KVSceneSummaryUtils.h"
#include "script/Scrap/KVSPDropHandler.h"
#include "script/Scrap/KVSPScrapPaste.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPSmartRange.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVSPKeyDispatcher.h"
#include "script/Undo/KVScriptActions.h"

namespace {

KVUndoMgr* UndoMgrOf(KVScript* script) {
    return script ? script->GetUndoMgr() : nullptr;
}

}  // namespace

// The face repeats its parts' constants so that its callers need not include the parts.
static_assert(std::string_view(KVSPText::kDualDialoguesRestored) ==
              KVSPDualDialogues::kDualDialoguesRestored);
static_assert(KVSPText::kNoDualDialogue == KVSPDualDialogues::kNoDualDialogue);
static_assert(KVSPText::kNoDualDialoguePair == KVSPDualDialogues::kNoDualDialoguePair);
static_assert(KVSPText::kDualDialogueRefused == KVSPDualDialogues::kDualDialogueRefused);
static_assert(std::string_view(KVSPText::kItemBoxType) == KVSPDropHandler::kItemBoxType);
static_assert(std::string_view(KVSPText::kTagsScrapType) == KVSPDropHandler::kTagsScrapType);
static_assert(KVScriptAction::kDrop == KVScriptAction::kDrop);
static_assert(KVSPText::kRevisionRedrawDelay == KVSPRevisionEditTracker::kRedrawDelay);

// One of the text's own reactions to an edit, subscribed as a part of its own.
class KVSPText::EditReaction final : public KVSPTextEditSubscriber {
public:
    using Reaction = void (KVSPText::*)(const KVSPTextEdit&);
    EditReaction(KVSPText& text, Reaction reaction) : mText(text), mReaction(reaction) {}
    void TextEdited(const KVSPTextEdit& edit) override { (mText.*mReaction)(edit); }

private:
    KVSPText& mText;
    Reaction mReaction;
};

struct KVSPText::EditParts {
    explicit EditParts(KVSPText& text)
        : textFollows(text, &KVSPText::FollowEditInText),
          delegateFollows(text, &KVSPText::TellCommandDelegate),
          processorsFollow(text, &KVSPText::TellTextProcessors) {}

    KVLinesChangedLog linesChanged;
    KVSPTextEditPublisher publisher;
    EditReaction textFollows;
    EditReaction delegateFollows;
    EditReaction processorsFollow;
};

// Members are released in reverse order if a step throws; the notification registrations come
// last, so a failed construction leaves none behind.
KVSPTextParts& KVSPTextParts::Of(KVSPText& text) {
    return text;
}

const KVSPTextParts& KVSPTextParts::Of(const KVSPText& text) {
    return text;
}

KVSPElementChanges& KVSPElementChanges::Of(KVSPText& text) {
    return text;
}

KVSPText::KVSPText(KVScript* owner)
    : KVMultiPageText(UndoMgrOf(owner), nullptr,
                      KVSPPaginator::PageBreakHooks().Add(KVRevisionDrawing::Hooks())),
      mScript(owner),
      mColors(std::make_unique<KVSPTextColors>(*this)),
      mPaginator(std::make_unique<KVSPPaginator>(*this)),
      mParagraphDataMgr(std::make_unique<KVSPParagraphDataMgr>(this)),
      mHeaderFooterTimer(std::make_unique<KVHeaderFooterTimeHandler>(*this)),
      mTextData(std::make_unique<KVSPTextData>(this)),
      mRevisionEdits(std::make_unique<KVSPRevisionEditTracker>(*this)),
      mEditParts(std::make_unique<EditParts>(*this)),
      mPageBands(std::make_unique<KVSPPageBands>(*this)),
      mPageLabels(std::make_unique<KVSPPageLabels>(*this)),
      mPageMarks(std::make_unique<KVSPPageMarks>(*this, *mPageBands)),
      mDecorations(std::make_unique<KVSPPageDecorations>(*this, *mPageMarks)),
      mScrapPaste(std::make_unique<KVSPScrapPaste>(*this)),
      mDrops(std::make_unique<KVSPDropHandler>(*this)),
      mRevisionMarks(std::make_unique<KVSPRevisionMarks>(*this)),
      mDualDialogues(std::make_unique<KVSPDualDialogues>(*this)),
      mMarginControls(std::make_unique<KVSPMarginControls>(*this)) {
    mTextData->AdoptScriptNoteMgr(std::make_unique<KVScriptNoteMgr>(*this));
    SetZoomLevel(kDefaultZoom);
    InstallEmbeddedMsgHandler();
    // The hooks of the text object, the paged text and this text, written at once.
    WriteHooks();
    StartCastListProcessor();
    mKeys = std::make_unique<KVSPKeyDispatcher>(*this);
    RegisterNotifications();
    SubscribeOwnParts();
}

// The text's own parts that follow its edits; the script subscribes its own.
void KVSPText::SubscribeOwnParts() {
    using Stage = KVSPTextEditPublisher::Stage;
    KVSPTextEditPublisher& publisher = mEditParts->publisher;
    publisher.Subscribe(mEditParts->textFollows, Stage::kText);
    publisher.Subscribe(*mMarginControls, Stage::kText);
    publisher.Subscribe(*mPaginator, Stage::kPositions);
    publisher.Subscribe(mEditParts->delegateFollows, Stage::kCommands);
    publisher.Subscribe(*mRevisionEdits, Stage::kRevisions);
    publisher.Subscribe(mEditParts->processorsFollow, Stage::kProcessors);
    publisher.Subscribe(*mPageMarks, Stage::kMarks);
}

KVSPTextEditPublisher& KVSPText::GetEditPublisher() {
    return mEditParts->publisher;
}

const KVLinesChangedLog& KVSPText::GetLinesChangedLog() const {
    return mEditParts->linesChanged;
}

KVSPText::~KVSPText() {
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    mHeaderFooterTimer.reset();
    if (mCommandDelegate) mCommandDelegate->Disconnect(*this);
    mKeys->GetMacros().SetHandler(nullptr);
    mUndoMgrDelegate.reset();
    mCastListProcessor.reset();
    // Holders of the manager must not reach this text any more.
    if (mParagraphDataMgr) mParagraphDataMgr->SetText(nullptr);
    mParagraphDataMgr.reset();
}

void KVSPText::RegisterNotifications() {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.AddObserver(this, kSelectionChanged, GetSubjectSender());
    centre.AddObserver(this, KVScript::kScriptChanged, GetSubjectSender());
    centre.AddObserver(this, kThemeChanged);
    ObserveScript(mScript);
}

void KVSPText::ObserveScript(KVScript* script) {
    if (script)
        KVNotificationCenter::GetInstance().AddObserver(this, KVScript::kScriptChanged,
                                                        script->GetSubjectSender());
}

void KVSPText::CopyFrom(const KVFolioWrapper&) {
    throw KVAssert(__LINE__, __FILE__);
}

// ---- The owning script -------------------------------------------------------------------

void KVSPText::SetScript(KVScript* script) {
    if (script == mScript) return;
    if (mScript) {
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->RemoveObserverForSender(this, KVScript::kScriptChanged, ScriptSender());
    }
    mScript = script;
    ObserveScript(mScript);
}

const void* KVSPText::ScriptSender() const {
    return mScript ? mScript->GetSubjectSender() : nullptr;
}

KVElementList& KVSPText::GetElements() {
    KV_ASSERT(mScript);
    return mScript->GetElements();
}

// ---- Elements of paragraphs --------------------------------------------------------------

KVElement KVSPText::GetElement(const KVRangeSpec& range) {
    if (const KVElement* element = GetElementAt(range)) return *element;
    return mScript ? mScript->GetElements().GetDefaultElement() : KVElement::GetNullElement();
}

const KVElement* KVSPText::GetElementAt(const KVRangeSpec& range) {
    if (!mScript) return nullptr;
    return mScript->GetElementAt(KVPositionSpec(ResolveRange(range).start));
}

KVElementTypeID KVSPText::GetElementTypeAt(const KVRangeSpec& range) {
    const KVElement* element = GetElementAt(range);
    return element ? element->GetTypeID() : KVElementTypes::kInvalid;
}

// ---- Paragraph data ----------------------------------------------------------------------

KVAbstractParagraphDataMgr* KVSPText::ProvideParagraphDataMgr() {
    return mParagraphDataMgr.get();
}

// ---- Typing ------------------------------------------------------------------------------

bool KVSPText::ClaimsShortcutKey(const KVKeyEvent& event) {
    return mKeys->ClaimsShortcutKey(event);
}

void KVSPText::HandleKeyDown(KVKeyEvent& event) {
    if (mKeys->HandleKeyDown(event)) return;
    KVMultiPageText::HandleKeyDown(event);
    if (!event.IsHandled()) mKeys->HandleTypedCharacter(event);
}

void KVSPText::OnKeyHandled(const KVKeyEvent& event) {
    KVMultiPageText::OnKeyHandled(event);
    mKeys->OnKeyHandled(event);
}

void KVSPText::OnEditingFinished() {
    KVMultiPageText::OnEditingFinished();
    mKeys->OnEditingFinished();
}

bool KVSPText::IsAutoCapitalizeEnabled() const {
    return KVCapitalizePreference::IsOn();
}

void KVSPText::OnMouseClick(const KVMouseEvent& event) {
    KVMultiPageText::OnMouseClick(event);
    mKeys->OnMouseClick(event);
}

// The selection is the range the key replaces. The screenplay selection rules of Character,
// Parenthetical and Dialogue paragraphs are not applied here yet: the selection stays as it is.
void KVSPText::OnCharacterTyped() {
    AdjustSelectionForTyping();
    KVMultiPageText::OnCharacterTyped();
    mKeys->OnCharacterTyped();
}

void KVSPText::OnTextTyped() {
    const KVScopedDrawPrep drawing = PrepareDrawing();
    KVMultiPageText::OnTextTyped();
    mKeys->OnTextTyped();
}

void KVSPText::ApplyMacro(const KVMacroObject& macro, const KVString& triggerText) {
    mKeys->GetMacros().Apply(macro, triggerText);
}

void KVSPText::SetPendingMacro(const KVMacroObject& macro, KVGenericRange<int> triggerRange) {
    mKeys->GetMacros().SetPending(macro, triggerRange);
}

void KVSPText::ClearPendingMacro() {
    mKeys->GetMacros().ClearPending();
}

bool KVSPText::IsMacroPending() const {
    return mKeys->GetMacros().IsPending();
}

void KVSPText::ShowPendingMacroPrompt() {
    mKeys->GetMacros().ShowPendingPrompt();
}

void KVSPText::SetMacroHandler(std::shared_ptr<KVTypedCharacterHandler> handler) {
    mKeys->GetMacros().SetHandler(std::move(handler));
}

int KVSPText::IsolateCaretParagraph(int offset, KVFolioScrapText* scrap) {
    return KVSPTypingParagraphs(*this).IsolateCaretParagraph(offset, scrap);
}

bool KVSPText::InsertCharacterCue(int offset) {
    return KVSPTypingParagraphs(*this).InsertCharacterCue(offset);
}

void KVSPText::InsertNextElementParagraph(const KVElement* element) {
    KVSPTypingParagraphs(*this).InsertNextElementParagraph(element);
}

bool KVSPText::IsParagraphEffectivelyEmpty() {
    return KVSPTypingParagraphs(*this).IsCaretParagraphEffectivelyEmpty();
}

bool KVSPText::ParagraphHoldsAlternates(int offset) {
    return KVSPTypingParagraphs(*this).HoldsAlternates(offset);
}

void KVSPText::AdjustSelectionForTyping() {
    const KVGenericRange<int> selection = GetSelection();
    if (!mScript || selection.IsEmpty()) return;
    KVSPSmartRange range(*mScript);
    range.Adjust();
    if (range.GetRange() != selection) ChangeSelection(KVRangeSpec(range.GetRange()), CaretDisplay::kHidden);
}

// ---- Scrap and drops ---------------------------------------------------------------------

std::unique_ptr<KVFolioScrapText> KVSPText::CreateScrap(const KVFolioScrapBase* probe) {
    if (std::unique_ptr<KVFolioScrapText> scrap = KVSPScrapPaste::CreateScrap(probe)) return scrap;
    return KVMultiPageText::CreateScrap(probe);
}

void KVSPText::CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range) {
    KVMultiPageText::CopyToScrap(scrap, range);
    mScrapPaste->CopyToScrap(scrap, range);
}

int KVSPText::PasteFromScrap(KVFolioScrapText& scrap, int offset) {
    const int at = mScrapPaste->PreparePaste(scrap, offset);
    return mScrapPaste->NotePasteOffset(KVMultiPageText::PasteFromScrap(scrap, at));
}

void KVSPText::AfterPasteFromScrap(KVFolioScrapText& scrap, int offset) {
    const int at = mScrapPaste->TakePasteOffset(offset);
    KVMultiPageText::AfterPasteFromScrap(scrap, offset);
    mScrapPaste->AfterPaste(scrap, at);
}

std::vector<KVString> KVSPText::GetScrapTypes() const {
    std::vector<KVString> types = KVSPDropHandler::GetScrapTypes();
    for (KVString& type : KVMultiPageText::GetScrapTypes()) types.push_back(std::move(type));
    return types;
}

KVGenericRange<int> KVSPText::DropText(const DroppedData& data, int offset) {
    if (const std::optional<KVGenericRange<int>> dropped = mDrops->DropText(data, offset)) return *dropped;
    return KVMultiPageText::DropText(data, offset);
}

// ---- Margin controls --------------------------------------------------------------------

void KVSPText::DrawPageMarginControls(KVGraphics& graphics, int page) {
    mMarginControls->DrawPage(graphics, page);
}

void KVSPText::RedrawMarginControls() {
    mMarginControls->RedrawInView();
}

bool KVSPText::HandleMarginClick(const KVGenericPoint<int>& point, int clickCount) {
    return mMarginControls->HandleClick(point, clickCount);
}

KVSPParagraphRun* KVSPText::GetMarginStandIn() {
    return mMarginControls->GetStandIn();
}

KVSPParagraphRun* KVSPText::GetMarginControlsRun(int paragraphStart) {
    if (mParagraphDataMgr)
        if (KVSPParagraphRun* run = mParagraphDataMgr->GetRunAt(KVPositionSpec(paragraphStart))) return run;
    KVSPParagraphRun* standIn = mMarginControls->GetStandIn();
    return standIn && standIn->GetRange().start == paragraphStart ? standIn : nullptr;
}

void KVSPText::SetMarginDrawing(MarginDrawing drawing) {
    if (drawing == mMarginDrawing) return;
    mMarginDrawing = drawing;
    Invalidate();
}

// ---- Delegates ---------------------------------------------------------------------------

void KVSPText::SwapUndoMgrDelegate(std::unique_ptr<KVUndoMgrDelegate>& delegate) {
    std::swap(mUndoMgrDelegate, delegate);
}

// ---- Change notification -----------------------------------------------------------------

void KVSPText::PostTextEvent(int flags, EventPosting posting) {
    // Content and layout changes schedule the header and footer refresh for the next idle pass.
    if ((flags & (kEventContent | kEventLayout)) != 0 && mHeaderFooterTimer) mHeaderFooterTimer->Request();
    KVMultiPageText::PostTextEvent(flags, posting);
    if (flags == kEventContent) GiveLastParagraphAnElement();
}

// A document never ends in an untyped paragraph after a content change. Applying the element
// posts a change event of its own, which must not apply it again (an element whose style sheet
// the text does not know would otherwise never stop).
void KVSPText::GiveLastParagraphAnElement() {
    if (!mScript || mTypingLastParagraph || mScript->GetElements().GetElements().empty()) return;
    const int end = GetTextLength();
    if (GetElementAt(KVRangeSpec(end))) return;
    struct Typing {
        explicit Typing(bool& flag) : mFlag(flag) { mFlag = true; }
        ~Typing() { mFlag = false; }
        bool& mFlag;
    } typing(mTypingLastParagraph);
    mScript->ApplyElementOfType(KVElementTypes::kGeneral, KVRangeSpec(end), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes);
}

void KVSPText::NotifyTextChanged() {
    PostTextEvent(16, EventPosting::kFlush);
}

// A line's revision mark stands in the margin beside it, where the line's own rectangle does not
// reach, and a deleted-text mark may stand over the next line: while the script may show marks,
// changed lines are repainted across the whole band.
void KVSPText::OnLinesLaidOut(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right) {
    mEditParts->linesChanged.Note(top, bottom);
    if (MayShowRevisionMarks()) {
        left = KVTextLayoutListener::kFromLeft;
        right = KVTextLayoutListener::kToRight;
    }
    KVMultiPageText::OnLinesLaidOut(top, bottom, left, right);
}

// A revision mark is a run's custom style: none is carried while no style of the text holds one.
bool KVSPText::MayShowRevisionMarks() {
    if (!mTextData || mTextData->GetRevisionMgr().GetRevisionMode()) return true;
    return TextEngine::AnyStyleHasValue(GetEngineRef(), KVFolioUtils::kCustomStyleBit);
}

// The engine's edit notice, told to the subscribers as one edit; the generation counts it once
// they all heard of it.
void KVSPText::OnTextChanged(int position, int delta) {
    mEditParts->publisher.Publish(KVSPTextEdit{position, delta});
    ++mEditGeneration;
}

void KVSPText::FollowEditInText(const KVSPTextEdit& edit) {
    KVMultiPageText::OnTextChanged(edit.position, edit.delta);
    if (mTextData) mTextData->FollowEdit(edit.position, edit.delta);
}

void KVSPText::TellCommandDelegate(const KVSPTextEdit& edit) {
    if (mCommandDelegate) mCommandDelegate->TextChanged(*this, edit.position, edit.delta);
}

bool KVSPText::IsPageAreaRefreshPending() const {
    return mHeaderFooterTimer && mHeaderFooterTimer->IsPending();
}

// ---- KVObserver, KVTimeHandler -----------------------------------------------------------

void KVSPText::Notify(const KVNotification& notification) {
    const std::string& name = notification.GetName();
    if (name == kSelectionChanged) InstallUndoMgrDelegate();
    if (name == KVScript::kScriptChanged) OnScriptChanged();
    if (name == kThemeChanged) ApplyThemeColors();
    RedrawMarginControls();
}

void KVSPText::DoTimedAction() {
    if (mRevisionEdits->RunChecks()) return;
    mRevisionEdits->RedrawDone();
    Invalidate();
}

// ---- Stream form -------------------------------------------------------------------------

// What the opening of a document brings up to date is brought up to date before the text is
// written: the automatic continued marks and the scene list keep paragraph runs of their own, so
// a text read back writes the bytes it was read from. Marks left unchanged since the last
// whole-script run are not worked out again.
void KVSPText::WillWrite(KVOStream& stream) {
    if (KVAutoContinuedsProcessor* continueds = GetAutoContinuedsProcessor()) continueds->BringUpToDate();
    if (mScript) mScript->ScriptChanged();
    KVMultiPageText::WillWrite(stream);
    SuspendDrawing();
}

void KVSPText::DidWrite() {
    ResumeDrawing(Redraw::kNo);
    KVMultiPageText::DidWrite();
}

void KVSPText::WillRead(KVIStream& stream) {
    KVMultiPageText::WillRead(stream);
    SuspendDrawing();
}

void KVSPText::DidRead() {
    // The engine styles read were defined for the page width the text was written on.
    mElementsPageWidth = -1;
    // The paragraph runs read replace the marks the last whole-script run left.
    if (KVAutoContinuedsProcessor* continueds = GetAutoContinuedsProcessor()) continueds->ForgetWholeRun();
    ResumeDrawing(Redraw::kNo);
    ApplyCastListSettings();
    KVMultiPageText::DidRead();
}

// The summary is recomputed on every write, from the scene list rebuilt when the write began.
void KVSPText::WriteData(KVOStream& stream) {
    KVMultiPageText::WriteData(stream);
    stream.WriteObject(*mTextData);
    if (!mScript) {
        KVScript::WriteEmptySceneSummary(stream);
        return;
    }
    mScript->WriteSceneSummary(stream);
}

void KVSPText::ReadData(KVIStream& stream) {
    KVMultiPageText::ReadData(stream);
    stream.ReadObject(*mTextData);
    KVScript::ReadSceneSummary(stream);
}

// The settings a file was written with migrate its cast lists into the standard Cast List
// element once: the text then holds the standard settings, so that saving and opening it again
// does not convert the migrated paragraphs a second time.
void KVSPText::ApplyCastListSettings() {
    if (!mScript) return;
    KVCastListUtils(*mScript).ApplyAutoCastListSettings(mTextData->GetCastListSwitch(),
                                                        mTextData->GetCastListElementName());
    mTextData->SetCastListSwitch(true);
    mTextData->SetCastListElementName(KVSPTextData::kDefaultCastListElementName);
}

// ---- Scene summaries ---------------------------------------------------------------------

void KVSPText::SummariesToEmbeddedRefs() {
    KVSceneSummaryUtils::SummariesToEmbeddedRefs(*this);
}

void KVSPText::EmbeddedRefsToSummaries() {
    KVSceneSummaryUtils::EmbeddedRefsToSummaries(*this);
}

// ---- Side data ---------------------------------------------------------------------------

void KVSPText::SetSceneNumberingScheme(int scheme) {
    mTextData->SetSceneNumberingScheme(scheme);
}

int KVSPText::GetSceneNumberingScheme() const {
    return mTextData->GetSceneNumberingScheme();
}

void KVSPText::SetSceneNumberMgr(std::unique_ptr<KVSceneNumberMgr> manager) {
    mTextData->SetSceneNumberMgr(std::move(manager));
}

void KVSPText::SetScriptNoteMgr(KVScriptNoteMgr* manager) {
    // The text's notes are always there: GetScriptNoteMgr answers a reference.
    if (!manager) throw KVAssert(__LINE__, __FILE__);
    mTextData->SetScriptNoteMgr(manager);
}

bool KVSPText::GetBreakDialogueAndActionAtSentences() const {
    return mTextData->GetBreakDialogueAndActionAtSentences();
}

void KVSPText::SetBreakDialogueAndActionAtSentences(bool on) {
    mTextData->SetBreakDialogueAndActionAtSentences(on);
}

// ---- Idle processors ---------------------------------------------------------------------

KVAutoContinuedsProcessor* KVSPText::GetAutoContinuedsProcessor() const {
    return mScript ? mScript->GetAutoContinuedsProcessor() : nullptr;
}

void KVSPText::StartCastListProcessor() {
    mCastListProcessor = std::make_unique<KVAutoCastListProcessor>(*this);
    mCastListProcessor->SetEnabled(true);
}

void KVSPText::TellTextProcessors(const KVSPTextEdit& edit) {
    KVTextProcessorRegistry::GetInstance().TextChanged(*this, edit.position, edit.delta);
}
