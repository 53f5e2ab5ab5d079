#pragma once
// KVCollabPacketHandler: an object that handles collaboration packets.

class KVCollabPacket;

// The session controller, the chat controller and the controller's delegate handle packets.
class KVCollabPacketHandler {
public:
    virtual ~KVCollabPacketHandler() = default;
    virtual void HandlePacket(const KVCollabPacket& packet) = 0;
};
