/*
 * Takes the session controller through hosting, joining, failing and ending against a local relay,
 * and compares its state with what the relay logged. A start finishes only while the main queue is
 * pumped, so the tests pump until the state changes instead of reading it straight after
 * StartSession. The fixture replaces the shared timings, factory and alert presenter for each test
 * and puts them back afterwards. Dialogs are answered by the replaced factory from fields that a
 * test can set beforehand, and alerts are collected as text.
 */
#include "collab/Session/KVCollabController.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "Common/Document/KVDocument.h"
#include "Common/UI/KVDialogUtils.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPayload.h"
#include "collab/Session/KVCollabSessionRequest.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"

namespace {

using collabtest::CLCertificates;
using collabtest::CLMainQueue;
using collabtest::CLRelay;

// The least that can be shared: one page, and nothing read or written.
class PlainDocument : public KVDocument {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
};

// Accepts each version and document, so neither check stands in the way of a start, and keeps the
// outcome of each reported start in order.
class Delegate : public KVCollabControllerDelegate {
public:
    bool IsCompatibleVersion(KVCollabController&, const std::string&) override { return true; }
    bool CanShareDocument(KVCollabController&, KVDocument&) override { return true; }
    void DidStartSession(KVCollabController&, bool succeeded) override { started.push_back(succeeded); }
    std::vector<bool> started;
};

// A factory whose windows answer as the test says.
class AnsweringFactory : public KVCollabFactory {
public:
    // Fills in the name even when the answer is false, and leaves the address as it came.
    bool AskStartHost(KVNetworkIPAddress&, std::string& userName) override {
        userName = typedName;
        return answer;
    }
    bool AskStartClient(KVNetworkIPAddress&, std::string& userName, std::string& room) override {
        userName = typedName;
        room = typedRoom;
        return answer;
    }
    // The action alone carries the answer here; the name and room are filled in for a cancelled
    // request too.
    void AskStartSession(KVCollabSessionRequest& request) override {
        request.action = action;
        request.userName = typedName;
        request.roomName = typedRoom;
    }
    std::string GetVersion() override { return "11.0.3"; }
    bool answer = true;
    // By default the settings sheets are accepted but the session window is cancelled, so a test
    // of that window has to choose an action.
    int action = KVCollabSessionRequest::kCancel;
    std::string typedName = "Zed";
    std::string typedRoom;
};

// Owns what the tests share and keeps the replaced global objects for TearDown. A test that
// changes the timings again needs no cleanup of its own, since the values saved before SetUp's
// changes are the ones restored.
class KVCollabControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedTimings = KVCollabTimings::Get();
        KVCollabTimings timings = mSavedTimings;
        // Short enough for several liveness checks to fit into the half second that the hosting
        // test pumps.
        timings.livenessInterval = std::chrono::milliseconds(100);
        timings.livenessAnswerWait = std::chrono::milliseconds(100);
        timings.leaveWait = std::chrono::milliseconds(1000);
        KVCollabTimings::Set(timings);
        auto factory = std::make_unique<AnsweringFactory>();
        // The factory instance takes ownership on the next line, so this pointer is good only
        // until TearDown exchanges it again.
        mFactory = factory.get();
        mPreviousFactory = KVCollabFactory::ExchangeInstance(std::move(factory));
        // Returning 0 answers an alert at once, so no window waits for a user. The value kept in
        // mPresenter is the presenter that was there before, not this one.
        mPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back(request.message);
            return 0;
        });
    }
    void TearDown() override {
        // The installed presenter captures this fixture, so it has to be replaced before the
        // fixture is destroyed.
        KVDialogUtils::SetPresenter(mPresenter);
        KVCollabFactory::ExchangeInstance(std::move(mPreviousFactory));
        // Host and the session window set this shared flag, and a value left behind would carry
        // over into the next test.
        KVCollabFactory::HostingFlag().store(false);
        KVCollabTimings::Set(mSavedTimings);
    }

    // Trusts the relay's own authority, so a connection can succeed if the host name matches the
    // certificate. Tests that expect no connection pass port 1 and start no relay.
    std::shared_ptr<KVCollabController> MakeController(int port, const std::string& host = "localhost") {
        auto controller = std::make_shared<KVCollabController>();
        controller->SetDelegate(std::make_unique<Delegate>());
        controller->SetServer(KVNetworkIPAddress(
            std::make_shared<const std::string>(CLCertificates::Get().authorityPEM), host, port));
        return controller;
    }

    Delegate& DelegateOf(KVCollabController& controller) {
        // The cast holds for controllers from MakeController, which installs this type.
        return static_cast<Delegate&>(*controller.GetDelegate());
    }

    // Starts hosting the document; answers whether the session runs.
    bool Host(KVCollabController& controller, const std::shared_ptr<KVDocument>& document) {
        // Set before the start, as the session window does when hosting is chosen.
        KVCollabFactory::HostingFlag().store(true);
        controller.StartSession(true, nullptr, document, false, nullptr);
        // Leaving kStarting is not enough, because a failed start leaves it too. The second check
        // tells the two apart, so the answer is false both for a failure and for a start that
        // never finishes.
        return mQueue.PumpUntil([&] { return controller.GetState() != KVCollabController::kStarting; }) &&
               controller.GetState() == KVCollabController::kInSession;
    }

    CLMainQueue mQueue;
    AnsweringFactory* mFactory = nullptr;
    std::vector<std::string> alerts;

