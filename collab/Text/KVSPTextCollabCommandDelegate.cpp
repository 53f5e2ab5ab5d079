#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <mutex>
#include <utility>

#include "Common/App/KVMainQueue.h"
#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/KVTextPane.h"
#include "FolioText/Tokens/KVBaseToken.h"
#include "FolioText/Tokens/KVTextCommandNames.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Text/KVCollabFolioMouseListener.h"
#include "collab/Text/KVSPTextCollabUndoMgrDelegate.h"
#include "engine/draw/TECaret.h"
#include "script/Commands/KVAutoCastListProcessor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVDisplayBoardEntry.h"
#include "script/Script/KVDisplayBoardOperations.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVSPTextUndoMgrDelegate.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using Range = KVSPTextCollabCommandDelegate::Range;
using Names = KVTextCommandNames;

constexpr const char* kDroppedCommand = "A received text command was dropped: ";

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}

void WriteBE64(KVOStream& stream, std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) stream << static_cast<char>((value >> shift) & 0xFF);
}

// Eight bytes, most significant first; false (nothing assigned) when fewer remain.
bool ReadBE64(KVIStream& stream, std::uint64_t& value) {
    if (stream.GetBytesLeft() < 8) return false;
    std::uint8_t bytes[8];
    if (stream.ReadBytes(bytes, 8) != 8) return false;
    value = 0;
    for (std::uint8_t byte : bytes) value = (value << 8) | byte;
    return true;
}

KVSPText* TextOf(KVDocument* document) {
    auto* screenplay = dynamic_cast<KVSPDocument*>(document);
    return screenplay ? screenplay->GetText() : nullptr;
}

// A range inside the text: a position past the end goes to the end, one before the start to the
// start, and an end before the start to the start. The none range stays none.
Range Clamped(KVSPText& text, Range range) {
    if (range.IsUnresolved()) return range;
    const int length = text.GetTextLength();
    range.start = std::clamp(range.start, 0, length);
    range.end = std::clamp(range.end, range.start, length);
    return range;
}

std::mutex& EndAnswerMutex() {
    static std::mutex mutex;
    return mutex;
}

KVSPTextCollabCommandDelegate::EndAnswerHandler& EndAnswer() {
    static KVSPTextCollabCommandDelegate::EndAnswerHandler handler;
    return handler;
}

// The shared history's delegate, which outlives the session on the text, gives way to the
// script's own: the text's history no longer goes through commands.
void RestoreUndoMgrDelegate(KVDocument& document) {
    KVSPText* text = TextOf(&document);
    KVUndoMgr* undo = text ? text->GetUndoMgr() : nullptr;
    if (!undo || !dynamic_cast<KVSPTextCollabUndoMgrDelegate*>(text->GetUndoMgrDelegate())) return;
    std::unique_ptr<KVUndoMgrDelegate> own = std::make_unique<KVSPTextUndoMgrDelegate>(*undo, *text);
    text->SwapUndoMgrDelegate(own);
}

// "Save and Close": the script is saved (Save As when it has changes of its own, since a guest's
// copy has no file of its own) and closed. "Keep Open" leaves it as an ordinary local document.
void SaveAndClose(const std::weak_ptr<KVDocument>& weak) {
    std::shared_ptr<KVDocument> document = weak.lock();
    if (!document || document->IsClosed()) return;
    RestoreUndoMgrDelegate(*document);
    document->SetDelegate(nullptr);
    bool saved = false;
    try {
        saved = document->IsModified()
                    ? document->SaveAs(document->GetSaveAsFormats(), std::string(), std::string(), false)
                    : document->Save();
    } catch (const std::exception& e) {
        std::cerr << "the shared script was not saved: " << e.what() << std::endl;
    }
    // A save the writer cancelled, or one that failed, keeps the script open: nothing it holds
    // is lost.
    if (saved) document->Close();
}

}  // namespace

KVSPTextCollabCommandDelegate::KVSPTextCollabCommandDelegate(std::weak_ptr<KVCollabController> controller)
    : mController(std::move(controller)) {
    InitializeCommandHandlers();
}

KVSPTextCollabCommandDelegate::~KVSPTextCollabCommandDelegate() {
    DetachFromText();
}

