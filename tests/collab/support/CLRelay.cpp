/*
 * Runs a Python relay as a child process and watches it through two files in a temporary folder of
 * its own. Start forks the child and returns only once the port file has content, so Port is good
 * as soon as the constructor is done. Commands reach the child through a pipe on its standard
 * input, and their effect is seen only in the log, which Log reads anew at every call and
 * WaitForLog polls. Stop reaps the child, so Restart can start another on the same port with the
 * same folder.
 */
#include "tests/collab/support/CLRelay.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QJsonDocument>

namespace collabtest {

namespace {

// A file that is missing or cannot be opened reads as an empty string. Start takes that as a port
// not yet written, and Log as a log without lines.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MakeFolder(const char* stem) {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X in place, so the pattern itself becomes the folder's name. An
    // empty TMPDIR counts as unset.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

const CLCertificates& CLCertificates::Get() {
    // A local static is made once even when threads race for it. If making it throws, nothing is
    // kept and the next call tries again.
    static const CLCertificates certificates = [] {
        CLCertificates made;
        made.folder = MakeFolder("korvel-certs-");
        const std::string command =
            "bash '" KORVEL_SOURCE_DIR "/tests/collab/relay/make_certs.sh' '" + made.folder + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the test certificates");
        made.authorityPEM = ReadFile(made.folder + "/ca.pem");
        return made;
    }();
    return certificates;
}

CLRelay::CLRelay(const std::string& certificate, std::vector<std::string> options)
    : mCertificate(certificate), mOptions(std::move(options)), mFolder(MakeFolder("korvel-relay-")) {
    // The port in use is not known yet; Start reads it back from the port file.
    Start(0);
}

CLRelay::~CLRelay() {
    Stop();
    std::system(("rm -rf '" + mFolder + "'").c_str());
}

void CLRelay::Start(int port) {
    const CLCertificates& certs = CLCertificates::Get();
    // A port file left by an earlier start goes first: the wait below takes any content as the new
    // child's port.
    const std::string portFile = mFolder + "/port";
    ::unlink(portFile.c_str());
    std::vector<std::string> args = {"/usr/bin/python3",
                                     KORVEL_SOURCE_DIR "/tests/collab/relay/relay.py",
                                     "--cert",
                                     certs.folder + "/" + mCertificate + ".chain.pem",
                                     "--key",
                                     certs.folder + "/" + mCertificate + ".key",
                                     "--port",
                                     std::to_string(port),
                                     "--port-file",
                                     portFile,
                                     "--log",
                                     mFolder + "/log.jsonl"};
    args.insert(args.end(), mOptions.begin(), mOptions.end());
    // The child reads commands from this pipe. The parent's end is marked close-on-exec after the
    // fork, so that a program started later does not inherit it and keep the relay's input open
    // after Stop closes it.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    // If execv fails, _exit ends the child at once, without running the exit handlers it copied
    // from the test process.
    if (pid == 0) {
        ::dup2(pipeFds[0], 0);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv("/usr/bin/python3", argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[0]);
    ::fcntl(pipeFds[1], F_SETFD, FD_CLOEXEC);
    mPid = pid;
    mStdin = pipeFds[1];
    // 200 rounds of 50 ms allow the relay about ten seconds.
    for (int i = 0; i < 200; ++i) {
        const std::string text = ReadFile(portFile);
        if (!text.empty()) {
            mPort = std::stoi(text);
            return;
        }
        int status = 0;
        // A child that has already ended is reaped here, and clearing the pid makes a later Stop
        // do nothing.
        if (::waitpid(mPid, &status, WNOHANG) == mPid) {
            mPid = -1;
            throw std::runtime_error("the relay ended at start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the relay did not start");
}

void CLRelay::Stop() {
    // Makes Stop repeatable: the destructor calls it even after a test has stopped the relay.
    if (mPid <= 0) return;
    ::close(mStdin);
    ::kill(mPid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 40; ++i) {
        // WNOHANG makes this a poll, which also reaps the child once it has ended.
        if (::waitpid(mPid, &status, WNOHANG) == mPid) {
            mPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(mPid, SIGKILL);
    ::waitpid(mPid, &status, 0);
    mPid = -1;
}

void CLRelay::Restart() {
    Stop();
    Start(mPort);
}

bool CLRelay::Drop(std::uint64_t session) {
    const std::string line = "drop " + std::to_string(session) + "\n";
    if (mStdin < 0 || ::write(mStdin, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return false;
    // The whole log is searched, so a disconnect logged earlier for the same session counts as
    // well.
    return WaitForLog([session](const QJsonObject& entry) {
        return entry.value("dir").toString() == "disconnect" &&
               static_cast<std::uint64_t>(entry.value("session").toInteger()) == session;
    });
}

std::vector<QJsonObject> CLRelay::Log() const {
    std::vector<QJsonObject> lines;
    std::istringstream in(ReadFile(mFolder + "/log.jsonl"));
    for (std::string line; std::getline(in, line);) {
        // A last line still being written does not parse and is skipped; the next call reads it
        // whole.
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (document.isObject()) lines.push_back(document.object());
    }
    return lines;
}

std::vector<std::string> CLRelay::RoutedPackets() const {
    std::vector<std::string> packets;
    for (const QJsonObject& line : Log())
        if (line.value("dir").toString() == "route")
            packets.push_back(line.value("packet").toString().toStdString());
    return packets;
}

bool CLRelay::WaitForLog(const std::function<bool(const QJsonObject&)>& predicate, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Each round goes through the log from its first line, so a predicate that counts its
        // calls meets the same entries again. With zero seconds it is never asked.
        for (const QJsonObject& line : Log())
            if (predicate(line)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace collabtest