private:
    KVCollabTimings mSavedTimings;
    std::unique_ptr<KVCollabFactory> mPreviousFactory;
    KVDialogUtils::Presenter mPresenter;
};

TEST_F(KVCollabControllerTest, AHostGetsARoomSubscribesAndBroadcastsWhileItHoldsControl) {
    CLRelay relay;
    auto controller = MakeController(relay.Port());
    controller->SetLocalName("Ann");
    auto document = std::make_shared<PlainDocument>();
    ASSERT_TRUE(Host(*controller, document));
    const std::uint64_t id = controller->GetLocalId();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(controller->GetLocalName(), "Ann");
    EXPECT_EQ(controller->GetLocalColor(), KVCollabController::kHostColor);
    EXPECT_TRUE(controller->HasControl());
    EXPECT_TRUE(controller->IsDocumentOwner(0));
    EXPECT_TRUE(controller->IsSharedDocument(document.get()));
    // Sharing makes the controller the document's delegate; ending the session below has to clear
    // it, or the document would keep pointing at a controller that no longer shares it.
    EXPECT_EQ(document->GetDelegate(), controller.get());
    EXPECT_EQ(DelegateOf(*controller).started, std::vector<bool>{true});
    const std::string room = controller->GetRoom();
    EXPECT_EQ(room.rfind("ROOM", 0), 0u);
    // Both subscriptions, and the host's and the control holder's broadcasts at every check.
    EXPECT_TRUE(relay.WaitForLog([&](const QJsonObject& line) {
        return line.value("type").toInt() == 32 &&
               line.value("msg").toArray().at(3).toString().toStdString() ==
                   "com.korvel.collab.private." + room;
    }));
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) {
        return line.value("type").toInt() == 32 &&
               line.value("msg").toArray().at(3).toString() == "com.korvel.collab.broadcast";
    }));
    EXPECT_TRUE(relay.WaitForLog(
        [](const QJsonObject& line) { return line.value("packet").toString() == "bcastCtl"; }));
    EXPECT_TRUE(relay.WaitForLog(
        [](const QJsonObject& line) { return line.value("packet").toString() == "bcastHst"; }));
    // The host hears its own control broadcasts: the liveness check holds.
    mQueue.PumpFor(0.5);
    // Several liveness checks have run by now at 100 ms each; had one failed, the session would
    // not still be running.
    EXPECT_EQ(controller->GetState(), KVCollabController::kInSession);
    // A second start is refused by an exception while a session runs, and the running session can
    // still be ended normally below.
    EXPECT_THROW(controller->StartSession(true, nullptr, document, false, nullptr), std::runtime_error);

    controller->EndSession(false, false);
    EXPECT_EQ(controller->GetState(), KVCollabController::kNoSession);
    EXPECT_EQ(document->GetDelegate(), nullptr);
    // The controller has no session as soon as EndSession returns, but the relay logs the farewell
    // in its own time, so these checks wait for the log.
    EXPECT_TRUE(relay.WaitForLog(
        [](const QJsonObject& line) { return line.value("packet").toString() == "disconn"; }));
    EXPECT_TRUE(relay.WaitForLog(
        [](const QJsonObject& line) { return line.value("packet").toString() == "status"; }));
    // A WAMP goodbye has type 6 and its reason as the third element, so the connection is closed
    // in an orderly way and not just dropped.
    EXPECT_TRUE(relay.WaitForLog([](const QJsonObject& line) {
        return line.value("type").toInt() == 6 &&
               line.value("msg").toArray().at(2).toString() == "wamp.error.close_realm";
    }));
}

