/*
 * Runs one WAMP connection on three lasting threads: the caller of run drives the network, a send
 * thread empties the request queue, and a timer thread makes the liveness and idle checks. Control
 * passes from run through the connect callback to the join, to the room call when no room was set,
 * and to Subscribe, which starts the other two threads. Events reach the owner on the network
 * thread, while publish only queues. The atomic status steers the rest: at kNoConnection or above,
 * leave skips the queue.
 */
#include "collab/Net/KVPubSub.h"

#include <iostream>

#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include "collab/Net/KVCollabTimings.h"
#include "collab/Net/KVWAMPError.h"
#include "collab/Net/KVWAMPSession.h"
#include "collab/Net/KVWAMPTLSTransport.h"

namespace kv::io_service {

using namespace KVPubSubStatusCode;
using kv::wamp::KVWAMPTLSTransport;

namespace {

// TLS 1.2 exactly, the peer verified against the system's trust store and the extra authorities,
// at most two intermediate certificates between the server's and a trusted one.
void InitializeTLSContext(boost::asio::ssl::context& context, const std::string* extraCertificates) {
    SSL_CTX* native = context.native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(native, TLS1_2_VERSION);
    context.set_default_verify_paths();
    if (extraCertificates && !extraCertificates->empty())
        context.add_certificate_authority(boost::asio::buffer(*extraCertificates));
    context.set_verify_depth(2);
    context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
}

// Takes text as well as binary, since a msgpack peer may send a string as either. The bytes are
// copied because the object only points into its message's storage.
std::vector<char> BytesOf(const msgpack::object& object) {
    if (object.type == msgpack::type::BIN)
        return std::vector<char>(object.via.bin.ptr, object.via.bin.ptr + object.via.bin.size);
    if (object.type == msgpack::type::STR)
        return std::vector<char>(object.via.str.ptr, object.via.str.ptr + object.via.str.size);
    throw kv::wamp::KVProtocolError("argument is neither bytes nor text");
}

}  // namespace

// Members are initialised in the order of their declaration, which this list depends on: the leave
// promise before the future taken from it, the timer context before the work guard and both
// timers.
KVPubSub::KVPubSub(std::shared_ptr<const std::string> extraCertificates, std::string host, int port,
                   std::chrono::milliseconds leaveWait)
    : mExtraCertificates(std::move(extraCertificates)),
      mHost(std::move(host)),
      mPort(port),
      mLeaveWait(leaveWait),
      mLeaveFuture(mLeavePromise.get_future().share()),
      mWorkGuard(std::make_unique<WorkGuard>(mTimerIo.get_executor())),
      mPingTimer(mTimerIo),
      mIdleTimer(mTimerIo) {}

// Unwinds in an order that lets the waits end. An unanswered leave future is given false; the
// queue and both contexts are stopped before the threads that loop on them are joined; an open
// idle question is answered false before its task is waited for, as that task uses this object.
KVPubSub::~KVPubSub() {
    if (!mLeaveFuture.valid() || mLeaveFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        FulfilLeave(false);
    stop();
    StopTimers();
    // The last owner may let go on one of these threads: that one is left to end by itself.
    for (std::thread* thread : {&mSendThread, &mTimerThread}) {
        if (!thread->joinable()) continue;
        if (thread->get_id() == std::this_thread::get_id())
            thread->detach();
        else
            thread->join();
    }
    {
        std::lock_guard lock(mIdleMutex);
        if (mIdlePromise) {
            try {
                mIdlePromise->set_value(false);
            } catch (const std::future_error&) {
            }
        }
    }
    if (mIdleTask.valid()) mIdleTask.wait();
}

void KVPubSub::set_room(const std::string& room) {
    std::lock_guard lock(mRoomMutex);
    mRoom = room;
}

std::string KVPubSub::room() const {
    std::lock_guard lock(mRoomMutex);
    return mRoom;
}

// Room "abc" gives "com.korvel.collab.private.abc". The test prefix is looked for anywhere in the
// name, not only at its start.
std::string KVPubSub::channel_for(const std::string& room) {
    if (room.find(kTestPrefix) != std::string::npos) return room;
    return kPrivatePrefix + room;
}

std::uint64_t KVPubSub::session_id() const {
    return mSession ? mSession->GetSessionId() : 0;
}

bool KVPubSub::IsIdleQuestionOpen() const {
    std::lock_guard lock(mIdleMutex);
    return bool(mIdlePromise);
}

void KVPubSub::ErrorLine(const std::string& text) const {
    std::cerr << "[KVDEBUG]: " << text << std::endl;
}

// The status is stored before the loop is stopped, because run reads it as soon as mIo.run returns
// to decide whether there is a link to disconnect.
void KVPubSub::Fail(KVPubSubStatus status, const std::string& message) {
    mStatus.store(status);
    ErrorLine(message);
    stop();
}

// The handlers are stored before the first asynchronous step, as the callbacks read them without a
// lock. A failure during set-up ends in kNoConnection, one thrown inside the loop in
// kProtocolError or kOtherError. Both endings set mIoEnded, which tells DoLeave and CheckLiveness
// that nothing posted to mIo will run.
void KVPubSub::run(const std::string& realm, ReadyHandler ready, EventHandler event,
                   PingFailureHandler pingFailure, IdleCheckHandler idleCheck) {
    mRealm = realm;
    mReady = std::move(ready);
    mEvent = std::move(event);
    mPingFailure = std::move(pingFailure);
    mIdleCheck = std::move(idleCheck);
    // This thread's own TLS library state (its random generators) goes when the loop ends rather
    // than when the thread does, which its owner may not wait for.
    struct ThreadState {
        // Declared before the TLS context, this object is destroyed after it, so the context is
        // released first.
        ~ThreadState() { OPENSSL_thread_stop(); }
    } threadState;
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    try {
        InitializeTLSContext(tls, mExtraCertificates.get());
        if (mHost.empty()) throw kv::wamp::KVNetworkError("no collaboration server is set");
        boost::asio::ip::tcp::resolver resolver(mIo);
        const auto endpoints = resolver.resolve(mHost, std::to_string(mPort));
        if (endpoints.empty()) throw kv::wamp::KVNetworkError("the collaboration server has no address");
        mTransport =
            std::make_shared<KVWAMPTLSTransport>(mIo, tls, endpoints.begin()->endpoint(), mHost, false);
        mSession = std::make_shared<kv::wamp::KVWAMPSession>(mIo, mTransport);
        mTransport->Attach(mSession);
        // An end without a protocol error leaves the status alone. The session then refuses
        // writes, so the still-there call fails and the liveness check counts it.
        mSession->SetEndHandler([this](bool protocolError, const std::string& reason) {
            if (protocolError) Fail(kProtocolError, reason);
        });
        mTransport->Connect([this](KVWAMPTLSTransport::ConnectResult result, const std::string& message) {
            OnTransportConnected(static_cast<int>(result), message);
        });
    } catch (const std::exception& e) {
        if (mStatus.load() < kNoConnection) mStatus.store(kNoConnection);
        ErrorLine(e.what());
        mIoEnded.store(true);
        return;
    }
    try {
        mIo.run();
        // After stop, a context runs nothing until it is restarted. The further 300 ms give the
        // handlers of the disconnect a chance to run; after kNoConnection this step is skipped.
        if (mStatus.load() != kNoConnection && mTransport->IsConnected()) {
            mTransport->Disconnect();
            mIo.restart();
            mIo.run_for(std::chrono::milliseconds(300));
        }
    } catch (const kv::wamp::KVProtocolError& e) {
        Fail(kProtocolError, e.what());
    } catch (const std::exception& e) {
        Fail(kOtherError, e.what());
    }
    mIoEnded.store(true);
}

void KVPubSub::OnTransportConnected(int result, const std::string& message) {
    switch (static_cast<KVWAMPTLSTransport::ConnectResult>(result)) {
        case KVWAMPTLSTransport::ConnectResult::kConnected:
            break;
        case KVWAMPTLSTransport::ConnectResult::kTLSFailed:
            Fail(kOtherError, message);
            return;
        default:
            Fail(kNoConnection, message);
            return;
    }
    mStatus.store(kConnected);
    mSession->Join(mRealm, [this](bool joined, const std::string& reason) {
        if (!joined) {
            Fail(kJoinFailed, "could not join the realm: " + reason);
            return;
        }
        OnJoined();
    });
}

// With a room set beforehand the server is not asked. Otherwise the first argument of the answer
// becomes the room and must be 1 to 256 bytes long. An error answer ends in kJoinFailed, a
// malformed one in kProtocolError.
void KVPubSub::OnJoined() {
    if (!room().empty()) {
        Subscribe();
        return;
    }
    mSession->Call(kRoomIdProcedure, 0, [this](const kv::wamp::KVCallResult& result) {
        try {
            if (!result.ok) throw kv::wamp::KVNetworkError("no room was given: " + result.error);
            if (!result.arguments || result.arguments->via.array.size == 0)
                throw kv::wamp::KVProtocolError("the room call answered no room");
            const std::vector<char> bytes = BytesOf(result.arguments->via.array.ptr[0]);
            if (bytes.empty() || bytes.size() > 256)
                throw kv::wamp::KVProtocolError("the room call answered a bad room");
            set_room(std::string(bytes.begin(), bytes.end()));
        } catch (const kv::wamp::KVProtocolError& e) {
            Fail(kProtocolError, e.what());
            return;
        } catch (const std::exception& e) {
            Fail(kJoinFailed, e.what());
            return;
        }
        Subscribe();
    });
}

void KVPubSub::Subscribe() {
    std::call_once(mTimerStarted, [this] { mTimerThread = std::thread([this] { TimerLoop(); }); });
    StampHandler stamp;
    {
        std::lock_guard lock(mHandlersMutex);
        stamp = mStamp;
    }
    if (stamp) stamp();
    reset_server_ping();
    auto deliver = [this](std::uint64_t publisher, const msgpack::object* arguments) {
        const bool activity = mEvent ? mEvent(publisher, arguments) : true;
        if (activity) reset_idle_check();
    };
    mSession->Subscribe(kBroadcastTopic, deliver, nullptr);
    mSession->Subscribe(channel_for(room()), deliver,
                        [this](bool subscribed, std::uint64_t, const std::string& error) {
                            if (!subscribed) {
                                // The loop is not stopped here; the owner learns of the refusal
                                // through status. As 8 is above kNoConnection (6), a later leave
                                // ends at once and sends no GOODBYE.
                                mStatus.store(kSubscribeFailed);
                                ErrorLine("could not subscribe to the room: " + error);
                                return;
                            }
                            try {
                                if (mReady) mReady();
                            } catch (const std::exception& e) {
                                mStatus.store(kSubscribeFailed);
                                ErrorLine(e.what());
                            }
                        });
    mSubscribed.store(true);
    mSendThread = std::thread([this] { SendLoop(); });
}

void KVPubSub::publish(int code, std::vector<std::vector<char>> arguments) {
    publish(code, {}, std::move(arguments));
}

void KVPubSub::publish(int code, std::vector<std::uint64_t> recipients,
                       std::vector<std::vector<char>> arguments) {
    Request request;
    request.code = code;
    request.recipients = std::move(recipients);
    request.arguments = std::move(arguments);
    mSendQueue.Push(std::move(request));
}

// Sends requests one at a time in queue order. The channel is worked out once, so a set_room after
// this thread has started does not redirect packets. The loop ends when the queue is closed or
// DoLeave has stored kLeft.
void KVPubSub::SendLoop() {
    const std::string channel = channel_for(room());
    while (mStatus.load() != kLeft) {
        Request request;
        const auto popped = mSendQueue.Pop(request);
        if (popped == KVBlockingQueue<Request>::kClosed) break;
        if (popped == KVBlockingQueue<Request>::kNothing) continue;
        if (request.code == kLeave) {
            DoLeave();
            continue;
        }
        if (request.code < kToAll || request.code > kToRecipientsQuiet) continue;
        kv::wamp::KVPublishOptions options;
        // Quiet codes are the plain ones plus 4: kToRecipientsQuiet gives 6 - 4 = 2 and is handled
        // as kToRecipients. Only kind 0, kToAll, lets the sender receive its own packet.
        const int kind = request.code >= kToAllQuiet ? request.code - kToAllQuiet : request.code;
        options.excludeMe = kind != kToAll;
        if (kind == kToRecipients) {
            // A packet for listed recipients that lists none reaches nobody.
            if (request.recipients.empty()) continue;
            options.eligible = std::move(request.recipients);
        }
        mSession->Publish(channel, options, std::move(request.arguments));
        // Tests the original code, not the kind: a quiet packet such as 5 does not put off the
        // idle question.
        if (request.code <= kToRecipients) reset_idle_check();
    }
}

// Runs on the send thread, so requests queued before the leave have already been handed to the
// session. The wait of up to one second must not happen on the network thread, which has to run
// for the answer to arrive.
void KVPubSub::DoLeave() {
    if (mIoEnded.load()) {
        mStatus.store(kLeft);
        FulfilLeave(true);
        return;
    }
    auto left = std::make_shared<std::promise<bool>>();
    std::future<bool> leftFuture = left->get_future();
    mSession->Leave("wamp.error.close_realm", [left](const std::string&) {
        try {
            left->set_value(true);
        } catch (const std::future_error&) {
        }
    });
    // Any call of the leave handler counts as success, be it for the server's GOODBYE, a failed
    // write or an ended session; only silence gives false.
    const bool success =
        leftFuture.wait_for(std::chrono::seconds(1)) == std::future_status::ready && leftFuture.get();
    mStatus.store(kLeft);
    stop();
    FulfilLeave(success);
}

void KVPubSub::FulfilLeave(bool value) {
    std::lock_guard lock(mLeaveMutex);
    if (mLeaveFulfilled) return;
    mLeaveFulfilled = true;
    mLeavePromise.set_value(value);
}

// Dropping the work guard alone would keep the loop waiting for timers still pending, so the
// context is stopped too. Timer resets posted afterwards do not run.
void KVPubSub::StopTimers() {
    {
        std::lock_guard lock(mWorkMutex);
        mWorkGuard.reset();
    }
    mTimerIo.stop();
}

// The timer loop is stopped first so that no new check begins while leaving. On a working
// connection the request joins the back of the send queue, behind packets already there, and
// DoLeave fulfils the future. On a failed or not yet subscribed one nothing is sent and the future
// becomes true at once.
std::shared_future<bool> KVPubSub::leave() {
    StopTimers();
    if (mStatus.load() < kNoConnection && mSubscribed.load()) {
        publish(kLeave, {});
    } else {
        mStatus.store(kLeft);
        stop();
        FulfilLeave(true);
    }
    return mLeaveFuture;
}

// A closed queue answers kClosed even when items are left, so requests still queued are not sent.
void KVPubSub::stop() {
    mSendQueue.Close();
    if (!mIo.stopped()) mIo.stop();
}

std::unique_ptr<boost::asio::steady_timer> KVPubSub::make_timer() {
    return std::make_unique<boost::asio::steady_timer>(mTimerIo);
}

void KVPubSub::set_liveness_handlers(StampHandler stamp, LivenessCheck check) {
    std::lock_guard lock(mHandlersMutex);
    mStamp = std::move(stamp);
    mLivenessCheck = std::move(check);
}

void KVPubSub::TimerLoop() {
    try {
        mTimerIo.run();
    } catch (const std::exception& e) {
        ErrorLine(std::string("Timer service ERROR: ") + e.what());
    }
    std::lock_guard lock(mIdleMutex);
    if (mIdlePromise) {
        try {
            mIdlePromise->set_value(false);
        } catch (const std::future_error&) {
        }
    }
}

// Posted so that the timer is touched on the timer thread. Setting a new expiry cancels the
// earlier wait, whose handler then gets operation_aborted and must not count as an elapsed
// interval.
void KVPubSub::reset_server_ping() {
    boost::asio::post(mTimerIo, [this] {
        mPingTimer.expires_after(KVCollabTimings::Get().livenessInterval);
        mPingTimer.async_wait([this](const boost::system::error_code& error) {
            if (error != boost::asio::error::operation_aborted) OnPingTimer();
        });
    });
}

void KVPubSub::reset_idle_check() {
    boost::asio::post(mTimerIo, [this] {
        mIdleTimer.expires_after(KVCollabTimings::Get().idleInterval);
        mIdleTimer.async_wait([this](const boost::system::error_code& error) {
            if (error != boost::asio::error::operation_aborted) OnIdleTimer();
        });
    });
}

// Blocks the timer thread for up to livenessAnswerWait, so the answer has to come from another
// thread; the still-there call is answered on the network thread. An exception, a late answer and
// anything but true all count as a failure.
bool KVPubSub::CheckLiveness() {
    if (mIoEnded.load()) return false;
    const auto wait = KVCollabTimings::Get().livenessAnswerWait;
    LivenessCheck check;
    {
        std::lock_guard lock(mHandlersMutex);
        check = mLivenessCheck;
    }
    try {
        if (check) {
            std::future<bool> answer = check();
            if (answer.wait_for(wait) != std::future_status::ready) {
                ErrorLine("ping timed out");
                return false;
            }
            return answer.get();
        }
        auto alive = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = alive->get_future();
        mSession->Call(kStillThereProcedure, static_cast<std::uint32_t>(wait.count()),
                       [alive](const kv::wamp::KVCallResult& result) {
                           const msgpack::object* arguments = result.arguments;
                           const bool yes = result.ok && arguments && arguments->via.array.size >= 1 &&
                                            arguments->via.array.ptr[0].type == msgpack::type::BOOLEAN &&
                                            arguments->via.array.ptr[0].via.boolean;
                           try {
                               alive->set_value(yes);
                           } catch (const std::future_error&) {
                           }
                       });
        return answer.wait_for(wait) == std::future_status::ready && answer.get();
    } catch (const std::exception&) {
        return false;
    }
}

// One success clears the count, so only failures in a row add up. With the defaults and a silent
// server, each round takes 10 s of interval and 2 s of waiting, so the owner is asked about 36 s
// after the timer was armed.
void KVPubSub::OnPingTimer() {
    if (CheckLiveness()) {
        mPingFailures = 0;
        reset_server_ping();
        return;
    }
    ++mPingFailures;
    if (mPingFailures < KVCollabTimings::Get().livenessFailuresAllowed) {
        reset_server_ping();
        return;
    }
    // The connection is failed only when it stops: a session that goes on (another participant
    // went quiet, not this connection) keeps its status, so that leaving later still sends what
    // is queued and says goodbye (a failed status made the leaving drop both: a host that quit
    // after its editing role's holder was lost told no one the session had ended).
    const bool stopNow = mPingFailure ? mPingFailure() : true;
    if (stopNow) {
        mStatus.store(kLivenessFailed);
        stop();
        return;
    }
    // The count is not cleared when the session goes on, so the next failed check asks the owner
    // again at once.
    StampHandler stamp;
    {
        std::lock_guard lock(mHandlersMutex);
        stamp = mStamp;
    }
    if (stamp) stamp();
    reset_server_ping();
}

// The question gets a thread of its own, since the owner may answer late and liveness checks must
// go on meanwhile. Waiting for the previous task first keeps at most one question open.
void KVPubSub::OnIdleTimer() {
    if (mIdleTask.valid()) mIdleTask.wait();
    mIdleTask = std::async(std::launch::async, [this] {
        auto promise = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = promise->get_future();
        {
            std::lock_guard lock(mIdleMutex);
            mIdlePromise = promise;
        }
        if (mIdleCheck)
            mIdleCheck(*promise);
        else
            promise->set_value(false);
        const bool goOn = answer.get();
        {
            std::lock_guard lock(mIdleMutex);
            mIdlePromise.reset();
        }
        // After a false answer the idle timer stays unarmed until new activity arms it.
        if (goOn) reset_idle_check();
    });
}

}  // namespace kv::io_service
