// Fuzz entries of the collaboration wire: the packet frame, the payload fields and the WAMP
// message bodies a peer sends, each checked as the client checks them. KORVEL_FUZZ_ENTRY names
// the entry a target runs.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include "collab/Net/KVWAMPSession.h"
#include "collab/Net/KVWAMPTLSTransport.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"

namespace {

void FuzzFrame(const std::uint8_t* data, std::size_t size) {
    const std::vector<char> frame(data, data + size);
    try {
        const KVCollabPacket packet(frame);
        if (packet.Serialize() != frame) std::terminate();  // a frame read back must write the same bytes
    } catch (const std::runtime_error&) {
    }
}

void FuzzPayload(const std::uint8_t* data, std::size_t size) {
    const std::string payload(reinterpret_cast<const char*>(data), size);
    KVCollabPayloadReader reader(payload);
    try {
        while (!reader.AtEnd()) {
            reader.String();
            reader.Bool();
            reader.Color();
            reader.Id();
        }
    } catch (const std::exception&) {
    }
    // The participant fields as the received packets read them: names bounded and valid UTF-8,
    // colour channels in range.
    KVCollabPayloadReader fields(payload);
    try {
        while (!fields.AtEnd()) {
            const std::string name = fields.Name();
            if (name.size() > KVCollabPayloadReader::kMaxNameBytes ||
                !KVCollabPayloadReader::IsValidUTF8(name))
                std::terminate();
            const KVColor color = fields.Color();
            if (color != KVColor::None &&
                (color.GetRed() < 0 || color.GetRed() > KVCollabPayloadReader::kMaxChannel))
                std::terminate();
            fields.Id();
        }
    } catch (const std::exception&) {
    }
}

void FuzzBody(const std::uint8_t* data, std::size_t size) {
    static boost::asio::io_context io;
    static boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    auto transport = std::make_shared<kv::wamp::KVWAMPTLSTransport>(io, tls, boost::asio::ip::tcp::endpoint(),
                                                                    "localhost", false);
    auto session = std::make_shared<kv::wamp::KVWAMPSession>(io, transport);
    session->Join("realm1", [](bool, const std::string&) {});
    io.restart();
    io.poll();
    try {
        kv::wamp::KVWAMPTLSTransport::ReadMessages(
            reinterpret_cast<const char*>(data), size,
            [&](msgpack::object_handle&& message) { session->OnMessage(std::move(message)); });
    } catch (const std::exception&) {
    }
    session->Abandon("end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KORVEL_FUZZ_ENTRY(data, size);
    return 0;
}
