// A host and guests as processes of their own through the relay: admission, denial, and the
// faults a session must live through (a participant killed, the relay restarted, a slow link).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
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

// What one client took in against what the relay delivered to it: packets the relay wrote to one
// of its connections that it never handed up, and packets it handed up more often than written.
struct Deliveries {
    int delivered = 0;
    int dropped = 0;
    int doubled = 0;
};

// Each of the peer's connections (as its "joined" and "packet" lines name them) is matched in
// order against the relay's deliveries to it (a relay run with --log-deliveries), read first: what the peer
// took in after that reading is left out.
Deliveries CountDeliveries(const CLRelay& relay, CLPeerProcess& peer) {
    std::map<std::uint64_t, std::vector<std::string>> written;
    for (const QJsonObject& line : relay.Log())
        if (line.value("dir").toString() == "deliver")
            written[static_cast<std::uint64_t>(line.value("session").toInteger())].push_back(
                line.value("hash").toString().toStdString());
    // The peer writes its line once the packet is handed up: give it time to catch up.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::map<std::uint64_t, std::vector<std::string>> taken;
    for (const std::string& line : peer.Lines()) {
        std::istringstream in(line);
        std::string what, type, hash;
        std::uint64_t id = 0;
        in >> what >> id;
        if (what == "joined") taken[id];
        if (what == "packet" && in >> type >> hash) taken[id].push_back(hash);
    }
    Deliveries counted;
    for (const auto& [id, got] : taken) {
        const std::vector<std::string>& sent = written[id];
        counted.delivered += static_cast<int>(sent.size());
        std::size_t i = 0, j = 0;
        while (i < sent.size()) {
            if (j < got.size() && got[j] == sent[i]) {
                ++i, ++j;
            } else if (j > 0 && j < got.size() && got[j] == got[j - 1]) {
                ++counted.doubled, ++j;
            } else {
                ++counted.dropped, ++i;
            }
        }
    }
    return counted;
}

// When the peer's connection was first up, counted from `start` (its "joined" line follows its
// "room" line).
double ReadyAfter(Clock::time_point start, CLPeerProcess& peer) {
    peer.WaitFor("joined ", 5);
    return Seconds(start, peer.When("joined "));
}

// The peer's reconnect questions beyond its first: each a reconnection that did not get back.
int FailedReconnections(CLPeerProcess& peer) {
    const int asked = static_cast<int>(peer.Count(
        "alert The connection to the collaboration session was lost. Would you like to reconnect?"));
    return std::max(0, asked - 1);
}

// The periods of a fault run: scaled down (liveness every 200 ms), or the program's own (every
// 10 s, three failures), which only the long run takes the time for (KORVEL_COLLAB_PARTS_PERIODS=1).
struct Periods {
    const char* name;
    bool scaled;
};

class KVCollabPeerFaultTest : public ::testing::TestWithParam<Periods> {
protected:
    void SetUp() override {
        if (!GetParam().scaled && !std::getenv("KORVEL_COLLAB_PARTS_PERIODS"))
            GTEST_SKIP() << "the program's own periods run in the long run only";
    }
    std::vector<std::string> With(std::vector<std::string> options) const {
        if (GetParam().scaled) options.push_back("--scaled");
        return options;
    }
    // Waits scale with the periods.
    double Wait(double scaledSeconds) const { return GetParam().scaled ? scaledSeconds : scaledSeconds + 60; }
};

