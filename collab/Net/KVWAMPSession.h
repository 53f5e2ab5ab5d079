#pragma once
// KVWAMPSession: the client side of one WAMP session (join, subscribe, publish, call, leave).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <msgpack.hpp>

#include "collab/Net/KVWAMPTLSTransport.h"

namespace kv::wamp {

// Publish options, as the router reads them: `eligible`, when not empty, names the only
// receivers; `disclose_me` asks the router to tell the receivers who published.
struct KVPublishOptions {
    bool excludeMe = true;
    bool discloseMe = true;
    std::vector<std::uint64_t> eligible;
};

// A call's outcome: the result's positional arguments (kept alive by their zone), or the error.
struct KVCallResult {
    bool ok = false;
    std::string error;
    std::shared_ptr<msgpack::object_handle> message;
    const msgpack::object* arguments = nullptr;  // the result's argument array; null when none
};

// Runs one WAMP session over an attached transport, with the standard's reading of the options.
// Every received message is checked field by field: a field of the wrong type or a message out
// of place throws KVProtocolError, which ends the connection. Operations may be called from any
// thread; they are handed to the I/O context, where every message is written. Callbacks run on
// the I/O thread.
class KVWAMPSession : public KVWAMPTransportHandler, public std::enable_shared_from_this<KVWAMPSession> {
public:
    // An event: the publisher's session id (0 when undisclosed) and the positional arguments
    // (an array object, or null when the event has none).
    using EventHandler = std::function<void(std::uint64_t publisher, const msgpack::object* arguments)>;
    using JoinHandler = std::function<void(bool joined, const std::string& reason)>;
    using SubscribeHandler =
        std::function<void(bool subscribed, std::uint64_t subscription, const std::string& error)>;
    using CallHandler = std::function<void(const KVCallResult& result)>;
    using LeaveHandler = std::function<void(const std::string& reason)>;
    // The connection ended; `protocolError` when a peer broke the protocol.
    using EndHandler = std::function<void(bool protocolError, const std::string& reason)>;

    KVWAMPSession(boost::asio::io_context& io, std::shared_ptr<KVWAMPTLSTransport> transport);

    void SetEndHandler(EndHandler handler) { mEndHandler = std::move(handler); }
    void Join(const std::string& realm, JoinHandler done);
    void Subscribe(const std::string& topic, EventHandler onEvent, SubscribeHandler done);
    void Publish(const std::string& topic, const KVPublishOptions& options,
                 std::vector<std::vector<char>> arguments);
    // `timeoutMs` 0 sends no timeout option.
    void Call(const std::string& procedure, std::uint32_t timeoutMs, CallHandler done);
    void Leave(const std::string& reason, LeaveHandler done);
    // Fails every outstanding request; nothing more is sent.
    void Abandon(const std::string& reason);

    std::uint64_t GetSessionId() const;

    void OnMessage(msgpack::object_handle&& message) override;
    void OnReceiveEnded(bool protocolError, const std::string& reason) override;

    // The largest session id the standard allows (2^53).
    static constexpr std::uint64_t kMaxId = 1ull << 53;

private:
    void Write(const msgpack::sbuffer& body);
    void Write(const msgpack::vrefbuffer& body);
    std::uint64_t NextRequest() { return ++mLastRequest; }
    void OnWelcome(const msgpack::object_array& fields);
    void OnAbort(const msgpack::object_array& fields);
    void OnGoodbye(const msgpack::object_array& fields);
    void OnError(const msgpack::object_array& fields);
    void OnSubscribed(const msgpack::object_array& fields);
    void OnEvent(const msgpack::object_array& fields, const std::shared_ptr<msgpack::object_handle>& message);
    void OnResult(const msgpack::object_array& fields,
                  const std::shared_ptr<msgpack::object_handle>& message);

    boost::asio::io_context& mIo;
    std::shared_ptr<KVWAMPTLSTransport> mTransport;
    EndHandler mEndHandler;
    JoinHandler mJoinHandler;
    LeaveHandler mLeaveHandler;
    std::map<std::uint64_t, std::pair<EventHandler, SubscribeHandler>> mPendingSubscriptions;
    std::map<std::uint64_t, EventHandler> mSubscriptions;
    std::map<std::uint64_t, CallHandler> mPendingCalls;
    std::uint64_t mLastRequest = 0;
    mutable std::mutex mIdMutex;
    std::uint64_t mSessionId = 0;
    bool mGoodbyeSent = false;
    bool mEnded = false;
};

}  // namespace kv::wamp
