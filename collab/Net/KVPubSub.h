#pragma once
// KVPubSub: the collaboration client's connection to the collaboration server.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <msgpack.hpp>

#include "collab/Net/KVBlockingQueue.h"

namespace kv::wamp {
class KVWAMPSession;
class KVWAMPTLSTransport;
}  // namespace kv::wamp

namespace kv::io_service {

// The status of a collaboration connection. Values of 6 and above mean the connection is lost
// or was never made.
using KVPubSubStatus = int;
namespace KVPubSubStatusCode {
inline constexpr KVPubSubStatus kNone = 0;             // before anything happened
inline constexpr KVPubSubStatus kConnected = 1;        // TCP, TLS and RawSocket handshakes done
inline constexpr KVPubSubStatus kLeft = 2;             // left the realm or stopping
inline constexpr KVPubSubStatus kReady = 3;            // the private channel is subscribed
inline constexpr KVPubSubStatus kKeepWorking = 4;      // the answer to the idle question: go on
inline constexpr KVPubSubStatus kNoConnection = 6;     // resolve, connect or handshake failed
inline constexpr KVPubSubStatus kJoinFailed = 7;       // the session could not join the realm
inline constexpr KVPubSubStatus kSubscribeFailed = 8;  // the private channel was refused
inline constexpr KVPubSubStatus kLivenessFailed = 11;  // the liveness check failed repeatedly
inline constexpr KVPubSubStatus kIdle = 12;            // the idle question is due
inline constexpr KVPubSubStatus kProtocolError = 14;   // a peer broke the WAMP protocol
inline constexpr KVPubSubStatus kOtherError = 16;      // any other failure (TLS refused)
}  // namespace KVPubSubStatusCode

// One connection: resolves the server, connects through the TLS transport, joins the realm,
// learns or takes the room, subscribes to the broadcast topic and the room's private channel,
// hands every event to its owner and publishes the owner's requests from a send queue on a
// thread of its own. A timer thread checks every liveness interval that the server (or the
// owner's own test) still answers, and asks the owner after a long idle time whether to go on.
// The owner calls run on its I/O thread; publish, leave, stop and set_liveness_handlers may be
// called from any thread while run blocks.
class KVPubSub {
public:
    using ReadyHandler = std::function<void()>;
    // An event: the publisher's session id (0 when undisclosed) and the arguments (an array
    // object, null when none). Answers whether it counts as activity.
    using EventHandler = std::function<bool(std::uint64_t publisher, const msgpack::object* arguments)>;
    // Asked when the liveness check has failed too often: true stops the connection.
    using PingFailureHandler = std::function<bool()>;
    // Asked when the session has been idle: the owner sets true to go on.
    using IdleCheckHandler = std::function<void(std::promise<bool>& answer)>;
    using StampHandler = std::function<void()>;
    // The owner's own liveness test, in place of the still-there call: true while alive.
    using LivenessCheck = std::function<std::future<bool>()>;

    // Publish request codes.
    enum Code {
        kToAll = 0,
        kToOthers = 1,
        kToRecipients = 2,
        kLeave = 3,
        kToAllQuiet = 4,
        kToOthersQuiet = 5,
        kToRecipientsQuiet = 6
    };

    static inline const std::string kRoomIdProcedure = "com.korvel.collab.get_room_id";
    static inline const std::string kStillThereProcedure = "com.korvel.collab.still_there";
    static inline const std::string kPrivatePrefix = "com.korvel.collab.private.";
    static inline const std::string kTestPrefix = "com.korvel.collab.test.unit.";
    static inline const std::string kBroadcastTopic = "com.korvel.collab.broadcast";

    // `extraCertificates`: PEM text of further trusted certificate authorities (may be null);
    // the system's trust store is always used.
    KVPubSub(std::shared_ptr<const std::string> extraCertificates, std::string host, int port,
             std::chrono::milliseconds leaveWait);
    ~KVPubSub();
    KVPubSub(const KVPubSub&) = delete;
    KVPubSub& operator=(const KVPubSub&) = delete;

    void set_room(const std::string& room);
    std::string room() const;
    // The channel of a room: the room itself when it holds the test prefix, else the private
    // prefix and the room.
    static std::string channel_for(const std::string& room);

    // Blocks for the connection's whole life.
    void run(const std::string& realm, ReadyHandler ready, EventHandler event, PingFailureHandler pingFailure,
             IdleCheckHandler idleCheck);
    void set_liveness_handlers(StampHandler stamp, LivenessCheck check);
    void publish(int code, std::vector<std::vector<char>> arguments);
    void publish(int code, std::vector<std::uint64_t> recipients, std::vector<std::vector<char>> arguments);
    // Asks to leave the realm; the future becomes true once left.
    std::shared_future<bool> leave();
    void stop();
    KVPubSubStatus status() const { return mStatus.load(); }
    std::uint64_t session_id() const;
    // A timer on the timer thread's context, for the owner's own timeouts.
    std::unique_ptr<boost::asio::steady_timer> make_timer();
    // Whether the owner's idle question is open (tests).
    bool IsIdleQuestionOpen() const;

    // Arms the checks; posted to the timer thread.
    void reset_server_ping();
    void reset_idle_check();

private:
    struct Request {
        int code = -1;
        std::vector<std::uint64_t> recipients;
        std::vector<std::vector<char>> arguments;
    };

    void OnTransportConnected(int result, const std::string& message);
    void OnJoined();
    void Subscribe();
    void SendLoop();
    void DoLeave();
    void TimerLoop();
    void OnPingTimer();
    bool CheckLiveness();
    void OnIdleTimer();
    void FulfilLeave(bool value);
    void StopTimers();
    void Fail(KVPubSubStatus status, const std::string& message);
    void ErrorLine(const std::string& text) const;

    std::shared_ptr<const std::string> mExtraCertificates;
    std::string mHost;
    int mPort = 0;
    std::chrono::milliseconds mLeaveWait;
    std::string mRealm;

    boost::asio::io_context mIo;
    std::shared_ptr<kv::wamp::KVWAMPTLSTransport> mTransport;
    std::shared_ptr<kv::wamp::KVWAMPSession> mSession;
    ReadyHandler mReady;
    EventHandler mEvent;
    PingFailureHandler mPingFailure;
    IdleCheckHandler mIdleCheck;

    mutable std::mutex mHandlersMutex;
    StampHandler mStamp;
    LivenessCheck mLivenessCheck;

    mutable std::mutex mRoomMutex;
    std::string mRoom;

    std::mutex mLeaveMutex;
    std::promise<bool> mLeavePromise;
    std::shared_future<bool> mLeaveFuture;
    bool mLeaveFulfilled = false;

    boost::asio::io_context mTimerIo;
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    std::mutex mWorkMutex;
    std::unique_ptr<WorkGuard> mWorkGuard;  // keeps the timer loop running until leave or destruction
    boost::asio::steady_timer mPingTimer;
    boost::asio::steady_timer mIdleTimer;
    int mPingFailures = 0;
    mutable std::mutex mIdleMutex;
    std::shared_ptr<std::promise<bool>> mIdlePromise;
    std::future<void> mIdleTask;

    std::atomic<KVPubSubStatus> mStatus{KVPubSubStatusCode::kNone};
    std::atomic<bool> mIoEnded{false};
    std::atomic<bool> mSubscribed{false};
    KVBlockingQueue<Request> mSendQueue;
    std::thread mSendThread;
    std::thread mTimerThread;
    std::once_flag mTimerStarted;
};

}  // namespace kv::io_service
