/*
 * Ties a screenplay's text, scene list and idle work together through notifications. A text change
 * marks the scene list stale, records where the touched range starts and posts a deferred rebuild.
 * That rebuild refreshes the list and records the range's end, after which the periodic Perform
 * rebuilds the cast lists of the range and asks the navigator to refresh. mScenesStale and
 * mPendingRange link these steps, so code that changes scenes must set the flag before it calls
 * UpdateSceneList, which otherwise returns at once.
 */
#include "script/Script/KVScript.h"

#include <utility>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Commands/KVAutoCastListProcessor.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Commands/KVEditUndoFactory.h"
#include "script/Text/KVSPText.h"

namespace {

// The word between the two vectors of the scene summary.
constexpr const char* kSummarySeparator = "PAGE";

}  // namespace

KVScript::KVScript(KVDocument* owner) : mOwner(owner), mText(std::make_shared<KVSPText>(this)) {
    try {
        SubscribeToTextEdits();
        // By now every member is built; the text itself was made with this script's pointer while
        // the members declared after it did not yet exist.
        mText->OnScriptComplete();
        StartAutoContinueds();
        CopyMenuColorsToText();
        RegisterNotifications();
        StartPeriodicAction();
        MakeDisplayBoards();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the registrations are undone here;
        // otherwise the centre, or a text someone else still shares, would keep pointers to a dead
        // script.
        KVNotificationCenter::GetInstance().RemoveObserver(this);
        mText->GetEditPublisher().Unsubscribe(*this);
        mText->GetEditPublisher().Unsubscribe(mDeletionMgr);
        throw;
    }
}

KVScript::KVScript() : KVScript(nullptr) {}

// Defined here because the conversion to a base class needs the full definition of KVSPText, which
// the header only declares.
KVSPTextParts* KVScript::GetTextParts() const {
    return mText.get();
}

KVMultiPageText* KVScript::GetPagedText() const {
    return mText.get();
}

KVScript::~KVScript() {
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) {
        // Posted first, while the members still exist, so observers can still query the script.
        centre->PostNotification(kScriptDestroyed, GetSubjectSender());
        // A rebuild still queued would otherwise name a sender that is gone.
        centre->CancelNotificationLater(kBuildSceneListAtIdle, GetSubjectSender());
        centre->RemoveObserver(this);
    }
    // A view may keep the text beyond the script: it must not reach back into it.
    if (mText) {
        mText->GetEditPublisher().Unsubscribe(*this);
        mText->GetEditPublisher().Unsubscribe(mDeletionMgr);
        mText->SetScript(nullptr);
    }
}

// The scene list reads its entries as the edit found them, before the text's own data follow;
// the deleted-text runs move with the other offsets kept beside the text.
void KVScript::SubscribeToTextEdits() {
    mText->GetEditPublisher().Subscribe(*this, KVSPTextEditPublisher::Stage::kScenes);
    mText->GetEditPublisher().Subscribe(mDeletionMgr, KVSPTextEditPublisher::Stage::kPositions);
}

// The document's opening is followed only for the script's own document: another document's
// reading must not set this script loading nor rerun its automatic work.
void KVScript::RegisterNotifications() {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    const void* text = mText->GetSubjectSender();
    for (const char* name : {KVFolioText::kTextChanged, kSceneNumbersChanged, kCharacterContinuedChanged})
        centre.AddObserver(this, name, text);
    for (const char* name : {kBuildSceneListAtIdle, kCastListSortOrderChanged, kRebuildSceneCastList})
        centre.AddObserver(this, name, GetSubjectSender());
    if (!mOwner) return;
    for (const char* name : {kDocumentBeingOpened, kDocumentFinishedOpening})
        centre.AddObserver(this, name, static_cast<const void*>(mOwner));
}

void KVScript::StartPeriodicAction() {
    mInvoker = KVPeriodicActionFactory::GetInstance().CreateRepeatingWithFrequency(*this, kPeriodicRate);
}

// ---- KVUndoable --------------------------------------------------------------------------

KVUndoMgr* KVScript::GetUndoMgr() {
    return mOwner;
}

std::unique_ptr<KVUndoObject> KVScript::CreateUndoObject(int actionID) {
    // The editing commands get the first say; a null answer passes the action on to the text.
    if (std::unique_ptr<KVUndoObject> record = KVEditUndoFactory::CreateUndoObject(actionID, *this))
        return record;
    if (mText) return mText->CreateUndoObject(actionID);
    return std::make_unique<KVNullUndoObject>();
}

// ---- Notifications -----------------------------------------------------------------------

bool KVScript::IsTextSender(const void* sender) const {
    return mText && sender == mText->GetSubjectSender();
}

bool KVScript::IsOwnSender(const void* sender) const {
    return sender == GetSubjectSender();
}

bool KVScript::IsDocumentSender(const void* sender) const {
    // Without the owner test a null sender would match a script that has no document.
    return mOwner && sender == static_cast<const void*>(mOwner);
}

