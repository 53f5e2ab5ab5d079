/*
 * Links the chat window to the session in both directions. What the participant does becomes a
 * packet handed to the session controller, and packets given to HandlePacket become window lines.
 * The window is optional: role, room and script name are kept here whether or not one exists, and
 * window calls are skipped when mDialog is null. CreateDialog comes before OpenDialog, which
 * otherwise stores the role and room without showing them. The participant list is not kept here
 * but built anew from the controller's participants at each refresh.
 */
#include "collab/Session/KVCollabChatController.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "collab/Session/KVCollabChatDialog.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"

KVCollabChatController::KVCollabChatController(KVCollabController& controller, std::string localName)
    : mController(controller), mLocalName(std::move(localName)) {}

KVCollabChatController::~KVCollabChatController() {
    // By now the weak pointers to this object have expired, so a window that runs its close
    // actions from Close finds no chat controller and sends nothing more. The window itself is
    // destroyed after this body, with mDialog.
    if (mDialog) mDialog->Close();
}

// weak_from_this gives an empty pointer until a shared pointer owns this object, so this work
// cannot move into the constructor: the window's controls would then do nothing.
void KVCollabChatController::CreateDialog() {
    if (KVCollabFactory* factory = KVCollabFactory::TryGetInstance())
        mDialog = factory->CreateChatDialog(weak_from_this());
}

void KVCollabChatController::OpenDialog(bool guest, const std::string& room) {
    // Stored before the window test, so that IsGuest and GetRoom answer correctly without a window
    // as well.
    mGuest = guest;
    mRoom = room;
    if (!mDialog) return;
    mDialog->Open(guest);
    mDialog->SetRoom(room);
}

void KVCollabChatController::ShowDialog() {
    if (!mDialog) return;
    // A host reconnecting had its window opened before the session knew it hosts.
    if (mGuest && mController.IsHost()) {
        // Cleared so that the window is opened again as host just once; later calls go straight to
        // Show.
        mGuest = false;
        mDialog->Open(false);
    }
    mDialog->Show();
    RefreshUsers();
}

void KVCollabChatController::RefreshUsers() {
    if (mDialog) mDialog->RefreshUsers(ListedParticipants(), HasControl());
}

// Gathers the others with color and role, lets ListedNames choose and sort the names, then finds
// the participant behind each name. Participants "bob" and "Al" come back as "Al", "bob", each
// with its own color.
std::vector<KVCollabChatDialog::Participant> KVCollabChatController::ListedParticipants() const {
    const std::uint64_t local = mController.GetLocalId();
    std::vector<std::string> names;
    std::vector<KVCollabChatDialog::Participant> everyone;
    for (const auto& [id, user] : mController.GetParticipants()) {
        // The local participant is recognized by id here; an entry without a user has no name to
        // list.
        if (!user || id == local) continue;
        everyone.push_back({user->name, user->color, user->hasControl});
        names.push_back(user->name);
    }
    std::vector<KVCollabChatDialog::Participant> listed;
    for (const std::string& name : ListedNames(names, mController.GetLocalName()))
        for (auto& participant : everyone)
            if (participant.name == name && !participant.name.empty()) {
                listed.push_back(participant);
                // An emptied name marks the entry as taken. With two participants named "Ann", the
                // second "Ann" in the sorted list then finds the second entry instead of repeating
                // the first one's color and role. This is also why the test above passes over
                // empty names.
                participant.name.clear();
                break;
            }
    return listed;
}

bool KVCollabChatController::IsConnected() const {
    return mController.IsConnected();
}

std::string KVCollabChatController::GetLocalName() const {
    return mController.GetLocalName();
}

bool KVCollabChatController::HasControl() const {
    return mController.HasControl();
}

// Never refuses. The question to the participant belongs to KVCollabChatActions::ShouldClose,
// which also sends the leave.
bool KVCollabChatController::ShouldClose() {
    return true;
}

void KVCollabChatController::SetScriptName(const std::string& name) {
    mScriptName = name;
    if (mDialog) mDialog->SetScriptName(name);
}

void KVCollabChatController::DocumentShared() {
    if (mDialog) mDialog->DocumentShared();
}

void KVCollabChatController::SendSessionStart() {
    KVCollabPacket packet(KVCollabPacketType::kSessionStart, KVCollabDestination::kOthers);
    mController.HandlePacket(packet);
}

void KVCollabChatController::SendDisconnect() {
    const std::string name = mController.GetLocalName();
    // The name is written first, because HandlePacket on the receiving side reads it with Name()
    // and ignores the flag after it.
    KVCollabPacket packet(KVCollabPacketType::kDisconnect,
                          KVCollabPayloadWriter().String(name).Bool(mController.IsDocumentOwner(0)).Bytes(),
                          KVCollabDestination::kOthers);
    mController.HandlePacket(packet);
}

