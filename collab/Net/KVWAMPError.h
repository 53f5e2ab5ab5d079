#pragma once
// Errors of the collaboration connection's WAMP layer.

#include <stdexcept>
#include <string>

namespace kv::wamp {

// A peer broke the WAMP or RawSocket protocol (a bad handshake reply, a field of the wrong type,
// a message out of place).
class KVProtocolError : public std::runtime_error {
public:
    explicit KVProtocolError(const std::string& what) : std::runtime_error(what) {}
};

// The TLS handshake failed: the server's certificate was refused or no protocol was agreed.
class KVTLSError : public std::runtime_error {
public:
    explicit KVTLSError(const std::string& what) : std::runtime_error(what) {}
};

// The network refused: a connect, resolve or write failure.
class KVNetworkError : public std::runtime_error {
public:
    explicit KVNetworkError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kv::wamp
