/*
 * Opens a TLS connection to a WAMP router and carries MessagePack messages over it in
 * length-prefixed RawSocket frames. Connecting runs as a chain of callbacks (TCP connect, TLS
 * handshake, four-octet RawSocket handshake) under one timer, and its outcome is reported once
 * through the stored connect handler. Success starts a loop that reads a header, then a body,
 * answers pings and passes messages to the attached handler, and asks for the next header only
 * when that is done. The loop keeps the transport alive, while the connecting callbacks hold it
 * weakly. Reads are asynchronous but frames are written with blocking calls, so two writes must
 * never overlap.
 */
#include "collab/Net/KVWAMPTLSTransport.h"

#include <iostream>
#include <memory>
#include <utility>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "collab/Net/KVCollabTimings.h"
#include "collab/Net/KVWAMPError.h"

namespace kv::wamp {

namespace {

// RawSocket frame types in the low three bits of a header's first octet.
constexpr std::uint8_t kFrameRegular = 0;
constexpr std::uint8_t kFramePing = 1;
constexpr std::uint8_t kFramePong = 2;

// Limits on what a peer's message may hold, far below msgpack's own: a WAMP message is a short
// array of small maps; only a payload binary is large.
msgpack::unpack_limit PeerLimits() {
    // A message over one of these limits makes the unpacker throw a subclass of
    // msgpack::unpack_error, which OnBody reports as a protocol error. The array and map limits
    // count the elements of one container, not of the whole message.
    return msgpack::unpack_limit(/*array=*/256, /*map=*/64, /*str=*/KVWAMPTLSTransport::kMaxMessageLength,
                                 /*bin=*/KVWAMPTLSTransport::kMaxMessageLength, /*ext=*/0, /*depth=*/8);
}

// Parses the text only, with no name lookup. The error_code overload makes a host name return
// false instead of throwing.
bool IsAddressLiteral(const std::string& host) {
    boost::system::error_code error;
    boost::asio::ip::make_address(host, error);
    return !error;
}

}  // namespace

KVWAMPTLSTransport::KVWAMPTLSTransport(boost::asio::io_context& io, boost::asio::ssl::context& tls,
                                       boost::asio::ip::tcp::endpoint endpoint, std::string hostName,
                                       bool debug)
    : mIo(io),
      mSocket(io, tls),
      mEndpoint(std::move(endpoint)),
      mHostName(std::move(hostName)),
      mConnectTimer(io),
      mDebug(debug) {}

// Closes the TCP socket directly, without a TLS close_notify. Connecting callbacks still pending
// then find their weak pointer expired and do nothing.
KVWAMPTLSTransport::~KVWAMPTLSTransport() {
    boost::system::error_code ignored;
    mSocket.lowest_layer().close(ignored);
}

// An empty string means the reply was accepted; anything else is the reason for refusal. The
// second octet is read as two halves: 0x30 has serializer 0 and code 3, so it is a refusal for
// reserved bits, while 0xF2 has serializer 2 and is accepted.
std::string KVWAMPTLSTransport::CheckHandshakeReply(const std::array<std::uint8_t, 4>& reply) {
    if (reply[0] != 0x7F) return "invalid handshake frame";
    const int serializer = reply[1] & 0x0F;
    const int code = reply[1] >> 4;
    if (serializer == 0) {
        switch (code) {
            case 0:
                return "illegal error code (0)";
            case 1:
                return "serializer unsupported";
            case 2:
                return "maximum message length unacceptable";
            case 3:
                return "use of reserved bits (unsupported feature)";
            case 4:
                return "maximum connection count reached";
            default:
                // The number shown is the upper half left in place, so code 5 appears as 80.
                return "unknown/reserved error code (" + std::to_string(reply[1] & 0xF0) + ")";
        }
    }
    if (serializer == 1) return "json currently not supported";
    // Serializer 2 is MessagePack, the one OnTLSHandshake asks for.
    if (serializer == 2) return std::string();
    return "rawsocket handshake error: invalid serializer type (" + std::to_string(serializer) + ")";
}

// The transport must already be owned by a shared_ptr, since the callbacks are built from
// weak_from_this. A socket that is already open, which includes an attempt in progress, is
// reported to the new handler at once and the stored handler is left alone.
void KVWAMPTLSTransport::Connect(ConnectHandler done) {
    if (mSocket.lowest_layer().is_open()) {
        done(ConnectResult::kNetworkFailed, "network transport already connected");
        return;
    }
    mConnectHandler = std::move(done);
    SSL* ssl = mSocket.native_handle();
    // The certificate must name the host we asked for; SNI tells a shared server which one.
    if (IsAddressLiteral(mHostName)) {
        // An address is matched against the certificate's IP entries, not its DNS names, and SNI
        // carries only host names, so none is sent here. Both branches must run before the
        // handshake starts, and a mismatch stops it only if the TLS context was set to verify the
        // peer.
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), mHostName.c_str());
    } else {
        // Refuses wildcards that cover part of a label, such as f*.example.com; a whole-label
        // *.example.com still matches.
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        SSL_set1_host(ssl, mHostName.c_str());
        SSL_set_tlsext_host_name(ssl, mHostName.c_str());
    }
    std::weak_ptr<KVWAMPTLSTransport> weak = weak_from_this();
    // A server that accepts and then says nothing must not hold the attempt forever.
    mConnectTimer.expires_after(KVCollabTimings::Get().connectWait);
    // Cancelling cannot recall an expiry that is already queued, and that one arrives without an
    // error, so the empty mConnectHandler is what shows the attempt is over. Closing the socket
    // aborts the step in progress; its callback calls Finish again and finds no handler left.
    mConnectTimer.async_wait([weak](const boost::system::error_code& error) {
        auto self = weak.lock();
        if (error || !self || !self->mConnectHandler) return;
        boost::system::error_code ignored;
        self->mSocket.lowest_layer().close(ignored);
        self->Finish(ConnectResult::kNetworkFailed, "the collaboration server did not answer in time");
    });
    mSocket.lowest_layer().async_connect(mEndpoint, [weak](const boost::system::error_code& error) {
        if (auto self = weak.lock()) self->OnTCPConnected(error);
    });
}