KVSPTextCollabCommandDelegate::EndAnswerHandler KVSPTextCollabCommandDelegate::SetEndAnswerHandler(
    EndAnswerHandler handler) {
    std::lock_guard lock(EndAnswerMutex());
    std::swap(EndAnswer(), handler);
    return handler;
}

// ---- Attaching to the shared text ----------------------------------------------------------

void KVSPTextCollabCommandDelegate::AttachToText(KVSPText& text) {
    if (mAttachedText && mAttachedText != &text) DetachFromText();
    const bool attached = mAttachedText == &text;
    mAttachedText = &text;
    text.SetCommandDelegate(this);
    // The history's steps become shared commands; the delegate stays with the text afterwards.
    if (KVUndoMgr* undo = text.GetUndoMgr();
        undo && !dynamic_cast<KVSPTextCollabUndoMgrDelegate*>(text.GetUndoMgrDelegate())) {
        std::unique_ptr<KVUndoMgrDelegate> delegate =
            std::make_unique<KVSPTextCollabUndoMgrDelegate>(*undo, text);
        text.SwapUndoMgrDelegate(delegate);
    }
    if (!attached) InstallMouseListener();
    FollowLocalCaret();
}

void KVSPTextCollabCommandDelegate::FollowLocalCaret() {
    if (!mAttachedText) return;
    std::shared_ptr<KVCollabController> controller = mController.lock();
    const KVColor color = controller ? controller->GetLocalColor() : KVColor::None;
    if (color == mCaretColor) return;
    mCaretColor = color;
    const TextEngine::Color ink = KVFolioUtils::ColorToEngineColor(color);
    TextEngine::SetCaretColor(mAttachedText->GetEngineRef(), color == KVColor::None ? nullptr : &ink);
    KVCollabParticipantMarks::RepaintAt(*mAttachedText, mAttachedText->GetSelection().start);
}

void KVSPTextCollabCommandDelegate::StopColoringCaret() {
    if (!mAttachedText || std::exchange(mCaretColor, KVColor::None) == KVColor::None) return;
    TextEngine::SetCaretColor(mAttachedText->GetEngineRef(), nullptr);
    KVCollabParticipantMarks::RepaintAt(*mAttachedText, mAttachedText->GetSelection().start);
}

// A press in the shown script holds the packet queue until the release.
void KVSPTextCollabCommandDelegate::InstallMouseListener() {
    if (!mAttachedText || mMouseListener) return;
    auto* pane = dynamic_cast<KVTextPane*>(mAttachedText->GetPane());
    if (!pane) {
        if (!mWatchingPanes) {
            mWatchingPanes = true;
            KVNotificationCenter::GetInstance().AddObserverWithHandler(
                &mPaneWatch, KVTextDisplay::kPaneActivated, nullptr,
                [this](const KVNotification&) { InstallMouseListener(); });
        }
        return;
    }
    StopWatchingPanes();
    auto listener = std::make_shared<KVCollabFolioMouseListener>(*mAttachedText, mController);
    mSavedMouseListener = pane->ExchangeMouseListener(listener);
    mMouseListener = std::move(listener);
    mMousePane = pane;
}

void KVSPTextCollabCommandDelegate::StopWatchingPanes() {
    if (!std::exchange(mWatchingPanes, false)) return;
    KVNotificationCenter::GetInstance().RemoveObserver(&mPaneWatch);
}

void KVSPTextCollabCommandDelegate::DetachFromText() {
    if (!mAttachedText) return;
    StopColoringCaret();
    if (mAttachedText->GetCommandDelegate() == this) mAttachedText->SetCommandDelegate(nullptr);
    RestoreMouseListener();
    mAttachedText = nullptr;
}

