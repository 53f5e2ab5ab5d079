// Admission, the participants, control and the sender checks of received packets, with a host and
// guests in this process joined through the relay, and a hostile participant of the room.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabParticipantColors.h"
#include "collab/Session/KVCollabPayload.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"
#include "tests/collab/support/CLSessionParts.h"

namespace {

using namespace collabtest;
using Controller = KVCollabController;

// Runs every controller, host and guests alike, in one process against one relay, with shortened
// timings and a test factory in place for the length of a test. Work reaches the controllers
// through the main queue, so a test acts, pumps the queue until the expected condition holds, and
// only then asserts. Timings, factory and hosting flag are shared by the whole process, so what
// SetUp changes TearDown must put back, or later tests in the same binary would run with it.
class KVCollabAdmissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything is changed, because TearDown restores this copy. The local copy
        // below starts from it too, so timings not named here keep their usual values.
        mSavedTimings = KVCollabTimings::Get();
        KVCollabTimings timings = mSavedTimings;
        timings.livenessInterval = std::chrono::milliseconds(200);
        timings.livenessAnswerWait = std::chrono::milliseconds(200);
        timings.leaveWait = std::chrono::milliseconds(1000);
        // A guest nobody answers gives up after these 3 seconds. Tests that wait longer on purpose
        // have to raise the value themselves.
        timings.welcomeWait = std::chrono::milliseconds(3000);
        KVCollabTimings::Set(timings);
        // ExchangeInstance hands back the factory it replaces. The fixture owns that one until
        // TearDown exchanges it in again.
        mPreviousFactory = KVCollabFactory::ExchangeInstance(std::make_unique<CLTestFactory>());
    }
    void TearDown() override {
        // The order matters: sessions end first, then the queue is pumped, and only then are the
        // controllers released, so that work still posted by the sessions finds them alive.
        // Controllers whose session a test has already ended are passed over.
        for (auto& controller : mControllers)
            if (controller->GetState() != Controller::kNoSession) controller->EndSession(false, false);
        // Whatever the session's threads still post runs before the next test.
        mQueue.PumpFor(0.5);
        mControllers.clear();
        // The factory, flag and timings go back only after the last controller is gone, so no
        // session sees them change while it is closing.
        KVCollabFactory::ExchangeInstance(std::move(mPreviousFactory));
        KVCollabFactory::HostingFlag().store(false);
        KVCollabTimings::Set(mSavedTimings);
    }

    // Builds a controller that is ready to start but has no session yet. The fixture keeps a
    // reference in mControllers, so a controller outlives the test's local variable; a test that
    // wants one destroyed early must drop both references.
    std::shared_ptr<Controller> Make(const std::string& name) {
        auto controller = std::make_shared<Controller>();
        // DelegateOf casts to this type without a check, so each controller whose delegate a test
        // inspects has to come from here.
        controller->SetDelegate(std::make_unique<CLRecordingDelegate>());
        controller->SetServer(
            KVNetworkIPAddress(std::make_shared<const std::string>(CLCertificates::Get().authorityPEM),
                               "localhost", mRelay.Port()));
        // Set before the session starts, since a local name once given is kept and later calls are
        // ignored until the participants are cleared.
        controller->SetLocalName(name);
        mControllers.push_back(controller);
        return controller;
    }
    static CLRecordingDelegate& DelegateOf(Controller& controller) {
        return static_cast<CLRecordingDelegate&>(*controller.GetDelegate());
    }
    // Starts a hosting session and returns once it is usable by Join. The flag is set before
    // StartSession, and the wait covers the room as well as the state, because Join copies the
    // room from the host and an empty one would send the guest elsewhere.
    std::shared_ptr<Controller> Host(const std::string& name = "Ann") {
        auto host = Make(name);
        KVCollabFactory::HostingFlag().store(true);
        host->StartSession(true, nullptr, mDocument, false, nullptr);
        // The room comes from the server just after the connection is ready.
        EXPECT_TRUE(mQueue.PumpUntil(
            [&] { return host->GetState() == Controller::kInSession && !host->GetRoom().empty(); }));
        return host;
    }
    // Starts a guest of the host's room; `admitted` waits until it has the script.
    std::shared_ptr<Controller> Join(Controller& host, const std::string& name, bool admitted = true) {
        // The guest needs the room before StartSession, which is what takes it there. Being in
        // session only means it is connected; being let in is tracked apart, by IsSessionLive.
        auto guest = Make(name);
        guest->SetRoom(host.GetRoom());
        guest->StartSession(false, nullptr, nullptr, false, nullptr);
        // The hosting flag is the host's: this process plays both.
        EXPECT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kInSession; }));
        // Tests where the guest is refused pass false, since the script would never arrive and
        // this wait would fail. The wait wants the document loaded and no longer loading, so a
        // caller never sees a half-read script.
        if (admitted) {
            EXPECT_TRUE(mQueue.PumpUntil([&] {
                return guest->IsSessionLive() && guest->IsDocumentLoaded() && !guest->IsDocumentLoading();
            }));
        }
        return guest;
    }
    // Looks a participant up by name as this controller currently lists it, or gives nullptr. The
    // pointer belongs to the controller's list and may dangle once the entry is removed, so tests
    // call this again after pumping instead of keeping the result.
    static const KVSessionUser* Named(Controller& controller, const std::string& name) {
        for (const auto& [id, user] : controller.GetParticipants())
            if (user->name == name) return user.get();
        return nullptr;
    }
    // The list is keyed by id, whose order says nothing about names, so the names are sorted to
    // compare with a fixed list. Duplicates are kept, which lets a test notice a participant
    // listed twice.
    static std::vector<std::string> Names(Controller& controller) {
        std::vector<std::string> names;
        for (const auto& [id, user] : controller.GetParticipants()) names.push_back(user->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The packets the relay routed, broadcasts and status lines left out.
    std::vector<std::string> Routed() const {
        // Broadcasts and status lines repeat on a timer and would make positions in the log depend
        // on timing. The rfind with position 0 is a prefix test: "bcastHst" is dropped while
        // "ctlChg" stays.
        std::vector<std::string> packets;
        for (const std::string& packet : mRelay.RoutedPackets())
            if (packet.rfind("bcast", 0) != 0 && packet != "status") packets.push_back(packet);
        return packets;
    }
    // Counts deliveries and not sends: a packet routed to two receivers counts once for each of
    // them when asked about separately. A log line that is no route, or has no receivers, adds
    // nothing.
    int RoutedTo(const std::string& type, std::uint64_t receiver) const {
        int count = 0;
        for (const QJsonObject& line : mRelay.Log()) {
            if (line.value("dir").toString() != "route" ||
                line.value("packet").toString().toStdString() != type)
                continue;
            for (const QJsonValue& id : line.value("receivers").toArray())
                if (static_cast<std::uint64_t>(id.toInteger()) == receiver) ++count;
        }
        return count;
    }

    // Members are destroyed in reverse order of declaration, so the queue and the relay, declared
    // first, outlast the document and the controllers that use them.
    CLMainQueue mQueue;
    CLRelay mRelay;
    CLScriptWriting mScript;
    // Each session hosted by the fixture is given this same document, so a test that closes it
    // takes the script away from the running host.
    std::shared_ptr<CLPlainDocument> mDocument = std::make_shared<CLPlainDocument>();
    std::vector<std::shared_ptr<Controller>> mControllers;

private:
    // Private, so that tests and derived fixtures cannot overwrite what TearDown needs to restore.
    KVCollabTimings mSavedTimings;
    std::unique_ptr<KVCollabFactory> mPreviousFactory;
};

// Follows one admission from the question put to the host to the state on both sides. The single
// scripted answer, 0, picks the first button, "Allow".
TEST_F(KVCollabAdmissionTest, AnAllowedGuestIsSentTheScriptAndEveryParticipantLearnsTheOthers) {
    CLAlerts alerts({0});
    auto host = Host("Ann");
    const KVColor expected = KVCollabParticipantColors::Get()[0];
    auto guest = Join(*host, "Bob");
    // Join returns when the guest has the script, but the two participant lists are filled by
    // separate packets, so both are waited for before they are read.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*guest, "Ann") && Named(*host, "Bob"); }));
    // The host was asked, with the guest's name.
    ASSERT_EQ(alerts.Shown().size(), 1u);
    EXPECT_EQ(alerts.Shown()[0].message, "Collaboration request: Bob would like to join your room.");
    EXPECT_EQ(alerts.Shown()[0].informativeText, "Allow Bob into the session?");
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.Shown()[0]), (std::vector<std::string>{"Allow", "Deny"}));
    // The order of the admission on the wire.
    ASSERT_TRUE(mQueue.PumpUntil([&] {
        // A change of control is the last step checked below, so once one is in the log the rest
        // of the admission can be compared by position.
        const auto routed = Routed();
        return std::count(routed.begin(), routed.end(), "ctlChg") >= 1;
    }));
    const std::vector<std::string> routed = Routed();
    // Gives the position of the first packet of a type, or routed.size() when there is none. A
    // missing packet therefore compares as later than everything found.
    const auto at = [&](const std::string& type) {
        return std::find(routed.begin(), routed.end(), type) - routed.begin();
    };
    // Each participant's packets keep their order; the guest's own follow the host's welcome.
    EXPECT_EQ(at("joinReq"), 0) << ::testing::PrintToString(routed);
    EXPECT_LT(at("joinReq"), at("welcome"));
    EXPECT_LT(at("welcome"), at("userUpd"));
    EXPECT_LT(at("userUpd"), at("file"));
    EXPECT_LT(at("file"), at("docTitle"));
    EXPECT_LT(at("welcome"), at("userAdd"));
    EXPECT_LT(at("userAdd"), at("ctlChg"));
    // Closes the gap left by missing packets: "docTitle" must lie before the end of the log, so it
    // was really routed, and so were "file", "userUpd" and "welcome", each of which has to come
    // before the next.
    EXPECT_LT(at("docTitle"), static_cast<long>(routed.size()));
    EXPECT_EQ(1, RoutedTo("file", guest->GetLocalId()));
    ASSERT_EQ(DelegateOf(*guest).receivedScripts.size(), 1u);
    EXPECT_NE(DelegateOf(*guest).receivedScripts[0].find("Rain falls on roof 2."), std::string::npos);
    // Names and colours as the host gave them; the host holds control everywhere.
    EXPECT_EQ(guest->GetLocalName(), "Bob");
    EXPECT_EQ(Named(*guest, "Ann")->color, Controller::kHostColor);
    // Both sides are compared with each other and not with a fixed colour, since which colour is
    // next depends on the guests admitted earlier in the process.
    EXPECT_EQ(Named(*host, "Bob")->color, Named(*guest, "Bob")->color);
    (void)expected;
    // The news of who holds control reaches the guest apart from the script, hence another wait
    // before the rights on both sides are checked.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*guest, "Ann")->hasControl; }));
    EXPECT_TRUE(host->HasControl());
    EXPECT_FALSE(guest->HasControl());
    EXPECT_TRUE(guest->MayRequestControl());
}

