// A host and guests as processes of their own through the relay: admission, denial, and the
// faults a session must live through (a participant killed, the relay restarted, a slow link).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "collab/Session/KVCollabParticipantColors.h"
#include "tests/collab/support/CLPeerProcess.h"
#include "tests/collab/support/CLRelay.h"

namespace {

using collabtest::CLPeerProcess;
using collabtest::CLRelay;
using Clock = std::chrono::steady_clock;

std::string ColorText(const KVColor& color) {
    return std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + "," +
           std::to_string(color.GetBlue());
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The packets the relay routed to `receiver`, in order (broadcasts and status lines left out);
// only those `receiver` published itself when `own`, only the others' otherwise.
std::vector<std::string> RoutedTo(const CLRelay& relay, std::uint64_t receiver, bool own) {
    std::vector<std::string> packets;
    for (const QJsonObject& line : relay.Log()) {
        if (line.value("dir").toString() != "route") continue;
        const bool published = static_cast<std::uint64_t>(line.value("publisher").toInteger()) == receiver;
        if (published != own) continue;
        const std::string packet = line.value("packet").toString().toStdString();
        if (packet.rfind("bcast", 0) == 0 || packet == "status") continue;
        for (const QJsonValue& id : line.value("receivers").toArray())
            if (static_cast<std::uint64_t>(id.toInteger()) == receiver) packets.push_back(packet);
    }
    return packets;
}

// A host and two guests: each guest is asked about, let in, given its colour in turn and sent the
// script; the relay's log shows each admission in order. The host's packets and the guest's own
// echoes reach the guest from two publishers, so each stream's order is checked on its own.
TEST(KVCollabPeerProcessTest, AHostAndTwoGuestsAsProcessesAdmitInTurnWithTheirColours) {
    CLRelay relay;
    CLPeerProcess host(relay.Port(), "-", "Ann", {"--host", "--answers=0,0"});
    const std::string room = host.WaitFor("room ");
    ASSERT_FALSE(room.empty()) << ::testing::PrintToString(host.Lines());
    CLPeerProcess blue(relay.Port(), room, "Bob");
    const std::uint64_t blueId = std::stoull("0" + blue.WaitFor("joined "));
    EXPECT_EQ(blue.WaitFor("admitted "), "Bob|" + ColorText(KVColor::Blue));
    EXPECT_FALSE(blue.WaitFor("file ").empty());
    CLPeerProcess green(relay.Port(), room, "Ann");
    EXPECT_EQ(green.WaitFor("admitted "), "Ann 1|" + ColorText(KVColor::Green));
    EXPECT_FALSE(green.WaitFor("file ").empty());
    EXPECT_EQ(host.Count("alert Collaboration request: "), 2u);
    const std::vector<std::string> fromHost = RoutedTo(relay, blueId, false);
    const std::vector<std::string> hostOrder = {"welcome", "userUpd", "file", "docTitle"};
    ASSERT_GE(fromHost.size(), hostOrder.size()) << ::testing::PrintToString(fromHost);
    EXPECT_EQ(std::vector<std::string>(fromHost.begin(), fromHost.begin() + 4), hostOrder)
        << ::testing::PrintToString(fromHost);
    const std::vector<std::string> own = RoutedTo(relay, blueId, true);
    ASSERT_GE(own.size(), 2u) << ::testing::PrintToString(own);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 2),
              (std::vector<std::string>{"joinReq", "userAdd"}))
        << ::testing::PrintToString(own);
    EXPECT_EQ(host.End(), 0);
    EXPECT_TRUE(blue.Saw("ended"));
}

TEST(KVCollabPeerProcessTest, ADeniedGuestProcessIsToldAndItsSessionEnds) {
    CLRelay relay;
    CLPeerProcess host(relay.Port(), "-", "Ann", {"--host", "--answers=1"});
    const std::string room = host.WaitFor("room ");
    ASSERT_FALSE(room.empty());
    CLPeerProcess guest(relay.Port(), room, "Bob");
    EXPECT_EQ(guest.WaitFor("alert "),
              "The Host denied you entry to this room. Please double-check the room "
              "key with your session Host.");
    EXPECT_TRUE(guest.Saw("ended"));
    EXPECT_EQ(guest.Count("file "), 0u);
}