void KVSPTextCollabCommandDelegate::RestoreMouseListener() {
    StopWatchingPanes();
    std::shared_ptr<KVCollabFolioMouseListener> listener = std::move(mMouseListener);
    std::shared_ptr<KVMouseListener> saved = std::move(mSavedMouseListener);
    KVTextPane* pane = std::exchange(mMousePane, nullptr);
    if (!listener) return;
    // A queue held by a press that never ended is let go.
    if (listener->IsHoldingQueue())
        if (std::shared_ptr<KVCollabController> controller = mController.lock())
            controller->ResumePacketProcessing();
    // The pane is the text's still only while the text shows in it.
    if (!mAttachedText || !pane || dynamic_cast<KVTextPane*>(mAttachedText->GetPane()) != pane) return;
    pane->ExchangeMouseListener(saved);
    if (auto* folio = dynamic_cast<KVFolioMouseListener*>(saved.get()))
        mAttachedText->SetMouseListener(folio);
}

// ---- Token decisions --------------------------------------------------------------------------

bool KVSPTextCollabCommandDelegate::AllowTokenRequest(KVCommandTarget& target) {
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller) return true;
    if (KVCollabFactory::HostingFlag().load() && !controller->IsDocumentLoaded()) return true;
    if (controller->IsDocumentLoading()) return true;
    if (!controller->IsDocumentLoaded()) return false;
    KVBaseToken* token = GetCurrentToken();
    if (!token) return true;
    if (mSelectingQuietly && token->GetName() == Names::kSelectionChanged) return true;
    const KVCollabControlRecord* record = controller->GetControlRecord(0);
    // Without a record of who owns the script nothing can be routed: the edit stays local only
    // while nothing is shared, which the checks above have ruled out.
    if (!record) return false;
    const std::uint64_t owner = record->owner;
    const std::uint64_t local = controller->GetLocalId();
    const bool isOwner = local == owner;
    if (token->GetName() == Names::kSmartTypeEnabled)
        return !mCommandContext || local == mCommandContext->origin;
    if (!isOwner && mCommandContext) return true;
    if (IsGroupOpen() || mRelayedToken) return true;
    if (!token->IsGrouping() && !IsPlainKey(*token)) return true;
    auto* text = dynamic_cast<KVSPText*>(&target);
    SendValues values;
    values.range = text ? text->GetSelection() : Range();
    values.origin = mCommandContext ? mCommandContext->publisher : local;
    values.isOwner = isOwner;
    values.owner = owner;
    // A participant's key is typed here with the format it carried, which its handler has just
    // applied: the format this copy would read back at the caret may differ from it (the caret
    // reads the run after it, typing takes the run before it), so the key goes on with the format
    // every copy applies, not with what the owner reads.
    const bool relayedKey =
        mCommandContext && mCommandContext->typedFont && token->GetName() == Names::kCharTyped;
    if (relayedKey) values.typedFont = mCommandContext->typedFont;
    if (isOwner) {
        // Sent once the command has been performed, with the change count it then leaves.
        const bool local = !mCommandContext;
        token->SetCompletionHandler([this, values, controller, text, local](KVBaseToken& done) {
            SendCommand(done, values, *controller);
            // Every other copy takes the format of what it types from the text at the command's
            // range; the owner's own next command must too, not from a typing format its last
            // command left behind (a format change over the caret, say).
            if (local && text && mAttachedText == text)
                text->SetSelection(KVRangeSpec(text->GetSelection()), false);
        });
        mRelayedToken = token;
        // The owner's own command inserts with the format every other copy reads at its range.
        if (local && text) SelectWithFreshFormat(*text, text->GetSelection());
        // (A participant's command learns in its handler.)
        if (local && text) LearnLeftParagraph(*text, LeavesParagraph(*token));
        if (text && !relayedKey) TypeKeyAsReceived(*text, *token);
        return true;
    }
    SendCommand(*token, values, *controller);
    return false;
}

void KVSPTextCollabCommandDelegate::TokenCompleted(KVCommandTarget& text, KVBaseToken* token) {
    if (token && token == mRelayedToken) mRelayedToken = nullptr;
    KVSPTextCommandDelegate::TokenCompleted(text, token);
}

