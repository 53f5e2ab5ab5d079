#include "Common/Core/KVUUID.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include <boost/lexical_cast.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace {

// The process's one random generator, guarded so that identifiers can be made on any thread.
class UUIDSource {
public:
    KVUUID Next() {
        boost::uuids::uuid made;
        {
            std::lock_guard lock(mMutex);
            made = mGenerator();
        }
        // Version 4 and the RFC 4122 variant, whatever the generator did.
        made.data[6] = static_cast<std::uint8_t>((made.data[6] & 0x0F) | 0x40);
        made.data[8] = static_cast<std::uint8_t>((made.data[8] & 0x3F) | 0x80);
        return KVUUID(made);
    }

private:
    std::mutex mMutex;
    boost::uuids::random_generator mGenerator;
};

UUIDSource& GetSource() {
    static UUIDSource source;  // made before the first identifier, destroyed at exit
    return source;
}

// Makes the generator and the start-up UUID while the process starts.
[[maybe_unused]] const KVUUID& sStartupUUIDAtLoad = KVUUID::GetStartupUUID();

}  // namespace

KVUUID KVUUID::Create() {
    return GetSource().Next();
}

KVUUID KVUUID::Generate() {
    return GetSource().Next();
}

KVUUID KVUUID::Nil() {
    return KVUUID();
}

const KVUUID& KVUUID::GetStartupUUID() {
    static const KVUUID startup = Create();
    return startup;
}

namespace {

// The two lower-case hexadecimal digits of every byte, byte b at 2 * b.
struct HexPairs {
    char digits[512] = {};
    constexpr HexPairs() {
        constexpr char kDigits[] = "0123456789abcdef";
        for (int byte = 0; byte < 256; ++byte) {
            digits[2 * byte] = kDigits[byte >> 4];
            digits[2 * byte + 1] = kDigits[byte & 0x0F];
        }
    }
};

constexpr HexPairs kHexPairs;

// The two digits of a byte.
char* WriteHexPair(std::uint8_t byte, char* out) {
    std::memcpy(out, kHexPairs.digits + 2 * byte, 2);
    return out + 2;
}

}  // namespace

void KVUUID::ToString(const boost::uuids::uuid& uuid, std::string& out) {
    out.resize(kTextSize);
    ToChars(uuid, out.data());
}

// The 36 characters written in place, each byte's two digits from a table: a file with thousands
// of identifiers (tags, cards) spent more on boost's character-by-character appending, and then on
// a digit at a time, than on the rest of their elements.
void KVUUID::ToChars(const boost::uuids::uuid& uuid, char* out) {
    // The groups of 4, 2, 2, 2 and 6 bytes spelt out: a loop testing for the dashes at each byte
    // cost three times as much.
    const std::uint8_t* data = uuid.data;
    out = WriteHexPair(data[0], out);
    out = WriteHexPair(data[1], out);
    out = WriteHexPair(data[2], out);
    out = WriteHexPair(data[3], out);
    *out++ = '-';
    out = WriteHexPair(data[4], out);
    out = WriteHexPair(data[5], out);
    *out++ = '-';
    out = WriteHexPair(data[6], out);
    out = WriteHexPair(data[7], out);
    *out++ = '-';
    out = WriteHexPair(data[8], out);
    out = WriteHexPair(data[9], out);
    *out++ = '-';
    out = WriteHexPair(data[10], out);
    out = WriteHexPair(data[11], out);
    out = WriteHexPair(data[12], out);
    out = WriteHexPair(data[13], out);
    out = WriteHexPair(data[14], out);
    WriteHexPair(data[15], out);
}

std::string KVUUID::ToString(const boost::uuids::uuid& uuid) {
    std::string text;
    ToString(uuid, text);
    return text;
}

void KVUUID::LexicalToString(const boost::uuids::uuid& uuid, std::string& out) {
    out = boost::lexical_cast<std::string>(uuid);
}

namespace {

// The value of each character as a hexadecimal digit of either case; -1 for any other.
struct HexValues {
    std::int8_t values[256] = {};
    constexpr HexValues() {
        for (int c = 0; c < 256; ++c) values[c] = -1;
        for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::int8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<std::int8_t>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<std::int8_t>(c - 'A' + 10);
    }
};

constexpr HexValues kHexValues;

// The bytes of `count` pairs of digits from `text` into `out`; the answer is negative when any
// character is not a digit (the values are or-ed together, so that the test is made once).
// Each group's count is fixed, so that its loop is unrolled.
template <int count>
int ReadHexPairs(const char* text, std::uint8_t* out) {
    int seen = 0;
    for (int i = 0; i < count; ++i, text += 2) {
        const int high = kHexValues.values[static_cast<unsigned char>(text[0])];
        const int low = kHexValues.values[static_cast<unsigned char>(text[1])];
        seen |= high | low;
        out[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return seen;
}

}  // namespace

bool KVUUID::FromString(const std::string& text, boost::uuids::uuid& out) {
    return FromText(text, out);
}

// The dashed 36-digit text and nothing else, read directly, its groups of 4, 2, 2, 2 and 6 bytes
// each through a table: a file names an identifier for every tag, note and board item it holds.
bool KVUUID::FromText(std::string_view text, boost::uuids::uuid& out) {
    boost::uuids::uuid parsed{};
    const char* at = text.data();
    const bool valid =
        text.size() == kTextSize && at[8] == '-' && at[13] == '-' && at[18] == '-' && at[23] == '-' &&
        (ReadHexPairs<4>(at, parsed.data) | ReadHexPairs<2>(at + 9, parsed.data + 4) |
         ReadHexPairs<2>(at + 14, parsed.data + 6) | ReadHexPairs<2>(at + 19, parsed.data + 8) |
         ReadHexPairs<6>(at + 24, parsed.data + 10)) >= 0;
    if (!valid) {
        out = Create();
        return false;
    }
    out = parsed;
    return true;
}