TEST_F(KVCollabControllerTest, AGuestJoinsTheHostsRoomWithItsName) {
    CLRelay relay;
    auto host = MakeController(relay.Port());
    host->SetLocalName("Ann");
    auto document = std::make_shared<PlainDocument>();
    ASSERT_TRUE(Host(*host, document));
    auto guest = MakeController(relay.Port());
    // The room exists only once the host's start has succeeded, so the guest is set up after Host
    // returns.
    guest->SetRoom(host->GetRoom());
    guest->SetLocalName("Bob");
    // Both controllers live in one process and share this flag. Host set it to true, so it is
    // cleared before the guest starts.
    KVCollabFactory::HostingFlag().store(false);
    guest->StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] { return guest->GetState() == KVCollabController::kInSession; }));
    EXPECT_FALSE(guest->HasControl());
    // The default of true makes a missing exclude_me fail the check: only an explicit false shows
    // that the guest receives its own join request too.
    EXPECT_TRUE(relay.WaitForLog([&](const QJsonObject& line) {
        return line.value("packet").toString() == "joinReq" &&
               static_cast<std::uint64_t>(line.value("publisher").toInteger()) == guest->GetLocalId() &&
               line.value("exclude_me").toBool(true) == false;
    }));
    guest->EndSession(false, false);
    host->EndSession(false, false);
}

// Before, the name typed in the host's settings sheet was dropped and the session ran nameless.
TEST_F(KVCollabControllerTest, TheNameTypedInTheSettingsSheetIsTheParticipants) {
    CLRelay relay;
    auto controller = MakeController(relay.Port());
    auto document = std::make_shared<PlainDocument>();
    ASSERT_TRUE(Host(*controller, document));
    // No name was set before the start, so the one from the sheet, "Zed" by default, is used.
    EXPECT_EQ(controller->GetLocalName(), "Zed");
    controller->EndSession(false, false);
}

TEST_F(KVCollabControllerTest, ACancelledSettingsSheetStartsNothing) {
    // The refusal comes back from StartSession itself, so nothing has to be pumped and the state
    // never needs to leave kNoSession.
    mFactory->answer = false;
    auto controller = MakeController(1);
    EXPECT_FALSE(controller->StartSession(true, nullptr, std::make_shared<PlainDocument>(), false, nullptr));
    EXPECT_EQ(controller->GetState(), KVCollabController::kNoSession);
}