std::string KVSPTextCollabCommandDelegate::CommandPayload(const Range& range, std::uint64_t origin,
                                                          std::uint64_t changeCount, KVBaseToken& token,
                                                          const KVFontDesc* typedFont) {
    KVMemObject block(0, 256);
    KVOStream stream(block);
    stream.WritePair(range);
    WriteBE64(stream, origin);
    WriteBE64(stream, changeCount);
    if (typedFont)
        WriteKeyWithFont(stream, token, *typedFont);
    else
        stream.WriteObject(token);
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

void KVSPTextCollabCommandDelegate::SendCommand(KVBaseToken& token, const SendValues& values,
                                                KVCollabController& controller) {
    const std::string payload =
        CommandPayload(values.range, values.origin, values.isOwner ? mChangeLog.size() : mReceivedChangeCount,
                       token, values.typedFont ? &*values.typedFont : nullptr);
    KVCollabPacket packet(kCommandPacket, payload,
                          values.isOwner ? KVCollabDestination::kOthers : KVCollabDestination::kRecipients);
    if (!values.isOwner) {
        packet.SetRecipients({values.owner});
        ++mCommandsAway;
    }
    controller.HandlePacket(packet);
}

// ---- Applying received commands ---------------------------------------------------------------

void KVSPTextCollabCommandDelegate::HandlePacket(const KVCollabPacket& packet) {
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller || packet.GetType() != kCommandPacket) return;
    ++mCommandPackets;
    // The local participant's colour may have come with the admission after the script did.
    FollowLocalCaret();
    KVSPText* text = TextOf(controller->GetSharedDocument());
    if (!text) return;
    // Commands reach a guest only from the owner, and the owner only from participants it knows.
    const KVCollabControlRecord* record = controller->GetControlRecord(0);
    if (!record) return;
    const std::uint64_t local = controller->GetLocalId();
    if (record->owner == local) {
        const auto& participants = controller->GetParticipants();
        if (packet.GetPublisher() == local || !participants.count(packet.GetPublisher())) return;
    } else if (packet.GetPublisher() != record->owner) {
        return;
    }
    // The copy hears of the command's changes as the owner's copy heard of them: the scene list,
    // the cast lists and whatever else follows the text's notices must be rebuilt alike.
    struct Reset {
        KVSPTextCollabCommandDelegate& self;
        ~Reset() { self.mCommandContext.reset(); }
    } reset{*this};
    try {
        ApplyCommand(*controller, *text, packet);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException& e) {
        std::cerr << kDroppedCommand << e.GetMessage() << std::endl;
    } catch (const std::exception& e) {
        // A command that cannot be read or applied is dropped; the session goes on.
        std::cerr << kDroppedCommand << e.what() << std::endl;
    }
    FollowMarks();
}

bool KVSPTextCollabCommandDelegate::CanRead(int bytes) const {
    return mCommandContext && mCommandContext->stream && mCommandContext->stream->GetBytesLeft() >= bytes;
}

