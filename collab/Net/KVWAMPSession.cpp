/*
 * Speaks the client side of WAMP over the transport, with msgpack arrays as messages. Requests are
 * posted to the I/O context, numbered, entered in a table of pending ones and written; OnMessage
 * sorts incoming messages by code, and the reply's request id finds the handler to call. Only the
 * session id has a lock, so the tables rely on messages, posted requests and the end of receiving
 * being handled on the one thread that runs the context. Once the session has ended, writes throw,
 * and Abandon fails whatever still waits.
 */
#include "collab/Net/KVWAMPSession.h"

#include <boost/asio/post.hpp>

#include "collab/Net/KVWAMPError.h"

namespace kv::wamp {

namespace {

// Pieces of a published message at least this long are written from where they lie.
constexpr std::size_t kReferencedBytes = 64u << 10;

// The first element of a message. Codes that only a client sends, such as kHello or kCall, are
// used for packing and refused by OnMessage when received.
enum MessageCode : std::uint64_t {
    kHello = 1,
    kWelcome = 2,
    kAbort = 3,
    kGoodbye = 6,
    kError = 8,
    kPublish = 16,
    kPublished = 17,
    kSubscribe = 32,
    kSubscribed = 33,
    kUnsubscribed = 35,
    kEvent = 36,
    kCall = 48,
    kResult = 50,
};

// Turns a message that is too short into a protocol error instead of a read past its end. The
// reference points into the message and is good only while that is held.
const msgpack::object& Field(const msgpack::object_array& fields, std::uint32_t index, const char* what) {
    if (index >= fields.size) throw KVProtocolError(std::string("WAMP message lacks its ") + what);
    return fields.ptr[index];
}

// msgpack gives non-negative integers the type POSITIVE_INTEGER, so negative numbers and floats
// are refused. Zero passes here; OnWelcome refuses it for the session id.
std::uint64_t Id(const msgpack::object_array& fields, std::uint32_t index, const char* what) {
    const msgpack::object& field = Field(fields, index, what);
    if (field.type != msgpack::type::POSITIVE_INTEGER || field.via.u64 > KVWAMPSession::kMaxId)
        throw KVProtocolError(std::string("WAMP ") + what + " is not an id");
    return field.via.u64;
}

std::string Uri(const msgpack::object_array& fields, std::uint32_t index, const char* what) {
    const msgpack::object& field = Field(fields, index, what);
    if (field.type != msgpack::type::STR)
        throw KVProtocolError(std::string("WAMP ") + what + " is not a string");
    return std::string(field.via.str.ptr, field.via.str.size);
}

const msgpack::object_map& Dict(const msgpack::object_array& fields, std::uint32_t index, const char* what) {
    const msgpack::object& field = Field(fields, index, what);
    if (field.type != msgpack::type::MAP)
        throw KVProtocolError(std::string("WAMP ") + what + " is not a map");
    return field.via.map;
}

// The positional arguments at `index`: null when absent; an array or a protocol error.
const msgpack::object* Arguments(const msgpack::object_array& fields, std::uint32_t index) {
    if (index >= fields.size) return nullptr;
    const msgpack::object& field = fields.ptr[index];
    if (field.type != msgpack::type::ARRAY) throw KVProtocolError("WAMP arguments are not a list");
    // Keyword arguments follow the positional ones, at field 5 of an EVENT and field 4 of a
    // RESULT. Only their type is checked; their content is not used.
    if (index + 1 < fields.size && fields.ptr[index + 1].type != msgpack::type::MAP)
        throw KVProtocolError("WAMP keyword arguments are not a map");
    return &field;
}

// Searches from the front and answers null when the key is absent. Keys that are not strings are
// passed over. The length is given explicitly because msgpack strings have no terminating zero.
const msgpack::object* Lookup(const msgpack::object_map& map, const char* key) {
    for (std::uint32_t i = 0; i < map.size; ++i) {
        const msgpack::object& k = map.ptr[i].key;
        if (k.type == msgpack::type::STR && std::string_view(k.via.str.ptr, k.via.str.size) == key)
            return &map.ptr[i].val;
    }
    return nullptr;
}

// The array header is written before the elements, and nothing compares the two: `size` must equal
// the number of values that `write` packs, such as 3 for HELLO's code, realm and details.
template <class Write>
msgpack::sbuffer Pack(std::uint32_t size, Write write) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(size);
    write(packer);
    return buffer;
}

// HELLO's details. Each pack_map count must match the pairs that follow, so another publisher
// feature means raising its 3 to 4. The features announced are those used below: call_timeout by
// Call, publisher_exclusion by exclude_me, publisher_identification by disclose_me, and
// subscriber_blackwhite_listing by the eligible list.
void PackRoles(msgpack::packer<msgpack::sbuffer>& packer) {
    packer.pack_map(1);
    packer.pack(std::string("roles"));
    packer.pack_map(3);
    packer.pack(std::string("caller"));
    packer.pack_map(1);
    packer.pack(std::string("features"));
    packer.pack_map(1);
    packer.pack(std::string("call_timeout"));
    packer.pack(true);
    packer.pack(std::string("publisher"));
    packer.pack_map(1);
    packer.pack(std::string("features"));
    packer.pack_map(3);
    packer.pack(std::string("publisher_exclusion"));
    packer.pack(true);
    packer.pack(std::string("publisher_identification"));
    packer.pack(true);
    packer.pack(std::string("subscriber_blackwhite_listing"));
    packer.pack(true);
    packer.pack(std::string("subscriber"));
    packer.pack_map(0);
}

}  // namespace

