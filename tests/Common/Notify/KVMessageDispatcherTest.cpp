// Routing of messages by name through a message dispatcher to its handlers.
#include "Common/Notify/KVMessageDispatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVMessageHandler.h"

namespace {

// Checks which handlers a dispatcher calls for a message name, and what happens when either side
// is destroyed, moved or added to while in use. Tests attach recording handlers through
// SetDispatcher, send messages and compare a shared log whose entries read id:name, such as h:X.
// The log belongs to the test and is declared before the handlers, so it outlives the raw pointers
// they keep to it. An optional callback lets a test change the set of handlers in the middle of a
// delivery.
class Handler : public KVMessageHandler {
public:
    Handler(std::vector<std::string>* log, std::string id, std::vector<std::string> names)
        : mLog(log), mId(std::move(id)) {
        // The name list is inherited, so it cannot go in the initializer list. The tests attach a
        // handler after this has run, when its names are known.
        mMessageNames = std::move(names);
    }
    void HandleMessage(const KVMessage& message) override {
        mLog->push_back(mId + ":" + message.GetName());
        // Runs after the entry is written, so the log already shows this call when the callback
        // destroys or attaches another handler.
        if (onMessage) onMessage();
    }
    std::function<void()> onMessage;

private:
    std::vector<std::string>* mLog;
    std::string mId;
};

TEST(KVMessageDispatcherTest, HandlerWithTwoNamesIsCalledOncePerMessage) {
    std::vector<std::string> log;
    KVMessageDispatcher dispatcher;
    Handler handler(&log, "h", {"Tab Key Received", "Watermark Changed"});
    handler.SetDispatcher(&dispatcher);
    dispatcher.SendMessage(KVGenericMessage("Tab Key Received"));
    dispatcher.SendMessage(KVGenericMessage("Watermark Changed"));
    // No handler lists this name, so the message is dropped and the log stays at two entries.
    dispatcher.SendMessage(KVGenericMessage("Unknown"));
    EXPECT_EQ(log, (std::vector<std::string>{"h:Tab Key Received", "h:Watermark Changed"}));
    EXPECT_EQ(handler.GetDispatcher(), &dispatcher);
}

TEST(KVMessageDispatcherTest, NullHandlerDoesNothing) {
    KVMessageDispatcher dispatcher;
    dispatcher.RegisterHandler(nullptr);
    dispatcher.UnregisterHandler(nullptr);
    dispatcher.SendMessage(KVGenericMessage("X"));
}

TEST(KVMessageDispatcherTest, HandlerMovedToAnotherDispatcherHearsOnlyThatOne) {
    std::vector<std::string> log;
    KVMessageDispatcher first;
    KVMessageDispatcher second;
    Handler handler(&log, "h", {"X"});
    handler.SetDispatcher(&first);
    // There is no detach in between: this call must also drop the registration at the first
    // dispatcher, or X would be logged twice below.
    handler.SetDispatcher(&second);
    first.SendMessage(KVGenericMessage("X"));
    second.SendMessage(KVGenericMessage("X"));
    EXPECT_EQ(log, std::vector<std::string>{"h:X"});
    handler.SetDispatcher(nullptr);
    second.SendMessage(KVGenericMessage("X"));
    EXPECT_EQ(log, std::vector<std::string>{"h:X"});
}

TEST(KVMessageDispatcherTest, DestroyedDispatcherDetachesItsHandlers) {
    std::vector<std::string> log;
    auto dispatcher = std::make_unique<KVMessageDispatcher>();
    auto handler = std::make_unique<Handler>(&log, "h", std::vector<std::string>{"X"});
    handler->SetDispatcher(dispatcher.get());
    // The dispatcher goes first while the handler is still attached, so it has to clear the
    // handler's pointer back to itself.
    dispatcher.reset();
    EXPECT_EQ(handler->GetDispatcher(), nullptr);
    handler.reset();  // must not touch the destroyed dispatcher
}

TEST(KVMessageDispatcherTest, DestroyedHandlerUnregistersItself) {
    std::vector<std::string> log;
    KVMessageDispatcher dispatcher;
    auto handler = std::make_unique<Handler>(&log, "h", std::vector<std::string>{"X"});
    handler->SetDispatcher(&dispatcher);
    // The handler goes first here. A registration left behind would make the next send call a
    // destroyed object.
    handler.reset();
    dispatcher.SendMessage(KVGenericMessage("X"));
    EXPECT_TRUE(log.empty());
}

// Before: a handler destroyed by an earlier handler of the same message was still called.
TEST(KVMessageDispatcherTest, HandlerRemovedDuringDeliveryIsNotCalled) {
    std::vector<std::string> log;
    KVMessageDispatcher dispatcher;
    std::array<std::unique_ptr<Handler>, 2> pair;
    pair[0] = std::make_unique<Handler>(&log, "a", std::vector<std::string>{"X"});
    pair[1] = std::make_unique<Handler>(&log, "b", std::vector<std::string>{"X"});
    // Heap addresses can come in either order, so the handler at the lower address is chosen to
    // remove the other. The test counts on delivery in address order; called the other way round,
    // both would log.
    Handler* first = pair[0].get() < pair[1].get() ? pair[0].get() : pair[1].get();
    std::unique_ptr<Handler>& second = pair[0].get() < pair[1].get() ? pair[1] : pair[0];
    // Captures the array slot by reference, so the reset destroys the handler that the slot owns.
    // It runs during the send, after the loop over the array has ended.
    first->onMessage = [&second] { second.reset(); };
    for (auto& handler : pair) handler->SetDispatcher(&dispatcher);
    dispatcher.SendMessage(KVGenericMessage("X"));
    // Checks the count alone, because whether a:X or b:X is logged depends on the addresses.
    EXPECT_EQ(log.size(), 1u);
}

TEST(KVMessageDispatcherTest, HandlerAddedDuringDeliveryWaitsForTheNextMessage) {
    std::vector<std::string> log;
    KVMessageDispatcher dispatcher;
    Handler first(&log, "first", {"X"});
    Handler late(&log, "late", {"X"});
    // Attaches the second handler while X is being delivered. It listens for X too, so an entry
    // late:X would mean it joined the running delivery.
    first.onMessage = [&] { late.SetDispatcher(&dispatcher); };
    first.SetDispatcher(&dispatcher);
    dispatcher.SendMessage(KVGenericMessage("X"));
    EXPECT_EQ(log, std::vector<std::string>{"first:X"});
}

}  // namespace