// The handler is moved out before it runs, so later calls do nothing. The explicit null is needed
// because a moved-from std::function has no specified state, and the timer callback tests it.
void KVWAMPTLSTransport::Finish(ConnectResult result, const std::string& message) {
    mConnectTimer.cancel();
    ConnectHandler handler = std::move(mConnectHandler);
    mConnectHandler = nullptr;
    if (handler) handler(result, message);
}

void KVWAMPTLSTransport::OnTCPConnected(const boost::system::error_code& error) {
    if (error) {
        Finish(ConnectResult::kNetworkFailed, "connect: " + error.message());
        return;
    }
    boost::system::error_code ignored;
    // Sends small frames at once instead of holding them to be merged. A failure costs only
    // latency, so it is ignored.
    mSocket.lowest_layer().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    std::weak_ptr<KVWAMPTLSTransport> weak = weak_from_this();
    mSocket.async_handshake(boost::asio::ssl::stream_base::client,
                            [weak](const boost::system::error_code& handshakeError) {
                                if (auto self = weak.lock()) self->OnTLSHandshake(handshakeError);
                            });
}

void KVWAMPTLSTransport::OnTLSHandshake(const boost::system::error_code& error) {
    if (error) {
        std::string reason = error.message();
        // The handshake error itself is generic; the verify result adds which certificate check
        // failed.
        const long verify = SSL_get_verify_result(mSocket.native_handle());
        if (verify != X509_V_OK) reason += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
        Finish(ConnectResult::kTLSFailed, "TLS handshake: " + reason);
        return;
    }
    // 0xF2 asks for serializer 2 in its low half and announces in its high half, 15, that messages
    // up to 2^(9+15) octets are accepted. The last two octets are reserved and must be zero.
    mHandshake = {0x7F, 0xF2, 0x00, 0x00};
    boost::system::error_code writeError;
    // This write is finished when it returns, which is why the same array can take the reply
    // below.
    boost::asio::write(mSocket, boost::asio::buffer(mHandshake), writeError);
    if (writeError) {
        Finish(ConnectResult::kNetworkFailed, "rawsocket handshake write: " + writeError.message());
        return;
    }
    std::weak_ptr<KVWAMPTLSTransport> weak = weak_from_this();
    boost::asio::async_read(mSocket, boost::asio::buffer(mHandshake),
                            [weak](const boost::system::error_code& readError, std::size_t) {
                                if (auto self = weak.lock()) self->OnHandshakeReply(readError);
                            });
}

