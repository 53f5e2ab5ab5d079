#include "collab/Session/KVCollabChatController.h"

#include "collab/Session/KVCollabChatDialog.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"

KVCollabChatController::KVCollabChatController(KVCollabController& controller, std::string localName)
    : mController(controller), mLocalName(std::move(localName)) {}

KVCollabChatController::~KVCollabChatController() {
    if (mDialog) mDialog->Close();
}

void KVCollabChatController::CreateDialog() {
    if (KVCollabFactory* factory = KVCollabFactory::TryGetInstance())
        mDialog = factory->CreateChatDialog(weak_from_this());
}

void KVCollabChatController::OpenDialog(bool guest, const std::string& room) {
    mGuest = guest;
    mRoom = room;
    if (mDialog) mDialog->SetRoom(room);
}

void KVCollabChatController::ShowDialog() {
    if (mDialog) mDialog->Show();
}

bool KVCollabChatController::ShouldClose() {
    return true;
}

void KVCollabChatController::SetScriptName(const std::string& name) {
    mScriptName = name;
    if (mDialog) mDialog->SetScriptName(name);
}

void KVCollabChatController::DocumentShared() {}

void KVCollabChatController::SendSessionStart() {
    KVCollabPacket packet(KVCollabPacketType::kSessionStart, KVCollabDestination::kOthers);
    mController.HandlePacket(packet);
}

void KVCollabChatController::SendDisconnect() {
    const std::string name = mController.GetLocalName();
    KVCollabPacket packet(KVCollabPacketType::kDisconnect,
                          KVCollabPayloadWriter().String(name).Bool(mController.IsDocumentOwner(0)).Bytes(),
                          KVCollabDestination::kOthers);
    mController.HandlePacket(packet);
}

void KVCollabChatController::HandlePacket(const KVCollabPacket& packet) {
    if (packet.GetType() == KVCollabPacketType::kRoomName) {
        mRoom = packet.GetPayload();
        if (mDialog) mDialog->SetRoom(mRoom);
    }
}