KVWAMPSession::KVWAMPSession(boost::asio::io_context& io, std::shared_ptr<KVWAMPTLSTransport> transport)
    : mIo(io), mTransport(std::move(transport)) {}

std::uint64_t KVWAMPSession::GetSessionId() const {
    std::lock_guard lock(mIdMutex);
    return mSessionId;
}

// Throws once the session has ended. The posted requests catch this and pass it to their handler
// as a failure, so it does not escape into the I/O loop.
void KVWAMPSession::Write(const msgpack::sbuffer& body) {
    if (mEnded) throw KVNetworkError("write: the session has ended");
    mTransport->Send(body);
}

void KVWAMPSession::Write(const msgpack::vrefbuffer& body) {
    if (mEnded) throw KVNetworkError("write: the session has ended");
    mTransport->Send(body);
}

// The handler is stored before HELLO is written, because OnMessage takes a WELCOME only while a
// join handler waits. A null `done` would therefore make the WELCOME a protocol error. Exchanging
// the handler for null before the call makes it run at most once.
void KVWAMPSession::Join(const std::string& realm, JoinHandler done) {
    boost::asio::post(mIo, [self = shared_from_this(), realm, done = std::move(done)]() mutable {
        self->mJoinHandler = std::move(done);
        try {
            self->Write(Pack(3, [&](auto& p) {
                p.pack(std::uint64_t{kHello});
                p.pack(realm);
                PackRoles(p);
            }));
        } catch (const std::exception& e) {
            if (JoinHandler handler = std::exchange(self->mJoinHandler, nullptr)) handler(false, e.what());
        }
    });
}

void KVWAMPSession::Subscribe(const std::string& topic, EventHandler onEvent, SubscribeHandler done) {
    boost::asio::post(mIo, [self = shared_from_this(), topic, onEvent = std::move(onEvent),
                            done = std::move(done)]() mutable {
        const std::uint64_t request = self->NextRequest();
        // Entered before the write so that the reply finds it. `done` is copied rather than moved,
        // since the catch below still needs it after erasing the entry.
        self->mPendingSubscriptions[request] = {std::move(onEvent), done};
        try {
            self->Write(Pack(4, [&](auto& p) {
                p.pack(std::uint64_t{kSubscribe});
                p.pack(request);
                p.pack_map(0);
                p.pack(topic);
            }));
        } catch (const std::exception& e) {
            self->mPendingSubscriptions.erase(request);
            if (done) done(false, 0, e.what());
        }
    });
}