void KVCollabChatController::SendChat(const std::string& text) {
    if (text.empty()) return;
    KVCollabPacket packet(KVCollabPacketType::kChat,
                          KVCollabPayloadWriter().String(mController.GetLocalName()).String(text).Bytes(),
                          KVCollabDestination::kEveryone);
    mController.HandlePacket(packet);
}

void KVCollabChatController::RequestControl() {
    // Two packets with different payloads: the status line carries two written strings, name and
    // word, which StatusText can turn into "Ann has requested editing role", while the request
    // itself carries the bare name.
    const std::string name = mController.GetLocalName();
    KVCollabPacket status(
        KVCollabPacketType::kStatus,
        KVCollabPayloadWriter().String(name).String(KVCollabPacketType::kControlRequest).Bytes(),
        KVCollabDestination::kEveryone);
    mController.HandlePacket(status);
    KVCollabPacket request(KVCollabPacketType::kControlRequest, name, KVCollabDestination::kOthers);
    mController.HandlePacket(request);
}

std::string KVCollabChatController::JoinedText(const std::string& room, bool hosting) {
    if (!hosting) return "You have joined Session ID: " + room;
    return "You are now hosting Session ID: " + room +
           "\nShare the Session ID with your collaborators\n\"Refresh\" synchronizes guests' copies";
}

std::string KVCollabChatController::StatusText(const std::string& name, const std::string& word) {
    if (word == KVCollabPacketType::kControlRequest) return name + " has requested editing role";
    if (word == KVCollabPacketType::kUserAdd) return name + " has joined the session";
    if (word == KVCollabPacketType::kDisconnect) return name + " has left the session";
    if (word == KVCollabPacketType::kControlChange) return name + " has editing role";
    return {};
}

std::vector<std::string> KVCollabChatController::ListedNames(const std::vector<std::string>& names,
                                                             const std::string& local) {
    std::vector<std::string> listed;
    for (const std::string& name : names)
        if (name != local) listed.push_back(name);
    const auto folded = [](std::string text) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char
        // holds for bytes above 127 where char is signed.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Stable, so names that differ only in case, such as "ann" and "Ann", keep the order they were
    // given in and do not swap places between refreshes of the same list.
    std::stable_sort(listed.begin(), listed.end(),
                     [&](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
    return listed;
}

void KVCollabChatController::HandlePacket(const KVCollabPacket& packet) {
    const std::string& type = packet.GetType();
    if (type == KVCollabPacketType::kRoomName) {
        mRoom = packet.GetPayload();
        if (mDialog) mDialog->SetRoom(mRoom);
        // The room notice is also the moment when a local participant who already holds the
        // editing role is shown as its holder.
        if (mDialog && mController.HasControl()) mDialog->ShowControlHolder(mController.GetLocalName());
        return;
    }
    // A cancelled join is shown just like a leave, since both carry the name of the one who went.
    const bool left = type == KVCollabPacketType::kDisconnect || type == KVCollabPacketType::kCancelJoin;
    const bool known = type == KVCollabPacketType::kChat || type == KVCollabPacketType::kStatus ||
                       type == KVCollabPacketType::kSessionEnd ||
                       type == KVCollabPacketType::kBroadcastMessage || left;
    if (!known) {
        std::cout << "Unrecognized!: " << type << std::endl;
        return;
    }
    // Without a window the line has nowhere to go; the session goes on.
    if (!mDialog) {
        std::cerr << "No dialog." << std::endl;
        return;
    }
    if (type == KVCollabPacketType::kChat) {
        mDialog->ShowChat(packet);
    } else if (type == KVCollabPacketType::kBroadcastMessage) {
        mDialog->ShowBroadcast(packet);
    } else if (left) {
        // The participant's name, shown as its leaving.
        std::string name;
        // A payload that cannot be read throws; the notice is then dropped without a line, and the
        // exception does not reach the caller.
        try {
            name = KVCollabPayloadReader(packet.GetPayload()).Name();
        } catch (const std::exception&) {
            return;
        }
        if (name.empty()) return;
        // The notice is rebuilt as a status packet of name and word, so the window needs one
        // format for its status lines. A cancelled join gets the disconnect word too, and "Ann"
        // reads "Ann has left the session". The packet goes straight to the window and is not
        // sent.
        mDialog->ShowStatus(KVCollabPacket(
            KVCollabPacketType::kStatus,
            KVCollabPayloadWriter().String(name).String(KVCollabPacketType::kDisconnect).Bytes(),
            KVCollabDestination::kLocal));
    } else {
        // Status and session end packets arrive here and are passed on unchanged.
        mDialog->ShowStatus(packet);
    }
}
