// A headless collaboration participant for the tests, run as a process of its own. It hosts a room
// or joins one through a relay and reports what happens on its standard output, one line each:
//   room <ROOM>           (host) the room to join
//   joined <id>           the connection is up and the host's welcome or the join request is out
//   admitted <name>       (guest) the host let it in, under that name
//   file <bytes>          (guest) a script arrived and was opened
//   alert <message>       an alert was shown (answered by the scripted answers)
//   participants <n> <names>  (in session) the participants listed here changed: how many and
//                         their names in order, joined by commas
//   ended                 the session ended
//   packet <connection> <type> <hash>  a packet taken in from the relay on that connection (the
//                         hash is the test relay's, FNV-1a of the frame: the tests match what each
//                         client took in against what the relay delivered to it)
// It leaves when its standard input closes or reads "quit". Alerts are answered in turn by the
// numbers of --answers (then 0); the reconnect question follows them too.
// --paragraphs=N makes the host's script that long.
// --delay=MS holds each alert that long before it is answered (a host slow to answer).
// Usage: collab_peer HOST PORT ROOM NAME AUTHORITY_PEM_FILE [--host] [--answers=0,1,...] [--scaled]
//        [--delay=MS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Document/KVPlatformDocument.h"
#include "Common/UI/KVDialogUtils.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVNetworkIPAddress.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLScriptWriting.h"
#include "xml/Document/KVXMLDocument.h"

namespace {

std::mutex outputMutex;

void Say(const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::cout << line << std::endl;
}

class PeerFactory : public KVCollabFactory {
public:
    std::string GetVersion() override { return "11.0.3"; }
};

// The platform side of the host's document: a title only.
class TitleOnly : public KVPlatformDocument {
public:
    void InvalidateWindow() override {}
    void SetModified(bool) override {}
    bool IsModified() override { return false; }
    std::string GetWindowTitle(int) override { return title; }
    void SetWindowTitle(const std::string& value) override { title = value; }
    void ShowStatusText(const KVString&) override {}
    void HideStatusText() override {}
    bool Save() override { return true; }
    KVWindow* GetWindow() override { return nullptr; }
    KVWindowState GetWindowState() override { return {}; }
    void ApplyWindowState(const KVWindowState&) override {}
    bool SaveToFileSpec(const KVFileSpec&) override { return false; }
    void WriteToFile(KVFile&) override {}
    bool HasFile() override { return false; }
    KVPrintSpec GetPrintSpec() override { return {}; }
    KVFileSpec GetFileSpec() override { return {}; }
    void Close() override {}
    bool SaveAs() override { return false; }
    std::string title = "Pilot";
};

class PeerDocument : public KVDocument {
public:
    PeerDocument() { Attach(&mPlatform); }
    ~PeerDocument() override { Attach(nullptr); }
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }

private:
    TitleOnly mPlatform;
};

