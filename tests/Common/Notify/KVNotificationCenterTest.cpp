// Registry rules, delivery order, queued changes, suppression, deferred posts and the mirror of
// the notification centre.
#include "Common/Notify/KVNotificationCenter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationMirror.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Notify/KVObserver.h"

namespace {

// Two senders whose address order is known (elements of one array).
const std::array<char, 2> kSenders{};
// The senders serve as bare addresses. Element 0 lies below element 1, so kA sorts before kB,
// which the order of deferred posts relies on.
const void* const kA = &kSenders[0];
const void* const kB = &kSenders[1];

// A null sender becomes "-" and an address outside the array "?", so an unexpected sender shows up
// in the log instead of passing as A or B.
std::string SenderLabel(const void* sender) {
    if (sender == kA) return "A";
    if (sender == kB) return "B";
    return sender ? "?" : "-";
}

// Appends "<id>:<name>/<sender>" to a shared log and runs an optional action on each call.
class Recorder : public KVObserver {
public:
    // Lets the fixture hold recorders in an array. The log pointer stays null until MakeObservers
    // sets it, and Notify uses it unchecked, so such a recorder must not be registered before
    // that.
    Recorder() = default;
    Recorder(std::vector<std::string>* log, std::string id) : mLog(log), mId(std::move(id)) {}

    void Notify(const KVNotification& notification) override {
        mLog->push_back(mId + ":" + notification.GetName() + "/" + SenderLabel(notification.GetSender()));
        // Runs after the entry is written, so whatever a nested post logs comes after the entry of
        // the call that caused it.
        if (onNotify) onNotify(notification);
    }

    std::function<void(const KVNotification&)> onNotify;

    std::vector<std::string>* mLog = nullptr;
    std::string mId;
};

class KVNotificationCenterTest : public ::testing::Test {
protected:
    // The hook is process-wide and the tests' hooks capture the fixture. Left in place, it would
    // be called in a later test with a destroyed fixture.
    void TearDown() override { KVNotificationMirror::SetHook({}); }

    // Three observers in one array, so that their address order is 0, 1, 2.
    void MakeObservers() {
        // Gives the labels o0, o1 and o2, so the digit in a log entry is also the observer's place
        // in address order.
        for (int i = 0; i < 3; ++i) {
            observers[i].mLog = &log;
            observers[i].mId = std::string("o").append(std::to_string(i));
        }
    }