TEST_F(KVCollabAdmissionTest, GuestsGetTheColoursInTurnAndTheTwelfthTheFirstAgain) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto first = Join(*host, "Bob");
    auto second = Join(*host, "Cy");
    const std::vector<KVColor>& colors = KVCollabParticipantColors::Get();
    // The turn of the colours is kept for the whole process and may stand anywhere after earlier
    // tests. The test finds where the first guest landed and reckons from there: with the first at
    // index 4, the second must get 5, and with the first at 10 the remainder wraps the second
    // round to 0.
    const auto at = std::find(colors.begin(), colors.end(), first->GetLocalColor());
    ASSERT_NE(at, colors.end());
    const std::size_t index = static_cast<std::size_t>(at - colors.begin());
    EXPECT_EQ(second->GetLocalColor(), colors[(index + 1) % colors.size()]);
    // Ten more guests later the table starts again.
    for (int i = 0; i < 9; ++i) Controller::NextGuestColor();
    // Two guests and nine calls have used eleven turns, one full round of the table. With the
    // first guest at index 4, the second took 5 and the calls took 6 to 10 and 0 to 3, so this
    // guest gets 4 again.
    auto twelfth = Join(*host, "Dee");
    EXPECT_EQ(twelfth->GetLocalColor(), colors[index % colors.size()]);
    EXPECT_EQ(colors.size(), 11u);
    EXPECT_EQ(colors[0], KVColor::Blue);
    EXPECT_EQ(colors[1], KVColor::Green);
}

