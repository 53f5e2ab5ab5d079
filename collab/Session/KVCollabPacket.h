#pragma once
// KVCollabPacket: one message between the participants of a collaboration session.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A packet: its type name, destination code, payload bytes and, on the receiving side, the
// connection id of the participant that published it. Types travel as their names, never as
// numbers. Serialize gives the frame the client publishes; the parsing constructor reads one back
// and refuses any frame whose lengths do not fit it, without reading past its end.
class KVCollabPacket {
public:
    KVCollabPacket() = default;
    KVCollabPacket(std::string type, std::uint8_t destination);
    KVCollabPacket(std::string type, std::string payload, std::uint8_t destination);
    // Parses a frame; throws std::runtime_error when it is malformed.
    explicit KVCollabPacket(const std::vector<char>& frame);
    explicit KVCollabPacket(std::string_view frame);

    // Copies and moves carry type, destination, payload and publisher; recipients stay behind.
    KVCollabPacket(const KVCollabPacket& other);
    KVCollabPacket& operator=(const KVCollabPacket& other);
    KVCollabPacket(KVCollabPacket&& other) noexcept;
    KVCollabPacket& operator=(KVCollabPacket&& other) noexcept;

    const std::string& GetType() const { return mType; }
    std::uint8_t GetDestination() const { return mDestination; }
    const std::string& GetPayload() const { return mPayload; }
    const std::uint64_t& GetPublisher() const { return mPublisher; }
    const std::vector<std::uint64_t>& GetRecipients() const { return mRecipients; }
    void SetType(std::string type) { mType = std::move(type); }
    void SetDestination(std::uint8_t destination) { mDestination = destination; }
    void SetPayload(std::string payload) { mPayload = std::move(payload); }
    void SetPublisher(std::uint64_t publisher) { mPublisher = publisher; }
    void SetRecipients(std::vector<std::uint64_t>&& recipients) { mRecipients = std::move(recipients); }

    // The frame: name length, name, destination, 64-bit big-endian payload length, payload, 0x00.
    std::vector<char> Serialize() const;
    // The frame, the payload let go as it is made: a large payload is not held twice longer than
    // the copy into its frame takes.
    std::vector<char> TakeFrame();

    // The smallest frame: an empty name and payload.
    static constexpr std::size_t kFrameOverhead = 11;

private:
    std::string mType = "invalid";
    std::uint8_t mDestination = 0;
    std::string mPayload;
    std::uint64_t mPublisher = 0;
    std::vector<std::uint64_t> mRecipients;
};

// The packet-type names.
namespace KVCollabPacketType {
inline constexpr const char* kJoinRequest = "joinReq";
inline constexpr const char* kRejoinRequest = "rjoinReq";
inline constexpr const char* kCancelJoin = "cnclJoin";
inline constexpr const char* kWelcome = "welcome";
inline constexpr const char* kDenied = "denied";
inline constexpr const char* kConnectAck = "connAck";
inline constexpr const char* kTimeout = "timeout";
inline constexpr const char* kInvalid = "invalid";
inline constexpr const char* kUserAdd = "userAdd";
inline constexpr const char* kUserUpdate = "userUpd";
inline constexpr const char* kUserLost = "userLost";
inline constexpr const char* kChat = "chat";
inline constexpr const char* kDisconnect = "disconn";
inline constexpr const char* kControlChange = "ctlChg";
inline constexpr const char* kControlRequest = "ctlReq";
inline constexpr const char* kControlRelease = "ctlRel";
inline constexpr const char* kSessionEnd = "sessEnd";
inline constexpr const char* kSessionStart = "sessStrt";
inline constexpr const char* kFile = "file";
inline constexpr const char* kCommand = "command";
inline constexpr const char* kDocumentTitle = "docTitle";
inline constexpr const char* kRoomName = "roomName";
inline constexpr const char* kTestPlay = "testPlay";
inline constexpr const char* kStatus = "status";
inline constexpr const char* kBroadcast = "bcast";
inline constexpr const char* kBroadcastHost = "bcastHst";
inline constexpr const char* kBroadcastControl = "bcastCtl";
inline constexpr const char* kBroadcastMessage = "bcastMsg";
}  // namespace KVCollabPacketType

// Destination codes: who receives a packet.
namespace KVCollabDestination {
inline constexpr std::uint8_t kLocal = 0;            // a notice handed to a handler directly
inline constexpr std::uint8_t kEveryone = 1;         // the sender included
inline constexpr std::uint8_t kOthers = 2;           // everyone but the sender
inline constexpr std::uint8_t kRecipients = 3;       // only the packet's recipients
inline constexpr std::uint8_t kEveryoneQuiet = 4;    // as kEveryone, not counted as activity
inline constexpr std::uint8_t kOthersQuiet = 5;      // as kOthers, not counted as activity
inline constexpr std::uint8_t kRecipientsQuiet = 6;  // as kRecipients, not counted as activity
}  // namespace KVCollabDestination
