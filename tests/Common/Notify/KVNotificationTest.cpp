// What a notification and the generic message carry.
#include "Common/Notify/KVNotification.h"

#include <gtest/gtest.h>

#include <memory>

#include "Common/Notify/KVGenericMessage.h"

namespace {

// Checks what a notification hands on from its message, sender and payload, and that the generic
// message defaults to empty data. A null message is allowed and reads as an empty name and empty
// data, while the sender is still carried.
TEST(KVNotificationTest, WithoutMessageNameAndDataAreEmpty) {
    const int sender = 0;
    const KVNotification wakeUp(nullptr, &sender);
    EXPECT_EQ(wakeUp.GetName(), "");
    EXPECT_EQ(wakeUp.GetData(), "");
    EXPECT_EQ(wakeUp.GetSender(), &sender);
    EXPECT_EQ(wakeUp.GetPayload(), nullptr);
}

TEST(KVNotificationTest, CarriesTheMessageAndSharesThePayload) {
    const KVGenericMessage message("Text Changed", "12-40");
    auto payload = std::make_shared<int>(5);
    const KVNotification notification(&message, nullptr, payload);
    EXPECT_EQ(notification.GetName(), "Text Changed");
    EXPECT_EQ(notification.GetData(), "12-40");
    EXPECT_EQ(notification.GetSender(), nullptr);
    EXPECT_EQ(notification.GetPayload(), payload);
    // One owner is the local pointer and the other the notification, so the payload is shared and
    // not copied.
    EXPECT_EQ(payload.use_count(), 2);
}

TEST(KVNotificationTest, GenericMessageWithoutDataHasEmptyData) {
    const KVGenericMessage message("Theme changed");
    EXPECT_EQ(message.GetName(), "Theme changed");
    EXPECT_EQ(message.GetData(), "");
}

}  // namespace
