/*
 * Holds the session's outgoing path and the state its other operations query. HandlePacket copies
 * each packet, lets the delegate see it, then acts on it here or passes it to the client; a
 * session start from the control holder becomes a script and title sent by ShareDocument. Control
 * records sit under mRecordsMutex, the shared document being the record with key 0, while the
 * client and packet queue sit under mConnectionMutex. Some methods ask for the local id, and so
 * take the connection lock, while holding the records lock; the reverse order could deadlock.
 * Neither mutex may be locked twice by one thread.
 */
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

// The client gets a plain pointer because no weak pointer to this object can be had until a shared
// pointer owns it, which is after construction.
KVCollabController::KVCollabController()
    : mClient(std::make_shared<KVCollabClient>(this)),
      mServer(std::string(), KVNetworkIPAddress::kDefaultPort),
      mPacketQueue(std::make_shared<KVBlockingQueue<KVCollabPacket>>()) {}

KVCollabController::~KVCollabController() {
    PacketQueue()->Close();
    if (auto client = GetClient()) client->Disconnect();
    // Documents are held weakly and may outlive the controller, so each one still pointing here is
    // detached; one that has since been given another delegate keeps it.
    for (auto& [key, record] : mControlRecords)
        if (auto document = record.document.lock())
            if (document->GetDelegate() == this) document->SetDelegate(nullptr);
}

std::unique_ptr<KVCollabControllerDelegate> KVCollabController::SetDelegate(
    std::unique_ptr<KVCollabControllerDelegate> delegate) {
    // After the swap the parameter holds the previous delegate, so the caller owns it and destroys
    // it by ignoring the result.
    std::swap(mDelegate, delegate);
    return delegate;
}

std::string KVCollabController::WithoutExtension(const std::string& name) {
    // Just the last dot counts: "act.1.kv" gives "act.1", and ".kv" gives an empty name.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void KVCollabController::Send(KVCollabPacket&& packet) {
    // The local shared pointer keeps the client alive through the call even if ExchangeClient
    // replaces it meanwhile. Without a client the packet is dropped.
    if (auto client = GetClient()) client->Send(std::move(packet));
}

// ---- The outgoing path -------------------------------------------------------------------------

