/*
 * Runs clients against a relay started for each case and checks how connecting, joining,
 * publishing, the liveness check and leaving turn out. The relay's options choose how it behaves
 * or misbehaves; the results are read from the peer's readiness, status and events, and from the
 * relay's log. In that log "type" is the WAMP message code and "msg" the whole message as an
 * array, so the indexes used here follow the standard's message layouts. Timings are shared by the
 * whole process, so a test that shortens them does so before it creates a peer and puts them back
 * afterwards.
 */
#include "collab/Net/KVPubSub.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "collab/Net/KVCollabTimings.h"
#include "collab/Net/KVWAMPTLSTransport.h"
#include "tests/collab/support/CLPubSubPeer.h"
#include "tests/collab/support/CLRelay.h"

namespace {

using collabtest::CLPubSubPeer;
using collabtest::CLRelay;
using namespace kv::io_service::KVPubSubStatusCode;

const std::string kRoom = "com.korvel.collab.test.unit.room1";

// Scales the liveness waits down for one test and puts them back.
class ScaledTimings {
public:
    // Declare this before the relay and the peer: the client then starts with the short waits, and
    // because locals are destroyed in reverse order, the old ones return only after the peer is
    // gone. The connect wait is left as it was.
    explicit ScaledTimings(int intervalMs) : mSaved(KVCollabTimings::Get()) {
        KVCollabTimings timings = mSaved;
        timings.livenessInterval = std::chrono::milliseconds(intervalMs);
        timings.livenessAnswerWait = std::chrono::milliseconds(intervalMs);
        KVCollabTimings::Set(timings);
    }
    ~ScaledTimings() { KVCollabTimings::Set(mSaved); }

private:
    KVCollabTimings mSaved;
};

std::vector<char> Frame(const std::string& text) {
    return std::vector<char>(text.begin(), text.end());
}

TEST(KVPubSubTest, TheServerCertificateMustNameTheHostAndChainToATrustedAuthority) {
    struct Case {
        const char* certificate;
        const char* host;
        std::vector<std::string> options;
        bool connects;
    };
    // The "localhost" certificate serves both the name and the loopback address, while "othername"
    // fails on the name alone being different. The last case repeats the accepted certificate and
    // host with a relay limited to TLS 1.3, which the client is expected not to connect to.
    const Case cases[] = {
        {"localhost", "localhost", {}, true}, {"localhost", "127.0.0.1", {}, true},
        {"inter2", "localhost", {}, true},    {"othername", "localhost", {}, false},
        {"expired", "localhost", {}, false},  {"selfsigned", "localhost", {}, false},
        {"inter3", "localhost", {}, false},   {"localhost", "localhost", {"--tls13-only"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.certificate) + " " + c.host + (c.options.empty() ? "" : " tls1.3 only"));
        CLRelay relay(c.certificate, c.options);
        CLPubSubPeer peer(c.host, relay.Port(), kRoom);
        EXPECT_EQ(peer.WaitReady(), c.connects);
        if (!c.connects) {
            // Asked only of refused cases, since a connected client has no reason to end. A TLS
            // refusal is reported as kOtherError, whereas a refused raw socket handshake gives
            // kNoConnection.
            EXPECT_EQ(peer.WaitEnded(), kOtherError);
        }
    }
}

TEST(KVPubSubTest, TheHostNameIsSentForTheServerToChooseItsCertificate) {
    CLRelay relay;
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    ASSERT_TRUE(peer.WaitReady());
    // The name is looked for in the relay's log because a successful connection alone would not
    // prove that it was sent: this relay has a single certificate.
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) {
        return line.value("dir").toString() == "sni" && line.value("name").toString() == "localhost";
    }));
}

TEST(KVPubSubTest, WithoutTheTestAuthorityTheRelayIsRefused) {
    CLRelay relay;
    // The last argument leaves out the test authority. Certificate and host are the pair that
    // connects in the certificate test, so the missing authority is the only difference.
    CLPubSubPeer peer("localhost", relay.Port(), kRoom, false);
    EXPECT_FALSE(peer.WaitReady());
    EXPECT_EQ(peer.WaitEnded(), kOtherError);
}