void KVWAMPSession::Publish(const std::string& topic, const KVPublishOptions& options,
                            std::vector<std::vector<char>> arguments) {
    boost::asio::post(mIo, [self = shared_from_this(), topic, options, arguments = std::move(arguments)] {
        // The standard reads any eligible list as the only receivers: an empty one is left out.
        const bool restricted = !options.eligible.empty();
        // A large argument (a whole script) is referenced where it lies, which this task holds
        // until the write is done: the message goes out in pieces, never copied into one buffer.
        msgpack::vrefbuffer body(kReferencedBytes);
        msgpack::packer<msgpack::vrefbuffer> p(body);
        p.pack_array(6);
        p.pack(std::uint64_t{kPublish});
        p.pack(self->NextRequest());
        // The count has to follow the optional third pair: exclude_me and disclose_me alone make
        // 2, an eligible list makes 3.
        p.pack_map(restricted ? 3 : 2);
        p.pack(std::string("exclude_me"));
        p.pack(options.excludeMe);
        p.pack(std::string("disclose_me"));
        p.pack(options.discloseMe);
        if (restricted) {
            p.pack(std::string("eligible"));
            p.pack(options.eligible);
        }
        p.pack(topic);
        p.pack_array(static_cast<std::uint32_t>(arguments.size()));
        for (const std::vector<char>& argument : arguments) {
            p.pack_bin(static_cast<std::uint32_t>(argument.size()));
            p.pack_bin_body(argument.data(), static_cast<std::uint32_t>(argument.size()));
        }
        p.pack_map(0);
        try {
            self->Write(body);
        } catch (const std::exception&) {
            // Nobody awaits a publish; the liveness check notices a dead connection.
        }
    });
}

// The timeout is only a request to the router, and 0 sends none. No timer runs here, so the
// pending entry stays until a RESULT, an ERROR or the end of the session. A caller that gives up
// earlier must expect its handler to be called later.
void KVWAMPSession::Call(const std::string& procedure, std::uint32_t timeoutMs, CallHandler done) {
    boost::asio::post(mIo, [self = shared_from_this(), procedure, timeoutMs, done = std::move(done)] {
        const std::uint64_t request = self->NextRequest();
        self->mPendingCalls[request] = done;
        try {
            self->Write(Pack(4, [&](auto& p) {
                p.pack(std::uint64_t{kCall});
                p.pack(request);
                if (timeoutMs) {
                    p.pack_map(1);
                    p.pack(std::string("timeout"));
                    p.pack(timeoutMs);
                } else {
                    p.pack_map(0);
                }
                p.pack(procedure);
            }));
        } catch (const std::exception& e) {
            self->mPendingCalls.erase(request);
            KVCallResult result;
            result.error = e.what();
            if (done) done(result);
        }
    });
}

void KVWAMPSession::Leave(const std::string& reason, LeaveHandler done) {
    boost::asio::post(mIo, [self = shared_from_this(), reason, done = std::move(done)]() mutable {
        self->mLeaveHandler = std::move(done);
        try {
            // Set before the write, so that the router's GOODBYE is taken as the reply and not
            // answered with another.
            self->mGoodbyeSent = true;
            self->Write(Pack(3, [&](auto& p) {
                p.pack(std::uint64_t{kGoodbye});
                p.pack_map(0);
                p.pack(reason);
            }));
        } catch (const std::exception& e) {
            if (LeaveHandler handler = std::exchange(self->mLeaveHandler, nullptr)) handler(e.what());
        }
    });
}

