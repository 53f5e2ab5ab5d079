// The packets that arrive: their queue, the sender checks and what each type does.
#include "collab/Session/KVCollabController.h"

#include <chrono>
#include <ctime>
#include <future>
#include <iostream>
#include <set>
#include <stdexcept>

#include "Common/App/KVMainQueue.h"
#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVFeatureSwitches.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressDialog.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabParticipantColors.h"
#include "collab/Session/KVCollabPayload.h"
#include "collab/Session/KVCollabSessionRequest.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

namespace Type = KVCollabPacketType;

}  // namespace

// ---- Incoming packets ------------------------------------------------------------------------

bool KVCollabController::ShouldHandleAtOnce(const KVCollabPacket& packet) {
    // Only the three kinds of broadcast are proposed for handling at once. The delegate gets that
    // proposal and its answer is final; without a delegate the proposal stands.
    const std::string& type = packet.GetType();
    const bool atOnce =
        type == Type::kBroadcast || type == Type::kBroadcastHost || type == Type::kBroadcastControl;
    return mDelegate ? mDelegate->ShouldHandleAtOnce(*this, packet, atOnce) : atOnce;
}

// A packet takes one of two ways: applied here on the caller's thread, or queued for the worker of
// StartPacketProcessing. On the second way it is moved from, so the caller must not read it
// afterwards. The result is false for a guest's broadcast handled at once and for a closed queue,
// otherwise true.
bool KVCollabController::ReceivePacket(KVCollabPacket& packet) {
    if (ShouldHandleAtOnce(packet)) {
        ProcessPacket(packet);
        // A guest's sign of life is no activity of this writer's: the idle question still comes.
        return packet.GetType() != Type::kBroadcast;
    }
    // The queue is fetched once, so the state test and the push concern the same queue even if
    // StartPacketProcessing installs a fresh one in between.
    const auto queue = PacketQueue();
    if (queue->GetState() == KVBlockingQueue<KVCollabPacket>::kStateClosed) return false;
    // The client is done with it: the payload moves into the queue rather than being copied.
    queue->Push(std::move(packet));
    return true;
}

void KVCollabController::StartPacketProcessing() {
    // The exchange lets one caller through while a worker runs; the worker clears the flag as it
    // ends, and then processing can be started again.
    if (mProcessingStarted.exchange(true)) return;
    // Each start gets its own queue, which the new worker captures. Packets left in the former
    // queue are not applied by the new worker.
    auto fresh = std::make_shared<KVBlockingQueue<KVCollabPacket>>();
    {
        std::lock_guard lock(mConnectionMutex);
        mPacketQueue = fresh;
    }
    // The detached thread holds only a weak pointer, so waiting in Pop does not keep the
    // controller alive. It takes a strong one for the length of a single packet.
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    std::thread([weakSelf, queue = std::move(fresh)] {
        for (;;) {
            KVCollabPacket packet;
            const auto popped = queue->Pop(packet);
            if (popped == KVBlockingQueue<KVCollabPacket>::kClosed) break;
            if (popped == KVBlockingQueue<KVCollabPacket>::kNothing) continue;
            auto self = weakSelf.lock();
            if (!self) break;
            try {
                // The worker waits until the main queue has applied the packet. This keeps the
                // order of arrival and keeps the captured reference valid, but it also means that
                // a question to the user holds up the packets behind it.
                KVRunOnMainQueueSync([&] { self->ProcessPacket(packet); });
            } catch (const std::exception& e) {
                // A packet that cannot be applied is dropped; the session goes on.
                std::cerr << e.what() << std::endl;
            }
            // Ended, refused or of a version that cannot be worked with: nothing more is applied.
            if (static_cast<unsigned>(self->mState.load()) >= static_cast<unsigned>(kNoSession)) break;
        }
        if (auto self = weakSelf.lock()) self->mProcessingStarted.store(false);
    }).detach();
}