TEST(KVPubSubTest, ARefusedRawSocketHandshakeEndsTheAttempt) {
    struct Case {
        const char* reply;
        bool connects;
    };
    // Only the first reply is accepted. The others vary one of its first two bytes, and the checks
    // after the loop give the reason for each refusal.
    const Case cases[] = {{"7f120000", true},  {"7f110000", false}, {"7ef20000", false},
                          {"7f500000", false}, {"7f000000", false}, {"7f130000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        CLRelay relay("localhost", {"--handshake-reply", c.reply});
        CLPubSubPeer peer("localhost", relay.Port(), kRoom);
        EXPECT_EQ(peer.WaitReady(), c.connects);
        if (!c.connects) {
            EXPECT_EQ(peer.WaitEnded(), kNoConnection);
        }
    }
    // The first byte must be 0x7F. In the second, the low four bits name the serializer: 0x13
    // gives type 3 and 0x11 gives JSON. When those bits are zero the reply is an error, and the
    // whole byte is reported as its code, so 0x50 appears as 80.
    EXPECT_EQ(kv::wamp::KVWAMPTLSTransport::CheckHandshakeReply({0x7F, 0x50, 0, 0}),
              "unknown/reserved error code (80)");
    EXPECT_EQ(kv::wamp::KVWAMPTLSTransport::CheckHandshakeReply({0x7F, 0x00, 0, 0}),
              "illegal error code (0)");
    EXPECT_EQ(kv::wamp::KVWAMPTLSTransport::CheckHandshakeReply({0x7F, 0x13, 0, 0}),
              "rawsocket handshake error: invalid serializer type (3)");
    EXPECT_EQ(kv::wamp::KVWAMPTLSTransport::CheckHandshakeReply({0x7F, 0x11, 0, 0}),
              "json currently not supported");
    EXPECT_EQ(kv::wamp::KVWAMPTLSTransport::CheckHandshakeReply({0x7E, 0xF2, 0, 0}),
              "invalid handshake frame");
}

TEST(KVPubSubTest, AMissingOrUnreachableServerEndsTheAttempt) {
    {
        CLPubSubPeer peer("", 8090, kRoom);
        EXPECT_EQ(peer.WaitEnded(), kNoConnection);
    }
    int freePort = 0;
    {
        // The relay is started only to learn a port number. It is gone when the block ends, so the
        // peer below connects to a port where nothing listens.
        CLRelay relay;
        freePort = relay.Port();
    }
    CLPubSubPeer peer("127.0.0.1", freePort, kRoom);
    EXPECT_EQ(peer.WaitEnded(), kNoConnection);
}

TEST(KVPubSubTest, ThePeersFailuresHaveTheirStatuses) {
    struct Case {
        std::vector<std::string> options;
        kv::io_service::KVPubSubStatus status;
    };
    // Three failures around the join that must stay distinguishable: a relay that aborts it is
    // kJoinFailed, while a malformed welcome or an oversized header after it is kProtocolError.
    const Case cases[] = {
        {{"--abort-join"}, kJoinFailed},
        {{"--bad-welcome"}, kProtocolError},
        {{"--after-welcome", "huge-header"}, kProtocolError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0] + (c.options.size() > 1 ? " " + c.options[1] : ""));
        CLRelay relay("localhost", c.options);
        CLPubSubPeer peer("localhost", relay.Port(), kRoom);
        EXPECT_FALSE(peer.WaitReady());
        EXPECT_EQ(peer.WaitEnded(), c.status);
    }
}

