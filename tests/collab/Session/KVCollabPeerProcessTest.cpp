#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Common/Document/KVDocument.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPayload.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using collabtest::CLCertificates;

class PlainDocument : public KVDocument {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
};

class Recorder : public KVCollabControllerDelegate {
public:
    void HandlePacket(const KVCollabPacket& packet) override { packets.push_back(packet); }
    bool IsCompatibleVersion(KVCollabController&, const std::string&) override { return true; }
    bool CanShareDocument(KVCollabController&, KVDocument&) override { return true; }
    std::vector<KVCollabPacket> packets;
};

// The peer process, its output read line by line; ends when its input is closed.
class PeerProcess {
public:
    PeerProcess(int port, const std::string& room, const std::string& name, const std::string& authority) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        mPid = ::fork();
        if (mPid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            const std::string portText = std::to_string(port);
            ::execl(KORVEL_COLLAB_PEER, KORVEL_COLLAB_PEER, "localhost", portText.c_str(), room.c_str(),
                    name.c_str(), authority.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        mInput = in[1];
        mOutput = ::fdopen(out[0], "r");
    }
    ~PeerProcess() {
        if (mInput >= 0) ::close(mInput);
        int status = 0;
        if (mPid > 0) ::waitpid(mPid, &status, 0);
        if (mOutput) std::fclose(mOutput);
    }
    std::string ReadLine() {
        char line[256] = {};
        return mOutput && std::fgets(line, sizeof line, mOutput) ? std::string(line) : std::string();
    }
    // Closes its input and answers its exit status.
    int End() {
        ::close(mInput);
        mInput = -1;
        int status = 0;
        ::waitpid(mPid, &status, 0);
        mPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t mPid = -1;
    int mInput = -1;
    FILE* mOutput = nullptr;
};

// A guest in a process of its own joins the host's room: the host receives its join request, with
// the guest's connection id as publisher and its name in the payload.
TEST(KVCollabPeerProcessTest, AGuestProcessJoinsTheHostsRoom) {
    collabtest::CLMainQueue queue;
    collabtest::CLRelay relay;
    auto previous = KVCollabFactory::ExchangeInstance(std::make_unique<KVCollabFactory>());
    auto host = std::make_shared<KVCollabController>();
    host->SetDelegate(std::make_unique<Recorder>());
    host->SetServer(KVNetworkIPAddress(
        std::make_shared<const std::string>(CLCertificates::Get().authorityPEM), "localhost", relay.Port()));
    host->SetLocalName("Ann");
    KVCollabFactory::HostingFlag().store(true);
    auto document = std::make_shared<PlainDocument>();
    host->StartSession(true, nullptr, document, false, nullptr);
    ASSERT_TRUE(queue.PumpUntil([&] { return host->GetState() == KVCollabController::kInSession; }));

    PeerProcess peer(relay.Port(), host->GetRoom(), "Pat", CLCertificates::Get().folder + "/ca.pem");
    const std::string joined = peer.ReadLine();
    ASSERT_EQ(joined.rfind("joined ", 0), 0u) << joined;
    const std::uint64_t peerId = std::stoull(joined.substr(7));
    auto& recorder = static_cast<Recorder&>(*host->GetDelegate());
    ASSERT_TRUE(queue.PumpUntil([&] {
        for (const KVCollabPacket& packet : recorder.packets)
            if (packet.GetType() == "joinReq") return true;
        return false;
    }));
    for (const KVCollabPacket& packet : recorder.packets) {
        if (packet.GetType() != "joinReq") continue;
        EXPECT_EQ(packet.GetPublisher(), peerId);
        KVCollabPayloadReader reader(packet.GetPayload());
        EXPECT_EQ(reader.String(), "11.0.3");
        EXPECT_EQ(reader.String(), "Pat");
    }
    EXPECT_EQ(peer.End(), 0);
    host->EndSession(false, false);
    host.reset();
    KVCollabFactory::SetInstance(std::move(previous));
    KVCollabFactory::HostingFlag().store(false);
}

}  // namespace