TEST_F(KVCollabAdmissionTest, AJoiningNameTakenIsNumberedOnFromTheHighestPresent) {
    CLAlerts alerts;
    auto host = Host("Ann");
    // The host already goes by this name, so the guest's becomes "Ann 1" and the guest adopts the
    // name the host sends back.
    auto ann = Join(*host, "Ann");
    EXPECT_EQ(ann->GetLocalName(), "Ann 1");
    auto three = Join(*host, "Ann 3");
    EXPECT_EQ(three->GetLocalName(), "Ann 3");
    auto again = Join(*host, "Ann");
    // Numbering goes on from the highest number present, 3, and leaves the gap at 2 unfilled.
    EXPECT_EQ(again->GetLocalName(), "Ann 4");
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*host, "Ann 4") != nullptr; }));
    EXPECT_EQ(Names(*host), (std::vector<std::string>{"Ann", "Ann 1", "Ann 3", "Ann 4"}));
}

TEST_F(KVCollabAdmissionTest, ADeniedGuestIsToldSoAndItsSessionEnds) {
    // Answer 1 is the second button, "Deny". Join is told not to wait for the script, which a
    // refused guest never gets.
    CLAlerts alerts({1});
    auto host = Host("Ann");
    auto guest = Join(*host, "Bob", false);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kDeniedMessage) == 1; }))
        << ::testing::PrintToString(alerts.Messages()) << ::testing::PrintToString(Routed());
    // The alert is shown before the guest's state is sure to have changed, so the end of its
    // session is a wait of its own.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kNoSession; }));
    EXPECT_FALSE(guest->IsSessionLive());
    // Checked on the wire and not only in the guest, so a script sent and then ignored would also
    // fail the test.
    EXPECT_EQ(0, RoutedTo("file", guest->GetLocalId()));
    EXPECT_EQ(Named(*host, "Bob"), nullptr);
    const std::vector<std::string> routed = Routed();
    EXPECT_NE(std::find(routed.begin(), routed.end(), "denied"), routed.end());
}

TEST_F(KVCollabAdmissionTest, AGuestWithNoAnswerInTimeSeesTheRoomKeyAlert) {
    CLAlerts alerts;
    auto guest = Make("Bob");
    guest->SetRoom("ROOMNOBODYHOSTS");
    guest->StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kInSession; }));
    // In session but without a welcome: the connection stands while the guest has no host to let
    // it in.
    EXPECT_TRUE(guest->IsWaitingForWelcome());
    // The limit is 15 seconds because the guest itself waits 3 seconds before it gives up and
    // shows the alert.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kRoomKeyMessage) == 1; }, 15));
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kNoSession; }));
    EXPECT_FALSE(guest->IsWaitingForWelcome());
}

TEST_F(KVCollabAdmissionTest, AVersionTheHostCannotWorkWithBringsTheMismatchToBothAndOffersTheUpdate) {
    CLAlerts alerts({0, 0});
    auto host = Host("Ann");
    // The delegate decides whether versions fit, so both sides are told they do not although they
    // run the same one. That is why the expected message names the same version twice.
    DelegateOf(*host).compatible = false;
    auto guest = Make("Bob");
    DelegateOf(*guest).compatible = false;
    guest->SetRoom(host->GetRoom());
    guest->StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count("The other participant runs version") == 2; }));
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kNoSession; }));
    EXPECT_EQ(alerts.Shown()[0].message,
              "The other participant runs version 11.0.3 and this copy runs version 11.0.3. Everyone in a "
              "session must run the same version: choose Check for Updates to look for a newer one.");
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.Shown()[0]),
              (std::vector<std::string>{"Check for Updates", "Not Now"}));
    // Each side shows its own alert and each is answered with button 0, "Check for Updates", which
    // makes one check on each side and two in all.
    EXPECT_EQ(DelegateOf(*host).updateChecks + DelegateOf(*guest).updateChecks, 2);
    EXPECT_EQ(0, RoutedTo("welcome", guest->GetLocalId()));
    // Only the guest's session ends; the host goes on and can take in others.
    EXPECT_EQ(host->GetState(), Controller::kInSession);
}

// Before, a guest's request for control was answered the wrong way round: "Allow" sent nothing
// and "Deny" made the requester the holder.
TEST_F(KVCollabAdmissionTest, AllowingAControlRequestMakesTheRequesterTheHolderAndDenyingSendsNothing) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto guest = Join(*host, "Bob");
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*guest, "Ann") && Named(*guest, "Ann")->hasControl; }));
    const auto changes = [&] {
        const auto routed = Routed();
        return std::count(routed.begin(), routed.end(), "ctlChg");
    };
    // Lets any change of control left over from the admission be routed first, so the count taken
    // next is a steady baseline.
    mQueue.PumpFor(0.3);
    const auto before = changes();
    alerts.Answer({1});
    // This request takes the whole way: out through the guest's session, over the relay and into
    // the host's question, which is answered with 1, "Deny".
    guest->HandlePacket(KVCollabPacket("ctlReq", "Bob", KVCollabDestination::kOthers));
    ASSERT_TRUE(mQueue.PumpUntil(
        [&] { return alerts.Count("Collaboration request: Bob would like the editing") == 1; }));
    // Nothing can be waited for when nothing should happen, so a packet sent in error gets half a
    // second to show up before the counts are compared.
    mQueue.PumpFor(0.5);
    EXPECT_EQ(changes(), before);
    EXPECT_TRUE(host->HasControl());
    alerts.Answer({0});
    // A request is sent once until control changes again; the denial re-armed nothing.
    host->ProcessPacket([&] {
        KVCollabPacket request("ctlReq", "Bob", KVCollabDestination::kOthers);
        // A packet handed straight to ProcessPacket has not passed the relay, so the test itself
        // names the publisher. The host makes this id the holder, so it has to be the guest's.
        request.SetPublisher(guest->GetLocalId());
        return request;
    }());
    // The guest learns of the change from the host's packet; by then the host's own list already
    // shows the move, as the checks below require.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->HasControl(); }));
    EXPECT_FALSE(host->HasControl());
    EXPECT_TRUE(Named(*host, "Bob")->hasControl);
    EXPECT_FALSE(Named(*host, "Ann")->hasControl);
}