// Before, a server that accepted the connection and never answered held the attempt forever, and
// a refused room call left the client joined with nothing subscribed and no status.
TEST(KVPubSubTest, ASilentServerAndARefusedRoomEndTheAttempt) {
    KVCollabTimings saved = KVCollabTimings::Get();
    KVCollabTimings timings = saved;
    // Shortened so that the silent relay is given up after 300 ms, well inside the five seconds
    // WaitEnded allows.
    timings.connectWait = std::chrono::milliseconds(300);
    KVCollabTimings::Set(timings);
    {
        CLRelay relay("localhost", {"--silent"});
        CLPubSubPeer peer("localhost", relay.Port(), kRoom);
        EXPECT_EQ(peer.WaitEnded(5), kNoConnection);
    }
    // Restored before the second half, which needs a normal connection: there the relay does
    // answer and refuses only the request for a room.
    KVCollabTimings::Set(saved);
    CLRelay relay("localhost", {"--no-room"});
    // The empty room name makes the client ask the relay for one; with kRoom the refusal would
    // never come into play.
    CLPubSubPeer peer("localhost", relay.Port(), "");
    EXPECT_FALSE(peer.WaitReady());
    EXPECT_EQ(peer.WaitEnded(), kJoinFailed);
}

TEST(KVPubSubTest, ARefusedSubscriptionIsReportedAndTheClientIsNotReady) {
    CLRelay relay("localhost", {"--subscribe-error"});
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    // The refusal is waited for as such: a fixed wait for readiness could end before a slow
    // machine had even connected, and the status was then still that of the attempt.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (peer.PubSub().status() != kSubscribeFailed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(peer.PubSub().status(), kSubscribeFailed);
    // A short wait is enough, because the subscription is already known to be refused.
    EXPECT_FALSE(peer.WaitReady(0.2));
}

TEST(KVPubSubTest, APingIsAnsweredWithAPong) {
    CLRelay relay("localhost", {"--after-welcome", "ping"});
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    EXPECT_TRUE(peer.WaitReady());
    // The pong is matched by its payload, so an answer that did not carry the expected bytes would
    // not pass.
    EXPECT_TRUE(relay.WaitForLog(
        [](const QJsonObject& line) { return line.value("pong").toString() == "70696e67"; }));
}

TEST(KVPubSubTest, TwoMessagesInOneBodyAreBothHandled) {
    // The relay's WELCOME and GOODBYE come in one frame: the client answers the GOODBYE.
    CLRelay relay("localhost", {"--after-welcome", "two-in-one"});
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    // Readiness is not awaited, as the GOODBYE arrives together with the WELCOME. Message 6 is
    // GOODBYE and its item 2 the reason; "goodbye_and_out" marks the reply to a goodbye, unlike
    // the "close_realm" a client sends when it leaves by itself.
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) {
        return line.value("type").toInt() == 6 &&
               line.value("msg").toArray().at(2).toString() == "wamp.close.goodbye_and_out";
    }));
}

TEST(KVPubSubTest, WithoutARoomTheClientAsksTheRelayForOne) {
    CLRelay relay;
    CLPubSubPeer peer("localhost", relay.Port(), "");
    ASSERT_TRUE(peer.WaitReady());
    const std::string room = peer.PubSub().room();
    // rfind with position 0 can match only at the start, so this checks that the room name begins
    // with "ROOM".
    EXPECT_EQ(room.rfind("ROOM", 0), 0u);
    // Message 32 is SUBSCRIBE and its item 3 the topic. room() returns the bare name, while the
    // subscription uses the name with the channel prefix.
    EXPECT_TRUE(relay.WaitForLog([&](const QJsonObject& line) {
        return line.value("type").toInt() == 32 &&
               line.value("msg").toArray().at(3).toString().toStdString() ==
                   "com.korvel.collab.private." + room;
    }));
    EXPECT_EQ(kv::io_service::KVPubSub::channel_for("abc"), "com.korvel.collab.private.abc");
    // A name that already contains a full channel name is returned unchanged, even if it does not
    // begin with it; this is why kRoom can be passed as a room.
    EXPECT_EQ(kv::io_service::KVPubSub::channel_for("x" + kRoom), "x" + kRoom);
}

