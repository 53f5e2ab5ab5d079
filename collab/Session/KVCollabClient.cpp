/*
 * Runs one relay connection on a thread of its own and carries packets between it and the session
 * controller. Connect starts the thread, Run stays in the KVPubSub loop until it ends, and its
 * callbacks report statuses and pass events to the controller. Sending needs a joined session,
 * which a nonzero session id shows. Room and last-heard times have a mutex each and the broadcast
 * stamps are atomic, but the owner and status handler have no lock, so SetOwner belongs before
 * Connect.
 */
#include "collab/Session/KVCollabClient.h"

#include <iostream>
#include <stdexcept>

#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVNetworkIPAddress.h"

using kv::io_service::KVPubSub;
using kv::io_service::KVPubSubStatus;

namespace {

// The steady clock does not jump when the system time is set, so differences between two stamps
// stay true; a single value means nothing as a date.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

KVCollabClient::KVCollabClient(KVCollabController* handler) : mHandler(handler) {}

// From here on Handler goes through the weak pointer, and an owner that has gone gives null
// instead of a dangling mHandler.
void KVCollabClient::SetOwner(std::weak_ptr<KVCollabController> owner) {
    mOwner = std::move(owner);
    mOwned = true;
}

// Callers hold the result while they use it, which keeps an owned controller alive for the call.
// The unowned case yields a non-null pointer that owns nothing, so that handler must outlive the
// client.
std::shared_ptr<KVCollabController> KVCollabClient::Handler() const {
    if (mOwned) return mOwner.lock();
    // A handler without an owner (tests) is used as it is given.
    return std::shared_ptr<KVCollabController>(std::shared_ptr<void>(), mHandler);
}

KVCollabClient::~KVCollabClient() {
    // A client released before its thread was let go waits for its connection's loop to end.
    if (mIoThread && mIoThread->joinable()) {
        // Stopping comes first, since the join below would otherwise wait for a loop nobody ended.
        if (mPubSub) mPubSub->stop();
        // The last reference can be the one Run holds, and then this destructor runs on the I/O
        // thread. A thread cannot join itself, and destroying a joinable std::thread ends the
        // program, hence the detach.
        if (mIoThread->get_id() == std::this_thread::get_id())
            mIoThread->detach();
        else
            mIoThread->join();
    }
}

void KVCollabClient::Send(KVCollabPacket& packet) {
    // Without a joined session the packet is dropped silently.
    if (!IsConnected()) return;
    Publish(packet, packet.Serialize());
}

void KVCollabClient::Send(KVCollabPacket&& packet) {
    if (!IsConnected()) return;
    // Only the frame is taken out; Publish still reads the destination and recipients from the
    // packet, so TakeFrame must leave those in place.
    std::vector<char> frame = packet.TakeFrame();
    Publish(packet, std::move(frame));
}

void KVCollabClient::Publish(const KVCollabPacket& packet, std::vector<char> frame) {
    // The frame moves on to the sending thread (a list built from braces would copy it).
    std::vector<std::vector<char>> arguments;
    arguments.push_back(std::move(frame));
    switch (packet.GetDestination()) {
        case KVCollabDestination::kEveryone:
            mPubSub->publish(KVPubSub::kToAll, std::move(arguments));
            break;
        case KVCollabDestination::kOthers:
            mPubSub->publish(KVPubSub::kToOthers, std::move(arguments));
            break;
        case KVCollabDestination::kRecipients:
            mPubSub->publish(KVPubSub::kToRecipients, packet.GetRecipients(), std::move(arguments));
            break;
        case KVCollabDestination::kEveryoneQuiet:
            mPubSub->publish(KVPubSub::kToAllQuiet, std::move(arguments));
            break;
        case KVCollabDestination::kOthersQuiet:
            mPubSub->publish(KVPubSub::kToOthersQuiet, std::move(arguments));
            break;
        case KVCollabDestination::kRecipientsQuiet:
            mPubSub->publish(KVPubSub::kToRecipientsQuiet, packet.GetRecipients(), std::move(arguments));
            break;
        // Local packets end here as well: kLocal is not a destination on the relay.
        default:
            throw std::runtime_error("Unhandled destination.");
    }
}

// True means the attempt has started, not that the session is joined; that is reported later as
// kReady. The client must be owned by a shared pointer, or shared_from_this throws. Calling this
// on the I/O thread would make that thread join itself.
bool KVCollabClient::Connect(const KVNetworkIPAddress& server, StatusHandler handler) {
    mStatusHandler = std::move(handler);
    if (mIoThread && mIoThread->joinable()) {
        // The old loop runs on the current mPubSub, so it has to end before that object is
        // replaced.
        mPubSub->stop();
        mIoThread->join();
    }
    mPubSub = std::make_unique<KVPubSub>(server.GetCertificates(), server.GetHost(), server.GetPort(),
                                         KVCollabTimings::Get().leaveWait);
    mPubSub->set_room(GetRoom());
    // Cleared before the thread starts; done afterwards, it could overwrite the true set by a run
    // that ended at once.
    mEnded.store(false);
    mIoThread =
        std::make_unique<std::thread>([this, self = shared_from_this()]() mutable { Run(std::move(self)); });
    return true;
}

// The status is passed by reference because the handler may change it, and the callbacks in Run
// take their answer from the value it leaves.
void KVCollabClient::Report(KVPubSubStatus& status) {
    if (mStatusHandler) mStatusHandler(status);
}

void KVCollabClient::Run(std::shared_ptr<KVCollabClient> self) {
    // The callbacks get a weak pointer: a strong one kept inside mPubSub would make the client own
    // itself and never be released.
    std::weak_ptr<KVCollabClient> weak = self;
    try {
        mPubSub->run(
            mRealm,
            [weak] {
                auto client = weak.lock();
                if (!client) return;
                // The room the relay gave is the client's before anyone hears it is ready.
                if (client->mPubSub) client->SetRoom(client->mPubSub->room());
                KVPubSubStatus status = kReady;
                client->Report(status);
            },
            [weak](std::uint64_t publisher, const msgpack::object* arguments) {
                auto client = weak.lock();
                return client && client->OnEvent(publisher, arguments);
            },
            [weak] {
                auto client = weak.lock();
                if (!client) return true;
                KVPubSubStatus status = kLivenessFailed;
                client->Report(status);
                // Judged after Report, so the handler's replacement value decides and not
                // kLivenessFailed as such.
                return status > 5;
            },
            [weak](std::promise<bool>& answer) {
                auto client = weak.lock();
                KVPubSubStatus status = kIdle;
                if (client) client->Report(status);
                // The answer is true only when the handler changed kIdle to kKeepWorking; with no
                // client or no handler it is false. A promise that was already answered throws,
                // which is ignored here.
                try {
                    answer.set_value(status == kv::io_service::KVPubSubStatusCode::kKeepWorking);
                } catch (const std::future_error&) {
                }
            });
        KVPubSubStatus status = IsConnected() ? mPubSub->status() : kNeverJoined;
        // While still connected, kLivenessFailed and kIdle are left out, because the callbacks
        // above have already reported them. A run that ends without a session reports
        // kNeverJoined.
        if (!IsConnected() || (status != kLivenessFailed && status != kIdle)) Report(status);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
    // Set outside the try block, so a run that ended by an exception counts as ended too.
    mEnded.store(true);
}

// Exceptions from a malformed packet or from the controller stop here: they are logged and the
// event counts as not handled, so one bad message does not end the loop.
bool KVCollabClient::OnEvent(std::uint64_t publisher, const msgpack::object* arguments) {
    try {
        if (!arguments || arguments->via.array.size == 0) return false;
        const msgpack::object& first = arguments->via.array.ptr[0];
        // The packet is read straight from the message: its payload is the only copy made here.
        if (first.type != msgpack::type::BIN && first.type != msgpack::type::STR)
            throw std::runtime_error("collaboration event argument is neither bytes nor text");
        KVCollabPacket packet(first.type == msgpack::type::BIN
                                  ? std::string_view(first.via.bin.ptr, first.via.bin.size)
                                  : std::string_view(first.via.str.ptr, first.via.str.size));
        packet.SetPublisher(publisher);
        const std::shared_ptr<KVCollabController> handler = Handler();
        if (!IsConnected() || !handler) return false;
        {
            std::lock_guard lock(mHeardMutex);
            // Looked up with find so that only watched participants are stamped; a late packet
            // cannot bring back one that ForgetParticipant removed.
            auto heard = mHeardAt.find(publisher);
            if (heard != mHeardAt.end()) heard->second = NowMs();
        }
        // The room goes first, so the controller has its room notice before it handles the packet.
        SetRoom(mPubSub->room());
        return handler->ReceivePacket(packet);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return false;
    }
}

bool KVCollabClient::IsConnected() const {
    return mPubSub && mPubSub->session_id() != 0;
}

void KVCollabClient::Disconnect() {
    if (!mIoThread) return;
    if (IsConnected()) {
        try {
            std::shared_future<bool> left = mPubSub->leave();
            // The wait is bounded, so a relay that does not answer delays the caller by leaveWait
            // at most before the loop is stopped.
            const bool done = left.wait_for(KVCollabTimings::Get().leaveWait) == std::future_status::ready;
            if (!done) mPubSub->stop();
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
        }
    } else if (mPubSub) {
        mPubSub->stop();
    }
    // The thread holds the client until its loop has ended and reported its last status.
    mIoThread->detach();
    // With no thread object left, a second Disconnect returns at once and the destructor has
    // nothing to join.
    mIoThread.reset();
}

std::uint64_t KVCollabClient::GetConnectionId() const {
    return mPubSub ? mPubSub->session_id() : 0;
}

void KVCollabClient::SetRoom(const std::string& room) {
    {
        // The lock covers the assignment alone. The controller is called after its release, so it
        // can call GetRoom without waiting on a lock its own thread holds.
        std::lock_guard lock(mRoomMutex);
        mRoom = room;
    }
    const std::shared_ptr<KVCollabController> handler = Handler();
    // Before the session is joined the room is just stored, for Connect to pass on.
    if (handler && IsConnected()) {
        KVCollabPacket packet(KVCollabPacketType::kRoomName, room, KVCollabDestination::kLocal);
        handler->HandlePacket(packet);
    }
}

std::string KVCollabClient::GetRoom() const {
    std::lock_guard lock(mRoomMutex);
    return mRoom;
}

// Needs a preceding Connect, because the handlers are set on its mPubSub; without one nothing is
// watched.
void KVCollabClient::Listen(bool forHost) {
    if (!mPubSub) return;
    // The watch starts now: the first check must not find the broadcasts of before it stale.
    mHostBroadcastTime.store(NowMs());
    mControlBroadcastTime.store(NowMs());
    std::weak_ptr<KVCollabClient> weak = weak_from_this();
    mPubSub->set_liveness_handlers(
        [weak] {
            if (auto client = weak.lock()) {
                client->mHostBroadcastTime.store(NowMs());
                client->mControlBroadcastTime.store(NowMs());
            }
        },
        [weak, forHost] {
            std::promise<bool> alive;
            auto client = weak.lock();
            if (!client) {
                alive.set_value(false);
                return alive.get_future();
            }
            KVCollabPacket broadcast(KVCollabPacketType::kBroadcast, KVCollabDestination::kEveryoneQuiet);
            if (const std::shared_ptr<KVCollabController> handler = client->Handler())
                handler->HandlePacket(broadcast);
            // Answered before the future is returned, so whoever waits on it does not block. The
            // stamp tested is the one forHost selects, though both are renewed together.
            alive.set_value(!IsStale(forHost ? client->mHostBroadcastTime : client->mControlBroadcastTime));
            return alive.get_future();
        });
}

void KVCollabClient::ListenForHostBroadcast() {
    Listen(true);
}

void KVCollabClient::ListenForControlBroadcast() {
    Listen(false);
}

void KVCollabClient::NoteHostBroadcast() {
    mHostBroadcastTime.store(NowMs());
}

void KVCollabClient::NoteControlBroadcast() {
    mControlBroadcastTime.store(NowMs());
}

bool KVCollabClient::IsStale(const std::atomic<std::int64_t>& stamp) {
    // The comparison is strict: with a limit of 10000 ms, a stamp 10000 ms old is still fresh and
    // one 10001 ms old is stale.
    return NowMs() - stamp.load() > KVCollabTimings::Get().broadcastStaleAfter.count();
}

bool KVCollabClient::IsHostBroadcastStale() const {
    return IsStale(mHostBroadcastTime);
}

bool KVCollabClient::IsControlBroadcastStale() const {
    return IsStale(mControlBroadcastTime);
}

void KVCollabClient::WatchParticipant(std::uint64_t id) {
    std::lock_guard lock(mHeardMutex);
    // Counting starts now, so a participant who has not sent anything yet gets the full limit
    // before being found quiet. Watching the same id again restarts it.
    mHeardAt[id] = NowMs();
}

void KVCollabClient::ForgetParticipant(std::uint64_t id) {
    std::lock_guard lock(mHeardMutex);
    mHeardAt.erase(id);
}

bool KVCollabClient::IsParticipantQuiet(std::uint64_t id) const {
    const KVCollabTimings& timings = KVCollabTimings::Get();
    // One stale period plus an interval for each allowed failure after the first. With 10000 ms, 3
    // failures and an interval of 5000 ms, the limit is 10000 + 2 * 5000 = 20000 ms.
    const std::int64_t limit = timings.broadcastStaleAfter.count() +
                               (timings.livenessFailuresAllowed - 1) * timings.livenessInterval.count();
    std::lock_guard lock(mHeardMutex);
    auto heard = mHeardAt.find(id);
    // An id that is not watched is not quiet, so a forgotten participant is not reported again.
    return heard != mHeardAt.end() && NowMs() - heard->second > limit;
}