// Marks the session ended first, so requests made by the handlers fail in Write. Each table is
// moved out before its handlers are called, so none of them can change the table being walked, and
// no entry is answered twice.
void KVWAMPSession::Abandon(const std::string& reason) {
    mEnded = true;
    if (JoinHandler handler = std::exchange(mJoinHandler, nullptr)) handler(false, reason);
    if (LeaveHandler handler = std::exchange(mLeaveHandler, nullptr)) handler(reason);
    auto subscriptions = std::exchange(mPendingSubscriptions, {});
    for (auto& [request, pending] : subscriptions)
        if (pending.second) pending.second(false, 0, reason);
    auto calls = std::exchange(mPendingCalls, {});
    for (auto& [request, handler] : calls) {
        KVCallResult result;
        result.error = reason;
        if (handler) handler(result);
    }
}

void KVWAMPSession::OnReceiveEnded(bool protocolError, const std::string& reason) {
    Abandon(reason);
    if (EndHandler handler = mEndHandler) handler(protocolError, reason);
}

// Before the join only WELCOME and ABORT are accepted, after it only the others; a session id
// other than 0 marks the join as done. The message moves into a shared pointer because a call's
// result may outlive this function. Whatever breaks the order throws KVProtocolError to the
// caller.
void KVWAMPSession::OnMessage(msgpack::object_handle&& handle) {
    auto message = std::make_shared<msgpack::object_handle>(std::move(handle));
    const msgpack::object_array& fields = message->get().via.array;
    const std::uint64_t code = [&] {
        const msgpack::object& field = Field(fields, 0, "type");
        if (field.type != msgpack::type::POSITIVE_INTEGER)
            throw KVProtocolError("WAMP message type is not an integer");
        return field.via.u64;
    }();
    const bool joined = GetSessionId() != 0;
    switch (code) {
        case kWelcome:
            if (joined || !mJoinHandler) throw KVProtocolError("WAMP WELCOME out of place");
            OnWelcome(fields);
            return;
        case kAbort:
            if (joined) throw KVProtocolError("WAMP ABORT out of place");
            OnAbort(fields);
            return;
        default:
            break;
    }
    if (!joined) throw KVProtocolError("WAMP message before WELCOME");
    switch (code) {
        case kGoodbye:
            OnGoodbye(fields);
            return;
        case kError:
            OnError(fields);
            return;
        case kSubscribed:
            OnSubscribed(fields);
            return;
        case kEvent:
            OnEvent(fields, message);
            return;
        case kResult:
            OnResult(fields, message);
            return;
        case kPublished:
        case kUnsubscribed:
            return;
        default:
            throw KVProtocolError("unexpected WAMP message " + std::to_string(code));
    }
}

void KVWAMPSession::OnWelcome(const msgpack::object_array& fields) {
    const std::uint64_t id = Id(fields, 1, "session id");
    Dict(fields, 2, "details");
    // Zero is refused because it stands for "not joined" in OnMessage; accepting it would make
    // each later message look premature.
    if (id == 0) throw KVProtocolError("WAMP session id 0");
    {
        std::lock_guard lock(mIdMutex);
        mSessionId = id;
    }
    // Called after the id is stored and its lock released, so the handler can already ask for the
    // session id.
    if (JoinHandler handler = std::exchange(mJoinHandler, nullptr)) handler(true, std::string());
}

void KVWAMPSession::OnAbort(const msgpack::object_array& fields) {
    Dict(fields, 1, "details");
    const std::string reason = Uri(fields, 2, "reason");
    if (JoinHandler handler = std::exchange(mJoinHandler, nullptr)) handler(false, reason);
}

void KVWAMPSession::OnGoodbye(const msgpack::object_array& fields) {
    Dict(fields, 1, "details");
    const std::string reason = Uri(fields, 2, "reason");
    if (!mGoodbyeSent) {
        // The router closes the session: answer as the standard asks, then stop.
        try {
            mGoodbyeSent = true;
            Write(Pack(3, [&](auto& p) {
                p.pack(std::uint64_t{kGoodbye});
                p.pack_map(0);
                p.pack(std::string("wamp.close.goodbye_and_out"));
            }));
        } catch (const std::exception&) {
        }
    }
    // Set only after the reply, as Write refuses an ended session. From here on new requests fail
    // at once.
    mEnded = true;
    if (LeaveHandler handler = std::exchange(mLeaveHandler, nullptr)) handler(reason);
}

