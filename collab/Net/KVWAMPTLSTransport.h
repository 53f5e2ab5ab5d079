#pragma once
// KVWAMPTLSTransport: WAMP messages over RawSocket framing on one TLS connection.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <msgpack.hpp>

namespace kv::wamp {

// What the transport hands its attached WAMP session: each received message (a msgpack array)
// and the end of the connection.
class KVWAMPTransportHandler {
public:
    virtual ~KVWAMPTransportHandler() = default;
    // One WAMP message. May throw KVProtocolError, which closes the connection.
    virtual void OnMessage(msgpack::object_handle&& message) = 0;
    // The receive loop ended: `protocolError` when the peer broke the framing or the messages.
    virtual void OnReceiveEnded(bool protocolError, const std::string& reason) = 0;
};

// One TCP connection secured with TLS 1.2, the RawSocket handshake (maximum length 2^24, msgpack)
// and length-prefixed msgpack frames both ways. The host name is checked against the server's
// certificate and sent as SNI. Every peer input is bounded: frames above 16 MiB, ping payloads
// above 64 KiB and unknown frame types close the connection before anything is allocated for
// them; a ping is answered with a pong. Every operation runs on the thread of the I/O context;
// always owned by a shared pointer.
class KVWAMPTLSTransport : public std::enable_shared_from_this<KVWAMPTLSTransport> {
public:
    // Outcome of Connect: kConnected, or which step failed (and `message` why).
    enum class ConnectResult { kConnected, kNetworkFailed, kTLSFailed, kHandshakeRefused };
    using ConnectHandler = std::function<void(ConnectResult result, const std::string& message)>;

    static constexpr std::uint32_t kMaxMessageLength = 1u << 24;
    static constexpr std::uint32_t kMaxPingLength = 1u << 16;

    KVWAMPTLSTransport(boost::asio::io_context& io, boost::asio::ssl::context& tls,
                       boost::asio::ip::tcp::endpoint endpoint, std::string hostName, bool debug);
    ~KVWAMPTLSTransport();
    KVWAMPTLSTransport(const KVWAMPTLSTransport&) = delete;
    KVWAMPTLSTransport& operator=(const KVWAMPTLSTransport&) = delete;

    // Connects, runs the TLS and RawSocket handshakes and starts receiving; `done` runs once, on
    // the I/O thread.
    void Connect(ConnectHandler done);
    // Sends close_notify; the TCP socket closes when the transport is destroyed.
    void Disconnect();
    bool IsConnected() const;
    // Writes one message (header and body back to back); throws KVNetworkError "write".
    void Send(const msgpack::sbuffer& body);
    // The same for a body in pieces (a large argument referenced where it lies, never copied
    // into one buffer).
    void Send(const msgpack::vrefbuffer& body);

    // The handler is held weakly: it (the session) owns the transport, and whoever made both
    // owns the handler; a handler gone is as none attached.
    void Attach(const std::shared_ptr<KVWAMPTransportHandler>& handler);
    void Detach();
    bool HasHandler() const { return !mHandler.expired(); }

    // Reads every msgpack array of one message body in order, within the limits a peer's messages
    // are held to; throws KVProtocolError or msgpack's errors for anything else.
    static void ReadMessages(const char* body, std::size_t size,
                             const std::function<void(msgpack::object_handle&&)>& deliver);
    // As ReadMessages; a text or bytes object of kReferencedBytes or more is read where it lies in
    // the body, which each message holding one keeps alive: a large argument is never copied.
    static void ReadMessages(const std::shared_ptr<const std::vector<char>>& body,
                             const std::function<void(msgpack::object_handle&&)>& deliver);
    static constexpr std::size_t kReferencedBytes = 64u << 10;
    // The outcome of the RawSocket handshake reply: empty when accepted, else the failure text.
    static std::string CheckHandshakeReply(const std::array<std::uint8_t, 4>& reply);

private:
    void OnTCPConnected(const boost::system::error_code& error);
    void OnTLSHandshake(const boost::system::error_code& error);
    void OnHandshakeReply(const boost::system::error_code& error);
    void ReadHeader();
    void OnHeader(const boost::system::error_code& error);
    void OnBody(const boost::system::error_code& error, bool ping);
    void Deliver();
    void EndReceiving(bool protocolError, const std::string& reason);
    void Finish(ConnectResult result, const std::string& message);
    void Debug(const std::string& line) const;
    void WriteFrame(std::uint8_t type, const char* data, std::size_t size);
    void WriteFrame(std::uint8_t type, const std::vector<boost::asio::const_buffer>& pieces);

    boost::asio::io_context& mIo;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> mSocket;
    boost::asio::ip::tcp::endpoint mEndpoint;
    std::string mHostName;
    ConnectHandler mConnectHandler;
    boost::asio::steady_timer mConnectTimer;
    std::weak_ptr<KVWAMPTransportHandler> mHandler;
    std::array<std::uint8_t, 4> mHandshake{};
    std::array<std::uint8_t, 4> mHeader{};
    std::vector<char> mBody;
    bool mReceiving = false;
    bool mDebug = false;
};

}  // namespace kv::wamp