void KVCollabController::HandlePacket(const KVCollabPacket& given) {
    // Whatever is thrown below, such as a refused hand-over request, ends as a line on the error
    // stream; the caller isn't told that the packet went nowhere.
    try {
        // The delegate may alter the packet before it goes, so it's given a copy and the caller's
        // stays as it was.
        KVCollabPacket packet(given);
        packet.SetRecipients(std::vector<std::uint64_t>(given.GetRecipients()));
        if (mDelegate) mDelegate->WillSendPacket(*this, packet);
        KVDocument* shared = GetSharedDocument();
        const std::string& type = packet.GetType();
        // Without a shared document, or without control of it, a session start falls through to
        // the last branch and is sent like an ordinary packet.
        if (type == Type::kSessionStart && shared && HasControl()) {
            ShareDocument(packet, *shared);
        } else if (type == Type::kRoomName) {
            // Kept for a reconnection after the client has gone.
            if (!packet.GetPayload().empty()) {
                std::lock_guard lock(mLastRoomMutex);
                mLastRoom = packet.GetPayload();
            }
            if (mChat) mChat->HandlePacket(packet);
        } else if (type == Type::kDisconnect) {
            // The payload is a string followed by a flag. The string is read just to move past it;
            // the flag decides whether EndSession prompts the user.
            KVCollabPayloadReader reader(packet.GetPayload());
            reader.String();
            EndSession(reader.Bool(), false);
        } else if (type == Type::kControlRequest) {
            if (HasControl()) return;
            if (mDelegate) mDelegate->WillRequestControl(*this);
            // The exchange tests and clears the flag in one step, so two requests in quick
            // succession send one packet; the next needs the flag to be set again.
            if (mMayRequestControl.exchange(false)) Send(std::move(packet));
        } else if (type == Type::kBroadcast) {
            // The two roles are announced separately: a host that also has control sends both
            // packets, a host that gave control away sends the first, and a guest with control
            // sends the second.
            if (mIsHost) Send(KVCollabPacket(Type::kBroadcastHost, packet.GetDestination()));
            if (HasControl()) {
                Send(KVCollabPacket(Type::kBroadcastControl, packet.GetDestination()));
            } else if (!mIsHost && mSessionLive.load()) {
                // An admitted guest without the editing role tells the owner it is still there:
                // nothing else it sends comes at every check.
                if (const std::uint64_t owner = RecordOwner(); owner != 0) {
                    KVCollabPacket alive(Type::kBroadcast, KVCollabDestination::kRecipientsQuiet);
                    alive.SetRecipients({owner});
                    Send(std::move(alive));
                }
            }
            if (mIsHost) {
                // The check is queued and may run after the controller has gone, so the task holds
                // it weakly and then does nothing.
                std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
                KVRunOnMainQueueAsync([weakSelf] {
                    if (auto self = weakSelf.lock()) self->ReportQuietGuests();
                });
            }
        } else {
            if (type == Type::kChat && mDelegate) mDelegate->WillSendChatMessage(*this);
            if (type == Type::kStatus && mDelegate) mDelegate->WillSendStatusMessage(*this);
            Send(std::move(packet));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

// Sends the script and then its title to the same destination: everybody else for an empty request
// payload, or one participant, so that "42" reaches connection 42 alone. A failure to write the
// document throws before anything is sent.
void KVCollabController::ShareDocument(const KVCollabPacket& request, KVDocument& document) {
    if (mDelegate) mDelegate->WillShareDocument(*this);
    std::uint8_t destination = KVCollabDestination::kOthers;
    std::vector<std::uint64_t> recipients;
    if (!request.GetPayload().empty()) {
        // One participant's connection id in decimal; anything else is refused.
        const std::string& text = request.GetPayload();
        // The largest 64-bit id has 20 digits. The digit check is needed because std::stoull would
        // take "12abc" as 12 and accept a minus sign; a 20-digit number that is too large still
        // makes it throw.
        if (text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("bad script hand-over request");
        recipients.push_back(std::stoull(text));
        destination = KVCollabDestination::kRecipients;
    }
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().CreateForDocument(&document);
    if (!xml) throw std::runtime_error("the shared document cannot be written");
    KVCollabPacket file(Type::kFile, xml->GetXMLString(), destination);
    // The list is copied here because the delegate and the title packet still need it; the title
    // packet, its last user, takes it by move.
    file.SetRecipients(std::vector<std::uint64_t>(recipients));
    Send(std::move(file));
    if (mDelegate) mDelegate->DidSendDocument(*this, recipients);

    const KVFileSpec spec = document.GetFileSpec();
    std::string title = WithoutExtension(spec.GetFileName());
    if (mChat)
        mChat->SetScriptName(
            WithoutExtension(!spec.IsEmpty() ? spec.GetFileName() : document.GetWindowTitle(0)));
    // A document without a file name goes by its window title instead.
    if (spec.GetFileName().empty()) {
        title = document.GetWindowTitle(0);
        // The title goes with the script below, once, to whoever the script goes to.
        mSharingTitle = true;
        // While the flag is up DocumentTitleChanged returns at once; otherwise it would send the
        // title to all others, even when the script goes to one participant.
        document.SetWindowTitle(title);
        mSharingTitle = false;
        MarkControlHolder(GetLocalName());
        if (mChat) mChat->RefreshUsers();
    }
    KVCollabPacket titlePacket(Type::kDocumentTitle,
                               KVCollabPayloadWriter().String(title).String(GetLocalName()).Bytes(),
                               destination);
    titlePacket.SetRecipients(std::move(recipients));
    Send(std::move(titlePacket));
    // Reached only if nothing above threw, so a failed share leaves the flag as it was.
    mDocumentLoaded = true;
    if (mChat) mChat->DocumentShared();
}

// ---- Queries -------------------------------------------------------------------------------------

bool KVCollabController::IsInSession() const {
    // The cast turns the negative failure states into huge numbers, so one comparison rejects them
    // too: 0, 1 and 2 pass, while 3, 4 and -1 (4294967295) don't. IsSessionActive differs in
    // accepting the negative ones.
    return static_cast<unsigned>(mState.load()) <= static_cast<unsigned>(kEnding);
}

bool KVCollabController::IsSharedDocument(const KVDocument* document) const {
    return document && document == GetSharedDocument();
}

KVDocument* KVCollabController::GetSharedDocument() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found == mControlRecords.end()) return nullptr;
    // The result doesn't keep the document alive, and is null once its owners have let it go.
    return found->second.document.lock().get();
}

KVWindow* KVCollabController::GetSharedDisplay() const {
    std::lock_guard lock(mRecordsMutex);
    // The map is ordered by unsigned key, so a record with key 0 is necessarily the first.
    if (mControlRecords.empty() || mControlRecords.begin()->first != 0) return nullptr;
    return mControlRecords.begin()->second.display;
}

void KVCollabController::SetLocalParticipantWindow(KVWindow* window) {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found != mControlRecords.end()) found->second.display = window;
}

bool KVCollabController::IsConnected() const {
    const auto client = GetClient();
    return client && client->IsConnected();
}

bool KVCollabController::HasControl() const {
    const auto client = GetClient();
    // With no client or no shared record nobody else can hold the editing role, so the local user
    // has it. Callers must therefore not take true as proof that a session is running.
    if (!client) return true;
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found == mControlRecords.end()) return true;
    return found->second.holder == client->GetConnectionId();
}

