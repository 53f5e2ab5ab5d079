// A headless collaboration guest for the tests: joins a room through a relay, prints
// "joined <connection id>" once its join request is out, and leaves when its standard input
// closes. Usage: collab_peer HOST PORT ROOM NAME AUTHORITY_PEM_FILE
#include <atomic>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVNetworkIPAddress.h"
#include "tests/collab/support/CLMainQueue.h"

namespace {

class PeerFactory : public KVCollabFactory {
public:
    std::string GetVersion() override { return "11.0.3"; }
};

class PeerDelegate : public KVCollabControllerDelegate {
public:
    bool IsCompatibleVersion(KVCollabController&, const std::string&) override { return true; }
    bool CanShareDocument(KVCollabController&, KVDocument&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: collab_peer HOST PORT ROOM NAME AUTHORITY_PEM_FILE" << std::endl;
        return 2;
    }
    std::stringstream pem;
    pem << std::ifstream(argv[5]).rdbuf();
    collabtest::CLMainQueue queue;
    KVCollabFactory::SetInstance(std::make_unique<PeerFactory>());
    auto controller = std::make_shared<KVCollabController>();
    controller->SetDelegate(std::make_unique<PeerDelegate>());
    controller->SetServer(
        KVNetworkIPAddress(std::make_shared<const std::string>(pem.str()), argv[1], std::stoi(argv[2])));
    controller->SetRoom(argv[3]);
    controller->SetLocalName(argv[4]);
    controller->StartSession(false, nullptr, nullptr, false, nullptr);
    if (!queue.PumpUntil([&] { return controller->GetState() == KVCollabController::kInSession; })) {
        std::cerr << "collab_peer: the session did not start" << std::endl;
        return 1;
    }
    std::cout << "joined " << controller->GetLocalId() << std::endl;
    std::atomic<bool> inputOpen{true};
    std::thread([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        inputOpen = false;
    }).detach();
    queue.PumpUntil([&] { return !inputOpen.load(); }, 600);
    // The client's connection thread holds the client until its loop has ended: the process ends
    // after it, not while it still says goodbye.
    const std::weak_ptr<KVCollabClient> client = controller->GetClient();
    controller->EndSession(false, false);
    controller.reset();
    queue.PumpUntil([&] { return client.expired(); }, 30);
    KVCollabFactory::Reset();
    return 0;
}