    // Declared first and so destroyed last, after the observers registered with it and the log.
    KVNotificationCenter center;
    std::vector<std::string> log;
    std::array<Recorder, 3> observers;
};

// One change to the registry. A null sender stands for any sender; in a removal an empty name also
// stands for every name.
struct Step {
    enum Kind { kAdd, kRemove } kind;
    std::string name;
    const void* sender;
};

// One post made after the steps. A null sender here means a post without a sender, logged as "-",
// and not a wildcard.
struct Post {
    std::string name;
    const void* sender;
};

// The steps run in order, then the posts, and the expected list is the whole log, so an extra
// delivery fails a case just as a missing one does.
struct RegistryCase {
    const char* title;
    std::vector<Step> steps;
    std::vector<Post> posts;
    std::vector<std::string> expected;
};

// An any-sender registration covers the specific ones for the same name. For example, X for any
// sender followed by X for kA leaves one registration: a post from kA logs o:X/A once, and a post
// from kB still arrives.
const RegistryCase kRegistryCases[] = {
    {"specific sender only", {{Step::kAdd, "X", kA}}, {{"X", kA}, {"X", kB}, {"X", nullptr}}, {"o:X/A"}},
    {"no sender receives every sender",
     {{Step::kAdd, "X", nullptr}},
     {{"X", kA}, {"X", kB}, {"X", nullptr}},
     {"o:X/A", "o:X/B", "o:X/-"}},
    {"two specific senders",
     {{Step::kAdd, "X", kA}, {Step::kAdd, "X", kB}},
     {{"X", kA}, {"X", kB}, {"X", nullptr}},
     {"o:X/A", "o:X/B"}},
    {"any sender then a specific one leaves one registration",
     {{Step::kAdd, "X", nullptr}, {Step::kAdd, "X", kA}},
     {{"X", kA}, {"X", kB}},
     {"o:X/A", "o:X/B"}},
    {"any sender supersedes specific ones; removing a sender keeps it",
     {{Step::kAdd, "X", kA}, {Step::kAdd, "X", kB}, {Step::kAdd, "X", nullptr}, {Step::kRemove, "X", kA}},
     {{"X", kA}, {"X", kB}, {"X", nullptr}},
     {"o:X/A", "o:X/B", "o:X/-"}},
    {"same registration twice delivers once",
     {{Step::kAdd, "X", kA}, {Step::kAdd, "X", kA}},
     {{"X", kA}},
     {"o:X/A"}},
    {"remove name and exact sender",
     {{Step::kAdd, "X", kA}, {Step::kAdd, "X", kB}, {Step::kRemove, "X", kA}},
     {{"X", kA}, {"X", kB}},
     {"o:X/B"}},
    {"remove name, every sender",
     {{Step::kAdd, "X", kA},
      {Step::kAdd, "X", kB},
      {Step::kAdd, "Y", nullptr},
      {Step::kRemove, "X", nullptr}},
     {{"X", kA}, {"X", kB}, {"Y", kA}},
     {"o:Y/A"}},
    {"remove every name for one sender",
     {{Step::kAdd, "X", kA},
      {Step::kAdd, "Y", kA},
      {Step::kAdd, "Y", kB},
      {Step::kAdd, "Z", nullptr},
      {Step::kRemove, "", kA}},
     {{"X", kA}, {"Y", kA}, {"Y", kB}, {"Z", kA}},
     {"o:Y/B", "o:Z/A"}},
    {"empty name and no sender removes everything",
     {{Step::kAdd, "X", kA}, {Step::kAdd, "Y", nullptr}, {Step::kRemove, "", nullptr}},
     {{"X", kA}, {"Y", kB}},
     {}},
    {"removing what is not there does nothing",
     {{Step::kAdd, "X", kA}, {Step::kRemove, "Z", nullptr}, {Step::kRemove, "X", kB}},
     {{"X", kA}},
     {"o:X/A"}},
    {"names compare byte for byte",
     {{Step::kAdd, "Text", nullptr}},
     {{"text", kA}, {"Text Changed", kA}, {"Tex", kA}, {"Text", kA}},
     {"o:Text/A"}},
};

TEST_F(KVNotificationCenterTest, RegistryRules) {
    for (const RegistryCase& c : kRegistryCases) {
        // Adds the case title to a failure message, since all cases fail at the same line.
        SCOPED_TRACE(c.title);
        // A new centre, log and observer for each case keep registrations from leaking into the
        // next one.
        KVNotificationCenter local;
        std::vector<std::string> entries;
        Recorder observer(&entries, "o");
        for (const Step& step : c.steps) {
            if (step.kind == Step::kAdd) {
                local.AddObserver(&observer, step.name, step.sender);
            } else {
                // With a null sender this drops the name for all senders. With a specific sender
                // it leaves an any-sender registration alone.
                local.RemoveObserverForSender(&observer, step.name, step.sender);
            }
        }
        for (const Post& post : c.posts) local.PostNotification(post.name, post.sender);
        EXPECT_EQ(entries, c.expected);
    }
}

TEST_F(KVNotificationCenterTest, DeliveryFollowsObserverAddressNotRegistrationOrder) {
    MakeObservers();
    // Registered in the order 2, 0, 1 but called 0, 1, 2. The registration of o0 for one sender is
    // merged into the same order as the any-sender ones.
    center.AddObserver(&observers[2], "X");
    center.AddObserver(&observers[0], "X", kA);
    center.AddObserver(&observers[1], "X");
    center.PostNotification("X", kA);
    EXPECT_EQ(log, (std::vector<std::string>{"o0:X/A", "o1:X/A", "o2:X/A"}));
}

TEST_F(KVNotificationCenterTest, HandlerIsCalledInPlaceOfNotify) {
    Recorder observer(&log, "o");
    // The handler belongs to this registration, not to the observer: X goes to the handler and
    // logs h:X, while Y, registered without one, still reaches Notify and logs o:Y/-.
    center.AddObserverWithHandler(&observer, "X", nullptr,
                                  [this](const KVNotification& n) { log.push_back("h:" + n.GetName()); });
    center.AddObserver(&observer, "Y");
    center.PostNotification("X");
    center.PostNotification("Y");
    EXPECT_EQ(log, (std::vector<std::string>{"h:X", "o:Y/-"}));
}

TEST_F(KVNotificationCenterTest, CoveredRegistrationKeepsItsHandlerAndAnySenderReplacesIt) {
    Recorder observer(&log, "o");
    // Builds handlers that log just their own id, so the log tells which registration's handler
    // was used.
    auto handler = [this](const char* id) {
        return [this, id](const KVNotification&) { log.push_back(id); };
    };
    center.AddObserverWithHandler(&observer, "X", nullptr, handler("first"));
    // The any-sender registration already covers kA, so this call neither adds a second delivery
    // nor replaces the handler: the post below logs "first" once.
    center.AddObserverWithHandler(&observer, "X", kA, handler("covered"));
    center.PostNotification("X", kA);
    // Registering again for any sender does replace the handler, so the same post now logs
    // "replacement".
    center.AddObserverWithHandler(&observer, "X", nullptr, handler("replacement"));
    center.PostNotification("X", kA);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "replacement"}));
}