void KVWAMPTLSTransport::OnHandshakeReply(const boost::system::error_code& error) {
    if (error) {
        Debug("rawsocket handshake error: " + error.message());
        Finish(ConnectResult::kNetworkFailed, "async_read: " + error.message());
        return;
    }
    Debug("RawSocket handshake reply received");
    const std::string failure = CheckHandshakeReply(mHandshake);
    if (!failure.empty()) {
        Finish(ConnectResult::kHandshakeRefused, failure);
        return;
    }
    Debug("connect successful: valid handshake");
    // EndReceiving does nothing unless this is set, so it must come before the first read.
    // ReadHeader only starts that read; its callback never runs inside the call, so with one
    // thread on the I/O context a handler attached from the connect callback is in place before
    // the first message.
    mReceiving = true;
    ReadHeader();
    Finish(ConnectResult::kConnected, std::string());
}

// The captured shared_ptr keeps the transport alive for as long as a read is pending. Dropping the
// owner's pointer therefore does not stop the loop; a read error, such as the one a closed socket
// gives, does.
void KVWAMPTLSTransport::ReadHeader() {
    auto self = shared_from_this();
    boost::asio::async_read(
        mSocket, boost::asio::buffer(mHeader),
        [self](const boost::system::error_code& error, std::size_t) { self->OnHeader(error); });
}

void KVWAMPTLSTransport::OnHeader(const boost::system::error_code& error) {
    if (error) {
        EndReceiving(false, error.message());
        return;
    }
    const std::uint8_t type = mHeader[0];
    // The length is 24 bits, high octet first: 01 02 03 gives 65536 + 512 + 3 = 66051.
    const std::uint32_t length =
        (std::uint32_t{mHeader[1]} << 16) | (std::uint32_t{mHeader[2]} << 8) | mHeader[3];
    const bool ping = type == kFramePing;
    // Anything but a message, a ping or a pong (reserved bits included) is refused, as is a
    // length the client did not announce it accepts, before any buffer is made for it.
    if (type != kFrameRegular && type != kFramePing && type != kFramePong) {
        EndReceiving(true, "rawsocket frame of unknown type " + std::to_string(type));
        return;
    }
    if (type != kFrameRegular && length > kMaxPingLength) {
        EndReceiving(true, "rawsocket ping or pong too long");
        return;
    }
    // Only regular frames must have a body; an empty ping is valid and gets an empty pong.
    if (type == kFrameRegular && length == 0) {
        EndReceiving(true, "empty rawsocket message");
        return;
    }
    Debug("RX message (" + std::to_string(length) + " octets) ...");
    mBody.resize(length);
    auto self = shared_from_this();
    // A pong's body is dropped, but it must still be read or its octets would be taken for the
    // next header.
    if (type == kFramePong) {
        boost::asio::async_read(mSocket, boost::asio::buffer(mBody),
                                [self](const boost::system::error_code& bodyError, std::size_t) {
                                    if (bodyError)
                                        self->EndReceiving(false, bodyError.message());
                                    else
                                        self->ReadHeader();
                                });
        return;
    }
    boost::asio::async_read(mSocket, boost::asio::buffer(mBody),
                            [self, ping](const boost::system::error_code& bodyError, std::size_t) {
                                self->OnBody(bodyError, ping);
                            });
}

