#pragma once
// What an observer receives: a message, its sender and an optional shared payload.

#include <memory>
#include <string>

class KVMessage;

// Short-lived value made by the poster for one dispatch; neither the message nor the sender is
// owned, and observers must not keep the message pointer beyond the call.
class KVNotification {
public:
    // message and sender may be null; the payload stays empty.
    KVNotification(const KVMessage* message, const void* sender);
    // Shares the payload (may be empty).
    KVNotification(const KVMessage* message, const void* sender, std::shared_ptr<void> payload);

    // The message's name, or the empty string when there is no message (a main-thread wake-up).
    std::string GetName() const;
    // The message's data string, or the empty string when there is no message.
    std::string GetData() const;
    const void* GetSender() const { return mSender; }
    const KVMessage* GetMessage() const { return mMessage; }
    const std::shared_ptr<void>& GetPayload() const { return mPayload; }

private:
    const KVMessage* mMessage;
    const void* mSender;
    std::shared_ptr<void> mPayload;
};