// A participant that is not the host cannot end the session, take control, send a script or a
// title, turn a guest out or rename anybody, by packets of its own or replayed ones.
TEST_F(KVCollabAdmissionTest, ForgedAndReplayedPacketsNeitherEndTheSessionNorMoveControlNorReplaceTheScript) {
    CLAlerts alerts;
    auto host = Host("Ann");
    // Joins the room before Bob does, so that it is present for the packets of his admission and
    // has some to replay later.
    CLHostileParticipant hostile(mRelay.Port(), host->GetRoom());
    ASSERT_TRUE(hostile.Ready());
    auto guest = Join(*host, "Bob");
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*guest, "Ann") && Named(*guest, "Ann")->hasControl; }));
    mQueue.PumpFor(0.3);
    // From now on the host refuses whatever it is asked.
    alerts.SetFallback(1);
    // Fetched before the first packet below is sent, so the replay holds only what others had sent
    // until then.
    const std::vector<std::vector<char>> recorded = hostile.Recorded(1);
    const std::uint64_t hostId = host->GetLocalId();
    const std::uint64_t guestId = guest->GetLocalId();
    const std::uint64_t self = hostile.Id();
    KVCollabPayloadWriter version;
    version.String("11.0.3");
    // Many payloads carry the true names and ids of the host and the guest, so their content alone
    // looks plausible. What sets these packets apart is the id of the participant that published
    // them.
    const std::vector<KVCollabPacket> forged = {
        {"denied", "Bob", 3},
        {"connAck", "0.0.1", 3},
        {"welcome", KVCollabPayloadWriter().String("11.0.3").String("Mallory").Color(KVColor::Red).Bytes(),
         3},
        {"file", CLScriptText(9), 2},
        {"docTitle", KVCollabPayloadWriter().String("Forged").String("Mallory").Bytes(), 2},
        {"disconn", KVCollabPayloadWriter().String("Ann").Bool(true).Bytes(), 2},
        {"userLost", KVCollabPayloadWriter().Id(hostId).Bytes(), 2},
        {"ctlRel", KVCollabPayloadWriter().Bool(true).Bytes(), 2},
        {"ctlChg", KVCollabPayloadWriter().Id(self).Bytes(), 2},
        {"ctlChg", KVCollabPayloadWriter().Id(guestId).Bytes(), 2},
        {"sessStrt", std::to_string(self), 2},
        {"sessStrt", "", 2},
        {"command", "\x00\x00\x00\x00", 2},
        {"rjoinReq", KVCollabPayloadWriter().String("11.0.3").String("Bob").Bytes(), 2},
        {"userAdd", KVCollabPayloadWriter().String("Ann").Color(KVColor::Red).Bytes(), 2},
        {"userAdd", KVCollabPayloadWriter().String("Bob").Color(KVColor::Red).Bytes(), 2},
        {"userUpd", KVCollabPayloadWriter().String("Bob").Color(KVColor::Red).Bytes(), 2},
        {"roomName", "ELSEWHERE", 2},
    };
    // Each packet goes out three times: to its own destination, to the guest alone and to the host
    // alone, so both controllers get it however the destination is treated.
    for (const KVCollabPacket& packet : forged) {
        hostile.Send(packet);
        hostile.Send(packet, {guestId});
        hostile.Send(packet, {hostId});
    }
    for (const std::vector<char>& frame : recorded) hostile.SendFrame(frame);
    // The relay has routed all of it once the last one is in its log.
    const std::size_t sent = forged.size() * 3 + recorded.size();
    ASSERT_TRUE(mQueue.PumpUntil([&] {
        std::size_t count = 0;
        for (const QJsonObject& line : mRelay.Log())
            if (line.value("dir").toString() == "route" &&
                static_cast<std::uint64_t>(line.value("publisher").toInteger()) == self)
                ++count;
        return count >= sent;
    }));
    // A line in the relay's log means routed, not handled. This second gives both controllers time
    // to process everything before their state is checked.
    mQueue.PumpFor(1.0);
    EXPECT_EQ(host->GetState(), Controller::kInSession);
    EXPECT_EQ(guest->GetState(), Controller::kInSession);
    EXPECT_TRUE(guest->IsSessionLive());
    EXPECT_TRUE(host->HasControl());
    EXPECT_FALSE(guest->HasControl());
    // Asserted first because the next two checks go through the pointer. Holder and owner are
    // separate fields, and neither may have moved.
    ASSERT_NE(guest->GetControlRecord(0), nullptr);
    EXPECT_EQ(guest->GetControlRecord(0)->holder, hostId);
    EXPECT_EQ(guest->GetControlRecord(0)->owner, hostId);
    ASSERT_EQ(DelegateOf(*guest).receivedScripts.size(), 1u);
    EXPECT_EQ(DelegateOf(*guest).receivedScripts[0].find("roof 8"), std::string::npos);
    EXPECT_TRUE(DelegateOf(*guest).commands.empty());
    EXPECT_TRUE(DelegateOf(*host).commands.empty());
    EXPECT_EQ(0, RoutedTo("file", self));
    EXPECT_EQ(guest->GetLocalName(), "Bob");
    EXPECT_NE(Named(*host, "Bob"), nullptr);
    // Looked up by id and not by name, so a participant renamed by one of the packets would be
    // caught even if the old name appeared elsewhere in the list.
    EXPECT_EQ(host->GetParticipants().at(guestId)->name, "Bob");
    EXPECT_EQ(guest->GetParticipants().at(hostId)->name, "Ann");
    EXPECT_EQ(host->GetParticipants().at(hostId)->name, "Ann");
    EXPECT_EQ(guest->GetParticipants().at(guestId)->name, "Bob");
    EXPECT_EQ(guest->GetRoom(), host->GetRoom());
    // The refused rejoin request removed nobody; it was asked, and refused.
    EXPECT_GE(alerts.Count("Bob would like to rejoin your room."), 1);
}

// Before, a rejoin request removed the participant of that name before the host answered.
TEST_F(KVCollabAdmissionTest, ARejoinRequestRemovesTheEarlierEntryOnlyOnceTheHostApproves) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto guest = Join(*host, "Bob");
    const std::uint64_t earlier = guest->GetLocalId();
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*host, "Bob") != nullptr; }));
    // Hands the host a rejoin request from a connection id made up by the test. The list is
    // checked right after the call without pumping, so the question is asked and answered inside
    // ProcessPacket.
    const auto rejoin = [&](std::uint64_t from, const std::string& name) {
        KVCollabPacket request("rjoinReq", KVCollabPayloadWriter().String("11.0.3").String(name).Bytes(), 1);
        request.SetPublisher(from);
        host->ProcessPacket(request);
    };
    alerts.Answer({1});
    // Refused, so the earlier entry has to survive both the request and the answer.
    rejoin(4242, "Bob");
    EXPECT_EQ(host->GetParticipants().count(earlier), 1u);
    // This approval is not used up by the second request of 4242, which raises no question. It is
    // still there for 4243, whose approval then removes the earlier entry.
    alerts.Answer({0});
    // The same connection asking again is not asked about twice.
    rejoin(4242, "Bob");
    EXPECT_EQ(host->GetParticipants().count(earlier), 1u);
    rejoin(4243, "Bob");
    EXPECT_EQ(host->GetParticipants().count(earlier), 0u);
    // The host's own name removes nobody.
    rejoin(4343, "Ann");
    EXPECT_EQ(host->GetParticipants().count(host->GetLocalId()), 1u);
    // Three requests came in for Bob and two questions were asked: one for 4242 and one for 4243.
    EXPECT_EQ(alerts.Count("Bob would like to rejoin your room."), 2);
    // Index 0 is Bob's first join request, so index 1 is the first question about rejoining.
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.Shown()[1]),
              (std::vector<std::string>{"Approve", "Deny"}));
}