// Changes the queue's state and nothing else: mProcessingStarted stays set, and ReceivePacket
// still pushes, since it refuses only a closed queue.
void KVCollabController::InterruptPacketProcessing() {
    PacketQueue()->SetState(KVBlockingQueue<KVCollabPacket>::kStateInterrupted);
}

// Opens the queue again but starts no thread. Once the worker has ended, StartPacketProcessing is
// the call that is needed.
void KVCollabController::ResumePacketProcessing() {
    PacketQueue()->SetState(KVBlockingQueue<KVCollabPacket>::kStateOpen);
}

// The boundary for errors in a packet: Dispatch and its helpers throw on oversized or unreadable
// content, and the throw ends that one packet. Steps done before the throw stay done, as nothing
// is rolled back.
void KVCollabController::ProcessPacket(const KVCollabPacket& packet) {
    try {
        Dispatch(packet);
    } catch (const KVException& e) {
        std::cerr << e.GetMessage() << std::endl;
    } catch (const std::exception& e) {
        // A packet that cannot be read is dropped; the session goes on.
        std::cerr << e.what() << std::endl;
    }
}

namespace {

// The name with "%s" replaced by the text (the text is never read as a format).
std::string Format(const char* format, const std::string& text) {
    std::string result = format;
    // Only the first "%s" is replaced, so a name that itself contains "%s" stays as typed. "Allow
    // %s?" with "Guest" gives "Allow Guest?", and a format without the mark comes back unchanged.
    const std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, text);
    return result;
}

// Names the packet types after which the chat's user list is drawn again. A document title counts
// too, because its branch in Dispatch also marks the control holder.
bool IsChatListType(const std::string& type) {
    static const std::set<std::string> types = {
        Type::kUserAdd,        Type::kUserUpdate,    Type::kUserLost,  Type::kControlChange,
        Type::kControlRequest, Type::kDocumentTitle, Type::kDisconnect};
    return types.count(type) != 0;
}

}  // namespace

