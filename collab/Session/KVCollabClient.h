#pragma once
// KVCollabClient: connects one collaboration session to the collaboration server.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "collab/Net/KVPubSub.h"

class KVCollabController;
class KVCollabPacket;
class KVNetworkIPAddress;

// Owns the pub/sub client of the session's connection and the thread that runs it; publishes
// the controller's packets by their destination, hands every received event to the controller
// as a packet with its publisher, reports connection statuses to the controller's handler and
// watches whether the host and the control holder still broadcast and when each watched
// participant was last heard from. Always owned by a shared pointer; the I/O thread holds it until
// the connection's loop has ended.
class KVCollabClient : public std::enable_shared_from_this<KVCollabClient> {
public:
    using StatusHandler = std::function<void(kv::io_service::KVPubSubStatus& status)>;
    // Statuses the client itself reports.
    static constexpr kv::io_service::KVPubSubStatus kReady = 3;
    static constexpr kv::io_service::KVPubSubStatus kLivenessFailed = 11;
    static constexpr kv::io_service::KVPubSubStatus kIdle = 12;
    static constexpr kv::io_service::KVPubSubStatus kNeverJoined = 6;

    explicit KVCollabClient(KVCollabController* handler);
    ~KVCollabClient();
    KVCollabClient(const KVCollabClient&) = delete;
    KVCollabClient& operator=(const KVCollabClient&) = delete;

    // Publishes the packet; nothing while not connected. Throws std::runtime_error
    // "Unhandled destination." for destination 0 or above 6.
    void Send(KVCollabPacket& packet);
    // As Send, the packet's payload let go once it is in the frame.
    void Send(KVCollabPacket&& packet);
    bool Connect(const KVNetworkIPAddress& server, StatusHandler handler);
    bool IsConnected() const;
    // Leaves the session (waiting at most the leave wait) and lets the I/O thread go.
    void Disconnect();
    std::uint64_t GetConnectionId() const;
    KVCollabController* GetHandler() const { return mHandler; }
    // The handler as the controller that owns it (called before Connect): the connection's threads
    // then hold it while they hand it a packet, and hand nothing once it has gone (they outlive
    // it: a connection leaving keeps its threads until the server answers).
    void SetOwner(std::weak_ptr<KVCollabController> owner);

    void SetRoom(const std::string& room);
    std::string GetRoom() const;

    void ListenForHostBroadcast();
    void ListenForControlBroadcast();
    void NoteHostBroadcast();
    void NoteControlBroadcast();
    bool IsHostBroadcastStale() const;
    bool IsControlBroadcastStale() const;

    // The participants whose silence the host watches: each watched one's time is set now and
    // again whenever a packet it published arrives; unwatched publishers are not kept.
    void WatchParticipant(std::uint64_t id);
    void ForgetParticipant(std::uint64_t id);
    // Whether a watched participant has published nothing for as long as three liveness checks
    // in a row would find a broadcast stale (false for one not watched).
    bool IsParticipantQuiet(std::uint64_t id) const;

    // Whether the I/O thread's connection loop has ended (tests).
    bool HasEnded() const { return mEnded.load(); }

private:
    void Publish(const KVCollabPacket& packet, std::vector<char> frame);
    void Run(std::shared_ptr<KVCollabClient> self);
    bool OnEvent(std::uint64_t publisher, const msgpack::object* arguments);
    void Listen(bool forHost);
    void Report(kv::io_service::KVPubSubStatus& status);
    static bool IsStale(const std::atomic<std::int64_t>& stamp);

    // The handler while a network thread uses it: held through the owner when one is set.
    std::shared_ptr<KVCollabController> Handler() const;

    KVCollabController* mHandler = nullptr;
    std::weak_ptr<KVCollabController> mOwner;
    bool mOwned = false;
    std::unique_ptr<kv::io_service::KVPubSub> mPubSub;
    mutable std::mutex mRoomMutex;
    std::string mRoom;
    std::string mRealm = "realm1";
    std::unique_ptr<std::thread> mIoThread;
    std::atomic<std::int64_t> mHostBroadcastTime{0};
    std::atomic<std::int64_t> mControlBroadcastTime{0};
    StatusHandler mStatusHandler;
    std::atomic<bool> mEnded{false};
    mutable std::mutex mHeardMutex;
    std::unordered_map<std::uint64_t, std::int64_t> mHeardAt;
};