TEST_F(KVCollabAdmissionTest, TheOwnersLeavingEndsTheGuestsSessionAndAGuestsLeavingOnlyRemovesIt) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto bob = Join(*host, "Bob");
    auto cy = Join(*host, "Cy");
    // Each guest must know the other first; otherwise the check that Cy has gone from Bob's list
    // would pass before Cy was ever on it.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return Named(*bob, "Cy") && Named(*cy, "Bob"); }));
    cy->EndSession(false, false);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return !Named(*bob, "Cy") && !Named(*host, "Cy"); }));
    // Checked before the host leaves, so it shows that a guest's departure alone leaves the others
    // in session.
    EXPECT_EQ(bob->GetState(), Controller::kInSession);
    host->EndSession(false, false);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return bob->GetState() == Controller::kNoSession; }));
}

TEST_F(KVCollabAdmissionTest, AFullRoomRefusesAFurtherJoinWithoutAskingTheHost) {
    CLAlerts alerts;
    auto host = Host("Ann");
    ASSERT_EQ(host->GetState(), Controller::kInSession);
    // Guests let in (their join requests allowed) fill the room; a host that lets none in ends the
    // loop too.
    for (std::uint64_t id = 1000; host->GetParticipants().size() < Controller::kMaxParticipants &&
                                  id < 1000 + 2 * Controller::kMaxParticipants;
         ++id) {
        // A made-up guest plays both of its parts: it asks to join, which the host allows, and
        // then announces itself with "userAdd". The host is itself in the list, so the loop needs
        // one guest fewer than the maximum.
        KVCollabPacket join(
            "joinReq", KVCollabPayloadWriter().String("11.0.3").String("P" + std::to_string(id)).Bytes(), 1);
        join.SetPublisher(id);
        host->ProcessPacket(join);
        KVCollabPacket add(
            "userAdd", KVCollabPayloadWriter().String("P" + std::to_string(id)).Color(KVColor::Red).Bytes(),
            1);
        add.SetPublisher(id);
        host->ProcessPacket(add);
    }
    EXPECT_EQ(host->GetParticipants().size(), Controller::kMaxParticipants);
    // One past the bound is not added.
    KVCollabPacket more("userUpd", KVCollabPayloadWriter().String("Extra").Color(KVColor::Red).Bytes(), 1);
    // The ids used by the loop start at 1000, so 99 belongs to nobody present and the packet can
    // only mean a new participant, not a change to an existing one.
    more.SetPublisher(99);
    host->ProcessPacket(more);
    EXPECT_EQ(host->GetParticipants().size(), Controller::kMaxParticipants);
    // The loop raised questions of its own, so the number so far is kept and must be unchanged
    // once a real guest has been turned away.
    const int asked = alerts.Count("Collaboration request");
    auto guest = Join(*host, "Bob", false);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kDeniedMessage) == 1; }));
    EXPECT_EQ(alerts.Count("Collaboration request"), asked);
}

}  // namespace

namespace {

// The connection statuses as the session's handler answers them.
class KVCollabStatusTest : public KVCollabAdmissionTest {
protected:
    // Counts each packet once by its sender, however many receivers it had, where RoutedTo counts
    // by receiver. Tests use it to show that a side sent something exactly once or not at all.
    int RoutedFrom(const std::string& type, std::uint64_t publisher) const {
        int count = 0;
        for (const QJsonObject& line : mRelay.Log())
            if (line.value("dir").toString() == "route" &&
                line.value("packet").toString().toStdString() == type &&
                static_cast<std::uint64_t>(line.value("publisher").toInteger()) == publisher)
                ++count;
        return count;
    }
    // Changes two timings and leaves the others as SetUp shortened them; TearDown undoes both.
    // Call it before Host, so that the sessions run with these values from their start.
    void Scale(std::chrono::milliseconds livenessInterval, std::chrono::milliseconds staleAfter) {
        KVCollabTimings timings = KVCollabTimings::Get();
        timings.livenessInterval = livenessInterval;
        timings.broadcastStaleAfter = staleAfter;
        KVCollabTimings::Set(timings);
    }
};

TEST_F(KVCollabStatusTest,
       ALivenessTickWithBothBroadcastsFreshMakesTheHostReportTheHolderAndTheGuestNothing) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto guest = Join(*host, "Bob");
    const std::uint64_t hostId = host->GetLocalId();
    // ReportStatus takes the status by reference and writes back what the handler made of it. The
    // variable therefore has to be set to 11 again before the guest is given the same status.
    kv::io_service::KVPubSubStatus status = 11;
    host->ReportStatus(status);
    EXPECT_EQ(status, Controller::kControlHolderLost);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return RoutedFrom("userLost", hostId) == 1; }));
    status = 11;
    guest->ReportStatus(status);
    EXPECT_LE(status, 5);
    mQueue.PumpFor(0.5);
    EXPECT_EQ(host->GetState(), Controller::kInSession);
    EXPECT_EQ(guest->GetState(), Controller::kInSession);
    EXPECT_EQ(RoutedFrom("userLost", guest->GetLocalId()), 0);
    EXPECT_EQ(alerts.Count(Controller::kReconnectMessage), 0);
    // The host holds control itself: its notice came back and it kept control.
    EXPECT_TRUE(host->HasControl());
}