// The order of the tests is the rule here: chat, signs of life and the host's refusals come before
// the live session test, then admission, then participants, then whatever needs a shared script. A
// branch that returns skips the refresh of the chat list at the end, so a new branch must choose
// its place and its exit with care.
void KVCollabController::Dispatch(const KVCollabPacket& packet) {
    const std::string type = packet.GetType();
    const std::uint64_t from = packet.GetPublisher();
    // Handled in every state.
    if (type == Type::kChat || type == Type::kBroadcastMessage || type == Type::kStatus) {
        // The size is tested before the chat sees the packet. The limit leaves room for a full
        // chat text and two names of the greatest length.
        if (packet.GetPayload().size() > kMaxChatBytes + 2 * KVCollabPayloadReader::kMaxNameBytes + 16)
            throw std::runtime_error("chat line too long");
        if (mChat) mChat->HandlePacket(packet);
        return;
    }
    if (type == Type::kInvalid) return;
    if (type == Type::kBroadcastHost) {
        if (auto client = GetClient()) client->NoteHostBroadcast();
        if (!IsHost()) {
            // The wait object may already be gone when a broadcast arrives, so the pointer is
            // tested and used under the same lock.
            std::lock_guard lock(mWelcomeMutex);
            if (mWelcomeWait) mWelcomeWait->NoteHostHeard();
        }
        return;
    }
    if (type == Type::kBroadcastControl) {
        if (auto client = GetClient()) client->NoteControlBroadcast();
        return;
    }
    // A guest's sign of life: the client noted when it arrived.
    if (type == Type::kBroadcast) return;
    // The host's answers count only while this guest waits for one; a peer cannot turn an
    // admitted guest out or change its state with them.
    if (type == Type::kDenied) {
        if (!IsWaitingForWelcome() || IsHost()) return;
        // The state is set before DidWelcome runs. DidWelcome gets true for a refusal and a
        // version mismatch as well as for a welcome, so only the state tells these outcomes apart.
        mState.store(kDenied);
        DidWelcome(true);
        return;
    }
    if (type == Type::kConnectAck) {
        if (!IsWaitingForWelcome() || IsHost()) return;
        const std::string& version = packet.GetPayload();
        if (version.size() > kMaxVersionBytes) throw std::runtime_error("version text too long");
        // A compatible version changes nothing here, and the guest goes on waiting for its welcome
        // or refusal.
        if (!IsCompatibleVersion(version)) {
            mState.store(kIncompatible);
            mPeerVersion = version;
            DidWelcome(true);
        }
        return;
    }
    // Without a live session everything below is dropped except the welcome, which has its own
    // test of the wait and the state.
    if (!mSessionLive.load() && type != Type::kWelcome) return;

    // This controller hosts (the process-wide flag says the same in the program).
    const bool hosting = IsHost();
    // A request that reaches a guest is ignored, since only the host admits.
    if (type == Type::kJoinRequest || type == Type::kRejoinRequest) {
        if (hosting) Admit(packet, type == Type::kRejoinRequest);
        return;
    }
    if (type == Type::kWelcome) {
        if (hosting || !IsWaitingForWelcome() || mState.load() != kInSession) return;
        // The host is the one that answers: it owns the shared script from now on.
        {
            // An owner already known is not replaced. The lock ends with this block because
            // RecordOwner and RecordHolder take the same mutex.
            std::lock_guard lock(mRecordsMutex);
            auto found = mControlRecords.find(0);
            if (found != mControlRecords.end() && found->second.owner == 0) found->second.owner = from;
        }
        DidWelcome(true);
        // The fields are read in the order Admit wrote them: version, name, colour. The version is
        // read only to get past it, and the name may differ from the one asked for, because the
        // host makes it unique.
        KVCollabPayloadReader reader(packet.GetPayload());
        reader.String();
        const std::string name = reader.Name();
        const KVColor color = reader.Color();
        // The local name must be set before the announcement below, which reads it back through
        // GetLocalName.
        SetLocalName(name, color);
        Send(KVCollabPacket(Type::kUserAdd,
                            KVCollabPayloadWriter().String(GetLocalName()).Color(color).Bytes(),
                            KVCollabDestination::kEveryone));
        return;
    }
    const std::uint64_t localId = GetLocalId();
    if (type == Type::kUserAdd) {
        KVCollabPayloadReader reader(packet.GetPayload());
        const std::string name = reader.Name();
        const KVColor color = reader.Color();
        // The owner lists only the guests it let in.
        if (IsDocumentOwner(0) && from != localId && mAdmitted.count(from) == 0) return;
        // A newcomer named like an earlier participant replaces that entry; the owner's and the
        // holder's entries stay.
        if (from != localId) RemoveNamed(name, from);
        // An entry already listed under this id is left as it is; a changed name or colour comes
        // through kUserUpdate.
        if (mParticipants.find(from) == mParticipants.end()) AddParticipant(from, name, color);
        // The answer lets the newcomer build its own list. It is an update rather than another
        // kUserAdd, and updates are not answered in kind, so two sides cannot keep answering each
        // other.
        SendTo(from, Type::kUserUpdate,
               KVCollabPayloadWriter().String(GetLocalName()).Color(GetLocalColor()).Bytes());
        ShowLocalStatus(name, Type::kUserAdd);
        // The newcomer learns who holds control.
        if (from != localId && HasControl())
            Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(localId).Bytes(),
                                KVCollabDestination::kEveryone));
    } else if (type == Type::kUserUpdate) {
        KVCollabPayloadReader reader(packet.GetPayload());
        const std::string name = reader.Name();
        const KVColor color = reader.Color();
        auto found = mParticipants.find(from);
        if (found != mParticipants.end()) {
            // A participant already listed: no one joined (the host tells everyone again of itself
            // whenever it lets a guest in, and answers each newcomer).
            found->second->name = name;
            found->second->color = color;
        } else if (!IsDocumentOwner(0) || mAdmitted.count(from) != 0) {
            AddParticipant(from, name, color);
            ShowLocalStatus(name, Type::kUserAdd);
        }
        if (HasControl())
            Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(localId).Bytes(),
                                KVCollabDestination::kEveryone));
    } else if (type == Type::kUserLost) {
        // Only the owner says who is gone.
        if (!IsFromOwner(packet)) return;
        const std::uint64_t lost = KVCollabPayloadReader(packet.GetPayload()).Id();
        std::string name;
        auto found = mParticipants.find(lost);
        // The local participant is not removed from its own list, whatever id the packet names.
        // The name is copied before the entry goes, because the chat notice below needs it.
        if (found != mParticipants.end() && lost != localId) {
            name = found->second->name;
            mParticipants.erase(found);
        }
        StopWatching(lost);
        // kUserLost carries only an id, so the chat gets a disconnect packet built here with the
        // name, which is empty when the id was not listed.
        if (mChat)
            mChat->HandlePacket(KVCollabPacket(Type::kDisconnect,
                                               KVCollabPayloadWriter().String(name).Bytes(),
                                               KVCollabDestination::kEveryone));
        // Control must not stay with someone who is gone. If holder 7 is lost and the owner is 1,
        // the release with true comes back to the owner, whose kControlRelease branch announces 1
        // as the holder and records it.
        if (IsDocumentOwner(0) && RecordHolder() == lost)
            Send(KVCollabPacket(Type::kControlRelease, KVCollabPayloadWriter().Bool(true).Bytes(),
                                KVCollabDestination::kEveryone));
    } else if (type == Type::kDisconnect) {
        KVCollabPayloadReader reader(packet.GetPayload());
        // The name is read only to reach the flag behind it.
        reader.Name();
        const bool ownerLeft = reader.Bool();
        if (ownerLeft) {
            // Only the script's owner ends everybody's session.
            if (!IsFromOwner(packet) || from == localId) return;
            mParticipants.erase(from);
            HandlePacket(packet);
            return;
        }
        // An ordinary disconnect removes its sender and nobody else, as the id comes from the
        // publisher and not from the payload.
        if (from != localId) {
            mParticipants.erase(from);
            StopWatching(from);
        }
    } else if (type == Type::kCancelJoin) {
        std::string name;
        auto found = mParticipants.find(from);
        if (found != mParticipants.end() && from != localId) {
            name = found->second->name;
            mParticipants.erase(found);
        }
        if (mChat) {
            // The packet is const, so a copy is changed. It carries the listed name where there is
            // one; otherwise the sender's own payload goes to the chat.
            KVCollabPacket notice(packet);
            if (!name.empty()) notice.SetPayload(KVCollabPayloadWriter().String(name).Bytes());
            mChat->HandlePacket(notice);
        }
        return;
    } else if (type == Type::kFile) {
        // This branch stands before the test for a shared document, so a script can arrive while
        // none is shared yet.
        ReceiveFile(packet);
        return;
    } else if (!GetSharedDocument()) {
        // Everything below concerns the shared script.
    } else if (type == Type::kDocumentTitle) {
        if (hosting || IsDocumentOwner(0) || !IsFromHolderOrOwner(packet)) return;
        KVCollabPayloadReader reader(packet.GetPayload());
        const std::string title = KVCollabPayloadReader::CheckedName(reader.String());
        const std::string name = reader.Name();
        // The control holder keeps its own window title; the others take over the one received.
        if (!HasControl())
            if (KVDocument* shared = GetSharedDocument()) shared->SetWindowTitle(title);
        if (mChat) mChat->SetScriptName(title);
        // The holder marks itself. Everybody else marks the name from the packet, or the local
        // name when that is empty.
        MarkControlHolder(HasControl() ? GetLocalName() : (name.empty() ? GetLocalName() : name));
    } else if (type == Type::kControlRelease) {
        // Only the owner acts on a release, and it answers by naming itself as the holder to
        // everyone.
        if (!IsDocumentOwner(0) || !IsFromHolderOrOwner(packet)) return;
        Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(localId).Bytes(),
                            KVCollabDestination::kEveryone));
        // With true the owner does not wait for its own announcement: it records itself as holder
        // and starts the session step right away.
        if (KVCollabPayloadReader(packet.GetPayload()).Bool()) {
            SetControlHolder(0, localId);
            HandlePacket(KVCollabPacket(Type::kSessionStart, KVCollabDestination::kOthers));
        }
    } else if (type == Type::kControlChange) {
        if (!IsFromHolderOrOwner(packet)) return;
        const std::uint64_t holder = KVCollabPayloadReader(packet.GetPayload()).Id();
        // An id of 0 names no new holder. The record stays, but control may be asked for again.
        if (holder != 0) SetControlHolder(0, holder);
        mMayRequestControl.store(true);
        if (mDelegate) mDelegate->DidChangeControl(*this);
    } else if (type == Type::kControlRequest) {
        if (!HasControl() || !mDocumentLoaded || from == localId) return;
        // The owner judges by the guests it admitted. A guest holding control has no such list,
        // since Admit fills it on the host, and so goes by the participants it knows.
        if (IsDocumentOwner(0) ? mAdmitted.count(from) == 0 : mParticipants.find(from) == mParticipants.end())
            return;
        AnswerControlRequest(packet);
    } else if (type == Type::kCommand) {
        // Edits come from the owner to a guest, and from admitted participants to the owner.
        const bool owner = IsDocumentOwner(0);
        const bool admitted = mAdmitted.count(from) != 0;
        if (owner ? !admitted : !IsFromOwner(packet)) return;
        if (mDelegate) mDelegate->HandlePacket(packet);
        return;
    } else if (type == Type::kSessionStart) {
        if (!IsFromOwner(packet)) return;
        // The owner's start request concerns only the participant who holds control; for the
        // others it has no effect beyond the refresh below.
        if (HasControl()) HandlePacket(packet);
    } else {
        return;
    }
    RefreshChatUsers(type);
}