void KVScript::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    if (!HandleTextChange(name, sender) && IsOwnSender(sender)) HandleOwnNotification(notification, name);
    // Everything but the document's two opening notices flags a navigator refresh, so a text
    // change leads to both a scene rebuild and a refresh.
    if (IsDocumentSender(sender) && (name == kDocumentBeingOpened || name == kDocumentFinishedOpening))
        HandleDocumentOpening(name);
    else
        mNavigatorRefreshPending = true;
}

// Text changes only flag the list and ask for one coalesced rebuild at the next flush.
bool KVScript::HandleTextChange(const std::string& name, const void* sender) {
    if (!IsTextSender(sender)) return false;
    if (name != KVFolioText::kTextChanged && name != kSceneNumbersChanged &&
        name != kCharacterContinuedChanged)
        return false;
    KVNotificationCenter::GetInstance().PostNotificationLater(kBuildSceneListAtIdle, GetSubjectSender());
    // Needed by the deferred handler: UpdateSceneList does nothing while the list counts as
    // current.
    mScenesStale = true;
    RecordPendingRangeStart();
    return true;
}

void KVScript::HandleOwnNotification(const KVNotification& notification, const std::string& name) {
    if (name == kCastListSortOrderChanged) {
        RebuildSceneCastLists();
    } else if (name == kBuildSceneListAtIdle) {
        UpdateSceneList();
        // The end is taken only now, after the burst of edits: a first change at caret 40 and
        // typing on to 52 leave the range {40, 52}.
        RecordPendingRangeEnd();
    } else if (name == kRebuildSceneCastList) {
        // The number travels as text in the notification's data.
        mScenes->RebuildCastListsAtCaret(KVString(notification.GetData()).ToInt());
    }
}

void KVScript::HandleDocumentOpening(const std::string& name) {
    if (name == kDocumentBeingOpened) {
        mLoading = true;
        return;
    }
    mLoading = false;
    if (!mLoaded) {
        // Both flags are settled before the post, so an observer that asks finds the script loaded
        // and no longer loading; a later opening does not announce it again.
        mLoaded = true;
        KVNotificationCenter::GetInstance().PostNotification(kScriptIsLoaded, GetSubjectSender());
    }
    MarkOpenedContinueds();
    UpdateSceneList();
}

// The first change since the last idle rebuild records where the touched range starts.
void KVScript::RecordPendingRangeStart() {
    if (!mRangeStartPending || !mText) return;
    mPendingRange.start = mText->GetSelection().start;
    mRangeStartPending = false;
}

void KVScript::RecordPendingRangeEnd() {
    if (mText) mPendingRange.end = mText->GetSelection().end;
    // Lets the next text change start a new range.
    mRangeStartPending = true;
}

// ---- Periodic work -----------------------------------------------------------------------

void KVScript::Perform() {
    if (mPendingRange != kNoScenes) {
        // A whole range such as {40, 52} is rebuilt alone, and a -1 on either side asks for every
        // scene. {40, -2} has a start but no end yet, so it matches neither case and is kept until
        // the idle rebuild completes it.
        if (mPendingRange.start >= 0 && mPendingRange.end >= 0) {
            mScenes->RebuildCastListsInRange(mPendingRange);
            mPendingRange = kNoScenes;
        } else if (mPendingRange.start == -1 || mPendingRange.end == -1) {
            RebuildSceneCastLists();
            mPendingRange = kNoScenes;
        }
    }
    if (mNavigatorRefreshPending) {
        KVNotificationCenter::GetInstance().PostNotification(kGeneralRefreshNavigator, GetSubjectSender());
        // Cleared after the post, so requests raised while observers handle it are absorbed into
        // this refresh.
        mNavigatorRefreshPending = false;
    }
}

bool KVScript::IsReady() {
    // Also true for a half-recorded range such as {40, -2}, on which Perform still waits.
    return mPendingRange != kNoScenes || mNavigatorRefreshPending;
}

// ---- Accessors ---------------------------------------------------------------------------

int KVScript::SetTargetScriptLength(const int& pages) {
    // With 120 stored, passing 0, -5 or 120 posts nothing and answers 120.
    if (pages > 0 && pages != mTargetScriptLength) {
        mTargetScriptLength = pages;
        KVNotificationCenter::GetInstance().PostNotification(kTargetScriptLengthChanged, GetSubjectSender());
    }
    return mTargetScriptLength;
}

std::string KVScript::GetTableSortColumn(const std::string& table) const {
    // A lookup with find adds no entry for an unknown table.
    const auto found = mSortColumns.find(table);
    return found == mSortColumns.end() ? std::string() : found->second;
}

void KVScript::SetTableSortColumn(const std::string& table, const std::string& column) {
    mSortColumns[table] = column;
}

bool KVScript::IsTableSortAscending(const std::string& table) const {
    const auto found = mSortDirections.find(table);
    // The end test comes first, so a missing entry is never dereferenced.
    return found == mSortDirections.end() || found->second;
}