TEST_F(KVNotificationCenterTest, DataAndTypedMessagesReachTheObserver) {
    // A message type known to this test alone, which shows that the centre passes on the sender's
    // own object and not a copy reduced to name and data.
    struct TypedMessage : KVMessage {
        std::string GetName() const override { return "Watermark Changed"; }
        int value = 7;
    };
    Recorder observer(&log, "o");
    std::string data;
    int value = 0;
    std::shared_ptr<void> payload;
    observer.onNotify = [&](const KVNotification& n) {
        // Overwritten on each call, so the empty string checked at the end comes from the typed
        // message and not from a missed update.
        data = n.GetData();
        // The cast gives null for the text post, so value stays 0 until the typed message arrives
        // and sets it to 7.
        if (auto* typed = dynamic_cast<const TypedMessage*>(n.GetMessage())) value = typed->value;
        payload = n.GetPayload();
    };
    center.AddObserver(&observer, "Changed");
    center.AddObserver(&observer, "Watermark Changed");
    center.PostNotificationWithData("Changed", "scene 12", kA);
    EXPECT_EQ(data, "scene 12");

    const TypedMessage message;
    auto shared = std::make_shared<int>(3);
    // Sends a ready-made notification. Its message is passed by pointer and must live until the
    // call returns; the payload is shared and arrives as shared_ptr<void> with the same address.
    center.Dispatch(KVNotification(&message, kB, shared));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(payload, shared);
    EXPECT_EQ(data, "");
    EXPECT_EQ(log, (std::vector<std::string>{"o:Changed/A", "o:Watermark Changed/B"}));
}

// Before: none. An observer removed during a dispatch must get nothing more in it, for any name.
TEST_F(KVNotificationCenterTest, RemovalDuringDispatchStopsLaterDeliveriesToThatObserver) {
    MakeObservers();
    center.AddObserver(&observers[0], "X");
    center.AddObserver(&observers[1], "X");
    center.AddObserver(&observers[1], "Y");
    center.AddObserver(&observers[2], "Y");
    observers[0].onNotify = [this](const KVNotification& n) {
        if (n.GetName() != "X") return;
        // Removes only a registration of another name, yet o1 is skipped for the whole dispatch.
        center.RemoveObserver(&observers[1], "Other");
        // A nested post is part of the outer dispatch, so o1 is skipped for Y as well. The order
        // is o0 for X, o2 for Y, and then nothing for o1 when delivery of X resumes.
        center.PostNotification("Y");
    };
    center.PostNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"o0:X/-", "o2:Y/-"}));

    // The removal named another name, so both registrations of o1 are still there.
    observers[0].onNotify = nullptr;
    log.clear();
    center.PostNotification("X");
    center.PostNotification("Y");
    EXPECT_EQ(log, (std::vector<std::string>{"o0:X/-", "o1:X/-", "o1:Y/-", "o2:Y/-"}));
}