void KVCollabController::RefreshChatUsers(const std::string& type) {
    if (mChat && IsChatListType(type)) mChat->RefreshUsers();
}

// Decides on a join or rejoin: repeated request, full room and version are settled first, and only
// then is the user asked. A refusal sends kDenied, a version mismatch sends kConnectAck with the
// host's version, and an accepted guest gets its welcome, the host's entry and a session start.
void KVCollabController::Admit(const KVCollabPacket& packet, bool rejoin) {
    const std::uint64_t from = packet.GetPublisher();
    if (from == 0 || from == GetLocalId()) return;
    // A request repeated while the guest waited is answered once.
    if (!mAnswered.insert(from).second) return;
    KVCollabPayloadReader reader(packet.GetPayload());
    const std::string version = reader.String();
    std::string name = reader.Name();
    if (version.size() > kMaxVersionBytes) throw std::runtime_error("version text too long");
    // A full room answers at once.
    if (mParticipants.size() >= kMaxParticipants && mParticipants.find(from) == mParticipants.end()) {
        // A requester still listed under the same id gets past this test even in a full room, as
        // it takes no new place.
        SendTo(from, Type::kDenied, name);
        return;
    }
    const std::string localVersion = KVCollabFactory::GetInstance().GetVersion();
    if (!IsCompatibleVersion(version)) {
        // The guest compares this version for itself in its kConnectAck branch and ends its wait
        // as incompatible.
        SendTo(from, Type::kConnectAck, localVersion);
        ShowVersionMismatch(version, localVersion);
        return;
    }
    KVAlertRequest question;
    question.kind = KVDialogUtils::kAlertKindQuestion;
    question.dialogType = KVDialogType::GetConstant(1);
    question.secondButtonTitle = kDenyButton;
    if (rejoin) {
        question.message = Format(kRejoinFormat, name);
        question.firstButtonTitle = kApproveButton;
    } else {
        question.message = std::string(kJoinMessageLead) + Format(kJoinMessageFormat, name) + kJoinMessageEnd;
        question.informativeText = Format(kAllowFormat, name);
        question.firstButtonTitle = kAllowButton;
    }
    // Zero stands for the first button, which allows; any other answer refuses.
    if (KVDialogUtils::Alert(question) != 0) {
        SendTo(from, Type::kDenied, name);
        return;
    }
    if (rejoin) {
        // The earlier entry of the same person goes only now that the host let it back in.
        if (name != GetLocalName()) RemoveNamed(name, from);
    } else {
        // A first join may get a number added to its name, while a rejoin keeps its name because
        // the earlier entry has been cleared away.
        name = MakeUniqueName(name);
    }
    // This must come before the welcome is sent. The guest answers the welcome with kUserAdd, and
    // the owner ignores that from anyone not in mAdmitted.
    mAdmitted.insert(from);
    if (auto client = GetClient()) client->WatchParticipant(from);
    // The kWelcome branch of Dispatch reads these fields in this order, so both places must change
    // together.
    SendTo(from, Type::kWelcome,
           KVCollabPayloadWriter().String(localVersion).String(name).Color(NextGuestColor()).Bytes());
    SendTo(from, Type::kUserUpdate,
           KVCollabPayloadWriter().String(GetLocalName()).Color(GetLocalColor()).Bytes());
    if (GetControlRecord(0)) {
        // The payload is the newcomer's id as decimal text, and the packet goes to whoever holds
        // control. When that is the host itself, it is handled directly instead of being sent.
        KVCollabPacket start(Type::kSessionStart, std::to_string(from), KVCollabDestination::kRecipients);
        start.SetRecipients({RecordHolder()});
        if (HasControl())
            HandlePacket(start);
        else
            Send(std::move(start));
    }
}

