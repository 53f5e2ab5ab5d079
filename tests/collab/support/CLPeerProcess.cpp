/*
 * The participant is forked and executed with its standard input and output on two pipes. A reader
 * thread cuts its output into lines stamped with their arrival time, and the query methods search
 * that list under mMutex. Closing the input is the request to finish, and the process's exit is
 * what lets the reader stop.
 */
#include "tests/collab/support/CLPeerProcess.h"

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/collab/support/CLRelay.h"

namespace collabtest {

// If the pipes cannot be made, mPid stays -1 and no reader starts, so waits for a line run out
// their time.
CLPeerProcess::CLPeerProcess(int port, const std::string& room, const std::string& name,
                             std::vector<std::string> options) {
    int in[2];
    int out[2];
    // The test's ends are not inherited by the participants started after this one.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {KORVEL_COLLAB_PEER,
                                     "localhost",
                                     std::to_string(port),
                                     room,
                                     name,
                                     CLCertificates::Get().folder + "/ca.pem"};
    args.insert(args.end(), options.begin(), options.end());
    mPid = ::fork();
    // The copies dup2 makes do not carry close-on-exec, so descriptors 0 and 1 survive the exec.
    // _exit is reached only when execv fails, and it skips the exit handlers inherited from the
    // test.
    if (mPid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[1]);
        ::close(out[0]);
        // The pointers refer to the strings in args, which must stay unchanged until the exec. The
        // list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(KORVEL_COLLAB_PEER, argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    mInput = in[1];
    mOutput = out[0];
    mReader = std::thread([this] {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(mOutput, buffer, sizeof buffer);
            // Zero means every write end of the pipe is closed, normally because the process has
            // ended.
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
            // One read may bring several lines or part of one: "ready\nro" stores "ready" and
            // keeps "ro" for the next read. A last piece without a newline is never stored.
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::lock_guard lock(mMutex);
                mLines.push_back({pending.substr(0, end), std::chrono::steady_clock::now()});
                pending.erase(0, end + 1);
                mArrived.notify_all();
            }
        }
    });
}

CLPeerProcess::~CLPeerProcess() {
    // The order matters: the process must be gone before the reader sees the end of its output and
    // can be joined, and the reader uses mOutput until then.
    End();
    if (mReader.joinable()) mReader.join();
    if (mOutput >= 0) ::close(mOutput);
}

std::string CLPeerProcess::WaitFor(const std::string& prefix, double seconds, std::size_t skip) {
    std::unique_lock lock(mMutex);
    std::string found;
    // Each wake searches from the first line, so lines that came before the call count too. With
    // "room a" and "room b" stored, prefix "room " and skip 1 give "b".
    mArrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        std::size_t seen = 0;
        for (const Line& line : mLines)
            if (line.text.rfind(prefix, 0) == 0 && seen++ == skip) {
                found = line.text.substr(prefix.size());
                return true;
            }
        return false;
    });
    // A line equal to the prefix also gives "", and Saw can tell that from a timeout.
    return found;
}

bool CLPeerProcess::Saw(const std::string& prefix, double seconds, std::size_t skip) {
    std::unique_lock lock(mMutex);
    return mArrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        std::size_t seen = 0;
        for (const Line& line : mLines)
            if (line.text.rfind(prefix, 0) == 0 && seen++ == skip) return true;
        return false;
    });
}

std::size_t CLPeerProcess::Count(const std::string& prefix) {
    std::lock_guard lock(mMutex);
    std::size_t count = 0;
    for (const Line& line : mLines) count += line.text.rfind(prefix, 0) == 0;
    return count;
}

std::vector<std::string> CLPeerProcess::Lines() {
    std::lock_guard lock(mMutex);
    std::vector<std::string> lines;
    for (const Line& line : mLines) lines.push_back(line.text);
    return lines;
}

// This looks only at the lines already stored and does not wait.
std::chrono::steady_clock::time_point CLPeerProcess::When(const std::string& prefix, std::size_t skip) {
    std::lock_guard lock(mMutex);
    std::size_t seen = 0;
    for (const Line& line : mLines)
        if (line.text.rfind(prefix, 0) == 0 && seen++ == skip) return line.at;
    return {};
}

void CLPeerProcess::Kill() {
    if (mPid <= 0) return;
    ::kill(mPid, SIGKILL);
    int status = 0;
    ::waitpid(mPid, &status, 0);
    // Once reaped, the pid may be given to another process, so it is forgotten and a later End
    // returns at once.
    mPid = -1;
    if (mInput >= 0) ::close(mInput);
    mInput = -1;
}

int CLPeerProcess::End() {
    if (mPid <= 0) return -1;
    if (mInput >= 0) ::close(mInput);
    mInput = -1;
    int status = 0;
    // It leaves its session first; it is ended by force when it does not within 20 s.
    for (int i = 0; i < 400; ++i) {
        if (::waitpid(mPid, &status, WNOHANG) == mPid) {
            mPid = -1;
            // Death by a signal gives -1, the same answer as a forced end or a process already
            // gone.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(mPid, SIGKILL);
    ::waitpid(mPid, &status, 0);
    mPid = -1;
    return -1;
}

}  // namespace collabtest