TEST_F(KVNotificationCenterTest, SelfRemovalAppliesWhenTheOutermostDispatchEnds) {
    MakeObservers();
    center.AddObserver(&observers[0], "X");
    center.AddObserver(&observers[0], "Y");
    center.AddObserver(&observers[1], "X");
    observers[0].onNotify = [this](const KVNotification& n) {
        if (n.GetName() != "X") return;
        // The registry change waits for the end of the outer dispatch, but the observer is barred
        // at once: the nested post of Y does not reach it.
        center.RemoveObserver(&observers[0]);
        center.PostNotification("Y");
    };
    center.PostNotification("X");
    // The outer dispatch is over and the queued removal applied, so Y has no observer left and
    // logs nothing. The next X reaches o1 alone.
    center.PostNotification("Y");
    center.PostNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"o0:X/-", "o1:X/-", "o1:X/-"}));
}

TEST_F(KVNotificationCenterTest, ObserverAddedDuringDispatchWaitsForTheNextPost) {
    MakeObservers();
    center.AddObserver(&observers[1], "X");
    observers[1].onNotify = [this](const KVNotification&) {
        // The additions lie on both sides of the running observer in address order, o0 before it
        // and o2 after it. Neither may join the current delivery, not even o2, whose turn would
        // still be to come.
        center.AddObserver(&observers[0], "X");
        center.AddObserver(&observers[2], "X");
        observers[1].onNotify = nullptr;
    };
    center.PostNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"o1:X/-"}));
    log.clear();
    center.PostNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"o0:X/-", "o1:X/-", "o2:X/-"}));
}

TEST_F(KVNotificationCenterTest, QueuedChangesApplyInRequestOrder) {
    MakeObservers();
    center.AddObserver(&observers[0], "Go");
    center.AddObserver(&observers[2], "Kept");
    observers[0].onNotify = [this](const KVNotification&) {
        // Add then remove must cancel out. Applied the other way round, the registration would
        // survive and the later post would log o1:Gone/A.
        center.AddObserver(&observers[1], "Gone", kA);
        center.RemoveObserverForSender(&observers[1], "Gone", kA);
        // The opposite pair: remove then add must leave the registration in place. Swapped, o2
        // would hear nothing of Kept.
        center.RemoveObserver(&observers[2], "Kept");
        center.AddObserver(&observers[2], "Kept");
    };
    center.PostNotification("Go");
    observers[0].onNotify = nullptr;
    // Drops the entry for Go, so the log shows just the effect of the queued changes.
    log.clear();
    center.PostNotification("Gone", kA);
    center.PostNotification("Kept");
    EXPECT_EQ(log, (std::vector<std::string>{"o2:Kept/-"}));
}

TEST_F(KVNotificationCenterTest, PostAfterDispatchRunsWhenTheQueueDrains) {
    MakeObservers();
    center.AddObserver(&observers[0], "X");
    center.AddObserver(&observers[1], "X");
    center.AddObserver(&observers[2], "After");
    observers[0].onNotify = [this](const KVNotification& n) {
        // Requested by the first observer of X, yet delivered after the second one has been
        // called. The sender given here is kept until then, hence the B in the log.
        if (n.GetName() == "X") center.PostNotificationAfterDispatch("After", kB);
    };
    center.PostNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"o0:X/-", "o1:X/-", "o2:After/B"}));
}

// Before: none. An exception from an observer must not leave the centre queuing for ever.
TEST_F(KVNotificationCenterTest, ThrowingObserverLeavesTheCentreUsable) {
    MakeObservers();
    center.AddObserver(&observers[0], "X");
    observers[0].onNotify = [this](const KVNotification&) {
        // Queued before the exception, so it must still be applied although the dispatch does not
        // end normally. Otherwise the second post would call o0 again and throw.
        center.RemoveObserver(&observers[0]);
        throw std::runtime_error("observer failed");
    };
    EXPECT_THROW(center.PostNotification("X"), std::runtime_error);
    // If the centre still believed it was dispatching, this addition would be queued as well and
    // o1 would miss the next post.
    center.AddObserver(&observers[1], "X");
    log.clear();
    center.PostNotification("X");
    EXPECT_EQ(log, (std::vector<std::string>{"o1:X/-"}));
}