// Undoes what Admit set up for a guest. From here on the owner ignores that id's commands and its
// kUserAdd.
void KVCollabController::StopWatching(std::uint64_t id) {
    mAdmitted.erase(id);
    if (auto client = GetClient()) client->ForgetParticipant(id);
}

void KVCollabController::ReportQuietGuests() {
    const std::shared_ptr<KVCollabClient> client = GetClient();
    if (!client || !mIsHost || !mSessionLive.load() || !IsDocumentOwner(0)) return;
    const std::uint64_t holder = RecordHolder();
    // The ids are collected first because StopWatching erases from mAdmitted, which must not
    // change while it is being walked. With 5, 7 and 9 admitted, 7 holding control and 5 and 7
    // quiet, only 5 is collected.
    std::vector<std::uint64_t> quiet;
    for (const std::uint64_t id : mAdmitted)
        if (id != holder && client->IsParticipantQuiet(id)) quiet.push_back(id);
    for (const std::uint64_t id : quiet) {
        // One never listed (it went before it said who it is, or its entry went to a rejoin)
        // is only forgotten; a listed one is reported to everybody, this host included.
        const bool listed = mParticipants.find(id) != mParticipants.end();
        // Forgetting the guest before the report goes out keeps the next call from reporting it
        // again.
        StopWatching(id);
        if (listed)
            Send(KVCollabPacket(Type::kUserLost, KVCollabPayloadWriter().Id(id).Bytes(),
                                KVCollabDestination::kEveryone));
    }
}

