#pragma once
// KVNetworkIPAddress: the collaboration server's address and the extra authorities it is trusted by.

#include <cstdint>
#include <memory>
#include <string>

// Host (a name or a dotted address), port and, when set, PEM text of further certificate
// authorities trusted for the TLS connection besides the system's store. Equality compares the
// host only. Moving leaves the source with port 0, an empty host and no certificates.
class KVNetworkIPAddress {
public:
    KVNetworkIPAddress() = default;
    KVNetworkIPAddress(std::string host, int port);
    KVNetworkIPAddress(std::shared_ptr<const std::string> certificates, std::string host, int port);
    KVNetworkIPAddress(int first, std::uint8_t second, std::uint8_t third, std::uint8_t fourth, int port);
    KVNetworkIPAddress(const KVNetworkIPAddress&) = default;
    KVNetworkIPAddress& operator=(const KVNetworkIPAddress&) = default;
    KVNetworkIPAddress(KVNetworkIPAddress&& other) noexcept;
    KVNetworkIPAddress& operator=(KVNetworkIPAddress&& other) noexcept;

    bool operator==(const KVNetworkIPAddress& other) const { return mHost == other.mHost; }

    const std::string& GetHost() const { return mHost; }
    void SetHost(std::string host) { mHost = std::move(host); }
    int GetPort() const { return mPort; }
    void SetPort(int port) { mPort = port; }
    // Null when none is set.
    const std::shared_ptr<const std::string>& GetCertificates() const { return mCertificates; }
    void SetCertificates(std::shared_ptr<const std::string> certificates) {
        mCertificates = std::move(certificates);
    }

    // The port of the collaboration service unless a setting names another.
    static constexpr int kDefaultPort = 8090;

private:
    std::string mHost;
    int mPort = 0;
    std::shared_ptr<const std::string> mCertificates;
};