TEST_F(KVCollabStatusTest, AGuestWhoseHostWentQuietWhileControlIsFreshEndsTheSessionSendingNothing) {
    CLAlerts alerts;
    // No broadcasts during the test: the stamps are those of the admission.
    Scale(std::chrono::milliseconds(60'000), std::chrono::milliseconds(300));
    auto host = Host("Ann");
    auto guest = Join(*host, "Bob");
    mQueue.PumpFor(0.5);
    guest->GetClient()->NoteControlBroadcast();
    // Noted while the session is still up, for searching the relay's log after it has ended.
    const std::uint64_t guestId = guest->GetLocalId();
    kv::io_service::KVPubSubStatus status = 11;
    guest->ReportStatus(status);
    EXPECT_EQ(status, Controller::kHostLost);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kNoSession; }));
    mQueue.PumpFor(0.3);
    // The guest leaves without a farewell or a status packet, and it is not asked whether to
    // reconnect.
    EXPECT_EQ(RoutedFrom("disconn", guestId), 0);
    EXPECT_EQ(RoutedFrom("status", guestId), 0);
    EXPECT_EQ(alerts.Count(Controller::kReconnectMessage), 0);
}

TEST_F(KVCollabStatusTest, KeepWorkingSendsOneAcknowledgementAndTheCountdownRunningOutAsksToReconnect) {
    CLAlerts alerts({0});
    auto host = Host("Ann");
    const std::uint64_t hostId = host->GetLocalId();
    kv::io_service::KVPubSubStatus status = 12;
    // Raises the idle question. The scripted answer 0 picks its only button, "Keep Working".
    host->ReportStatus(status);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return DelegateOf(*host).keptWorking == 1; }));
    ASSERT_TRUE(mQueue.PumpUntil([&] { return RoutedFrom("connAck", hostId) == 1; }));
    ASSERT_GE(alerts.Shown().size(), 1u);
    // A copy, since further alerts are added to the list later in the test. Only the start of the
    // message is compared, up to the bracket, so what follows there is left open.
    const KVAlertRequest idle = alerts.Shown()[0];
    EXPECT_EQ(
        idle.message.rfind("Are you still working? If not your connection will close in 60 seconds \n(", 0),
        0u)
        << idle.message;
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(idle), std::vector<std::string>{"Keep Working"});
    // Leaves time for a second acknowledgement to appear, so that the count of one means one in
    // all and not merely the first.
    mQueue.PumpFor(0.3);
    EXPECT_EQ(RoutedFrom("connAck", hostId), 1);
    EXPECT_EQ(host->GetState(), Controller::kInSession);

    // Nobody answers: the countdown closes the question and the reconnect question follows; No
    // leaves the session ended.
    KVCollabTimings timings = KVCollabTimings::Get();
    // Shortened only after the first question was answered, so that question could not run out by
    // itself.
    timings.idleCountdown = std::chrono::milliseconds(300);
    KVCollabTimings::Set(timings);
    // While hold is set the question stays open, which leaves the countdown as the only thing that
    // can close it; stops counts that closing.
    alerts.hold = true;
    status = 12;
    host->ReportStatus(status);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.stops.load() == 1; }));
    // Released before the next answer is given, so that the reconnect question can be answered and
    // does not stay open like the idle one.
    alerts.hold = false;
    alerts.Answer({1});
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kReconnectMessage) == 1; }));
    ASSERT_TRUE(mQueue.PumpUntil([&] { return host->GetState() == Controller::kNoSession; }));
    mQueue.PumpFor(0.5);
    EXPECT_EQ(host->GetState(), Controller::kNoSession);
    // Still the one acknowledgement from the first question: a countdown that runs out sends none.
    EXPECT_EQ(RoutedFrom("connAck", hostId), 1);
}

TEST_F(KVCollabStatusTest, YesToTheReconnectQuestionHostsTheOldRoomAgainAndTheGuestAsksToRejoin) {
    CLAlerts alerts;
    auto host = Host("Ann");
    // Kept from before the session ends, to compare with the room the host is in after
    // reconnecting.
    const std::string room = host->GetRoom();
    auto guest = Join(*host, "Bob");
    // Connection errors: both sessions end and ask; Yes reconnects.
    kv::io_service::KVPubSubStatus status = 16;
    host->ReportStatus(status);
    // The host was in session before the status too, so waiting for the question first keeps the
    // next wait from being met by the old session.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kReconnectMessage) == 1; }));
    ASSERT_TRUE(mQueue.PumpUntil([&] {
        return host->GetState() == Controller::kInSession && host->IsSessionLive();
    })) << host->GetState()
        << " " << host->IsSessionLive() << ::testing::PrintToString(alerts.Messages());
    EXPECT_EQ(host->GetRoom(), room);
    EXPECT_TRUE(host->HasControl());
    // The guest is cut off only when the host is back and live, so that its rejoin request finds a
    // host in the room.
    status = 14;
    guest->ReportStatus(status);
    // One alert recorder serves both controllers, so the guest's question is the second of its
    // kind.
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kReconnectMessage) == 2; }));
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count("Bob would like to rejoin your room.") == 1; }));
    // Two scripts in all: one from the first admission and one after the rejoin was approved.
    ASSERT_TRUE(mQueue.PumpUntil(
        [&] { return guest->IsSessionLive() && DelegateOf(*guest).receivedScripts.size() == 2; }));
    EXPECT_EQ(guest->GetLocalName(), "Bob");
    // Exactly one Bob: the earlier entry was removed on approval, so the returning guest is
    // neither listed twice nor renamed to "Bob 1".
    ASSERT_TRUE(mQueue.PumpUntil([&] {
        return Names(*host) == std::vector<std::string>{"Ann", "Bob"};
    })) << ::testing::PrintToString(Names(*host));
}

// Before, a cancelled rejoin window still started a session with the room and name as they stood.
TEST_F(KVCollabStatusTest, ACancelledRejoinStartsNothing) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto guest = Join(*host, "");
    EXPECT_EQ(guest->GetLocalName(), "");
    kv::io_service::KVPubSubStatus status = 16;
    guest->ReportStatus(status);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kReconnectMessage) == 1; }));
    // A session started in error would need time to connect and ask the host, so a whole second
    // passes before the checks.
    mQueue.PumpFor(1.0);
    // The test factory cancels the window that asks for the missing name.
    EXPECT_EQ(guest->GetState(), Controller::kNoSession);
    EXPECT_EQ(alerts.Count("Collaboration request"), 1);
}