void KVSPTextCollabCommandDelegate::ApplyCommand(KVCollabController& controller, KVSPText& text,
                                                 const KVCollabPacket& packet) {
    const std::string& payload = packet.GetPayload();
    KVMemObject block(0, 256);
    block.Write(payload.data(), static_cast<int>(payload.size()));
    block.SetPosition(0);
    KVIStream stream(block);
    Range range;
    if (stream.GetBytesLeft() >= 8) stream.ReadPair(range);
    // A payload without its origin is taken as the publisher's own command.
    std::uint64_t origin = packet.GetPublisher();
    ReadBE64(stream, origin);
    ReadBE64(stream, mReceivedChangeCount);
    if (const auto sent = mScriptSentAt.find(packet.GetPublisher());
        sent != mScriptSentAt.end() && controller.IsDocumentOwner(0))
        mReceivedChangeCount = std::max(mReceivedChangeCount, sent->second);
    range = RebaseRange(range);
    std::int32_t recordLength = 0;
    stream.ReadCount(recordLength);
    std::int32_t nameLength = -1;
    if (!stream.ReadCount(nameLength) || nameLength < 0 || nameLength > kMaxNameLength) return;
    stream.CheckCount(nameLength);
    std::string name(static_cast<std::size_t>(nameLength), '\0');
    if (nameLength > 0 && stream.ReadBytes(name.data(), nameLength) != nameLength) return;

    mCommandContext = std::make_unique<CommandContext>();
    mCommandContext->stream = &stream;
    mCommandContext->text = &text;
    mCommandContext->publisher = packet.GetPublisher();
    mCommandContext->origin = origin;
    const std::uint64_t local = controller.GetLocalId();

    const auto handler = mHandlers.find(name);
    if (handler == mHandlers.end()) {
        if (name == Names::kSelectionChanged) SetParticipantRange(origin, Clamped(text, range));
        return;
    }
    ++mAppliedCommands;
    const bool foreign = origin != local;
    if (!foreign && mCommandsAway > 0) --mCommandsAway;
    const bool horizontal = text.IsHorizontalAutoScroll();
    const bool vertical = text.IsVerticalAutoScroll();
    if (foreign) {
        text.SetHorizontalAutoScroll(false);
        text.SetVerticalAutoScroll(false);
    }
    struct RestoreScrolling {
        KVSPText& text;
        bool foreign, horizontal, vertical;
        ~RestoreScrolling() {
            if (!foreign) return;
            text.SetHorizontalAutoScroll(horizontal);
            text.SetVerticalAutoScroll(vertical);
        }
    } restore{text, foreign, horizontal, vertical};
    SetPendingRange(text.GetSelection());
    mSeenSelection = text.GetSelection();
    const Range target = Clamped(text, range);
    // The command carries its sender's selection: every copy takes the sender's caret from it,
    // and the selection this copy makes to apply the command goes to nobody.
    if (foreign && !target.IsUnresolved()) SetParticipantRange(origin, target);
    if (!target.IsUnresolved()) {
        const bool quiet = std::exchange(mSelectingQuietly, true);
        SelectWithFreshFormat(text, target);
        mSelectingQuietly = quiet;
    }
    handler->second();
    const Range pending = *GetPendingRange();
    if (foreign && !pending.IsUnresolved()) {
        // The local user's selection stays where it was, moved by the command's changes. Every
        // other copy moved it over them alike; only a caret that kept its place before text put
        // in at it has moved otherwise, and only then do the others hear of it.
        mCommandContext.reset();
        const bool quiet = std::exchange(mSelectingQuietly, mSelectingQuietly || pending == mSeenSelection);
        {
            // A drawing the command made (a Return scrolls to the caret) had the view take the
            // borrowed caret for the one it shows; set back within a drawing of the pane, the
            // local caret is what the view follows, and a later follow (a blink) repaints nothing
            // at the other writer's place.
            const KVScopedDrawPrep drawing(static_cast<const KVFolioText&>(text).GetPane());
            text.SetSelection(KVRangeSpec(Clamped(text, pending)), false);
        }
        mSelectingQuietly = quiet;
    }
}

void KVSPTextCollabCommandDelegate::SelectWithFreshFormat(KVSPText& text, Range range) {
    if (!range.IsCaret()) {
        const bool quiet = std::exchange(mSelectingQuietly, true);
        text.SetSelection(KVRangeSpec(range.start), false);
        mSelectingQuietly = quiet;
    }
    text.SetSelection(KVRangeSpec(range), false);
}

// ---- The change log ---------------------------------------------------------------------------

void KVSPTextCollabCommandDelegate::TextChanged(KVCommandTarget& text, int position, int delta) {
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller) return;
    if (controller->IsDocumentOwner(0)) {
        mChangeLog.push_back({position, delta});
        mReceivedChangeCount = mChangeLog.size();
    }
    for (auto& [id, range] : mParticipantRanges)
        if (!range.IsUnresolved()) range = AdjustRange(range, position, delta);
    if (mCommandContext) mSeenSelection = AdjustRange(mSeenSelection, position, delta);
    // While a received command runs, the pending range is the local writer's caret: text another
    // writer puts in right at it goes after it, so that the writer's next key goes on with their
    // own line instead of landing past the other's text (a caret the others' typing pushed along
    // took every writer at one place to the end of whatever the others typed there).
    const Range local = *GetPendingRange();
    KVSPTextCommandDelegate::TextChanged(text, position, delta);
    if (mCommandContext && delta > 0 && local.IsCaret() && local.start == position) SetPendingRange(local);
}