std::string FrameHash(const std::vector<char>& frame) {
    std::uint64_t value = 0xCBF29CE484222325ull;
    for (char c : frame) value = (value ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

class PeerDelegate : public KVCollabControllerDelegate {
public:
    // Every packet the client hands up passes here first, on the network thread.
    bool ShouldHandleAtOnce(KVCollabController& controller, const KVCollabPacket& packet,
                            bool proposed) override {
        const auto client = controller.GetClient();
        Say("packet " + std::to_string(client ? client->GetConnectionId() : 0) + " " + packet.GetType() +
            " " + FrameHash(packet.Serialize()));
        return proposed;
    }
    bool IsCompatibleVersion(KVCollabController&, const std::string& version) override {
        return version == "11.0.3";
    }
    bool CanShareDocument(KVCollabController&, KVDocument&) override { return true; }
    bool OpenReceivedDocument(KVCollabController& controller, std::uint32_t key,
                              KVXMLDocument& reader) override {
        Say("file " + std::to_string(reader.GetXMLText().size()));
        if (!received) received = std::make_shared<PeerDocument>();
        KVCollabControlRecord record;
        record.document = received;
        controller.SetControlRecord(key, record);
        return true;
    }
    std::shared_ptr<PeerDocument> received;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::cerr
            << "usage: collab_peer HOST PORT ROOM NAME AUTHORITY_PEM_FILE [--host] [--answers=...] [--scaled]"
            << std::endl;
        return 2;
    }
    bool host = false;
    std::deque<int> answers;
    std::chrono::milliseconds answerDelay{0};
    int paragraphs = 40;
    for (int i = 6; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--host") host = true;
        if (option.rfind("--paragraphs=", 0) == 0) paragraphs = std::stoi(option.substr(13));
        if (option.rfind("--delay=", 0) == 0)
            answerDelay = std::chrono::milliseconds(std::stoi(option.substr(8)));
        if (option.rfind("--answers=", 0) == 0) {
            std::stringstream list(option.substr(10));
            for (std::string item; std::getline(list, item, ',');)
                if (!item.empty()) answers.push_back(std::stoi(item));
        }
        if (option == "--scaled") {
            // The periods the fault tests scale: liveness every 200 ms, broadcasts stale after 1 s.
            KVCollabTimings timings = KVCollabTimings::Get();
            timings.livenessInterval = std::chrono::milliseconds(200);
            timings.livenessAnswerWait = std::chrono::milliseconds(200);
            timings.broadcastStaleAfter = std::chrono::milliseconds(1000);
            timings.leaveWait = std::chrono::milliseconds(500);
            timings.welcomeWait = std::chrono::milliseconds(5000);
            timings.connectWait = std::chrono::milliseconds(2000);
            KVCollabTimings::Set(timings);
        }
    }
    std::stringstream pem;
    pem << std::ifstream(argv[5]).rdbuf();
    collabtest::CLMainQueue queue;
    std::mutex answersMutex;
    KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        Say("alert " + request.message);
        std::this_thread::sleep_for(answerDelay);
        std::lock_guard lock(answersMutex);
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    KVCollabFactory::SetInstance(std::make_unique<PeerFactory>());
    // The script a host sends: so many action paragraphs.
    const collabtest::CLScriptWriting writing(collabtest::CLScriptText(paragraphs));
    auto controller = std::make_shared<KVCollabController>();
    controller->SetDelegate(std::make_unique<PeerDelegate>());
    controller->SetServer(
        KVNetworkIPAddress(std::make_shared<const std::string>(pem.str()), argv[1], std::stoi(argv[2])));
    const std::string room = argv[3];
    if (room != "-") controller->SetRoom(room);
    controller->SetLocalName(argv[4]);
    std::shared_ptr<PeerDocument> document;
    if (host) {
        document = std::make_shared<PeerDocument>();
        KVCollabFactory::HostingFlag().store(true);
    }
    controller->StartSession(host, nullptr, document, false, nullptr);

    std::atomic<bool> inputOpen{true};
    std::thread([&] {
        std::string line;
        while (std::getline(std::cin, line))
            if (line == "quit") break;
        inputOpen = false;
    }).detach();
    // Reports what changed, as it changes.
    std::uint64_t reportedId = 0;
    bool reportedAdmitted = false;
    int lastState = controller->GetState();
    std::string listed;
    while (inputOpen.load()) {
        queue.PumpFor(0.02);
        const int state = controller->GetState();
        if (state == KVCollabController::kInSession && controller->GetLocalId() != reportedId &&
            (host ? controller->IsSessionLive() && !controller->GetRoom().empty() : true)) {
            reportedId = controller->GetLocalId();
            reportedAdmitted = false;
            if (host) Say("room " + controller->GetRoom());
            Say("joined " + std::to_string(reportedId));
        }
        if (!host && !reportedAdmitted && state == KVCollabController::kInSession &&
            controller->IsSessionLive()) {
            reportedAdmitted = true;
            const KVColor color = controller->GetLocalColor();
            Say("admitted " + controller->GetLocalName() + "|" + std::to_string(color.GetRed()) + "," +
                std::to_string(color.GetGreen()) + "," + std::to_string(color.GetBlue()));
        }
        if (state == KVCollabController::kInSession) {
            std::vector<std::string> names;
            for (const auto& [id, user] : controller->GetParticipants()) names.push_back(user->name);
            std::sort(names.begin(), names.end());
            std::string line = std::to_string(names.size()) + " ";
            for (std::size_t i = 0; i < names.size(); ++i) line += (i ? "," : "") + names[i];
            if (line != listed) {
                listed = line;
                Say("participants " + line);
            }
        }
        if (state == KVCollabController::kNoSession && lastState != KVCollabController::kNoSession)
            Say("ended");
        lastState = state;
    }
    // The client's connection thread holds the client until its loop has ended: the process ends
    // after it, not while it still says goodbye.
    const std::weak_ptr<KVCollabClient> client = controller->GetClient();
    if (controller->GetState() != KVCollabController::kNoSession) controller->EndSession(false, false);
    queue.PumpFor(0.1);
    controller.reset();
    queue.PumpUntil([&] { return client.expired(); }, 30);
    KVCollabFactory::Reset();
    return 0;
}
