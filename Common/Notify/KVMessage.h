#pragma once
// Base of every message that travels through a notification centre or a message dispatcher.

#include <string>

// A named message; typed messages override GetName with their fixed name and carry their own
// payload in members that the receiver reads after a checked downcast.
class KVMessage {
public:
    virtual ~KVMessage() = default;

    // The notification name, compared byte for byte by the centre.
    virtual std::string GetName() const = 0;
    // The message's data string; empty unless the message carries one.
    virtual std::string GetData() const;

protected:
    KVMessage() = default;
    KVMessage(const KVMessage&) = default;
    KVMessage& operator=(const KVMessage&) = default;
};