TEST_F(KVNotificationCenterTest, SuppressedPostsAreDroppedAndNotMirrored) {
    Recorder observer(&log, "o");
    center.AddObserver(&observer, "X");
    // Writes to the same log as the observer, so the log shows the order of mirror and observer
    // calls.
    KVNotificationMirror::SetHook(
        [this](const KVNotification& n) { log.push_back("mirror:" + n.GetName()); });
    const KVGenericMessage typed("X");
    {
        KVNotificationSuppressor outer(center);
        { KVNotificationSuppressor inner(center); }
        // The inner suppressor has already gone and undone its own level; the outer one must still
        // hold.
        EXPECT_TRUE(center.IsSuppressed());
        center.PostNotification("X");
        center.PostNotificationWithData("X", "data");
        center.Dispatch(KVNotification(&typed, nullptr));
        {
            // Suppression nests and the innermost level decides, so this post gets through
            // although the outer suppressor is still alive. Leaving the block brings back the
            // outer state.
            KVNotificationSuppressor allow(center, KVNotificationSuppressor::Mode::kAllow);
            center.PostNotification("X", kA);
        }
    }
    EXPECT_FALSE(center.IsSuppressed());
    // A suppressed post is not kept for later: this run delivers nothing more, and the observer's
    // single entry is o:X/A.
    center.Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"mirror:X", "mirror:X", "o:X/A"}));
}

TEST_F(KVNotificationCenterTest, PoppingPastTheBottomLeavesPostingEnabled) {
    center.PushSuppression(true);
    center.PushSuppression(true);
    center.PopSuppression();
    // Two pushes and one pop leave one level, so posting is still off.
    EXPECT_TRUE(center.IsSuppressed());
    center.PopSuppression();
    // From here on there is nothing left to pop. The extra calls must do nothing, and in
    // particular must not leave the centre suppressed.
    center.PopSuppression();
    center.PopSuppression();
    EXPECT_FALSE(center.IsSuppressed());
}

TEST_F(KVNotificationCenterTest, MirrorSeesEveryDispatchBeforeTheObservers) {
    Recorder observer(&log, "o");
    center.AddObserver(&observer, "X");
    center.AddObserver(&observer, "Nested");
    observer.onNotify = [this](const KVNotification& n) {
        // The nested post is mirrored when it is made, so its mirror entry follows o:X/A and
        // precedes o:Nested/-.
        if (n.GetName() == "X") center.PostNotification("Nested");
    };
    KVNotificationMirror::SetHook([this](const KVNotification& n) {
        log.push_back("mirror:" + n.GetName() + "/" + SenderLabel(n.GetSender()));
    });
    center.PostNotification("X", kA);
    // No observer is registered for this name, but the mirror is still told.
    center.PostNotification("Nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"mirror:X/A", "o:X/A", "mirror:Nested/-", "o:Nested/-",
                                             "mirror:Nobody/-"}));
}

TEST_F(KVNotificationCenterTest, DeferredPostsGoOutOncePerPairBySenderThenName) {
    Recorder observer(&log, "o");
    // Registers all three names for any sender, so a pair missing from the log was cancelled and
    // not merely unheard.
    for (const char* name : {"X", "Y", "Z"}) center.AddObserver(&observer, name);
    EXPECT_FALSE(center.IsReady());
    // The pairs are queued out of order on purpose. Six calls give five different pairs, as X from
    // kA comes twice; cancelling Y from kA leaves four. They go out as X and Z for kA, then X and
    // Z for kB.
    center.PostNotificationLater("Z", kB);
    center.PostNotificationLater("X", kB);
    center.PostNotificationLater("Y", kA);
    center.PostNotificationLater("X", kA);
    center.PostNotificationLater("X", kA);
    center.PostNotificationLater("Z", kA);
    center.CancelNotificationLater("Y", kA);
    // This pair was never queued, so cancelling it changes nothing.
    center.CancelNotificationLater("Y", kB);
    EXPECT_TRUE(center.IsReady());
    EXPECT_TRUE(log.empty());
    center.Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"o:X/A", "o:Z/A", "o:X/B", "o:Z/B"}));
    EXPECT_FALSE(center.IsReady());
    log.clear();
    // The first run used up the pairs, so a second one has nothing to send.
    center.Perform();
    EXPECT_TRUE(log.empty());
}