// Each request code reaches whom its options say, with the publisher disclosed; an eligible list
// is sent only when it names someone, since the standard reads any list as the only receivers.
TEST(KVPubSubTest, EachCodePublishesWithItsOptions) {
    // The whole table runs twice, the second time over a link that delivers single bytes slowly,
    // so frames have to be put together from many reads.
    for (const std::vector<std::string>& link :
         {std::vector<std::string>{}, {"--one-byte-segments", "--slow-link-ms", "5"}}) {
        SCOPED_TRACE(link.empty() ? "plain" : "one-byte segments, slow link");
        CLRelay relay("localhost", link);
        CLPubSubPeer a("localhost", relay.Port(), kRoom);
        CLPubSubPeer b("localhost", relay.Port(), kRoom);
        ASSERT_TRUE(a.WaitReady());
        ASSERT_TRUE(b.WaitReady());
        const std::uint64_t idA = a.PubSub().session_id();
        const std::uint64_t idB = b.PubSub().session_id();
        ASSERT_NE(idA, 0u);
        struct Case {
            int code;
            bool excludeMe;
            bool eligible;
            bool reachesA;
        };
        // Codes 0 and 4 reach both peers, 1 and 5 leave out the publisher, and 2 and 6 also name b
        // as the only receiver. So b gets six events and a gets two.
        const Case cases[] = {{0, false, false, true}, {1, true, false, false}, {2, true, true, false},
                              {4, false, false, true}, {5, true, false, false}, {6, true, true, false}};
        std::size_t eventsA = 0;
        std::size_t eventsB = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            const std::string frame = "frame" + std::to_string(c.code);
            a.PubSub().publish(c.code,
                               c.eligible ? std::vector<std::uint64_t>{idB} : std::vector<std::uint64_t>{},
                               {Frame(frame)});
            const auto received = b.WaitEvents(++eventsB);
            // Counts are cumulative, and the assertion must stop the test here: back() on an empty
            // list is undefined, and on a short one it would return an earlier event.
            ASSERT_EQ(received.size(), eventsB);
            EXPECT_EQ(received.back().frame, frame);
            EXPECT_TRUE(received.back().binary);
            EXPECT_EQ(received.back().publisher, idA);
            if (c.reachesA) {
                const auto own = a.WaitEvents(++eventsA);
                ASSERT_EQ(own.size(), eventsA);
                EXPECT_EQ(own.back().frame, frame);
            }
        }
        // Waits briefly for one event more than a should have, to catch a frame that reached the
        // publisher although it was excluded.
        EXPECT_EQ(a.WaitEvents(eventsA + 1, 0.2).size(), eventsA);
        std::vector<QJsonObject> publishes;
        for (const QJsonObject& line : relay.Log())
            if (line.value("type").toInt() == 16) publishes.push_back(line);
        // Must hold before the loop, which pairs each logged publish with the case at the same
        // index.
        ASSERT_EQ(publishes.size(), std::size(cases));
        for (std::size_t i = 0; i < publishes.size(); ++i) {
            SCOPED_TRACE(cases[i].code);
            const QJsonObject options = publishes[i].value("msg").toArray().at(2).toObject();
            // A missing option reads as false, so for codes 0 and 4 the relay may see exclude_me
            // either absent or false.
            EXPECT_EQ(options.value("exclude_me").toBool(), cases[i].excludeMe);
            EXPECT_TRUE(options.value("disclose_me").toBool());
            EXPECT_EQ(options.contains("eligible"), cases[i].eligible);
            if (cases[i].eligible) {
                // Read as a 64-bit integer because WAMP session ids can go up to 2^53, beyond the
                // range of an int.
                EXPECT_EQ(options.value("eligible").toArray().at(0).toInteger(), static_cast<qint64>(idB));
            }
        }
    }
}

TEST(KVPubSubTest, ARelayThatStopsAnsweringFailsTheLivenessCheckAtTheThirdTick) {
    ScaledTimings timings(100);
    CLRelay relay("localhost", {"--no-still-there"});
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    ASSERT_TRUE(peer.WaitReady());
    EXPECT_EQ(peer.WaitEnded(), kLivenessFailed);
    EXPECT_EQ(peer.PingFailures(), 1);
    int calls = 0;
    for (const QJsonObject& line : relay.Log())
        if (line.value("type").toInt() == 48) ++calls;
    // Message 48 is CALL. The room is given, so no call is spent on asking for one and these are
    // all liveness calls: one per tick, with none after the failure at the third.
    EXPECT_EQ(calls, 3);
}

