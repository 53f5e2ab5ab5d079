/*
 * Builds and moves the server address. The constructors only store what they are given; without
 * certificates the pointer stays null. Both moves reset the source explicitly, so it can be reused
 * as an empty address.
 */
#include "collab/Session/KVNetworkIPAddress.h"

KVNetworkIPAddress::KVNetworkIPAddress(std::string host, int port) : mHost(std::move(host)), mPort(port) {}

KVNetworkIPAddress::KVNetworkIPAddress(std::shared_ptr<const std::string> certificates, std::string host,
                                       int port)
    : mHost(std::move(host)), mPort(port), mCertificates(std::move(certificates)) {}

KVNetworkIPAddress::KVNetworkIPAddress(int first, std::uint8_t second, std::uint8_t third,
                                       std::uint8_t fourth, int port)
    : mHost(std::to_string(first) + "." + std::to_string(second) + "." + std::to_string(third) + "." +
            std::to_string(fourth)),
      mPort(port) {}

KVNetworkIPAddress::KVNetworkIPAddress(KVNetworkIPAddress&& other) noexcept
    : mHost(std::move(other.mHost)), mPort(other.mPort), mCertificates(std::move(other.mCertificates)) {
    // A moved-from string has no specified content, so it is cleared; a moved-from shared_ptr is
    // already null.
    other.mHost.clear();
    other.mPort = 0;
}

KVNetworkIPAddress& KVNetworkIPAddress::operator=(KVNetworkIPAddress&& other) noexcept {
    // Without this test a self-move would clear the address it should keep.
    if (this != &other) {
        mHost = std::move(other.mHost);
        mCertificates = std::move(other.mCertificates);
        mPort = other.mPort;
        other.mHost.clear();
        other.mCertificates.reset();
        other.mPort = 0;
    }
    return *this;
}
