#include "platform/Files/detail/KMReplacedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The descriptors waiting to be closed and the thread that closes them. Made once and never
// destroyed: the thread may still wait on it while the process ends.
class Closer {
public:
    static Closer& Get() {
        static Closer* const closer = new Closer;
        return *closer;
    }

    // Closes the descriptor on the closing thread, or here when that cannot be started.
    void Close(int descriptor) {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            if (!mStarted && !Start()) {
                ::close(descriptor);
                return;
            }
            mWaiting.push_back(descriptor);
        }
        mWake.notify_one();
    }

private:
    bool Start() {
        try {
            std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        mStarted = true;
        return true;
    }

    void Run() {
        std::vector<int> closing;
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return !mWaiting.empty(); });
            closing.swap(mWaiting);
            lock.unlock();
            for (const int descriptor : closing) ::close(descriptor);
            closing.clear();
            lock.lock();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<int> mWaiting;
    bool mStarted = false;
};

}  // namespace

KMReplacedFile::KMReplacedFile(const std::string& path) {
    // Non-blocking: a FIFO put where the file was must not hold the save up.
    mDescriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

KMReplacedFile::~KMReplacedFile() {
    if (mDescriptor >= 0) Closer::Get().Close(mDescriptor);
}
