// The transport and its attached session: neither keeps the other alive once their owner lets go.
#include "collab/Net/KVWAMPTLSTransport.h"

#include <memory>

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include "collab/Net/KVWAMPSession.h"

namespace {

using kv::wamp::KVWAMPSession;
using kv::wamp::KVWAMPTLSTransport;

// The session owned the transport and the transport its attached session, so every connection
// kept both, its TLS stream and the trust store it was verified against until the process ended.
TEST(KVWAMPTLSTransportTest, ASessionAndItsTransportGoWhenTheirOwnerLetsGo) {
    boost::asio::io_context io;
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    auto transport =
        std::make_shared<KVWAMPTLSTransport>(io, tls, boost::asio::ip::tcp::endpoint(), "localhost", false);
    auto session = std::make_shared<KVWAMPSession>(io, transport);
    transport->Attach(session);
    EXPECT_TRUE(transport->HasHandler());
    const std::weak_ptr<KVWAMPTLSTransport> keptTransport = transport;
    const std::weak_ptr<KVWAMPSession> keptSession = session;
    transport.reset();
    session.reset();
    EXPECT_TRUE(keptSession.expired());
    EXPECT_TRUE(keptTransport.expired());
}

TEST(KVWAMPTLSTransportTest, AHandlerThatIsGoneIsAsNoneAttached) {
    boost::asio::io_context io;
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    auto transport =
        std::make_shared<KVWAMPTLSTransport>(io, tls, boost::asio::ip::tcp::endpoint(), "localhost", false);
    auto session = std::make_shared<KVWAMPSession>(io, transport);
    transport->Attach(session);
    EXPECT_THROW(transport->Attach(session), std::logic_error);
    session.reset();
    EXPECT_FALSE(transport->HasHandler());
    auto next = std::make_shared<KVWAMPSession>(io, transport);
    transport->Attach(next);
    EXPECT_TRUE(transport->HasHandler());
    transport->Detach();
    EXPECT_FALSE(transport->HasHandler());
}

}  // namespace