void KVScript::SetTableSortAscending(const std::string& table, bool ascending) {
    mSortDirections[table] = ascending;
}

void KVScript::PostDocModified() {
    if (mText) KVNotificationCenter::GetInstance().PostNotification(kDocModified, mText->GetSubjectSender());
}

// ---- Scene list --------------------------------------------------------------------------

void KVScript::SetSceneList(std::unique_ptr<KVScriptScenes> scenes) {
    // The other methods use mScenes without a null test, so a null keeper is refused and the
    // current one stays.
    if (!scenes) return;
    mScenes = std::move(scenes);
    mScenesStale = true;
}

void KVScript::UpdateSceneList() {
    if (!mScenesStale) return;
    mScenes->Rebuild(*this);
    // Cleared before the post, so an observer that calls UpdateSceneList returns at once instead
    // of rebuilding again; a rebuild that throws leaves the list stale.
    mScenesStale = false;
    KVNotificationCenter::GetInstance().PostNotification(kScriptChanged, GetSubjectSender());
}

void KVScript::ScriptChanged() {
    mScenesStale = true;
    UpdateSceneList();
}

void KVScript::TextEdited(const KVSPTextEdit& edit) {
    // A negative delta is a deletion and is reported twice, removal first: position 100 with delta
    // -10 gives OnTextDeleted(100, -10, 0), then OnTextEdited(100, -10).
    if (edit.delta < 0) mScenes->OnTextDeleted(edit.position, edit.delta, 0);
    mScenes->OnTextEdited(edit.position, edit.delta);
}

// Every scene's cast list is rebuilt in one walk, over the scenes of the text as it now is (the
// list is brought up to date first: its entries may name a text edited since): the processor's
// dirty ranges (a pasted text's among them) need no pass of their own, and neither does the
// periodic run's pending range once it is whole (an opened script's every scene among them); a
// range whose end an idle rebuild has still to record stays for it.
void KVScript::RebuildSceneCastLists() {
    UpdateSceneList();
    mScenes->RebuildAllCastLists();
    // {-1, -1} and {40, 52} are dropped here, while {40, -2} is kept.
    if (mPendingRange == kAllScenes || (mPendingRange.start >= 0 && mPendingRange.end >= 0))
        mPendingRange = kNoScenes;
    if (mText)
        if (KVAutoCastListProcessor* processor = mText->GetAutoCastListProcessor())
            processor->ForgetPendingWork();
}

// ---- Elements of paragraphs --------------------------------------------------------------

const KVElement* KVScript::GetElementAt(const KVPositionSpec& position) const {
    if (!mText) return nullptr;
    const int offset = mText->ResolveOffset(position);
    // The link is the style sheet: the position becomes an offset, the offset a style sheet id,
    // and the list is searched for the element with that id.
    return mElements.FindByStyleSheetID(mText->GetStyleSheetID(KVRangeSpec(offset)));
}

KVElementTypeID KVScript::GetElementTypeAt(const KVPositionSpec& position) const {
    const KVElement* element = GetElementAt(position);
    return element ? element->GetTypeID() : KVElementTypes::kInvalid;
}

// ---- Stream form -------------------------------------------------------------------------

void KVScript::WriteSceneSummary(KVOStream& stream) {
    KVScriptScenes::Summary summary = mScenes->GetSummary();
    WriteSummary(stream, std::move(summary.lengths), std::move(summary.pageLabels));
}

void KVScript::WriteEmptySceneSummary(KVOStream& stream) {
    // A keeper without scenes supplies the values, so the empty summary goes through the same
    // writer and keeps the same layout.
    KVScriptScenes::Summary summary = KVScriptScenes::CreateEmpty()->GetSummary();
    WriteSummary(stream, std::move(summary.lengths), std::move(summary.pageLabels));
}

void KVScript::WriteSummary(KVOStream& stream, std::vector<std::string> lengths,
                            std::vector<std::string> labels) {
    KVStreamObjectVector<std::string> lengthVector(lengths);
    KVStreamObjectVector<std::string> labelVector(labels);
    // ReadSceneSummary depends on this order: lengths, separator, labels. A change here must be
    // made there too, or whatever follows in the stream is read from the wrong place.
    stream.WriteObject(lengthVector);
    stream.WriteString(KVString(kSummarySeparator));
    stream.WriteObject(labelVector);
}

void KVScript::ReadSceneSummary(KVIStream& stream) {
    std::vector<std::string> lengths;
    std::vector<std::string> labels;
    KVString separator;
    KVStreamObjectVector<std::string> lengthVector(lengths);
    KVStreamObjectVector<std::string> labelVector(labels);
    // The values are read only to move the stream past the summary; they are dropped on return,
    // and the separator is not compared with the expected word.
    stream.ReadObject(lengthVector);
    stream.ReadString(separator);
    stream.ReadObject(labelVector);
}