TEST_F(KVCollabControllerTest, AMissingServerOrACertificateForAnotherNameEndsTheStartWithAnAlert) {
    struct Case {
        const char* name;
        const char* certificate;
        std::string host;
    };
    // In the first case the certificate would fit but there is no host to connect to. In the
    // second the relay answers on localhost with a certificate for othername, so the connection
    // fails on the name.
    const Case cases[] = {{"no host", "localhost", ""}, {"another name", "othername", "localhost"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture, so without this the second round would also count the
        // alert of the first.
        alerts.clear();
        CLRelay relay(c.certificate);
        auto controller = MakeController(relay.Port(), c.host);
        controller->SetLocalName("Ann");
        EXPECT_FALSE(Host(*controller, std::make_shared<PlainDocument>()));
        // Host only says that the session does not run; this wait makes sure the controller is
        // back at kNoSession, from where it could start again.
        EXPECT_TRUE(
            mQueue.PumpUntil([&] { return controller->GetState() == KVCollabController::kNoSession; }));
        // Comparing whole lists shows that a failure is told exactly once, by one alert and by one
        // report to the delegate.
        EXPECT_EQ(alerts, std::vector<std::string>{KVCollabController::kStartFailedMessage});
        EXPECT_EQ(DelegateOf(*controller).started, std::vector<bool>{false});
    }
}

TEST_F(KVCollabControllerTest, TheSessionWindowSetsTheNameAndRoomAndTheHostingFlag) {
    auto controller = MakeController(1);
    struct Case {
        int action;
        bool result;
        bool hosting;
    };
    // The order matters: hosting leaves the flag true, so the join after it shows that the flag is
    // cleared and not merely left alone.
    const Case cases[] = {{KVCollabSessionRequest::kHost, true, true},
                          {KVCollabSessionRequest::kJoin, true, false},
                          {KVCollabSessionRequest::kCancel, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        mFactory->action = c.action;
        mFactory->typedName = "Cy";
        mFactory->typedRoom = "ROOMX";
        int hosted = 0;
        // The callback has to run before the dialog call returns, since hosted is checked straight
        // after, and only when hosting was chosen.
        EXPECT_EQ(controller->ShowSessionDialog([&](const KVFileSpec&) { ++hosted; }), c.result);
        EXPECT_EQ(KVCollabFactory::HostingFlag().load(), c.hosting);
        EXPECT_EQ(hosted, c.action == KVCollabSessionRequest::kHost ? 1 : 0);
        if (c.result) {
            EXPECT_EQ(controller->GetLocalName(), "Cy");
        }
        if (c.action == KVCollabSessionRequest::kJoin) {
            EXPECT_EQ(controller->GetRoom(), "ROOMX");
        }
    }
    // Before, hosting with no function to open the file threw out of the menu command.
    mFactory->action = KVCollabSessionRequest::kHost;
    EXPECT_NO_THROW(controller->ShowSessionDialog(nullptr));
}

// An outgoing "bcast" is never sent itself: the host sends "bcastHst", then, holding control,
// "bcastCtl"; a control request from the holder of control sends nothing.
TEST_F(KVCollabControllerTest, ABroadcastBecomesTheHostsAndTheHoldersAndARequestForHeldControlIsDropped) {
    KVCollabTimings timings = KVCollabTimings::Get();
    // A minute between liveness checks keeps the periodic broadcasts out of the log, so the routes
    // compared below come only from the packets handled here. It is set before the controller
    // starts.
    timings.livenessInterval = std::chrono::milliseconds(60'000);
    KVCollabTimings::Set(timings);
    CLRelay relay;
    auto controller = MakeController(relay.Port());
    controller->SetLocalName("Ann");
    ASSERT_TRUE(Host(*controller, std::make_shared<PlainDocument>()));
    // The request goes first on purpose: if it were sent on, it would be logged ahead of the
    // broadcasts, so waiting for bcastCtl is enough to show that it was dropped.
    controller->HandlePacket(KVCollabPacket("ctlReq", "Ann", 2));
    controller->HandlePacket(KVCollabPacket("bcast", 4));
    ASSERT_TRUE(relay.WaitForLog(
        [](const QJsonObject& line) { return line.value("packet").toString() == "bcastCtl"; }));
    std::vector<std::string> routed;
    // A "+me" marks a packet its sender receives as well: bcastHst with exclude_me false is listed
    // as "bcastHst+me". The list keeps the log's order, so the host's broadcast has to come before
    // the holder's.
    for (const QJsonObject& line : relay.Log())
        if (line.value("dir").toString() == "route")
            routed.push_back(line.value("packet").toString().toStdString() +
                             (line.value("exclude_me").toBool() ? "" : "+me"));
    EXPECT_EQ(routed, (std::vector<std::string>{"bcastHst+me", "bcastCtl+me"}));
    controller->EndSession(false, false);
}

TEST_F(KVCollabControllerTest, TitlesLoseOnlyTheirLastExtension) {
    // The cut is at the last dot: "Pilot.v2.kvx" keeps its first dot, a title without a dot stays
    // whole, and ".kvx" has its only dot at the start, so nothing remains.
    EXPECT_EQ(KVCollabController::WithoutExtension("Pilot.v2.kvx"), "Pilot.v2");
    EXPECT_EQ(KVCollabController::WithoutExtension("Pilot"), "Pilot");
    EXPECT_EQ(KVCollabController::WithoutExtension(".kvx"), "");
}

TEST_F(KVCollabControllerTest, WithNoParticipantsTheLocalUserIsNamelessAndUncoloured) {
    auto controller = MakeController(1);
    EXPECT_EQ(controller->GetLocalName(), "");
    EXPECT_EQ(controller->GetLocalColor(), KVColor::None);
    // Control counts as held when there is no session, so callers asking for it need not check for
    // a session first.
    EXPECT_TRUE(controller->HasControl());
    EXPECT_FALSE(controller->IsSessionActive());
}

TEST(KVNetworkIPAddressTest, MovesLeaveTheSourceEmptyAndOctetsJoinWithDots) {
    KVNetworkIPAddress address(std::make_shared<const std::string>("pem"), "relay.example", 8090);
    KVNetworkIPAddress moved(std::move(address));
    // Reading address after the move is intended: the class promises port 0, an empty host and no
    // certificates in the source, which is more than the language asks of a moved-from object.
    EXPECT_EQ(address.GetPort(), 0);
    EXPECT_EQ(address.GetHost(), "");
    EXPECT_EQ(address.GetCertificates(), nullptr);
    EXPECT_EQ(*moved.GetCertificates(), "pem");
    EXPECT_EQ(KVNetworkIPAddress(192, 168, 1, 20, 8090).GetHost(), "192.168.1.20");
    // Equality leaves the port out, so "a" with port 1 equals "a" with port 2.
    EXPECT_EQ(KVNetworkIPAddress("a", 1), KVNetworkIPAddress("a", 2));
}

TEST(KVCollabFactoryTest, WithoutAControllerTheQueriesAnswerAsNoSession) {
    KVCollabFactory factory;
    EXPECT_TRUE(factory.HasControl());
    EXPECT_FALSE(factory.IsSessionActive());
    // Two calls have to give the same controller, so it is kept by the factory and not made anew
    // for each caller.
    EXPECT_EQ(factory.GetController(), factory.GetController());
    // shared_from_this throws for an object that no shared pointer owns, so this shows that the
    // factory holds its controller in one.
    EXPECT_TRUE(factory.GetController()->shared_from_this());
}

}  // namespace