void KVWAMPTLSTransport::OnBody(const boost::system::error_code& error, bool ping) {
    if (error) {
        if (error != boost::asio::error::operation_aborted) Debug("Receive error: " + error.message());
        EndReceiving(false, error.message());
        return;
    }
    if (ping) {
        try {
            // Echoes the ping's own payload. The next header is requested only afterwards, so
            // mBody is not resized while it is being written.
            WriteFrame(kFramePong, mBody.data(), mBody.size());
        } catch (const std::exception& e) {
            EndReceiving(false, e.what());
            return;
        }
        ReadHeader();
        return;
    }
    // Exceptions thrown by the handler's OnMessage come through here too, which is how a session
    // rejects a message and ends the connection. Types not caught below leave through whoever runs
    // the I/O context.
    try {
        Deliver();
    } catch (const KVProtocolError& e) {
        EndReceiving(true, e.what());
        return;
    } catch (const msgpack::unpack_error& e) {
        EndReceiving(true, std::string("malformed message: ") + e.what());
        return;
    } catch (const msgpack::type_error& e) {
        EndReceiving(true, std::string("malformed message: ") + e.what());
        return;
    }
    ReadHeader();
}

namespace {

using Body = std::shared_ptr<const std::vector<char>>;

// Asked by the unpacker for each variable-length object: true leaves it pointing into the input,
// false copies it into the message's zone.
bool ReferencesLarge(msgpack::type::object_type type, std::size_t length, void*) {
    return (type == msgpack::type::STR || type == msgpack::type::BIN) &&
           length >= KVWAMPTLSTransport::kReferencedBytes;
}

// Each message of the body in turn; with an owner, the large objects are read in place and the
// message that holds one keeps the owner.
void ReadEach(const char* body, std::size_t size, const Body* owner,
              const std::function<void(msgpack::object_handle&&)>& deliver) {
    // One frame may hold several messages, and unpack moves the offset past each one: with
    // messages of 40 and 60 octets it goes 0, 40, 100 and the loop ends. A truncated last message
    // throws, but those before it have already been delivered.
    std::size_t offset = 0;
    while (offset < size) {
        bool referenced = false;
        msgpack::object_handle message = msgpack::unpack(
            body, size, offset, referenced, owner ? ReferencesLarge : nullptr, nullptr, PeerLimits());
        if (message.get().type != msgpack::type::ARRAY) throw KVProtocolError("WAMP message is not an array");
        // The zone destroys this copy of the shared_ptr along with itself, so the body lives as
        // long as the last message that points into it. Without it, such objects would dangle once
        // the caller let go of the body.
        if (referenced && owner) message.zone()->push_finalizer(std::make_unique<Body>(*owner));
        deliver(std::move(message));
    }
}

}  // namespace

// With no owner every object is copied, so the messages stay valid after the body is reused or
// freed.
void KVWAMPTLSTransport::ReadMessages(const char* body, std::size_t size,
                                      const std::function<void(msgpack::object_handle&&)>& deliver) {
    ReadEach(body, size, nullptr, deliver);
}

void KVWAMPTLSTransport::ReadMessages(const Body& body,
                                      const std::function<void(msgpack::object_handle&&)>& deliver) {
    ReadEach(body->data(), body->size(), &body, deliver);
}

void KVWAMPTLSTransport::Deliver() {
    if (!HasHandler()) {
        std::cerr << "RX message ignored: no handler attached" << std::endl;
        return;
    }
    // The locked pointer keeps the handler alive during its own call. If it detaches midway, the
    // remaining messages of the body are still parsed, then dropped.
    const auto hand = [this](msgpack::object_handle&& message) {
        // The handler may detach itself (a goodbye) while handling a message.
        if (std::shared_ptr<KVWAMPTransportHandler> handler = mHandler.lock())
            handler->OnMessage(std::move(message));
    };
    // A body this short cannot contain an object long enough to be referenced, so everything is
    // copied out and mBody keeps its storage for the next frame.
    if (mBody.size() < kReferencedBytes) {
        ReadMessages(mBody.data(), mBody.size(), hand);
        return;
    }
    // A large body goes to the messages read from it (and with the last of them): the next
    // message is read into a buffer of its own, and none of this size stays with the connection.
    const Body body = std::make_shared<const std::vector<char>>(std::exchange(mBody, {}));
    ReadMessages(body, hand);
}

// Reports the end once, however many paths reach it. A protocol error closes the socket before the
// handler is told, so calling Disconnect from that callback would throw; after an ordinary read
// error the socket is still open and Disconnect is still needed.
void KVWAMPTLSTransport::EndReceiving(bool protocolError, const std::string& reason) {
    if (!mReceiving) return;
    mReceiving = false;
    if (protocolError) {
        boost::system::error_code ignored;
        mSocket.lowest_layer().close(ignored);
    }
    if (std::shared_ptr<KVWAMPTransportHandler> handler = mHandler.lock())
        handler->OnReceiveEnded(protocolError, reason);
}

