// Observable values: the shared default delegate, replaced delegates, change handlers, identity.
#include "Common/Notify/KVValueBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/Core/KVIdentityObject.h"
#include "Common/Notify/KVAttributeValue.h"
#include "Common/Notify/KVAttributeValueChangeNotificationHandlerBase.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVValueBaseDelegate.h"

namespace {

using NumberValue = KVAttributeValue<double>;

// Records every notification it is sent.
class RecordingHandler : public KVAttributeValueChangeNotificationHandlerBase {
public:
    void Notify(const KVNotification& notification) override {
        names.push_back(notification.GetName());
        senders.push_back(notification.GetSender());
    }
    std::vector<std::string> names;
    std::vector<const void*> senders;
};

// Counts the changes it is told about instead of posting them.
class CountingDelegate : public KVValueBaseDelegate {
public:
    // Does not pass the change on to the centre, so with this delegate in place registered
    // handlers hear nothing.
    void ValueChanged(KVValueBase& value) override {
        ++count;
        last = &value;
    }
    int count = 0;
    const KVValueBase* last = nullptr;
};

TEST(KVValueBaseTest, TwoValuesShareTheDefaultDelegate) {
    NumberValue first;
    NumberValue second;
    // The accessor gives a weak pointer. Locking it keeps the delegate alive for the comparisons,
    // and the null check rules out that they match merely because all are empty.
    const std::shared_ptr<KVValueBaseDelegate> shared = KVValueBase::GetDefaultDelegate().lock();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(first.GetDelegate().lock(), shared);
    EXPECT_EQ(second.GetDelegate().lock(), shared);
}

TEST(KVValueBaseTest, ConcurrentFirstUseMakesOneDefaultDelegate) {
    constexpr int kThreads = 8;
    // One slot per thread, sized before the threads start, so the threads write to separate
    // elements and need no lock.
    std::vector<std::shared_ptr<KVValueBaseDelegate>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(
            [&seen, i] { seen[static_cast<std::size_t>(i)] = KVValueBase::GetDefaultDelegate().lock(); });
    }
    // Joining makes the writes of all threads visible before the slots are compared.
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (const auto& delegate : seen) EXPECT_EQ(delegate, seen[0]);
}

TEST(KVValueBaseTest, ValuesDoNotKeepTheDefaultDelegateAlive) {
    NumberValue value;
    // The process-wide pointer and the one taken here; the value holds only a weak reference.
    EXPECT_EQ(value.GetDelegate().lock().use_count(), 2);
}

TEST(KVValueBaseTest, AReplacedDelegateIsToldOfChanges) {
    NumberValue value;
    auto delegate = std::make_shared<CountingDelegate>();
    // The value holds its delegate weakly, so the test must keep its own pointer for as long as
    // changes are to be counted.
    value.SetDelegate(delegate);
    RecordingHandler handler;
    handler.Register(value);
    // Setting the value from text is the change that reaches the delegate, once and with the value
    // itself as argument.
    value.FromString("3");
    EXPECT_EQ(delegate->count, 1);
    EXPECT_EQ(delegate->last, &value);
    EXPECT_TRUE(handler.names.empty());  // the replacement posts nothing
    handler.Unregister();
}

TEST(KVValueBaseTest, AReplacedDelegateThatDiedMakesChangesSilent) {
    NumberValue value;
    auto delegate = std::make_shared<CountingDelegate>();
    value.SetDelegate(delegate);
    // Drops the last owner. The value does not fall back to the default delegate, or the handler
    // registered below would hear the change.
    delegate.reset();
    RecordingHandler handler;
    handler.Register(value);
    value.FromString("4");
    // The change itself still takes place; just the announcement is lost.
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_TRUE(handler.names.empty());
    handler.Unregister();
}

TEST(KVValueBaseTest, HandlerHearsItsOwnValueOnly) {
    NumberValue watched;
    NumberValue other;
    RecordingHandler handler;
    handler.Register(watched);
    // Both values post the same name through the shared delegate, so the sender alone keeps this
    // change from the handler.
    other.FromString("1");
    EXPECT_TRUE(handler.names.empty());
    watched.FromString("2");
    EXPECT_EQ(handler.names, std::vector<std::string>{"KVAttributeValueChangeNotification"});
    // The sender is the address the value gives for itself as a subject, which need not equal the
    // address of the value object.
    EXPECT_EQ(handler.senders, std::vector<const void*>{watched.GetSubjectSender()});
    handler.Unregister();
}

TEST(KVValueBaseTest, HandlerHearsDocumentWillSaveFromAnySender) {
    NumberValue watched;
    RecordingHandler handler;
    handler.Register(watched);
    int document = 0;
    // The sender is an unrelated local variable. The handler hears it because, unlike value
    // changes, this name is registered for any sender.
    KVNotificationCenter::GetInstance().PostNotification("document will save", &document);
    EXPECT_EQ(handler.names, std::vector<std::string>{"document will save"});
    handler.Unregister();
}

TEST(KVValueBaseTest, UnregisteredHandlerHearsNothing) {
    NumberValue watched;
    RecordingHandler handler;
    handler.Register(watched);
    handler.Unregister();
    // Tries both kinds of registration, the one for the value and the one for saving, so a handler
    // that dropped just one of them would fail.
    watched.FromString("2");
    KVNotificationCenter::GetInstance().PostNotification("document will save");
    EXPECT_TRUE(handler.names.empty());
}

TEST(KVValueBaseTest, DestroyedHandlerLeavesNoRegistration) {
    auto watched = std::make_unique<NumberValue>();
    {
        // Leaves the scope without a call to Unregister, so its destruction has to remove the
        // registrations.
        RecordingHandler handler;
        handler.Register(*watched);
    }
    // Before, the centre would have called into the destroyed handler here.
    watched->FromString("5");
    SUCCEED();
}

// An identity base that is not the first base of its object.
class Padding {
public:
    virtual ~Padding() = default;
    int data = 0;
};
// The identity base comes second, so its address differs from that of the whole object. That makes
// the test able to tell which of the two is returned.
class Scripted : public Padding, public KVIdentityObject {};

TEST(KVIdentityObjectTest, IdentityIsTheIdentityBaseOfTheObject) {
    Scripted object;
    KVIdentityObject& base = object;
    EXPECT_EQ(base.GetIdentity(), &base);
    // Goes through a const reference to check that the identity is the same address there.
    EXPECT_EQ(std::as_const(base).GetIdentity(), &base);
}

}  // namespace