void KVCollabController::AnswerControlRequest(const KVCollabPacket& packet) {
    // The payload here is the bare name and not a written field, so it is checked directly without
    // a reader.
    const std::string name = KVCollabPayloadReader::CheckedName(packet.GetPayload());
    KVAlertRequest question;
    question.message = std::string(kJoinMessageLead) + name + kControlRequestEnd;
    question.informativeText = std::string(kControlRequestQuestion) + name + "?";
    question.kind = KVDialogUtils::kAlertKindQuestion;
    question.dialogType = KVDialogType::GetConstant(1);
    question.firstButtonTitle = kAllowButton;
    question.secondButtonTitle = kDenyButton;
    if (KVDialogUtils::Alert(question) != 0) return;
    // Allowed: the requester holds control, and everybody learns it.
    const std::uint64_t requester = packet.GetPublisher();
    // The others accept a control change only from the holder or the owner, so it is sent while
    // this side still holds control.
    Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(requester).Bytes(),
                        KVCollabDestination::kEveryone));
    // The record and the delegate are updated here instead of on this side's own copy of the
    // packet. Once the record names the requester, a copy from a guest would no longer pass
    // IsFromHolderOrOwner.
    SetControlHolder(0, requester);
    if (mDelegate) mDelegate->DidChangeControl(*this);
}