void KVWAMPTLSTransport::WriteFrame(std::uint8_t type, const char* data, std::size_t size) {
    WriteFrame(type, {boost::asio::buffer(data, size)});
}

// Header and pieces go out in one gathered write, which avoids joining a large payload into a new
// buffer. The pieces, like the header on the stack, need to live only until this returns.
void KVWAMPTLSTransport::WriteFrame(std::uint8_t type, const std::vector<boost::asio::const_buffer>& pieces) {
    std::size_t size = 0;
    for (const boost::asio::const_buffer& piece : pieces) size += piece.size();
    // Checked before any octet is sent, so a refused message leaves the stream intact for the next
    // frame. A size equal to the limit is refused as well.
    if (size >= kMaxMessageLength) throw KVNetworkError("write: message too long");
    const std::array<std::uint8_t, 4> header = {type, static_cast<std::uint8_t>(size >> 16),
                                                static_cast<std::uint8_t>(size >> 8),
                                                static_cast<std::uint8_t>(size)};
    std::vector<boost::asio::const_buffer> buffers;
    buffers.reserve(pieces.size() + 1);
    buffers.push_back(boost::asio::buffer(header));
    buffers.insert(buffers.end(), pieces.begin(), pieces.end());
    boost::system::error_code error;
    boost::asio::write(mSocket, buffers, error);
    if (error) throw KVNetworkError("write: " + error.message());
}

void KVWAMPTLSTransport::Send(const msgpack::sbuffer& body) {
    WriteFrame(kFrameRegular, body.data(), body.size());
    Debug("TX message (" + std::to_string(body.size()) + " octets) ...");
}

// The pieces point at memory the buffer may only reference, so whatever was packed into it must
// stay unchanged until this returns.
void KVWAMPTLSTransport::Send(const msgpack::vrefbuffer& body) {
    std::vector<boost::asio::const_buffer> pieces;
    pieces.reserve(body.vector_size());
    for (std::size_t i = 0; i < body.vector_size(); ++i)
        pieces.push_back(boost::asio::buffer(body.vector()[i].iov_base, body.vector()[i].iov_len));
    WriteFrame(kFrameRegular, pieces);
}

// Not repeatable once the socket is closed: a further call throws. The socket is closed whether or
// not the TLS shutdown succeeds, since a peer may simply drop the connection.
void KVWAMPTLSTransport::Disconnect() {
    if (!mSocket.lowest_layer().is_open()) throw KVNetworkError("network transport already disconnected");
    // Started here, finished by whoever runs the I/O context next; a peer that never answers
    // the close_notify is cut off when the transport is destroyed.
    auto self = shared_from_this();
    mSocket.async_shutdown([self](const boost::system::error_code& error) {
        if (error)
            self->Debug("closed transport:" + std::string(error.category().name()) + ":" +
                        std::to_string(error.value()));
        boost::system::error_code ignored;
        self->mSocket.lowest_layer().close(ignored);
    });
}

// Tells whether the local socket is open, not whether the peer is still there: it stays true after
// the peer has hung up, until the socket is closed here.
bool KVWAMPTLSTransport::IsConnected() const {
    return mSocket.lowest_layer().is_open();
}

// The handler is held weakly, so the caller must keep it alive. To replace one, call Detach first.
void KVWAMPTLSTransport::Attach(const std::shared_ptr<KVWAMPTransportHandler>& handler) {
    if (HasHandler()) throw std::logic_error("handler already attached");
    mHandler = handler;
}

// From here on the former handler gets neither messages nor the notice from EndReceiving.
void KVWAMPTLSTransport::Detach() {
    if (!HasHandler()) throw std::logic_error("no handler attached");
    mHandler.reset();
}

// Lines go to standard error, so callers pass sizes and error texts, not message contents.
void KVWAMPTLSTransport::Debug(const std::string& line) const {
    if (mDebug) std::cerr << "[KVDEBUG]: " << line << '\n';
}

}  // namespace kv::wamp