Range KVSPTextCollabCommandDelegate::RebaseRange(Range range) const {
    std::shared_ptr<KVCollabController> controller = mController.lock();
    // The none range stays none: a command that knew no range must not land at a made-up one.
    if (range.IsUnresolved() || !controller || !controller->IsDocumentOwner(0) ||
        mChangeLog.size() < mReceivedChangeCount)
        return range;
    for (auto change = mChangeLog.begin() + static_cast<std::ptrdiff_t>(mReceivedChangeCount);
         change != mChangeLog.end(); ++change)
        range = AdjustRange(range, change->position, change->delta);
    return range;
}

Range KVSPTextCollabCommandDelegate::GetParticipantRange(std::uint64_t id) const {
    auto found = mParticipantRanges.find(id);
    return found == mParticipantRanges.end() ? Range() : found->second;
}

// Only a participant of the session gets a recorded range: a peer's ids never grow the table.
void KVSPTextCollabCommandDelegate::SetParticipantRange(std::uint64_t id, const Range& range) {
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller || !controller->GetParticipants().count(id)) return;
    mParticipantRanges[id] = range;
    FollowMarks();
}

// ---- Marks --------------------------------------------------------------------------------------

void KVSPTextCollabCommandDelegate::DrawTextRange(KVCommandTarget& target, const Range& drawn,
                                                  KVGraphics& graphics) {
    auto* text = dynamic_cast<KVSPText*>(&target);
    if (!text || text != mAttachedText) return;
    std::vector<KVCollabParticipantMarks::Mark> marks;
    for (const KVCollabParticipantMarks::Mark& mark : GetParticipantMarks())
        if (mark.position >= drawn.start && mark.position <= drawn.end) marks.push_back(mark);
    constexpr int kFar = 1 << 28;
    KVCollabParticipantMarks::Draw(*text, marks, graphics, {-kFar, -kFar, 2 * kFar, 2 * kFar});
}

std::vector<KVCollabParticipantMarks::Mark> KVSPTextCollabCommandDelegate::GetParticipantMarks() const {
    std::vector<KVCollabParticipantMarks::Mark> marks;
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller) return marks;
    const std::uint64_t local = controller->GetLocalId();
    for (const auto& [id, user] : controller->GetParticipants()) {
        if (id == local || !user || user->color == KVColor::None) continue;
        const Range range = GetParticipantRange(id);
        if (!range.IsUnresolved()) marks.push_back({user->color, range.start});
    }
    // The same marks in the same order whatever the table's order.
    std::sort(marks.begin(), marks.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    return marks;
}

void KVSPTextCollabCommandDelegate::FollowMarks() {
    if (mAttachedText) mMarks.Follow(*mAttachedText, GetParticipantMarks());
}

// ---- The session's steps ------------------------------------------------------------------------

void KVSPTextCollabCommandDelegate::Disconnect(KVCommandTarget& text) {
    if (&text == mAttachedText) {
        StopColoringCaret();
        mAttachedText = nullptr;
        RestoreMouseListener();
    }
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller || !IsSessionLive(*controller)) return;
    KVMemObject block(0, 256);
    KVOStream stream(block);
    stream << controller->GetLocalName() << controller->IsDocumentOwner(0);
    KVCollabPacket packet(KVCollabPacketType::kDisconnect,
                          std::string(reinterpret_cast<const char*>(block.GetData()),
                                      static_cast<std::size_t>(block.GetLength())),
                          KVCollabDestination::kOthers);
    controller->HandlePacket(packet);
}

void KVSPTextCollabCommandDelegate::WillStartSession(KVCollabController&, KVWindow*, KVDocument*,
                                                     StartMode mode) {
    mCommandsAway = 0;
    if (mode == kHost || mode == kGuest) {
        mReceivedChangeCount = 0;
        mChangeLog.clear();
        mScriptSentAt.clear();
        mParticipantRanges.clear();
    }
    if (mode == kHost || mode == kHostReconnecting) Track(kHostEvent);
    if (mode == kGuest || mode == kGuestReconnecting) Track(kJoinEvent);
}