TEST_F(KVNotificationCenterTest, PairsDeferredDuringARunWaitForTheNextRun) {
    Recorder observer(&log, "o");
    center.AddObserver(&observer, "X");
    center.AddObserver(&observer, "Again");
    observer.onNotify = [this](const KVNotification& n) {
        if (n.GetName() != "X") return;
        // Queued while a run is going on, so it belongs to the next run. If the current run picked
        // it up, an observer that keeps deferring posts could keep that run from ending.
        center.PostNotificationLater("Again", kA);
        center.Perform();  // a nested run returns at once
    };
    center.PostNotificationLater("X");
    center.Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"o:X/-"}));
    // The pair queued by the observer is still waiting, so the centre reports work to do even
    // though a run has just finished.
    EXPECT_TRUE(center.IsReady());
    center.Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"o:X/-", "o:Again/A"}));
}

// Before: none. A deferred post whose observer throws must not lose the posts after it.
TEST_F(KVNotificationCenterTest, FailedDeferredRunKeepsTheRemainingPosts) {
    Recorder observer(&log, "o");
    center.AddObserver(&observer, "X");
    center.AddObserver(&observer, "Y");
    observer.onNotify = [](const KVNotification& n) {
        if (n.GetName() == "X") throw std::runtime_error("observer failed");
    };
    center.PostNotificationLater("X", kA);
    center.PostNotificationLater("Y", kA);
    // X sorts before Y for the same sender, so the observer throws on the first pair and the run
    // stops before Y. The exception reaches the caller.
    EXPECT_THROW(center.Perform(), std::runtime_error);
    EXPECT_TRUE(center.IsReady());
    // Delivers the remaining Y. X is not tried again: its single log entry was written before the
    // throw.
    center.Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"o:X/A", "o:Y/A"}));
    EXPECT_FALSE(center.IsReady());
}

// Records the invokers it makes; each invoker reports its destruction.
class RecordingFactory : public KVPeriodicActionFactory {
public:
    // What the centre asked for, plus a flag shared with the invoker. The flag stays readable
    // after the invoker is destroyed; the action pointer does not own anything.
    struct Made {
        KVPeriodicAction* action;
        double intervalSeconds;
        Repeat repeat;
        std::shared_ptr<bool> alive;
    };
    // Points to a list owned by the test, because the factory itself is handed over to SetInstance
    // and its own members would be out of reach afterwards.
    std::vector<Made>* made;

protected:
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action, double intervalSeconds,
                                                           Repeat repeat) override {
        struct Invoker : KVPeriodicActionInvoker {
            Invoker(KVPeriodicAction& a, std::shared_ptr<bool> flag)
                : KVPeriodicActionInvoker(a), alive(std::move(flag)) {}
            // Writes through the shared flag, which the list of records keeps alive as well.
            ~Invoker() override { *alive = false; }
            std::shared_ptr<bool> alive;
        };
        auto alive = std::make_shared<bool>(true);
        made->push_back({&action, intervalSeconds, repeat, alive});
        return std::make_unique<Invoker>(action, alive);
    }
};

TEST(KVNotificationCenterTimerTest, CentreRunsEverySecondUntilDestroyed) {
    std::vector<RecordingFactory::Made> made;
    auto factory = std::make_unique<RecordingFactory>();
    factory->made = &made;
    // Must come before the centre is made, since the centre asks the installed factory for its
    // invoker while it is being constructed.
    KVPeriodicActionFactory::SetInstance(std::move(factory));
    auto center = std::make_unique<KVNotificationCenter>();
    // Takes the recording factory out again so that later centres do not use it. The invoker
    // already made is not affected, as its flag is still true below.
    KVPeriodicActionFactory::Reset();
    ASSERT_EQ(made.size(), 1u);
    // The centre is itself the periodic action, run once a second and repeating; this is how
    // deferred posts go out without an explicit Perform.
    EXPECT_EQ(made[0].action, center.get());
    EXPECT_EQ(made[0].intervalSeconds, 1.0);
    EXPECT_EQ(made[0].repeat, KVPeriodicActionFactory::Repeat::kRepeating);
    EXPECT_TRUE(*made[0].alive);
    // The centre has to take its invoker with it, or a timer could call into a destroyed centre.
    center.reset();
    EXPECT_FALSE(*made[0].alive);
}

TEST_F(KVNotificationCenterTest, ProcessWideCentreIsOneInstance) {
    EXPECT_EQ(&KVNotificationCenter::GetInstance(), KVNotificationCenter::TryGetInstance());
    // The instance is shared by the whole process, so a suppression level left behind by an
    // earlier test would show up here.
    EXPECT_FALSE(KVNotificationCenter::GetInstance().IsSuppressed());
}

}  // namespace