void KVCollabController::ReceiveFile(const KVCollabPacket& packet) {
    // A script comes only from whoever holds control (the owner while none is known), and never
    // replaces the host's.
    if (IsHost() || IsDocumentOwner(0)) return;
    if (!GetControlRecord(0) || !IsFromHolderOrOwner(packet)) return;
    // The size is tested before the text is parsed, and both throws come before any loading flag
    // or record is touched.
    if (packet.GetPayload().size() > kMaxScriptBytes) throw std::runtime_error("received script too large");
    std::unique_ptr<KVXMLDocument> reader = KVXMLDocumentFactory::GetInstance().OpenText(packet.GetPayload());
    if (!reader) throw std::runtime_error("the received script cannot be read");
    mDocumentLoaded = true;
    mDocumentLoading = true;
    // The owner is read before the delegate opens the script and written back afterwards, so
    // opening cannot leave another owner in the record. If none was known, the sender becomes the
    // owner.
    const std::uint64_t owner = RecordOwner();
    mDocumentLoaded = mDelegate && mDelegate->OpenReceivedDocument(*this, 0, *reader);
    if (!mDelegate) return;
    if (!mDocumentLoaded) return;
    mDocumentLoading = false;
    {
        std::lock_guard lock(mRecordsMutex);
        auto found = mControlRecords.find(0);
        if (found != mControlRecords.end()) found->second.owner = owner != 0 ? owner : packet.GetPublisher();
    }
    if (mChat) mChat->DocumentShared();
    if (KVDocument* shared = GetSharedDocument()) shared->InvalidateWindow();
    mMayRequestControl.store(true);
}

// Returns 0 both when there is no record and when its owner is not known yet, so callers must
// treat 0 as nobody.
std::uint64_t KVCollabController::RecordOwner() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    return found == mControlRecords.end() ? 0 : found->second.owner;
}

std::uint64_t KVCollabController::RecordHolder() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    return found == mControlRecords.end() ? 0 : found->second.holder;
}

bool KVCollabController::IsFromOwner(const KVCollabPacket& packet) const {
    const std::uint64_t owner = RecordOwner();
    // Without the test for 0, a packet with no publisher would pass as the owner's while the owner
    // is unknown.
    return owner != 0 && packet.GetPublisher() == owner;
}

bool KVCollabController::IsFromHolderOrOwner(const KVCollabPacket& packet) const {
    const std::uint64_t from = packet.GetPublisher();
    // Refusing 0 first means that an unknown owner, also 0, cannot match below.
    if (from == 0) return false;
    const std::uint64_t holder = RecordHolder();
    return from == RecordOwner() || (holder != 0 && from == holder);
}

// These three entries must outlive a clash of names: RemoveNamed passes over them even when a
// newcomer has the same name.
bool KVCollabController::IsProtected(std::uint64_t id) const {
    return id == GetLocalId() || id == RecordOwner() || id == RecordHolder();
}