void KVSPTextCollabCommandDelegate::DidStartSession(KVCollabController& controller, bool succeeded) {
    if (!succeeded || !controller.IsInSession()) return;
    KVSPText* text = TextOf(controller.GetSharedDocument());
    if (!text) return;
    AttachToText(*text);
    // The delegate starts with no current token and no group open.
    KVBaseToken temp("temp", KVBaseToken::Grouping::kSingle);
    if (RequestToken(*text, temp)) TokenCompleted(*text, &temp);
}

bool KVSPTextCollabCommandDelegate::OpenReceivedDocument(KVCollabController& controller, std::uint32_t key,
                                                         KVXMLDocument& reader) {
    KVCollabControlRecord* record = controller.GetControlRecord(key);
    std::shared_ptr<KVDocument> document = record ? record->document.lock() : nullptr;
    if (record && !document) {
        // The guest joined with no new, empty script in front: the host's opens in a window of
        // its own, which is the session's from now on.
        if (KVCollabFactory* factory = KVCollabFactory::TryGetInstance())
            document = factory->OpenSessionDocument();
        if (document) {
            KVCollabControlRecord opened = *record;
            opened.document = document;
            controller.SetControlRecord(key, opened);
        }
    }
    auto* script = dynamic_cast<KVSPDocument*>(document.get());
    if (!script) return false;
    try {
        // The script read again (a guest let back in after a lost connection, or sent the host's
        // copy once more) replaces the copy's text, which the read would otherwise follow; the
        // emptying is the copy's own, never a command sent on.
        if (KVSPText* text = script->GetText(); text && text->GetTextLength() > 0) {
            KVSPTextCommandDelegate* attached = text->GetCommandDelegate();
            text->SetCommandDelegate(nullptr);
            text->SetText(KVString(), KVRangeSpec(0, text->GetTextLength()));
            text->SetCommandDelegate(attached);
        }
        KVFolioXMLFile::ReadXMLDocument(*script, reader);
    } catch (const std::exception& e) {
        std::cerr << "the received script does not read: " << e.what() << std::endl;
        return false;
    }
    if (KVUndoMgr* undo = script->GetUndoMgr()) undo->ClearAll();
    DidOpenReceivedDocument(controller, *script);
    return true;
}

void KVSPTextCollabCommandDelegate::DidOpenReceivedDocument(KVCollabController& controller,
                                                            KVDocument& document) {
    mEnabled = true;
    // The script read holds whatever came back of the copy's commands; the rest never will.
    mCommandsAway = 0;
    if (KVSPText* text = TextOf(&document)) AttachToText(*text);
    // The received script's boards follow the role from the start: the change of control a
    // joining guest hears of may come before there is a script to refresh.
    RefreshBoards(document, controller.HasControl());
    document.SetModified(true);
}

bool KVSPTextCollabCommandDelegate::IsSessionLive(KVCollabController& controller) {
    return mEnabled && controller.IsInSession();
}

void KVSPTextCollabCommandDelegate::WillEndSession(KVCollabController& controller, bool promptUser,
                                                   bool failed) {
    Track(kDisconnectEvent);
    CloseRemoteUndoScope();
    KVCollabControlRecord* record = controller.GetControlRecord(0);
    std::shared_ptr<KVDocument> document = record ? record->document.lock() : nullptr;
    if (document && CanOfferSaveOnEnd() && !KVCollabFactory::HostingFlag().load() && promptUser &&
        !controller.IsDocumentOwner(0)) {
        std::weak_ptr<KVDocument> weak = document;
        auto ask = [this, weak, failed] { AskEndQuestion(weak, failed); };
        try {
            KVRunOnMainQueueAsync(ask);
        } catch (const KVException&) {
            ask();
        }
    }
    if (document && !document->IsClosed()) RefreshBoards(*document, true);
    if (mAttachedText) mMarks.Forget(*mAttachedText);
    DetachFromText();
    mParticipantRanges.clear();
}

void KVSPTextCollabCommandDelegate::AskEndQuestion(std::weak_ptr<KVDocument> document, bool failed) {
    if (document.expired()) return;
    const int answer = KVDialogUtils::Alert(failed ? kHostLostMessage : kEndedMessage, std::string(),
                                            KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(1),
                                            nullptr, kSaveAndClose, kKeepOpen);
    const bool saveAndClose = answer == 0;
    EndAnswerHandler handler;
    {
        std::lock_guard lock(EndAnswerMutex());
        handler = EndAnswer();
    }
    if (handler) {
        handler(document, saveAndClose);
        return;
    }
    if (saveAndClose) SaveAndClose(document);
}

