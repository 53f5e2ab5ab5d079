#pragma once
// CLPubSubPeer: a pub/sub client run on a thread of its own against a test relay.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "collab/Net/KVPubSub.h"

namespace collabtest {

// Runs one KVPubSub (to 127.0.0.1 or the host given) and records what it reports.
class CLPubSubPeer {
public:
    struct Event {
        std::uint64_t publisher = 0;
        std::string frame;
        bool binary = false;
        std::chrono::steady_clock::time_point received;
    };

    CLPubSubPeer(const std::string& host, int port, const std::string& room, bool trustTestAuthority = true);
    ~CLPubSubPeer();

    kv::io_service::KVPubSub& PubSub() { return *mPubSub; }
    // Waits until ready (true) or until run ended (false).
    bool WaitReady(double seconds = 10);
    // Waits until run has returned; answers the final status.
    kv::io_service::KVPubSubStatus WaitEnded(double seconds = 15);
    // Waits until `count` events arrived.
    std::vector<Event> WaitEvents(std::size_t count, double seconds = 10);
    int PingFailures() const { return mPingFailures.load(); }
    std::atomic<bool> stopOnPingFailure{true};

private:
    std::unique_ptr<kv::io_service::KVPubSub> mPubSub;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mReady = false;
    bool mEnded = false;
    std::vector<Event> mEvents;
    std::atomic<int> mPingFailures{0};
};

}  // namespace collabtest
