#pragma once
// CLRelay: a test relay of our own, one per test, on 127.0.0.1 with a certificate made for it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <functional>

#include <QJsonArray>
#include <QJsonObject>

namespace collabtest {

// The throwaway certificates of the test run (made once per process in a temporary folder).
class CLCertificates {
public:
    static const CLCertificates& Get();
    std::string folder;
    // The PEM text of the test root authority, handed to the client as its extra trust.
    std::string authorityPEM;
};

// Starts tests/collab/relay/relay.py with the chain of `certificate` (a name of make_certs.sh)
// and the given hook options; stops it by its pid when destroyed (SIGTERM, SIGKILL after 2 s).
class CLRelay {
public:
    explicit CLRelay(const std::string& certificate = "localhost", std::vector<std::string> options = {});
    ~CLRelay();
    CLRelay(const CLRelay&) = delete;
    CLRelay& operator=(const CLRelay&) = delete;

    int Port() const { return mPort; }
    void Stop();
    // Starts it again on the same port.
    void Restart();
    // Cuts a session's connection at once (no goodbye, no closing handshake) and waits until the
    // relay has let it go; false when it never did.
    bool Drop(std::uint64_t session);
    // The log's lines so far, parsed.
    std::vector<QJsonObject> Log() const;
    // The routed events' packet types, in order.
    std::vector<std::string> RoutedPackets() const;
    // Waits (up to `seconds`) until a log line satisfies the predicate.
    bool WaitForLog(const std::function<bool(const QJsonObject&)>& predicate, double seconds = 10) const;

private:
    void Start(int port);
    std::string mCertificate;
    std::vector<std::string> mOptions;
    std::string mFolder;
    int mPid = -1;
    int mStdin = -1;
    int mPort = 0;
};

}  // namespace collabtest