void KVSPTextCollabCommandDelegate::CloseRemoteUndoScope() {
    mRemoteUndoScope.reset();
}

void KVSPTextCollabCommandDelegate::WillShareDocument(KVCollabController& controller) {
    Track(kShareEvent);
    KVDocument* document = controller.GetSharedDocument();
    if (!document) return;
    if (KVUndoMgr* undo = document->GetUndoMgr()) undo->ClearAll();
    // What the script keeps of its text in idle time (the cast lists and the arc beats they keep)
    // is brought up to date first: a guest reads what it is sent as stored, and kept a character
    // the text had already renamed when the owner's idle work had not yet followed the text.
    if (KVSPText* text = TextOf(document)) {
        if (KVAutoCastListProcessor* cast = text->GetAutoCastListProcessor())
            cast->Process(std::numeric_limits<int>::max());
        if (KVScript* script = text->GetScript()) script->Perform();
    }
}

// A participant's copy holds every change made before its script went out: its commands are moved
// only over those made since, whatever count they carry.
void KVSPTextCollabCommandDelegate::DidSendDocument(KVCollabController& controller,
                                                    const std::vector<std::uint64_t>& recipients) {
    if (!controller.IsDocumentOwner(0)) return;
    const std::uint64_t count = mChangeLog.size();
    if (!recipients.empty()) {
        // Only the host's own admissions name recipients.
        for (std::uint64_t id : recipients) mScriptSentAt[id] = count;
        return;
    }
    for (const auto& [id, user] : controller.GetParticipants())
        if (id != controller.GetLocalId()) mScriptSentAt[id] = count;
}

void KVSPTextCollabCommandDelegate::DidLoseConnection(KVCollabController&) {
    Track(kLostEvent);
}

void KVSPTextCollabCommandDelegate::WillReconnect(KVCollabController&) {
    Track(kReconnectEvent);
}

void KVSPTextCollabCommandDelegate::DidTimeOut(KVCollabController&) {
    Track(kTimeOutEvent);
}

void KVSPTextCollabCommandDelegate::DidKeepWorking(KVCollabController&) {
    Track(kKeepWorkingEvent);
}

void KVSPTextCollabCommandDelegate::WillRequestControl(KVCollabController&) {
    Track(kControlEvent);
}

void KVSPTextCollabCommandDelegate::WillSendChatMessage(KVCollabController&) {
    Track(kChatEvent);
}

void KVSPTextCollabCommandDelegate::WillSendStatusMessage(KVCollabController&) {
    Track(kStatusEvent);
}

void KVSPTextCollabCommandDelegate::DidChangeControl(KVCollabController& controller) {
    FollowLocalCaret();
    if (KVDocument* document = controller.GetSharedDocument())
        RefreshBoards(*document, controller.HasControl());
}

// Every board of the shared script follows the editing role (a script with no board has nothing
// to follow: the session goes on).
void KVSPTextCollabCommandDelegate::RefreshBoards(KVDocument& document, bool editable) {
    auto* screenplay = dynamic_cast<KVSPDocument*>(&document);
    KVScript* script = screenplay && screenplay->GetText() ? screenplay->GetScript() : nullptr;
    KVScriptPartsFactory* parts = KVScriptPartsFactory::GetInstalled();
    KVDisplayBoardOperations* boards = parts ? parts->GetBoardOperations() : nullptr;
    if (!script || !boards) return;
    for (const auto& [type, entry] : script->GetDisplayBoards())
        if (entry.board) boards->SetEditable(*entry.board, editable);
}

bool KVSPTextCollabCommandDelegate::IsCompatibleVersion(KVCollabController&, const std::string& version) {
    return version == KVCollabFactory::GetInstance().GetVersion();
}

bool KVSPTextCollabCommandDelegate::CanShareDocument(KVCollabController&, KVDocument& document) {
    return dynamic_cast<KVSPDocument*>(&document) != nullptr;
}
