/*
 * Supplies the neutral answers a platform factory overrides, and keeps the session controller the
 * queries consult. GetController makes the controller through the virtual MakeController and
 * stores it, so later calls return the same object. The queries read the stored pointer without
 * making one, so asking about a session never brings a controller into being.
 */
#include "collab/Session/KVCollabFactory.h"

#include "Common/App/KVApp.h"
#include "Common/Core/KVSeams.h"
#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabChatDialog.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabSessionRequest.h"

namespace {
// The platform's factory, with its windows; the base answers every question as cancelled.
const KVSeamDeclaration kFactorySeam("collab.KVCollabFactory.Creator",
                                     [] { return KVCollabFactory::IsFilled(); });
}  // namespace

KVCollabFactory::~KVCollabFactory() = default;

std::shared_ptr<KVCollabController> KVCollabFactory::GetController() {
    if (!mController) mController = MakeController();
    return mController;
}

void KVCollabFactory::AskStartSession(KVCollabSessionRequest& request) {
    request.action = KVCollabSessionRequest::kCancel;
}

bool KVCollabFactory::AskStartHost(KVNetworkIPAddress&, std::string&) {
    return false;
}

// Forwards to the virtual form with a room, so a factory that overrides only that one answers here
// too; the room it fills in is dropped.
bool KVCollabFactory::AskStartClient(KVNetworkIPAddress& address, std::string& userName) {
    std::string room;
    return AskStartClient(address, userName, room);
}

bool KVCollabFactory::AskStartClient(KVNetworkIPAddress&, std::string&, std::string&) {
    return false;
}

std::unique_ptr<KVCollabChatDialog> KVCollabFactory::CreateChatDialog(std::weak_ptr<KVCollabChatController>) {
    return nullptr;
}

std::shared_ptr<KVDocument> KVCollabFactory::OpenSessionDocument() {
    return nullptr;
}

std::string KVCollabFactory::GetVersion() {
    KVApp* app = KVApp::GetApp();
    return app ? app->GetVersion() : std::string();
}

bool KVCollabFactory::IsSessionActive() const {
    return mController && mController->IsSessionActive();
}

bool KVCollabFactory::IsSessionDocument(const KVDocument* document) const {
    return document && mController && mController->IsSharedDocument(document);
}

// With no controller there is no session to restrict editing, hence true where the two queries
// above give false.
bool KVCollabFactory::HasControl() const {
    return !mController || mController->HasControl();
}

// The local static is initialised once, on the first call, even when threads race for it. It
// belongs to no instance, so replacing the factory keeps its value.
std::atomic<bool>& KVCollabFactory::HostingFlag() {
    static std::atomic<bool> hosting{false};
    return hosting;
}

std::shared_ptr<KVCollabController> KVCollabFactory::MakeController() {
    return std::make_shared<KVCollabController>();
}
