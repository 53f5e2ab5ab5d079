#include "collab/Session/KVCollabController.h"

#include <iostream>
#include <stdexcept>

#include "Common/App/KVMainQueue.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressDialog.h"
#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPayload.h"
#include "collab/Session/KVCollabSessionRequest.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

using namespace kv::io_service::KVPubSubStatusCode;
namespace Type = KVCollabPacketType;

const char* const kSessionStartedNotice = "collab session started";
const char* const kButtonDefaultNotice = "Collaboration Button Default";

// Runs on the main thread: at once when already there or when no main queue is installed.
void OnMain(std::function<void()> work) {
    try {
        KVRunOnMainQueueAsync(work);
    } catch (const KVException&) {
        work();
    }
}

}  // namespace

KVCollabController::KVCollabController()
    : mClient(std::make_shared<KVCollabClient>(this)),
      mServer(std::string(), KVNetworkIPAddress::kDefaultPort),
      mPacketQueue(std::make_shared<KVBlockingQueue<KVCollabPacket>>()) {}

KVCollabController::~KVCollabController() {
    mPacketQueue->Close();
    if (mClient) mClient->Disconnect();
    for (auto& [key, record] : mControlRecords)
        if (auto document = record.document.lock())
            if (document->GetDelegate() == this) document->SetDelegate(nullptr);
}

std::unique_ptr<KVCollabControllerDelegate> KVCollabController::SetDelegate(
    std::unique_ptr<KVCollabControllerDelegate> delegate) {
    std::swap(mDelegate, delegate);
    return delegate;
}

std::string KVCollabController::WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void KVCollabController::Send(KVCollabPacket&& packet) {
    if (mClient) mClient->Send(packet);
}

// ---- The outgoing path -------------------------------------------------------------------------

