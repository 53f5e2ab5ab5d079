/*
 * KVPubSub's run occupies a thread of its own, and its callbacks record readiness, events and ping
 * failures. The wait methods sleep on one condition variable, with mMutex guarding the flags and
 * the event list. When run returns, mEnded is set and the waiters are woken.
 */
#include "tests/collab/support/CLPubSubPeer.h"

#include <chrono>

#include "tests/collab/support/CLRelay.h"

namespace collabtest {

CLPubSubPeer::CLPubSubPeer(const std::string& host, int port, const std::string& room,
                           bool trustTestAuthority) {
    auto authority = trustTestAuthority
                         ? std::make_shared<const std::string>(CLCertificates::Get().authorityPEM)
                         : std::shared_ptr<const std::string>();
    mPubSub = std::make_unique<kv::io_service::KVPubSub>(authority, host, port, std::chrono::seconds(5));
    mPubSub->set_room(room);
    // Started in the constructor's body, when all members exist, including the mutex and list
    // declared after the thread, and once the room is set.
    mThread = std::thread([this] {
        mPubSub->run(
            "realm1",
            [this] {
                std::lock_guard lock(mMutex);
                mReady = true;
                mChanged.notify_all();
            },
            [this](std::uint64_t publisher, const msgpack::object* arguments) {
                Event event;
                event.publisher = publisher;
                event.received = std::chrono::steady_clock::now();
                // Only the first argument is kept. With no argument, or one of another type, the
                // event is still recorded with an empty frame, so counts stay right.
                if (arguments && arguments->via.array.size > 0) {
                    const msgpack::object& first = arguments->via.array.ptr[0];
                    event.binary = first.type == msgpack::type::BIN;
                    if (first.type == msgpack::type::BIN)
                        event.frame.assign(first.via.bin.ptr, first.via.bin.size);
                    if (first.type == msgpack::type::STR)
                        event.frame.assign(first.via.str.ptr, first.via.str.size);
                }
                std::lock_guard lock(mMutex);
                mEvents.push_back(event);
                mChanged.notify_all();
                return true;
            },
            [this] {
                // The flag is read at each failure, so a test can change it while the client runs.
                ++mPingFailures;
                return stopOnPingFailure.load();
            },
            [](std::promise<bool>& answer) { answer.set_value(true); });
        std::lock_guard lock(mMutex);
        mEnded = true;
        mChanged.notify_all();
    });
}

CLPubSubPeer::~CLPubSubPeer() {
    // The join can finish only after run returns, so stop comes first, and the client is destroyed
    // once the thread no longer uses it.
    mPubSub->stop();
    mThread.join();
    mPubSub.reset();
}

bool CLPubSubPeer::WaitReady(double seconds) {
    std::unique_lock lock(mMutex);
    // The end of the run also wakes this wait, so a failed connection does not use up the whole
    // time. A run that got ready and then ended still answers true.
    mChanged.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return mReady || mEnded; });
    return mReady;
}

kv::io_service::KVPubSubStatus CLPubSubPeer::WaitEnded(double seconds) {
    std::unique_lock lock(mMutex);
    mChanged.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return mEnded; });
    // After a timeout this is the status at that moment, not a final one.
    return mPubSub->status();
}

std::vector<CLPubSubPeer::Event> CLPubSubPeer::WaitEvents(std::size_t count, double seconds) {
    std::unique_lock lock(mMutex);
    // The result is a copy of all events so far: possibly more than count, or fewer when the time
    // ran out. The end of the run does not cut this wait short.
    mChanged.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return mEvents.size() >= count; });
    return mEvents;
}

}  // namespace collabtest