TEST_F(KVCollabStatusTest, AHostWhoseScriptClosedGetsTheStartFailedAlertForEveryStatusButLeavingAndFailing) {
    CLAlerts alerts;
    auto host = Host("Ann");
    // Closed while the session runs, so the host finds its script gone at the next status it is
    // given.
    mDocument->Close();
    kv::io_service::KVPubSubStatus status = 11;
    host->ReportStatus(status);
    EXPECT_EQ(status, kv::io_service::KVPubSubStatusCode::kNoConnection);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return alerts.Count(Controller::kStartFailedMessage) == 1; }));
    // This status comes back just as it was handed in, where 11 above was replaced by
    // kNoConnection.
    status = 2;
    host->ReportStatus(status);
    EXPECT_EQ(status, 2);
}

// Before, a guest without the editing role that went away without a word (its process killed)
// stayed listed everywhere for good: only the holder's silence was watched.
TEST_F(KVCollabStatusTest, AGuestGoneQuietWithoutTheEditingRoleIsReportedGoneToEveryone) {
    CLAlerts alerts;
    // Liveness is checked every 200 ms and silence counts after 600 ms, so a guest can miss about
    // two checks before it is taken for gone.
    Scale(std::chrono::milliseconds(200), std::chrono::milliseconds(600));
    auto host = Host("Ann");
    auto bob = Join(*host, "Bob");
    auto cy = Join(*host, "Cy");
    ASSERT_TRUE(
        mQueue.PumpUntil([&] { return Named(*bob, "Cy") && Named(*host, "Cy") && Named(*cy, "Bob"); }));
    // Guests that go on are never reported, however long the session runs.
    mQueue.PumpFor(2.0);
    // The two seconds just pumped are more than three times the 600 ms limit, so a guest wrongly
    // judged silent would have been reported by now.
    EXPECT_EQ(RoutedFrom("userLost", host->GetLocalId()), 0);
    // Cy goes as a killed process does: its connection closes and no packet says so.
    mControllers.erase(std::find(mControllers.begin(), mControllers.end(), cy));
    // The fixture's reference was erased just before, using cy to find it, so the order cannot be
    // turned round: after a reset the search would look for a null pointer. With both references
    // dropped the controller is destroyed.
    cy.reset();
    ASSERT_TRUE(mQueue.PumpUntil([&] { return !Named(*host, "Cy") && !Named(*bob, "Cy"); }, 10))
        << ::testing::PrintToString(Names(*host)) << ::testing::PrintToString(Names(*bob));
    // Several more liveness checks pass here, so a host that reported the same guest at every
    // check would be seen.
    mQueue.PumpFor(1.0);
    EXPECT_EQ(RoutedFrom("userLost", host->GetLocalId()), 1);
    EXPECT_EQ(Names(*host), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Names(*bob), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(host->HasControl());
    EXPECT_EQ(bob->GetState(), Controller::kInSession);
    EXPECT_EQ(alerts.Count(Controller::kReconnectMessage), 0);
}

// Before, a waiting guest sent its join request again at every liveness check for as long as it
// waited. It goes once, and once more when the host is first heard (a host reconnecting itself
// may have missed the first).
TEST_F(KVCollabStatusTest, AWaitingGuestAsksOnceAndOnceMoreWhenItFirstHearsTheHost) {
    CLAlerts alerts;
    KVCollabTimings timings = KVCollabTimings::Get();
    // The test pumps for 2 seconds and then three times 0.4, or 3.2 seconds in all. With the 3
    // seconds from SetUp the guest would give up before the last check.
    timings.welcomeWait = std::chrono::milliseconds(20'000);
    KVCollabTimings::Set(timings);
    auto guest = Make("Bob");
    guest->SetRoom("ROOMOFAQUIETHOST");
    guest->StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kInSession; }));
    const std::uint64_t guestId = guest->GetLocalId();
    // Plays a host that can be heard but never answers: it sends the host's broadcast and no
    // welcome, which keeps the guest waiting.
    CLHostileParticipant quietHost(mRelay.Port(), "ROOMOFAQUIETHOST");
    ASSERT_TRUE(quietHost.Ready());
    // Ten liveness periods.
    mQueue.PumpFor(2.0);
    EXPECT_EQ(RoutedFrom("joinReq", guestId), 1);
    // Only the first of the three broadcasts may bring another request, so the total goes from 1
    // to 2 and not to 4.
    for (int i = 0; i < 3; ++i) {
        quietHost.Send(KVCollabPacket("bcastHst", KVCollabDestination::kEveryoneQuiet));
        mQueue.PumpFor(0.4);
    }
    EXPECT_EQ(RoutedFrom("joinReq", guestId), 2);
    EXPECT_TRUE(guest->IsWaitingForWelcome());
}

// A host that comes back to its room after the guest asked still hears the request.
TEST_F(KVCollabStatusTest, AGuestWaitingBeforeItsHostIsBackInTheRoomIsAskedAboutAndLetIn) {
    CLAlerts alerts({0});
    auto guest = Make("Bob");
    guest->SetRoom("ROOMOFALATEHOST");
    guest->StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == Controller::kInSession; }));
    // Gives the guest's request time to go out while nobody hosts the room.
    mQueue.PumpFor(0.5);
    auto host = Make("Ann");
    // The host is started by hand because Host sets no room, and here it has to return to the one
    // where the guest is already waiting.
    host->SetRoom("ROOMOFALATEHOST");
    KVCollabFactory::HostingFlag().store(true);
    host->StartSession(true, nullptr, mDocument, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] {
        return guest->IsSessionLive() && DelegateOf(*guest).receivedScripts.size() == 1;
    })) << ::testing::PrintToString(alerts.Messages());
    // The host is asked a single time, even though the guest may send its request twice.
    EXPECT_EQ(alerts.Count("Collaboration request: Bob"), 1);
    EXPECT_EQ(host->GetRoom(), "ROOMOFALATEHOST");
}