void KVCollabController::HandlePacket(const KVCollabPacket& given) {
    try {
        KVCollabPacket packet(given);
        packet.SetRecipients(std::vector<std::uint64_t>(given.GetRecipients()));
        if (mDelegate) mDelegate->WillSendPacket(*this, packet);
        KVDocument* shared = GetSharedDocument();
        const std::string& type = packet.GetType();
        if (type == Type::kSessionStart && shared && HasControl()) {
            ShareDocument(packet, *shared);
        } else if (type == Type::kRoomName) {
            if (mChat) mChat->HandlePacket(packet);
        } else if (type == Type::kDisconnect) {
            KVCollabPayloadReader reader(packet.GetPayload());
            reader.String();
            EndSession(reader.Bool(), false);
        } else if (type == Type::kControlRequest) {
            if (HasControl()) return;
            if (mDelegate) mDelegate->WillRequestControl(*this);
            if (mMayRequestControl.exchange(false)) Send(std::move(packet));
        } else if (type == Type::kBroadcast) {
            if (KVCollabFactory::HostingFlag().load())
                Send(KVCollabPacket(Type::kBroadcastHost, packet.GetDestination()));
            if (HasControl()) Send(KVCollabPacket(Type::kBroadcastControl, packet.GetDestination()));
        } else {
            if (type == Type::kChat && mDelegate) mDelegate->WillSendChatMessage(*this);
            if (type == Type::kStatus && mDelegate) mDelegate->WillSendStatusMessage(*this);
            Send(std::move(packet));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

void KVCollabController::ShareDocument(const KVCollabPacket& request, KVDocument& document) {
    if (mDelegate) mDelegate->WillShareDocument(*this);
    std::uint8_t destination = KVCollabDestination::kOthers;
    std::vector<std::uint64_t> recipients;
    if (!request.GetPayload().empty()) {
        // One participant's connection id in decimal; anything else is refused.
        const std::string& text = request.GetPayload();
        if (text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("bad script hand-over request");
        recipients.push_back(std::stoull(text));
        destination = KVCollabDestination::kRecipients;
    }
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().CreateForDocument(&document);
    if (!xml) throw std::runtime_error("the shared document cannot be written");
    KVCollabPacket file(Type::kFile, xml->GetXMLString(), destination);
    file.SetRecipients(std::vector<std::uint64_t>(recipients));
    Send(std::move(file));

    const KVFileSpec spec = document.GetFileSpec();
    std::string title = WithoutExtension(spec.GetFileName());
    if (mChat)
        mChat->SetScriptName(
            WithoutExtension(!spec.IsEmpty() ? spec.GetFileName() : document.GetWindowTitle(0)));
    if (spec.GetFileName().empty()) {
        title = document.GetWindowTitle(0);
        document.SetWindowTitle(title);
        MarkControlHolder(GetLocalName());
        if (mChat) mChat->RefreshUsers();
    }
    KVCollabPacket titlePacket(Type::kDocumentTitle,
                               KVCollabPayloadWriter().String(title).String(GetLocalName()).Bytes(),
                               destination);
    titlePacket.SetRecipients(std::move(recipients));
    Send(std::move(titlePacket));
    mDocumentLoaded = true;
    if (mChat) mChat->DocumentShared();
}

// ---- Starting and ending -------------------------------------------------------------------------

void KVCollabController::ResetSession() {
    {
        std::lock_guard lock(mRecordsMutex);
        mControlRecords.clear();
    }
    mParticipants.clear();
    mChat = std::make_shared<KVCollabChatController>(*this, GetLocalName());
    mChat->CreateDialog();
}

bool KVCollabController::ShowSessionDialog(const HostCallback& onHost) {
    ResetSession();
    KVCollabSessionRequest request;
    request.userName = GetLocalName();
    request.roomName = GetRoom();
    request.address = mServer;
    KVCollabFactory::GetInstance().AskStartSession(request);
    if (request.action == KVCollabSessionRequest::kHost) {
        SetLocalName(request.userName);
        if (onHost) onHost(request.file);
        KVCollabFactory::HostingFlag().store(true);
    } else if (request.action == KVCollabSessionRequest::kJoin) {
        SetLocalName(request.userName);
        if (!request.roomName.empty()) SetRoom(request.roomName);
        KVCollabFactory::HostingFlag().store(false);
    } else {
        KVCollabFactory::HostingFlag().store(false);
        mChat.reset();
        return false;
    }
    mIsHost = KVCollabFactory::HostingFlag().load();
    mServer = request.address;
    if (mChat) mChat->OpenDialog(!mIsHost, GetRoom());
    return true;
}

bool KVCollabController::PrepareRejoin(const std::string& room, const std::string& name) {
    ResetSession();
    SetRoom(room);
    SetLocalName(name);
    if (!KVCollabFactory::HostingFlag().load() && (room.empty() || name.empty())) {
        std::string editedRoom = room;
        std::string editedName = name;
        if (!KVCollabFactory::GetInstance().AskStartClient(mServer, editedName, editedRoom)) return false;
        SetRoom(editedRoom);
        SetLocalName(editedName);
    }
    if (mChat) mChat->OpenDialog(!mIsHost, GetRoom());
    return true;
}

bool KVCollabController::StartSession(bool asHost, KVWindow* display, std::shared_ptr<KVDocument> document,
                                      bool rejoin, StatusCallback onStatus) {
    if (mState.load() != kNoSession) throw std::runtime_error("Session already in progress.");
    mProcessingStarted.store(false);
    StartPacketProcessing();
    mState.store(kStarting);
    mDocumentLoaded = false;
    mDocumentLoading = false;
    mIsHost = asHost;
    if (GetLocalName().empty()) {
        // The name typed in the settings dialog is the participant's.
        std::string name;
        bool asked = true;
        if (asHost)
            asked = KVCollabFactory::GetInstance().AskStartHost(mServer, name);
        else if (GetRoom().empty())
            asked = KVCollabFactory::GetInstance().AskStartClient(mServer, name);
        if (!asked) {
            mState.store(kNoSession);
            return false;
        }
        if (!name.empty()) SetLocalName(name);
    }
    if (mDelegate) {
        const auto mode =
            rejoin ? (asHost ? KVCollabControllerDelegate::kHostReconnecting
                             : KVCollabControllerDelegate::kGuestReconnecting)
                   : (asHost ? KVCollabControllerDelegate::kHost : KVCollabControllerDelegate::kGuest);
        mDelegate->WillStartSession(*this, display, document.get(), mode);
    }
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    OnMain([weakSelf] {
        auto self = weakSelf.lock();
        if (!self || self->mState.load() != kStarting) return;
        if (KVDialogFactory* factory = KVDialogFactory::TryGetInstance()) {
            self->mProgressDialog =
                factory->CreateProgressDialog(kProgressTitle, KVDialogFactory::ProgressModality::kModeless,
                                              KVDialogFactory::ProgressCancel::kNoCancel);
            if (self->mProgressDialog) self->mProgressDialog->SetCaption(kProgressMessage);
        }
    });
    std::weak_ptr<KVDocument> weakDocument = document;
    auto handler = [weakSelf, asHost, display, weakDocument,
                    onStatus](kv::io_service::KVPubSubStatus& status) {
        if (auto self = weakSelf.lock()) self->OnStatus(status, asHost, display, weakDocument, onStatus);
    };
    mClient->Connect(mServer, handler);
    return mState.load() == kInSession;
}

void KVCollabController::OnStatus(kv::io_service::KVPubSubStatus& status, bool asHost, KVWindow* display,
                                  const std::weak_ptr<KVDocument>& document, const StatusCallback& onStatus) {
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    switch (status) {
        case kConnected:
        case kLeft:
            return;
        case kReady:
            OnMain([weakSelf, asHost, display, document, onStatus] {
                auto self = weakSelf.lock();
                if (!self) return;
                self->OnReady(asHost, display, document);
                if (onStatus) onStatus();
            });
            return;
        case kLivenessFailed:
            // The host (or, for the host, the control holder) went quiet, or the server stopped
            // answering: the session is lost.
            mState.store(kFailed);
            OnMain([weakSelf, onStatus] {
                auto self = weakSelf.lock();
                if (!self) return;
                if (self->mDelegate) self->mDelegate->DidLoseConnection(*self);
                self->OnFailed(kConnectionLostMessage);
                if (onStatus) onStatus();
            });
            return;
        case kIdle:
            // Until the idle question comes, the session goes on.
            status = kKeepWorking;
            return;
        default:
            if (status < kNoConnection) return;
            mState.store(kFailed);
            OnMain([weakSelf, onStatus] {
                auto self = weakSelf.lock();
                if (!self) return;
                if (self->mDelegate) self->mDelegate->DidStartSession(*self, false);
                self->OnFailed(kStartFailedMessage);
                if (onStatus) onStatus();
            });
            return;
    }
}

void KVCollabController::OnReady(bool asHost, KVWindow* display,
                                 const std::weak_ptr<KVDocument>& weakDocument) {
    CloseProgress();
    if (mState.load() != kStarting) return;
    const std::uint64_t localId = GetLocalId();
    std::shared_ptr<KVDocument> document = weakDocument.lock();
    if (asHost && !document) {
        EndSession(true, true);
        return;
    }
    KVCollabControlRecord record;
    record.document = document;
    record.display = display;
    if (asHost) record.owner = record.holder = localId;
    SetControlRecord(0, record);
    // The local participant, under its connection id from now on.
    auto self = std::make_shared<KVSessionUser>();
    self->id = localId;
    self->name = GetLocalName();
    self->color = asHost ? kHostColor : KVColor::None;
    mParticipants.erase(0);
    mParticipants[localId] = self;
    if (asHost) {
        mSessionLive.store(true);
        SetControlHolder(0, localId);
        mClient->ListenForControlBroadcast();
        if (mChat && document) {
            mChat->SetScriptName(WithoutExtension(!document->GetFileSpec().IsEmpty()
                                                      ? document->GetFileSpec().GetFileName()
                                                      : document->GetWindowTitle(0)));
            mChat->ShowDialog();
        }
    } else {
        mSessionLive.store(false);
        const std::string version = KVCollabFactory::GetInstance().GetVersion();
        Send(KVCollabPacket(Type::kJoinRequest,
                            KVCollabPayloadWriter().String(version).String(GetLocalName()).Bytes(),
                            KVCollabDestination::kEveryone));
    }
    mState.store(kInSession);
    KVNotificationCenter::GetInstance().PostNotification(kSessionStartedNotice);
    if (mDelegate) mDelegate->DidStartSession(*this, true);
}

void KVCollabController::OnFailed(const char* message) {
    CloseProgress();
    KVDialogUtils::Alert(message);
    if (mChat)
        mChat->SendDisconnect();
    else
        EndSession(false, false);
}

void KVCollabController::CloseProgress() {
    mProgressDialog.reset();
}

void KVCollabController::EndSession(bool promptUser, bool failed) {
    if (failed) mState.store(kFailed);
    const int state = mState.load();
    if (state == kNoSession || state == kEnding) {
        ResetSession();
        return;
    }
    mState.store(kEnding);
    if (mDelegate) mDelegate->WillEndSession(*this, promptUser, state < 0);
    CloseProgress();
    if (state >= 0) {
        if (state == kGuestCancelled) {
            Send(KVCollabPacket(Type::kCancelJoin, KVCollabPayloadWriter().String(GetLocalName()).Bytes(),
                                KVCollabDestination::kOthers));
        } else {
            bool holdsForeign = false;
            {
                std::lock_guard lock(mRecordsMutex);
                for (const auto& [key, record] : mControlRecords)
                    holdsForeign |= record.owner != GetLocalId() && record.holder == GetLocalId();
            }
            if (holdsForeign) {
                if (mChat) mChat->SendSessionStart();
                Send(KVCollabPacket(Type::kControlRelease, KVCollabPayloadWriter().Bool(false).Bytes(),
                                    KVCollabDestination::kOthers));
            }
            Send(KVCollabPacket(
                Type::kDisconnect,
                KVCollabPayloadWriter().String(GetLocalName()).Bool(IsDocumentOwner(0)).Bytes(),
                KVCollabDestination::kOthers));
            Send(KVCollabPacket(
                Type::kStatus,
                KVCollabPayloadWriter().String(GetLocalName()).String(Type::kDisconnect).Bytes(),
                KVCollabDestination::kOthers));
        }
    }
    mState.store(kNoSession);
    mPacketQueue->Close();
    mClient->Disconnect();
    mIsHost = false;
    mChat.reset();
    mClient = std::make_shared<KVCollabClient>(this);
    {
        std::lock_guard lock(mRecordsMutex);
        for (auto& [key, record] : mControlRecords)
            if (auto document = record.document.lock()) document->SetDelegate(nullptr);
    }
    const std::string keptName = GetLocalName();
    ResetSession();
    SetLocalName(keptName);
    mSessionLive.store(false);
    KVCollabFactory::HostingFlag().store(false);
    mPeerVersion.clear();
    OnMain([] {
        KVNotificationCenter::GetInstance().PostNotification(kSessionStartedNotice);
        KVNotificationCenter::GetInstance().PostNotification(kButtonDefaultNotice);
    });
    if (mDelegate) mDelegate->DidEndSession(*this);
}

// ---- Incoming packets ------------------------------------------------------------------------

bool KVCollabController::ShouldHandleAtOnce(const KVCollabPacket& packet) {
    const std::string& type = packet.GetType();
    const bool atOnce =
        type == Type::kBroadcast || type == Type::kBroadcastHost || type == Type::kBroadcastControl;
    return mDelegate ? mDelegate->ShouldHandleAtOnce(*this, packet, atOnce) : atOnce;
}

bool KVCollabController::ReceivePacket(KVCollabPacket& packet) {
    if (ShouldHandleAtOnce(packet)) {
        ProcessPacket(packet);
        return true;
    }
    if (mPacketQueue->GetState() == KVBlockingQueue<KVCollabPacket>::kStateClosed) return false;
    mPacketQueue->Push(packet);
    return true;
}

void KVCollabController::StartPacketProcessing() {
    if (mProcessingStarted.exchange(true)) return;
    mPacketQueue = std::make_shared<KVBlockingQueue<KVCollabPacket>>();
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    std::thread([weakSelf, queue = mPacketQueue] {
        for (;;) {
            KVCollabPacket packet;
            const auto popped = queue->Pop(packet);
            if (popped == KVBlockingQueue<KVCollabPacket>::kClosed) break;
            if (popped == KVBlockingQueue<KVCollabPacket>::kNothing) continue;
            auto self = weakSelf.lock();
            if (!self) break;
            try {
                KVRunOnMainQueueSync([&] { self->ProcessPacket(packet); });
            } catch (const std::exception& e) {
                // A packet that cannot be applied is dropped; the session goes on.
                std::cerr << e.what() << std::endl;
            }
            if (self->mState.load() >= kNoSession) break;
        }
        if (auto self = weakSelf.lock()) self->mProcessingStarted.store(false);
    }).detach();
}

void KVCollabController::InterruptPacketProcessing() {
    mPacketQueue->SetState(KVBlockingQueue<KVCollabPacket>::kStateInterrupted);
}

void KVCollabController::ResumePacketProcessing() {
    mPacketQueue->SetState(KVBlockingQueue<KVCollabPacket>::kStateOpen);
}

void KVCollabController::ProcessPacket(const KVCollabPacket& packet) {
    try {
        const std::string& type = packet.GetType();
        if (type == Type::kBroadcastHost) {
            if (auto client = mClient) client->NoteHostBroadcast();
        } else if (type == Type::kBroadcastControl) {
            if (auto client = mClient) client->NoteControlBroadcast();
        } else if (type == Type::kRoomName) {
            if (mChat) mChat->HandlePacket(packet);
        } else if (mDelegate) {
            mDelegate->HandlePacket(packet);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

// ---- Queries -------------------------------------------------------------------------------------

bool KVCollabController::IsInSession() const {
    return static_cast<unsigned>(mState.load()) <= static_cast<unsigned>(kEnding);
}

bool KVCollabController::IsSharedDocument(const KVDocument* document) const {
    return document && document == GetSharedDocument();
}

KVDocument* KVCollabController::GetSharedDocument() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found == mControlRecords.end()) return nullptr;
    return found->second.document.lock().get();
}

KVWindow* KVCollabController::GetSharedDisplay() const {
    std::lock_guard lock(mRecordsMutex);
    if (mControlRecords.empty() || mControlRecords.begin()->first != 0) return nullptr;
    return mControlRecords.begin()->second.display;
}

void KVCollabController::SetLocalParticipantWindow(KVWindow* window) {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found != mControlRecords.end()) found->second.display = window;
}

bool KVCollabController::IsConnected() const {
    return mClient && mClient->IsConnected();
}

bool KVCollabController::HasControl() const {
    if (!mClient) return true;
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found == mControlRecords.end()) return true;
    return found->second.holder == mClient->GetConnectionId();
}

bool KVCollabController::ConfirmLeaveSession(KVDocument&) {
    {
        std::lock_guard lock(mRecordsMutex);
        if (mControlRecords.empty() || mControlRecords.begin()->first != 0) return true;
    }
    if (!mDelegate) return true;
    if (!mDelegate->IsSessionLive(*this)) return false;
    return ConfirmLeave();
}

bool KVCollabController::ConfirmLeave() {
    if (!mDelegate || !mChat) return true;
    return mChat->ShouldClose();
}

bool KVCollabController::CanShareDocument(KVDocument& document) {
    return mDelegate && mDelegate->CanShareDocument(*this, document);
}

KVCollabControlRecord* KVCollabController::GetControlRecord(std::uint32_t key) {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(key);
    return found == mControlRecords.end() ? nullptr : &found->second;
}

void KVCollabController::SetControlRecord(std::uint32_t key, const KVCollabControlRecord& record) {
    std::shared_ptr<KVDocument> document = record.document.lock();
    if (document) document->SetDelegate(this);
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(key);
    if (found == mControlRecords.end()) {
        mControlRecords.emplace(key, record);
        return;
    }
    std::shared_ptr<KVDocument> old = found->second.document.lock();
    if (old && old != document && found->second.owner == GetLocalId() && document)
        document->SetWindowTitle(old->GetWindowTitle(0));
    found->second.document = record.document;
}

bool KVCollabController::IsDocumentOwner(std::uint32_t key) const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(key);
    return found != mControlRecords.end() && found->second.owner == GetLocalId();
}

void KVCollabController::SetControlHolder(std::uint32_t key, std::uint64_t id) {
    std::string holderName;
    {
        std::lock_guard lock(mRecordsMutex);
        auto found = mControlRecords.find(key);
        if (found == mControlRecords.end()) return;
        found->second.holder = id;
        found->second.previousHolder = id;
    }
    auto participant = mParticipants.find(id);
    if (participant != mParticipants.end()) MarkControlHolder(participant->second->name);
}

void KVCollabController::MarkControlHolder(const std::string& name) {
    for (auto& [id, user] : mParticipants) user->hasControl = user->name == name;
}

void KVCollabController::SetRoom(const std::string& room) {
    if (mClient) mClient->SetRoom(room);
}

std::string KVCollabController::GetRoom() const {
    return mClient ? mClient->GetRoom() : std::string();
}

std::uint64_t KVCollabController::GetLocalId() const {
    return mClient ? mClient->GetConnectionId() : 0;
}

std::string KVCollabController::GetLocalName() const {
    auto found = mParticipants.find(GetLocalId());
    if (found == mParticipants.end()) found = mParticipants.find(0);
    return found == mParticipants.end() ? std::string() : found->second->name;
}

KVColor KVCollabController::GetLocalColor() const {
    auto found = mParticipants.find(GetLocalId());
    if (found == mParticipants.end()) found = mParticipants.find(0);
    return found == mParticipants.end() ? KVColor::None : found->second->color;
}

void KVCollabController::SetLocalName(const std::string& name) {
    auto found = mParticipants.find(GetLocalId());
    if (found == mParticipants.end()) found = mParticipants.find(0);
    if (found == mParticipants.end()) {
        auto user = std::make_shared<KVSessionUser>();
        found = mParticipants.emplace(GetLocalId(), user).first;
    }
    found->second->name = name;
}

void KVCollabController::DocumentTitleChanged(KVDocument&, const std::string& title) {
    if (!HasControl()) return;
    const std::string plain = WithoutExtension(title);
    Send(KVCollabPacket(Type::kDocumentTitle,
                        KVCollabPayloadWriter().String(plain).String(GetLocalName()).Bytes(),
                        KVCollabDestination::kOthers));
    if (mChat) mChat->SetScriptName(plain);
}
