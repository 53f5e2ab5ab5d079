/*
 * Bundles a message, sender and payload for observers. Name and data are fetched from the message
 * at each call, so the message must still be alive; a null message gives empty strings.
 */
#include "Common/Notify/KVNotification.h"

#include <utility>

#include "Common/Notify/KVMessage.h"

KVNotification::KVNotification(const KVMessage* message, const void* sender)
    : mMessage(message), mSender(sender) {}

KVNotification::KVNotification(const KVMessage* message, const void* sender, std::shared_ptr<void> payload)
    : mMessage(message), mSender(sender), mPayload(std::move(payload)) {}

std::string KVNotification::GetName() const {
    return mMessage ? mMessage->GetName() : std::string();
}

std::string KVNotification::GetData() const {
    return mMessage ? mMessage->GetData() : std::string();
}