// A guest killed while it waits, and one killed once admitted: the host's session goes on, and
// the next guest is let in.
TEST(KVCollabPeerProcessTest, AGuestKilledWhileWaitingOrOnceAdmittedLeavesTheHostsSessionRunning) {
    CLRelay relay;
    CLPeerProcess host(relay.Port(), "-", "Ann", {"--host", "--delay=1500", "--scaled"});
    const std::string room = host.WaitFor("room ");
    ASSERT_FALSE(room.empty());
    {
        CLPeerProcess waiting(relay.Port(), room, "Bob", {"--scaled"});
        ASSERT_FALSE(waiting.WaitFor("joined ").empty());
        ASSERT_TRUE(host.Saw("alert Collaboration request: Bob"));
        waiting.Kill();
    }
    CLPeerProcess admitted(relay.Port(), room, "Cy", {"--scaled"});
    ASSERT_FALSE(admitted.WaitFor("admitted ", 20).empty());
    admitted.Kill();
    CLPeerProcess next(relay.Port(), room, "Dee", {"--scaled"});
    EXPECT_FALSE(next.WaitFor("admitted ", 20).empty()) << ::testing::PrintToString(host.Lines());
    EXPECT_FALSE(next.WaitFor("file ").empty());
    EXPECT_EQ(host.Count("ended"), 0u);
}

// The relay killed and started again on its port: every participant asks whether to reconnect,
// the host hosts its old room again, and each guest asks to rejoin, is let in again and is sent
// the script again.
TEST(KVCollabPeerProcessTest, AfterTheRelayRestartsEveryoneReconnectsAndEachGuestIsSentTheScriptAgain) {
    CLRelay relay;
    // Each question is answered after a second, as a writer would: the relay is back by then.
    CLPeerProcess host(relay.Port(), "-", "Ann", {"--host", "--scaled", "--delay=1000"});
    const std::string room = host.WaitFor("room ");
    ASSERT_FALSE(room.empty());
    CLPeerProcess bob(relay.Port(), room, "Bob", {"--scaled", "--delay=1000"});
    CLPeerProcess cy(relay.Port(), room, "Cy", {"--scaled", "--delay=1000"});
    ASSERT_FALSE(bob.WaitFor("file ", 20).empty());
    ASSERT_FALSE(cy.WaitFor("file ", 20).empty());
    const Clock::time_point killed = Clock::now();
    relay.Restart();
    const char* const question =
        "alert The connection to the collaboration session was lost. Would you like to reconnect?";
    for (CLPeerProcess* peer : {&host, &bob, &cy})
        EXPECT_TRUE(peer->Saw(question, 20)) << ::testing::PrintToString(peer->Lines());
    // The host is back in its old room; each guest is let in again and sent the script again.
    EXPECT_EQ(host.WaitFor("room ", 20, 1), room);
    EXPECT_FALSE(bob.WaitFor("file ", 30, 1).empty()) << ::testing::PrintToString(bob.Lines());
    EXPECT_FALSE(cy.WaitFor("file ", 30, 1).empty()) << ::testing::PrintToString(cy.Lines());
    EXPECT_EQ(host.Count("alert Bob would like to rejoin your room."), 1u);
    EXPECT_EQ(host.Count("alert Cy would like to rejoin your room."), 1u);
    EXPECT_TRUE(bob.Saw("admitted Bob|", 10, 1)) << ::testing::PrintToString(bob.Lines());
    EXPECT_TRUE(cy.Saw("admitted Cy|", 10, 1)) << ::testing::PrintToString(cy.Lines());
    std::printf(
        "[ figures ] loss noticed after %.2f s (host), %.2f s (guest); guests admitted again after %.2f s, "
        "%.2f s\n",
        Seconds(killed, host.When(question)), Seconds(killed, bob.When(question)),
        Seconds(killed, bob.When("admitted ", 1)), Seconds(killed, cy.When("admitted ", 1)));
}

// A slow link (150 ms each way, 2 Mbit/s) while a guest is admitted to a long script.
TEST(KVCollabPeerProcessTest, AGuestIsAdmittedToALongScriptOverASlowLink) {
    CLRelay relay("localhost", {"--slow-link-ms", "150", "--rate-kbit", "2000"});
    // About the length of the 124-scene reference screenplay's paragraphs.
    CLPeerProcess host(relay.Port(), "-", "Ann", {"--host", "--paragraphs=1917"});
    const std::string room = host.WaitFor("room ", 20);
    ASSERT_FALSE(room.empty());
    const Clock::time_point start = Clock::now();
    CLPeerProcess guest(relay.Port(), room, "Bob");
    ASSERT_FALSE(guest.WaitFor("file ", 60).empty()) << ::testing::PrintToString(guest.Lines());
    std::printf("[ figures ] admitted over the slow link in %.2f s\n", Seconds(start, guest.When("file ")));
    EXPECT_EQ(guest.Count("file "), 1u);
}

}  // namespace