void KVCollabController::RemoveNamed(const std::string& name, std::uint64_t keep) {
    for (auto it = mParticipants.begin(); it != mParticipants.end();) {
        // Names are compared exactly, and the entry under the id to keep stays. Erasing yields the
        // next position, so the loop advances by itself only when nothing was removed.
        if (it->first != keep && it->second->name == name && !IsProtected(it->first))
            it = mParticipants.erase(it);
        else
            ++it;
    }
}

void KVCollabController::AddParticipant(std::uint64_t id, const std::string& name, const KVColor& color) {
    // A full list or an id of 0 is passed over silently, so callers cannot take the entry for
    // granted afterwards.
    if (id == 0 || mParticipants.size() >= kMaxParticipants) return;
    auto user = std::make_shared<KVSessionUser>();
    user->id = id;
    user->name = name;
    user->color = color;
    mParticipants.emplace(id, std::move(user));
}

void KVCollabController::ShowLocalStatus(const std::string& name, const char* word) {
    // The line goes through Dispatch as a status packet, which is handled in every state and ends
    // in the chat; nothing is sent to the others.
    ProcessPacket(KVCollabPacket(Type::kStatus, KVCollabPayloadWriter().String(name).String(word).Bytes(),
                                 KVCollabDestination::kLocal));
}

void KVCollabController::SendTo(std::uint64_t recipient, const char* type, const std::string& payload) {
    KVCollabPacket packet(type, payload, KVCollabDestination::kRecipients);
    packet.SetRecipients({recipient});
    Send(std::move(packet));
}

KVColor KVCollabController::NextGuestColor() {
    // The count is shared by every controller in the process and does not go back when a guest
    // leaves. With five colours the sixth guest gets the first one again. The list must not be
    // empty, because its size is the divisor.
    static std::atomic<unsigned> admitted{0};
    const std::vector<KVColor>& colors = KVCollabParticipantColors::Get();
    return colors[admitted.fetch_add(1) % colors.size()];
}

// Looks for the highest number in use with the same base name and goes one above it; gaps are not
// filled. With "Guest" and "Guest 3" listed, "Guest" becomes "Guest 4".
std::string KVCollabController::MakeUniqueName(const std::string& name) const {
    // The number at the end: a non-empty part, one space and decimal digits.
    auto split = [](const std::string& text, std::string& base, std::uint64_t& number) {
        const std::size_t space = text.rfind(' ');
        if (space == std::string::npos || space == 0 || space + 1 == text.size() ||
            text.find_first_not_of("0123456789", space + 1) != std::string::npos)
            return false;
        const std::string digits = text.substr(space + 1);
        // A number too large to read counts as no number.
        if (digits.size() > 18) return false;
        base = text.substr(0, space);
        number = std::stoull(digits);
        return true;
    };
    std::string base = name;
    std::uint64_t wanted = 0;
    if (!split(name, base, wanted)) {
        base = name;
        wanted = 0;
    }
    // -1 means that nobody has this base name, and 0 that it is in use without a number.
    std::int64_t highest = -1;
    for (const auto& [id, user] : mParticipants) {
        if (user->name == base) {
            highest = std::max<std::int64_t>(highest, 0);
            continue;
        }
        std::string otherBase;
        std::uint64_t number = 0;
        if (split(user->name, otherBase, number) && otherBase == base)
            highest = std::max<std::int64_t>(highest, static_cast<std::int64_t>(number));
    }
    // With no clash the name comes back exactly as given, its own number included.
    if (highest < 0) return name;
    // The wanted number is kept when it is already above those in use: "Guest 7" beside a plain
    // "Guest" has a highest of 0, and the larger of 1 and 7 gives "Guest 7". Beside another "Guest
    // 7" it becomes "Guest 8".
    return base + " " +
           std::to_string(std::max<std::uint64_t>(static_cast<std::uint64_t>(highest) + 1, wanted));
}