std::shared_ptr<KVCollabClient> KVCollabController::GetClient() const {
    std::lock_guard lock(mConnectionMutex);
    return mClient;
}

// The old client is handed back rather than released here, so whatever its release or
// disconnection does happens outside the lock.
std::shared_ptr<KVCollabClient> KVCollabController::ExchangeClient(std::shared_ptr<KVCollabClient> client) {
    std::lock_guard lock(mConnectionMutex);
    std::swap(mClient, client);
    return client;
}

std::shared_ptr<KVBlockingQueue<KVCollabPacket>> KVCollabController::PacketQueue() const {
    std::lock_guard lock(mConnectionMutex);
    return mPacketQueue;
}

bool KVCollabController::ConfirmLeaveSession(KVDocument&) {
    {
        // The lock ends with this block because the delegate and chat called below may query the
        // controller, which would lock the same mutex again.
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
    // A std::map entry keeps its address while other keys come and go, so the pointer is good
    // until this record itself is erased.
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
    // For a key already present just the document is replaced; the owner, holder and window in the
    // given record are ignored.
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
    // Matching is by name, so names must be unique in the session: two users sharing one would
    // both be marked. The same pass clears the mark of everyone else.
    for (auto& [id, user] : mParticipants) user->hasControl = user->name == name;
}

void KVCollabController::SetRoom(const std::string& room) {
    if (auto client = GetClient()) client->SetRoom(room);
}

std::string KVCollabController::GetRoom() const {
    const auto client = GetClient();
    return client ? client->GetRoom() : std::string();
}

std::uint64_t KVCollabController::GetLocalId() const {
    const auto client = GetClient();
    return client ? client->GetConnectionId() : 0;
}

std::string KVCollabController::GetLocalName() const {
    auto found = mParticipants.find(GetLocalId());
    // Before connecting, the local user is stored under key 0, so that entry serves until
    // SetLocalName files the user under the connection id.
    if (found == mParticipants.end()) found = mParticipants.find(0);
    return found == mParticipants.end() ? std::string() : found->second->name;
}

KVColor KVCollabController::GetLocalColor() const {
    auto found = mParticipants.find(GetLocalId());
    if (found == mParticipants.end()) found = mParticipants.find(0);
    return found == mParticipants.end() ? KVColor::None : found->second->color;
}

void KVCollabController::SetLocalName(const std::string& given, const KVColor& color) {
    const char* const spaces = " \t\n\v\f\r";
    const std::size_t first = given.find_first_not_of(spaces);
    const std::string name = first == std::string::npos
                                 ? std::string()
                                 : given.substr(first, given.find_last_not_of(spaces) - first + 1);
    const std::uint64_t id = GetLocalId();
    // No connection id yet: the name waits under key 0. One already there stays, along with its
    // colour, unless it is empty.
    if (id == 0) {
        auto found = mParticipants.find(0);
        if (found == mParticipants.end()) {
            auto user = std::make_shared<KVSessionUser>();
            user->name = name;
            user->color = color;
            mParticipants.emplace(0, std::move(user));
        } else if (found->second->name.empty()) {
            found->second->name = name;
            found->second->color = color;
        }
        return;
    }
    // The id is known now, so the waiting entry goes; left in place, it would list the local user
    // twice.
    mParticipants.erase(0);
    auto found = mParticipants.find(id);
    if (found == mParticipants.end()) {
        auto user = std::make_shared<KVSessionUser>();
        user->id = id;
        found = mParticipants.emplace(id, std::move(user)).first;
    }
    found->second->name = name;
    found->second->color = color;
}

void KVCollabController::DocumentTitleChanged(KVDocument&, const std::string& title) {
    // Only the control holder announces titles. HasControl is also true outside a session, but the
    // client publishes nothing while not connected.
    if (!HasControl() || mSharingTitle) return;
    const std::string plain = WithoutExtension(title);
    Send(KVCollabPacket(Type::kDocumentTitle,
                        KVCollabPayloadWriter().String(plain).String(GetLocalName()).Bytes(),
                        KVCollabDestination::kOthers));
    if (mChat) mChat->SetScriptName(plain);
}
