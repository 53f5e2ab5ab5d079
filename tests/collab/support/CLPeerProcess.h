#pragma once
// CLPeerProcess: the headless participant (peer/collab_peer.cc) run as a process of its own.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace collabtest {

// Starts the participant against the relay on `port`; its output lines are collected as they come.
// Ends it (input closed, then waited for) when destroyed, unless it was killed.
class CLPeerProcess {
public:
    CLPeerProcess(int port, const std::string& room, const std::string& name,
                  std::vector<std::string> options = {});
    ~CLPeerProcess();
    CLPeerProcess(const CLPeerProcess&) = delete;
    CLPeerProcess& operator=(const CLPeerProcess&) = delete;

    // Waits until a line starting with `prefix` arrived after the first `skip` such lines;
    // answers the line's rest, or nothing ("") when the time ran out.
    std::string WaitFor(const std::string& prefix, double seconds = 15, std::size_t skip = 0);
    // Whether such a line arrived in time.
    bool Saw(const std::string& prefix, double seconds = 15, std::size_t skip = 0);
    // How many lines start with the prefix.
    std::size_t Count(const std::string& prefix);
    std::vector<std::string> Lines();
    // When the first line with the prefix arrived (time_point{} while none has).
    std::chrono::steady_clock::time_point When(const std::string& prefix, std::size_t skip = 0);
    // Ends it at once (SIGKILL), as a crash would.
    void Kill();
    // Closes its input and answers its exit status.
    int End();

private:
    struct Line {
        std::string text;
        std::chrono::steady_clock::time_point at;
    };
    pid_t mPid = -1;
    int mInput = -1;
    int mOutput = -1;
    std::thread mReader;
    std::mutex mMutex;
    std::condition_variable mArrived;
    std::vector<Line> mLines;
};

}  // namespace collabtest