TEST(KVPubSubTest, ARelayThatAnswersKeepsTheConnection) {
    ScaledTimings timings(50);
    CLRelay relay;
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    ASSERT_TRUE(peer.WaitReady());
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) {
        return line.value("type").toInt() == 48 &&
               line.value("msg").toArray().at(3).toString() == "com.korvel.collab.still_there" &&
               line.value("msg").toArray().at(2).toObject().value("timeout").toInt() == 50;
    }));
    // About eight intervals of 50 ms, well past the three ticks after which a relay that does not
    // answer is reported.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(peer.PingFailures(), 0);
    EXPECT_EQ(peer.PubSub().status(), kConnected);
}

TEST(KVPubSubTest, TheOwnersLivenessTestReplacesTheStillThereCall) {
    ScaledTimings timings(50);
    CLRelay relay;
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    std::atomic<int> stamps{0};
    peer.PubSub().set_liveness_handlers([&] { ++stamps; },
                                        [] {
                                            std::promise<bool> alive;
                                            // The value is set before the local promise is
                                            // destroyed, so the future already holds false and the
                                            // owner's test fails without waiting.
                                            alive.set_value(false);
                                            return alive.get_future();
                                        });
    ASSERT_TRUE(peer.WaitReady());
    EXPECT_EQ(peer.WaitEnded(), kLivenessFailed);
    // No CALL at all may be logged: with the owner's handlers set, the relay is not asked,
    // although it would have answered.
    for (const QJsonObject& line : relay.Log()) EXPECT_NE(line.value("type").toInt(), 48);
}

// The liveness check fails, and the session goes on through it: the connection keeps its status,
// and leaving later still publishes what was queued and says goodbye (before, the status stayed
// failed and the leaving dropped both).
TEST(KVPubSubTest, AfterALivenessFailureTheSessionGoesOnThroughLeavingStillSaysGoodbye) {
    ScaledTimings timings(50);
    CLRelay relay;
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    // Otherwise the peer would stop at the first failure, as the other liveness tests rely on, and
    // there would be no session left to leave.
    peer.stopOnPingFailure = false;
    peer.PubSub().set_liveness_handlers([] {},
                                        [] {
                                            std::promise<bool> alive;
                                            alive.set_value(false);
                                            return alive.get_future();
                                        });
    ASSERT_TRUE(peer.WaitReady());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (peer.PingFailures() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(peer.PingFailures(), 0);
    EXPECT_EQ(peer.PubSub().status(), kConnected);
    const std::string frame = "last words";
    peer.PubSub().publish(kv::io_service::KVPubSub::kToOthers,
                          {std::vector<char>(frame.begin(), frame.end())});
    // Called right after publish, with no wait between, so the frame may still be queued; leaving
    // has to send it before the connection closes.
    std::shared_future<bool> left = peer.PubSub().leave();
    ASSERT_EQ(left.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(left.get());
    // The two log checks show that the publish and the goodbye both arrived; they do not check
    // which came first.
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) { return line.value("type").toInt() == 16; }));
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) { return line.value("type").toInt() == 6; }));
}

TEST(KVPubSubTest, LeavingSaysGoodbyeAndEndsTheConnection) {
    CLRelay relay;
    CLPubSubPeer peer("localhost", relay.Port(), kRoom);
    ASSERT_TRUE(peer.WaitReady());
    std::shared_future<bool> left = peer.PubSub().leave();
    // The wait is bounded so that a leave that never completes fails the test instead of blocking
    // it in get().
    ASSERT_EQ(left.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(left.get());
    EXPECT_EQ(peer.WaitEnded(), kLeft);
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) {
        return line.value("type").toInt() == 6 &&
               line.value("msg").toArray().at(2).toString() == "wamp.error.close_realm";
    }));
}

}  // namespace