void PrintDeliveries(const char* who, const Deliveries& counted) {
    std::printf("[ figures ] %s: %d packets delivered, %d dropped, %d taken twice\n", who, counted.delivered,
                counted.dropped, counted.doubled);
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
// the next guest is let in. Nothing tells the host a guest has gone (a guest broadcasts only while
// it holds the editing role): the figures are the times to be ready and to be let in.
TEST_P(KVCollabPeerFaultTest, AGuestKilledWhileWaitingOrOnceAdmittedLeavesTheHostsSessionRunning) {
    CLRelay relay("localhost", {"--log-deliveries"});
    const Clock::time_point started = Clock::now();
    CLPeerProcess host(relay.Port(), "-", "Ann", With({"--host", "--delay=1500"}));
    const std::string room = host.WaitFor("room ", Wait(15));
    ASSERT_FALSE(room.empty()) << ::testing::PrintToString(host.Lines());
    const double hostReady = ReadyAfter(started, host);
    double waitingReady = 0;
    {
        const Clock::time_point start = Clock::now();
        CLPeerProcess waiting(relay.Port(), room, "Bob", With({}));
        ASSERT_FALSE(waiting.WaitFor("joined ", Wait(15)).empty());
        waitingReady = Seconds(start, waiting.When("joined "));
        ASSERT_TRUE(host.Saw("alert Collaboration request: Bob", Wait(15)));
        waiting.Kill();
    }
    const Clock::time_point admittedStart = Clock::now();
    CLPeerProcess admitted(relay.Port(), room, "Cy", With({}));
    ASSERT_FALSE(admitted.WaitFor("admitted ", Wait(20)).empty());
    const double admittedAfter = Seconds(admittedStart, admitted.When("admitted "));
    admitted.Kill();
    const Clock::time_point nextStart = Clock::now();
    CLPeerProcess next(relay.Port(), room, "Dee", With({}));
    EXPECT_FALSE(next.WaitFor("admitted ", Wait(20)).empty()) << ::testing::PrintToString(host.Lines());
    EXPECT_FALSE(next.WaitFor("file ").empty());
    EXPECT_EQ(host.Count("ended"), 0u);
    std::printf(
        "[ figures ] %s periods, guests killed: host ready %.2f s, waiting guest ready %.2f s, a guest let "
        "in "
        "%.2f s after it started, the next after the kills %.2f s\n",
        GetParam().name, hostReady, waitingReady, admittedAfter, Seconds(nextStart, next.When("admitted ")));
    for (auto [who, peer] : {std::pair<const char*, CLPeerProcess*>{"host", &host}, {"next guest", &next}}) {
        const Deliveries counted = CountDeliveries(relay, *peer);
        PrintDeliveries(who, counted);
        EXPECT_EQ(counted.dropped, 0) << who;
        EXPECT_EQ(counted.doubled, 0) << who;
    }
}

// The relay killed and started again on its port: every participant asks whether to reconnect,
// the host hosts its old room again, and each guest asks to rejoin, is let in again and is sent
// the script again.
TEST_P(KVCollabPeerFaultTest, AfterTheRelayRestartsEveryoneReconnectsAndEachGuestIsSentTheScriptAgain) {
    CLRelay relay("localhost", {"--log-deliveries"});
    // Each question is answered after a second, as a writer would: the relay is back by then.
    const Clock::time_point started = Clock::now();
    CLPeerProcess host(relay.Port(), "-", "Ann", With({"--host", "--delay=1000"}));
    const std::string room = host.WaitFor("room ", Wait(15));
    ASSERT_FALSE(room.empty()) << ::testing::PrintToString(host.Lines());
    CLPeerProcess bob(relay.Port(), room, "Bob", With({"--delay=1000"}));
    CLPeerProcess cy(relay.Port(), room, "Cy", With({"--delay=1000"}));
    ASSERT_FALSE(bob.WaitFor("file ", Wait(20)).empty());
    ASSERT_FALSE(cy.WaitFor("file ", Wait(20)).empty());
    const double ready = ReadyAfter(started, host);
    const Clock::time_point killed = Clock::now();
    relay.Restart();
    const char* const question =
        "alert The connection to the collaboration session was lost. Would you like to reconnect?";
    for (CLPeerProcess* peer : {&host, &bob, &cy})
        EXPECT_TRUE(peer->Saw(question, Wait(20))) << ::testing::PrintToString(peer->Lines());
    // The host is back in its old room; each guest is let in again and sent the script again.
    EXPECT_EQ(host.WaitFor("room ", Wait(20), 1), room);
    EXPECT_FALSE(bob.WaitFor("file ", Wait(30), 1).empty()) << ::testing::PrintToString(bob.Lines());
    EXPECT_FALSE(cy.WaitFor("file ", Wait(30), 1).empty()) << ::testing::PrintToString(cy.Lines());
    EXPECT_EQ(host.Count("alert Bob would like to rejoin your room."), 1u);
    EXPECT_EQ(host.Count("alert Cy would like to rejoin your room."), 1u);
    EXPECT_TRUE(bob.Saw("admitted Bob|", 10, 1)) << ::testing::PrintToString(bob.Lines());
    EXPECT_TRUE(cy.Saw("admitted Cy|", 10, 1)) << ::testing::PrintToString(cy.Lines());
    std::printf(
        "[ figures ] %s periods, relay restarted: host ready %.2f s; loss noticed after %.2f s (host), %.2f "
        "s, "
        "%.2f s (guests); host hosting again after %.2f s; guests admitted again after %.2f s, %.2f s; "
        "failed "
        "reconnections %d, %d, %d\n",
        GetParam().name, ready, Seconds(killed, host.When(question)), Seconds(killed, bob.When(question)),
        Seconds(killed, cy.When(question)), Seconds(killed, host.When("room ", 1)),
        Seconds(killed, bob.When("admitted ", 1)), Seconds(killed, cy.When("admitted ", 1)),
        FailedReconnections(host), FailedReconnections(bob), FailedReconnections(cy));
    for (auto [who, peer] :
         {std::pair<const char*, CLPeerProcess*>{"host", &host}, {"Bob", &bob}, {"Cy", &cy}}) {
        EXPECT_EQ(FailedReconnections(*peer), 0) << who;
        const Deliveries counted = CountDeliveries(relay, *peer);
        PrintDeliveries(who, counted);
        EXPECT_EQ(counted.dropped, 0) << who;
        EXPECT_EQ(counted.doubled, 0) << who;
    }
}

// A guest without the editing role killed once admitted: the host notices its silence and
// everybody's list drops it; the guest that goes on stays listed.
TEST_P(KVCollabPeerFaultTest, AGuestKilledOnceAdmittedIsReportedGoneToTheHostAndTheOtherGuest) {
    CLRelay relay("localhost", {"--log-deliveries"});
    CLPeerProcess host(relay.Port(), "-", "Ann", With({"--host"}));
    const std::string room = host.WaitFor("room ", Wait(15));
    ASSERT_FALSE(room.empty()) << ::testing::PrintToString(host.Lines());
    CLPeerProcess bob(relay.Port(), room, "Bob", With({}));
    ASSERT_FALSE(bob.WaitFor("file ", Wait(20)).empty()) << ::testing::PrintToString(bob.Lines());
    CLPeerProcess cy(relay.Port(), room, "Cy", With({}));
    ASSERT_FALSE(cy.WaitFor("file ", Wait(20)).empty()) << ::testing::PrintToString(cy.Lines());
    const char* const all = "participants 3 Ann,Bob,Cy";
    const char* const left = "participants 2 Ann,Bob";
    ASSERT_TRUE(host.Saw(all, Wait(10))) << ::testing::PrintToString(host.Lines());
    ASSERT_TRUE(bob.Saw(all, Wait(10))) << ::testing::PrintToString(bob.Lines());
    // Both listed Ann and Bob before Cy came.
    const std::size_t hostBefore = host.Count(left);
    const std::size_t bobBefore = bob.Count(left);
    const Clock::time_point killed = Clock::now();
    cy.Kill();
    ASSERT_TRUE(host.Saw(left, Wait(60), hostBefore)) << ::testing::PrintToString(host.Lines());
    ASSERT_TRUE(bob.Saw(left, Wait(60), bobBefore)) << ::testing::PrintToString(bob.Lines());
    const double hostNoticed = Seconds(killed, host.When(left, hostBefore));
    const double bobNoticed = Seconds(killed, bob.When(left, bobBefore));
    // Bob goes on and is never reported gone: the lists change no more.
    const std::size_t hostLists = host.Count("participants ");
    const std::size_t bobLists = bob.Count("participants ");
    std::this_thread::sleep_for(std::chrono::seconds(GetParam().scaled ? 3 : 50));
    EXPECT_EQ(host.Count("participants "), hostLists) << ::testing::PrintToString(host.Lines());
    EXPECT_EQ(bob.Count("participants "), bobLists) << ::testing::PrintToString(bob.Lines());
    EXPECT_EQ(bob.Count("ended"), 0u);
    std::printf(
        "[ figures ] %s periods, admitted guest killed: loss noticed after %.2f s (host), %.2f s (guest)\n",
        GetParam().name, hostNoticed, bobNoticed);
    for (auto [who, peer] : {std::pair<const char*, CLPeerProcess*>{"host", &host}, {"Bob", &bob}}) {
        const Deliveries counted = CountDeliveries(relay, *peer);
        PrintDeliveries(who, counted);
        EXPECT_EQ(counted.dropped, 0) << who;
        EXPECT_EQ(counted.doubled, 0) << who;
    }
}

// A slow link (150 ms each way, 2 Mbit/s, on every connection) while a guest is admitted to a
// long script.
TEST_P(KVCollabPeerFaultTest, AGuestIsAdmittedToALongScriptOverASlowLink) {
    CLRelay relay("localhost", {"--slow-link-ms", "150", "--rate-kbit", "2000", "--log-deliveries"});
    // About the length of the 124-scene reference screenplay's paragraphs.
    const Clock::time_point started = Clock::now();
    CLPeerProcess host(relay.Port(), "-", "Ann", With({"--host", "--paragraphs=1917"}));
    const std::string room = host.WaitFor("room ", Wait(20));
    ASSERT_FALSE(room.empty()) << ::testing::PrintToString(host.Lines());
    const double hostReady = ReadyAfter(started, host);
    const Clock::time_point start = Clock::now();
    CLPeerProcess guest(relay.Port(), room, "Bob", With({}));
    ASSERT_FALSE(guest.WaitFor("file ", Wait(60)).empty()) << ::testing::PrintToString(guest.Lines());
    EXPECT_TRUE(guest.Saw("admitted ", Wait(20)));
    std::printf(
        "[ figures ] %s periods, slow link: host ready %.2f s, guest ready %.2f s, script received %.2f s, "
        "admitted %.2f s after the guest started\n",
        GetParam().name, hostReady, ReadyAfter(start, guest), Seconds(start, guest.When("file ")),
        Seconds(start, guest.When("admitted ")));
    EXPECT_EQ(guest.Count("file "), 1u);
    for (auto [who, peer] : {std::pair<const char*, CLPeerProcess*>{"host", &host}, {"guest", &guest}}) {
        const Deliveries counted = CountDeliveries(relay, *peer);
        PrintDeliveries(who, counted);
        EXPECT_EQ(counted.dropped, 0) << who;
        EXPECT_EQ(counted.doubled, 0) << who;
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, KVCollabPeerFaultTest,
                         ::testing::Values(Periods{"Scaled", true}, Periods{"Program", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