TEST(KVCollabNamesTest, ANameTakenIsNumberedFromTheHighestPresent) {
    struct Case {
        std::vector<std::string> present;
        std::string joining;
        std::string expected;
    };
    // Only a number after the last space counts: "Ann 2 3" is "Ann 2" with 3, so it does not stand
    // in the way of "Ann 2". A free number is kept, as with "Ann 7", but 0 is not accepted and
    // becomes 1. The dot in "A.n" matches only a dot. A number too long to count with is treated
    // as part of the name, so " 1" is added after it.
    const Case cases[] = {
        {{"Ann", "Ann 3"}, "Ann", "Ann 4"},
        {{"Ann"}, "Ann 7", "Ann 7"},
        {{"Ann"}, "Ann 0", "Ann 1"},
        {{"Annie"}, "Ann", "Ann"},
        {{"Ain"}, "A.n", "A.n"},
        {{"A.n"}, "Ain", "Ain"},
        {{"Ann 2 3"}, "Ann 2", "Ann 2"},
        {{"Ann 2"}, "Ann 2 3", "Ann 2 3"},
        {{}, "Ann", "Ann"},
        {{"Ann 99999999999999999999999"}, "Ann 99999999999999999999999", "Ann 99999999999999999999999 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joining);
        // A new controller for each case, without a session, so no participants are carried over
        // from the case before.
        KVCollabController controller;
        std::uint64_t id = 100;
        for (const std::string& name : c.present) {
            auto user = std::make_shared<KVSessionUser>();
            // The user gets the id before emplace increases it, so the key and the user's own id
            // agree. Ids must differ, since emplace ignores a key that is already present.
            user->id = id;
            user->name = name;
            controller.GetParticipants().emplace(id++, user);
        }
        EXPECT_EQ(controller.MakeUniqueName(c.joining), c.expected);
    }
}

TEST(KVCollabNamesTest, TheLocalNameIsTrimmedAndKeptBeforeConnectingUntilReset) {
    KVCollabController controller;
    controller.SetLocalName("  Ann \t");
    EXPECT_EQ(controller.GetLocalName(), "Ann");
    controller.SetLocalName("Bob");
    // The second name is ignored, because a name had already been kept.
    EXPECT_EQ(controller.GetLocalName(), "Ann");
    // Emptying the participants is the reset: the next name is taken, here one of white space
    // alone that trims down to nothing.
    controller.GetParticipants().clear();
    controller.SetLocalName(" \n ");
    EXPECT_EQ(controller.GetLocalName(), "");
}

TEST(KVCollabBoundsTest, PeerNamesColoursAndTextsAreBoundedAtTheirLimits) {
    // Sends a text through the writer and back through the reader, as a peer's name would travel.
    // The payload has a variable of its own so that its bytes outlive the reader, however the
    // reader holds them.
    const auto name = [](const std::string& text) {
        const std::string payload = KVCollabPayloadWriter().String(text).Bytes();
        return KVCollabPayloadReader(payload).Name();
    };
    // The limit is counted in bytes and includes 1024 itself; one byte more is refused.
    EXPECT_EQ(name(std::string(1024, 'a')).size(), 1024u);
    EXPECT_THROW(name(std::string(1025, 'a')), KVException);
    EXPECT_EQ(name("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    // None of these is well-formed UTF-8. For one, \xC3 announces a second byte that does not
    // follow, and \xFF cannot occur at all.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "a\x80"})
        EXPECT_THROW(name(bad), KVException) << ::testing::PrintToString(std::string(bad));
    const auto color = [](std::int32_t red, std::int32_t green, std::int32_t blue) {
        const std::string payload = KVCollabPayloadWriter().Color(KVColor(red, green, blue)).Bytes();
        return KVCollabPayloadReader(payload).Color();
    };
    EXPECT_EQ(color(65535, 0, 65535), KVColor(65535, 0, 65535));
    // 0x10000 is 65536, one above the highest channel value. It is accepted only when all three
    // channels hold it, which means no colour; in a single channel, as in the next line, it is out
    // of range.
    EXPECT_EQ(color(0x10000, 0x10000, 0x10000), KVColor::None);
    EXPECT_THROW(color(65536, 0, 0), KVException);
    EXPECT_THROW(color(0, -1, 0), KVException);
    // A string longer than what is left is refused without reading past the payload.
    std::string truncated = KVCollabPayloadWriter().String("Ann").Bytes();
    // The length written in front still announces three characters while only two are left.
    truncated.pop_back();
    EXPECT_THROW(KVCollabPayloadReader(truncated).String(), KVException);
}

TEST_F(KVCollabAdmissionTest, AChatLineAtItsLimitPassesAndAScriptOneByteTooLargeIsDroppedOnTheMainThread) {
    CLAlerts alerts;
    auto host = Host("Ann");
    auto guest = Join(*host, "Bob");
    const std::uint64_t hostId = host->GetLocalId();
    // A script one byte past the bound is dropped, the session goes on with the script it had.
    KVCollabPacket file("file", std::string(Controller::kMaxScriptBytes + 1, ' '), 3);
    // Published under the host's id, the only sender a script is accepted from, so the size and
    // not the sender is what gets the packet dropped.
    file.SetPublisher(hostId);
    guest->ProcessPacket(file);
    // The one script is that of the admission. The same count after each of the packets below
    // shows that none of them reached the delegate.
    EXPECT_EQ(DelegateOf(*guest).receivedScripts.size(), 1u);
    // A script that is no document is dropped the same way.
    file.SetPayload("<Korvel");
    guest->ProcessPacket(file);
    EXPECT_EQ(DelegateOf(*guest).receivedScripts.size(), 1u);
    // A script with an entity definition is refused by the reader; nothing is expanded.
    file.SetPayload(
        "<?xml version=\"1.0\"?><!DOCTYPE Korvel [<!ENTITY a \"aaaaaaaaaa\">]><Korvel "
        "DocumentType=\"Script\" "
        "Version=\"4\"><Content>&a;&a;</Content></Korvel>");
    guest->ProcessPacket(file);
    EXPECT_EQ(DelegateOf(*guest).receivedScripts.size(), 1u);
    // Malformed payloads of every structured type are dropped; the session goes on.
    for (const char* type : {"welcome", "userAdd", "userUpd", "userLost", "disconn", "docTitle", "ctlChg",
                             "ctlRel", "joinReq", "rjoinReq", "ctlReq"}) {
        // The length is given explicitly, so exactly these four bytes form the payload.
        KVCollabPacket bad(type, std::string("\x7F\xFF\xFF\xFF", 4), 1);
        bad.SetPublisher(hostId);
        // Both sides get each packet directly. An exception that escaped ProcessPacket would fail
        // the test here, so a reader's error has to be caught inside it.
        guest->ProcessPacket(bad);
        host->ProcessPacket(bad);
    }
    EXPECT_EQ(guest->GetState(), Controller::kInSession);
    EXPECT_EQ(host->GetState(), Controller::kInSession);
    EXPECT_TRUE(guest->IsSessionLive());
    ASSERT_NE(guest->GetControlRecord(0), nullptr);
    // Malformed control packets were among those sent, and the host must still be the owner after
    // them.
    EXPECT_EQ(guest->GetControlRecord(0)->owner, hostId);
}

}  // namespace
