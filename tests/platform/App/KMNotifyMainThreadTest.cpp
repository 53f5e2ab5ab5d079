// The Linux main-thread notifier wakes its target later, on the application's thread.
#include "platform/App/KMNotifyMainThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/App/KVNotifyMainThreadFactory.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVObserver.h"
#include "platform/App/KMPlatform.h"

namespace {

class Target : public KVObserver {
public:
    void Notify(const KVNotification& notification) override {
        ++calls;
        name = notification.GetName();
        sender = notification.GetSender();
        hasMessage = notification.GetMessage() != nullptr;
        thread = std::this_thread::get_id();
    }
    int calls = 0;
    std::string name = "unset";
    const void* sender = this;
    bool hasMessage = true;
    std::thread::id thread;
};

// Processes queued events until the target was called, for at most a generous number of rounds.
void ProcessEventsUntilCalled(const Target& target, int expected) {
    for (int round = 0; round < 200 && target.calls < expected; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

class KMNotifyMainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::InstallNotifications(); }

    std::unique_ptr<KVNotifyMainThread> Make(Target& target) {
        return KVNotifyMainThreadFactory::GetInstance().CreateNotifyMainThread(&target);
    }
};

TEST_F(KMNotifyMainThreadTest, FactoryMakesTheQtNotifier) {
    Target target;
    auto notifier = Make(target);
    EXPECT_NE(dynamic_cast<KMNotifyMainThread*>(notifier.get()), nullptr);
    EXPECT_EQ(notifier->GetTarget(), &target);
}

TEST_F(KMNotifyMainThreadTest, WakeUpFromAWorkerRunsOnTheMainThreadWithAnEmptyNotification) {
    Target target;
    auto notifier = Make(target);
    std::thread worker([&notifier] { notifier->Notify(); });
    worker.join();
    EXPECT_EQ(target.calls, 0);  // queued, not run on the worker
    ProcessEventsUntilCalled(target, 1);
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(target.thread, std::this_thread::get_id());
    EXPECT_EQ(target.name, "");
    EXPECT_EQ(target.sender, nullptr);
    EXPECT_FALSE(target.hasMessage);
}

TEST_F(KMNotifyMainThreadTest, NotifyOnTheMainThreadDoesNotRunAtOnce) {
    Target target;
    auto notifier = Make(target);
    notifier->Notify();
    notifier->Notify();
    EXPECT_EQ(target.calls, 0);
    ProcessEventsUntilCalled(target, 2);
    EXPECT_EQ(target.calls, 2);
}

// Every wake-up is delivered, none merged, in the order the worker asked for them: three of one
// notifier, and those of three notifiers taking turns.
TEST_F(KMNotifyMainThreadTest, WakeUpsFromAWorkerArriveOnceEachInTheirOrder) {
    Target target;
    auto notifier = Make(target);
    std::vector<int> order;
    struct Recorder : KVObserver {
        Recorder(std::vector<int>& order, int id) : order(order), id(id) {}
        void Notify(const KVNotification&) override { order.push_back(id); }
        std::vector<int>& order;
        int id;
    };
    Recorder first(order, 1), second(order, 2), third(order, 3);
    auto toFirst = KVNotifyMainThreadFactory::GetInstance().CreateNotifyMainThread(&first);
    auto toSecond = KVNotifyMainThreadFactory::GetInstance().CreateNotifyMainThread(&second);
    auto toThird = KVNotifyMainThreadFactory::GetInstance().CreateNotifyMainThread(&third);
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) notifier->Notify();
        toThird->Notify();
        toFirst->Notify();
        toSecond->Notify();
        toFirst->Notify();
        notifier->Notify();
    });
    worker.join();
    EXPECT_EQ(target.calls, 0);
    ProcessEventsUntilCalled(target, 4);
    for (int round = 0; round < 200 && order.size() < 4; ++round) QCoreApplication::processEvents();
    EXPECT_EQ(target.calls, 4);
    EXPECT_EQ((std::vector<int>{3, 1, 2, 1}), order);
}

// Before: none. A wake-up still queued when its notifier goes must not reach the target.
TEST_F(KMNotifyMainThreadTest, DestroyedNotifierDropsItsQueuedWakeUps) {
    Target target;
    Target probe;
    auto notifier = Make(target);
    auto probeNotifier = Make(probe);
    notifier->Notify();
    notifier.reset();
    probeNotifier->Notify();  // queued after the dropped one
    ProcessEventsUntilCalled(probe, 1);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(target.calls, 0);
}

}  // namespace
