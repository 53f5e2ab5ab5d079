/*
 * Runs the collaboration client against a local relay and checks how packets are published, when
 * the room is known and what happens without a connection. A second peer in the same room receives
 * the frames, while the relay's log shows the publishing options, which the frames do not carry
 * back to the test. Status reports come through a callback, so the connected tests pass results on
 * through atomics or under a mutex and poll for them with a time limit.
 */
#include "collab/Session/KVCollabClient.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVNetworkIPAddress.h"
#include "tests/collab/support/CLPubSubPeer.h"
#include "tests/collab/support/CLRelay.h"

namespace {

using collabtest::CLCertificates;
using collabtest::CLRelay;

// The client and the receiving peer are both given this name, which is what brings them together
// on the relay.
const std::string kRoom = "com.korvel.collab.test.unit.client";

// Each destination code publishes with its options; the receiver reads the frame back as the
// packet that was sent, with the sender as its publisher.
TEST(KVCollabClientTest, EachDestinationPublishesWithItsOptions) {
    CLRelay relay;
    auto client = std::make_shared<KVCollabClient>(nullptr);
    client->SetRoom(kRoom);
    std::atomic<int> ready{0};
    client->Connect(
        KVNetworkIPAddress(std::make_shared<const std::string>(CLCertificates::Get().authorityPEM),
                           "localhost", relay.Port()),
        [&](kv::io_service::KVPubSubStatus& status) {
            if (status == KVCollabClient::kReady) ++ready;
        });
    collabtest::CLPubSubPeer other("localhost", relay.Port(), kRoom);
    // A publication reaches only those subscribed at that moment, so the peer has to be ready
    // before the first Send.
    ASSERT_TRUE(other.WaitReady());
    // At most 500 waits of 20 ms, so ten seconds, before the test gives up.
    for (int i = 0; i < 500 && !ready.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(ready.load());
    ASSERT_TRUE(client->IsConnected());
    const std::uint64_t otherId = other.PubSub().session_id();
    struct Case {
        std::uint8_t destination;
        bool excludeMe;
        bool eligible;
    };
    // Codes 4 to 6 expect the same options as 1 to 3: 2 and 5 leave out the sender, and only 3 and
    // 6 name their recipients as well.
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true},
                          {4, false, false}, {5, true, false}, {6, true, true}};
    std::size_t received = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.destination));
        KVCollabPacket packet("chat", "hello " + std::to_string(c.destination), c.destination);
        // The peer itself has to be on the list, or the wait below would see no event for codes 3
        // and 6.
        if (c.eligible) packet.SetRecipients({otherId});
        client->Send(packet);
        // Waits for one event more than in the round before; the exact count after it also catches
        // a packet delivered twice.
        const auto events = other.WaitEvents(++received);
        ASSERT_EQ(events.size(), received);
        const KVCollabPacket back(std::vector<char>(events.back().frame.begin(), events.back().frame.end()));
        EXPECT_EQ(back.GetPayload(), packet.GetPayload());
        EXPECT_EQ(back.GetDestination(), c.destination);
        EXPECT_EQ(events.back().publisher, client->GetConnectionId());
    }
    std::vector<QJsonObject> routes;
    for (const QJsonObject& line : relay.Log())
        if (line.value("dir").toString() == "route") routes.push_back(line);
    // One route entry is expected per case and in the same order, so an index pairs a log line
    // with its case. The packets that throw are sent later, after this count.
    ASSERT_EQ(routes.size(), std::size(cases));
    for (std::size_t i = 0; i < routes.size(); ++i) {
        SCOPED_TRACE(int(cases[i].destination));
        EXPECT_EQ(routes[i].value("exclude_me").toBool(), cases[i].excludeMe);
        // Qt gives an undefined value, not null, for a missing key, so the log has to write an
        // explicit null where there is no recipient list.
        EXPECT_EQ(!routes[i].value("eligible").isNull(), cases[i].eligible);
    }
    // 0 and 7 lie just outside the codes 1 to 6, and a connected client refuses them by throwing.
    for (std::uint8_t destination : {std::uint8_t{0}, std::uint8_t{7}}) {
        KVCollabPacket packet("chat", destination);
        EXPECT_THROW(client->Send(packet), std::runtime_error);
    }
    client->Disconnect();
}

// A host without a room gets one from the relay: it is the client's when the client reports it
// is ready. It used to be taken after the report, so that a controller asking at once (a loaded
// machine's main thread) found no room and subscribed nowhere it knew of.
TEST(KVCollabClientTest, TheRoomTheRelayGaveIsKnownWhenTheClientReportsReady) {
    CLRelay relay;
    auto client = std::make_shared<KVCollabClient>(nullptr);
    // Shared with the connection's thread, which may report its last status after the test.
    struct Seen {
        std::mutex mutex;
        std::string room;
        std::atomic<bool> ready{false};
    };
    auto seen = std::make_shared<Seen>();
    // A shared pointer captured in the client's own callback could keep the client alive through
    // itself, so the callback holds a weak one and locks it for each report.
    const std::weak_ptr<KVCollabClient> reporting = client;
    client->Connect(
        KVNetworkIPAddress(std::make_shared<const std::string>(CLCertificates::Get().authorityPEM),
                           "localhost", relay.Port()),
        [seen, reporting](kv::io_service::KVPubSubStatus& status) {
            const auto reporter = reporting.lock();
            if (status != KVCollabClient::kReady || !reporter) return;
            std::lock_guard lock(seen->mutex);
            // The room is read inside the report itself; reading it later from the test would also
            // pass if the room arrived after the report.
            seen->room = reporter->GetRoom();
            seen->ready.store(true);
        });
    for (int i = 0; i < 750 && !seen->ready.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(seen->ready.load());
    {
        std::lock_guard lock(seen->mutex);
        // With position 0, rfind can match only at the start, which makes this a prefix check.
        EXPECT_EQ(seen->room.rfind("ROOM", 0), 0u) << seen->room;
    }
    client->Disconnect();
}

TEST(KVCollabClientTest, SendingWhileNotConnectedDropsThePacket) {
    auto client = std::make_shared<KVCollabClient>(nullptr);
    // 9 is no valid destination, yet nothing is thrown here: without a connection the packet is
    // dropped before its destination matters.
    KVCollabPacket packet("chat", 9);
    EXPECT_NO_THROW(client->Send(packet));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_NO_THROW(client->Disconnect());
}

TEST(KVCollabClientTest, AFreshBroadcastCountsAndNoneHeardIsStale) {
    auto client = std::make_shared<KVCollabClient>(nullptr);
    EXPECT_TRUE(client->IsHostBroadcastStale());
    client->NoteHostBroadcast();
    EXPECT_FALSE(client->IsHostBroadcastStale());
    // Host and control broadcasts are tracked apart, so noting the first leaves the second stale.
    EXPECT_TRUE(client->IsControlBroadcastStale());
}

}  // namespace