// The request type says which table the id belongs to: 32 looks among the subscriptions, 48 among
// the calls. Errors for other types, and for ids no longer pending, are ignored. The entry is
// erased before its handler is called, so the handler finds the request closed.
void KVWAMPSession::OnError(const msgpack::object_array& fields) {
    const std::uint64_t requestType = Id(fields, 1, "request type");
    const std::uint64_t request = Id(fields, 2, "request id");
    Dict(fields, 3, "details");
    const std::string error = Uri(fields, 4, "error");
    if (requestType == kSubscribe) {
        auto found = mPendingSubscriptions.find(request);
        if (found == mPendingSubscriptions.end()) return;
        SubscribeHandler handler = found->second.second;
        mPendingSubscriptions.erase(found);
        if (handler) handler(false, 0, error);
    } else if (requestType == kCall) {
        auto found = mPendingCalls.find(request);
        if (found == mPendingCalls.end()) return;
        CallHandler handler = found->second;
        mPendingCalls.erase(found);
        KVCallResult result;
        result.error = error;
        if (handler) handler(result);
    }
}

// Moves the event handler from the request id to the subscription id the router chose, before
// `done` is told, so the next event finds it. Unlike an ERROR, a reply to an unknown request is a
// protocol error. A subscription id seen before gets the new handler in place of the old.
void KVWAMPSession::OnSubscribed(const msgpack::object_array& fields) {
    const std::uint64_t request = Id(fields, 1, "request id");
    const std::uint64_t subscription = Id(fields, 2, "subscription id");
    auto found = mPendingSubscriptions.find(request);
    if (found == mPendingSubscriptions.end()) throw KVProtocolError("WAMP SUBSCRIBED for no request");
    auto [onEvent, done] = std::move(found->second);
    mPendingSubscriptions.erase(found);
    mSubscriptions[subscription] = std::move(onEvent);
    if (done) done(true, subscription, std::string());
}

// The handler gets a pointer into the message and no share in its ownership, so it must copy what
// it wants to keep beyond the call. The publisher stays 0 when the router does not disclose it; a
// disclosed one of the wrong type is a protocol error.
void KVWAMPSession::OnEvent(const msgpack::object_array& fields,
                            const std::shared_ptr<msgpack::object_handle>&) {
    const std::uint64_t subscription = Id(fields, 1, "subscription id");
    Id(fields, 2, "publication id");
    const msgpack::object_map& details = Dict(fields, 3, "details");
    const msgpack::object* arguments = Arguments(fields, 4);
    std::uint64_t publisher = 0;
    if (const msgpack::object* value = Lookup(details, "publisher")) {
        if (value->type != msgpack::type::POSITIVE_INTEGER || value->via.u64 > kMaxId)
            throw KVProtocolError("WAMP publisher is not an id");
        publisher = value->via.u64;
    }
    auto found = mSubscriptions.find(subscription);
    if (found == mSubscriptions.end()) return;  // a late event of a subscription given up
    if (found->second) found->second(publisher, arguments);
}

// `arguments` points into the message, and the result holds the shared pointer beside it: a
// handler that keeps a copy of the result keeps the arguments readable. They are null when the
// answer has none, even though `ok` is true.
void KVWAMPSession::OnResult(const msgpack::object_array& fields,
                             const std::shared_ptr<msgpack::object_handle>& message) {
    const std::uint64_t request = Id(fields, 1, "request id");
    Dict(fields, 2, "details");
    KVCallResult result;
    result.ok = true;
    result.message = message;
    result.arguments = Arguments(fields, 3);
    auto found = mPendingCalls.find(request);
    if (found == mPendingCalls.end()) return;  // a call given up on
    CallHandler handler = found->second;
    mPendingCalls.erase(found);
    if (handler) handler(result);
}

}  // namespace kv::wamp
