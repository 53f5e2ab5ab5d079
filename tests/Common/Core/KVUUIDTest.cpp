/*
 * Checks how identifiers are made, written, parsed and hashed. Text output and parsing are
 * compared with Boost's own, first on fixed examples, then on seeded random bytes and edited
 * texts, and at last on each byte value at each place. Parsing answers false for a damaged text
 * but still fills the result with a fresh random identifier, so callers must look at the answer
 * and not at the value. IsVersion4 is the shared check for such a random identifier.
 */
#include "Common/Core/KVUUID.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>
#include <string>

#include <boost/lexical_cast.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "Common/Core/KVUUIDHash.h"

namespace {

// A random identifier has the version, 4, in the high half of byte 6 and the variant, binary 10,
// in the top two bits of byte 8.
bool IsVersion4(const boost::uuids::uuid& uuid) {
    return (uuid.data[6] & 0xF0) == 0x40 && (uuid.data[8] & 0xC0) == 0x80;
}

TEST(KVUUID, NilIsAllZeroes) {
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", KVUUID::ToString(KVUUID::Nil()));
    EXPECT_TRUE(KVUUID::Nil().is_nil());
    // A default-constructed identifier is nil too, not random and not uninitialised.
    EXPECT_EQ(KVUUID::Nil(), KVUUID());
}

TEST(KVUUID, TextFormIsTheBytesInLowerCaseHex) {
    KVUUID uuid;
    // Byte i becomes the doubled hex digit i, up to 15 * 0x11 = 0xFF, so a swapped or misplaced
    // byte shows at once in the text.
    for (std::uint8_t i = 0; i < 16; ++i) uuid.data[i] = static_cast<std::uint8_t>(i * 0x11);
    std::string text;
    KVUUID::ToString(uuid, text);
    EXPECT_EQ("00112233-4455-6677-8899-aabbccddeeff", text);
    std::string lexical;
    KVUUID::LexicalToString(uuid, lexical);
    EXPECT_EQ(text, lexical);
}

TEST(KVUUID, TheTextFormIsBoostsForAnyBytes) {
    // The fixed seed repeats the same bytes in each run. They need not form a version 4
    // identifier, as writing must not depend on that.
    std::mt19937 random(58);
    for (int i = 0; i < 500; ++i) {
        KVUUID uuid;
        for (std::uint8_t& byte : uuid.data) byte = static_cast<std::uint8_t>(random());
        EXPECT_EQ(KVUUID::ToString(uuid), boost::uuids::to_string(uuid));
    }
}

TEST(KVUUID, CreatedIdentifiersAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Takes turns between the two ways to make an identifier, which must also not repeat each
        // other's results.
        const KVUUID uuid = (i % 2) ? KVUUID::Create() : KVUUID::Generate();
        const std::string text = KVUUID::ToString(uuid);
        // Stops the test on a wrong length, since the fixed places read next would lie outside a
        // short text.
        ASSERT_EQ(36u, text.size());
        // Place 14 opens the third group, after 8 + 1 + 4 + 1 characters, and holds the version.
        EXPECT_EQ('4', text[14]) << text;
        // Place 19 opens the fourth group. Its top bits are 10, which leaves the digits 8, 9, a
        // and b.
        EXPECT_NE(std::string::npos, std::string("89ab").find(text[19])) << text;
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(200u, seen.size());
}

TEST(KVUUID, StartupIdentifierStaysTheSame) {
    const KVUUID first = KVUUID::GetStartupUUID();
    EXPECT_TRUE(IsVersion4(first));
    // The identifier is made once and kept for the process, so a second call must not make a new
    // one.
    EXPECT_EQ(first, KVUUID::GetStartupUUID());
    EXPECT_NE(first, KVUUID::Create());
}

TEST(KVUUID, ParsesWhatItWritesInEitherCase) {
    const KVUUID original = KVUUID::Create();
    std::string text = KVUUID::ToString(original);
    boost::uuids::uuid parsed;
    ASSERT_TRUE(KVUUID::FromString(text, parsed));
    EXPECT_EQ(original, parsed);

    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    boost::uuids::uuid parsedUpper;
    ASSERT_TRUE(KVUUID::FromString(text, parsedUpper));
    EXPECT_EQ(original, parsedUpper);

    boost::uuids::uuid nil;
    // The nil text is valid input: a nil result is therefore no sign of failure, and the returned
    // bool is what tells.
    ASSERT_TRUE(KVUUID::FromString("00000000-0000-0000-0000-000000000000", nil));
    EXPECT_TRUE(nil.is_nil());
}

class KVUUIDRejects : public ::testing::TestWithParam<const char*> {};

// Damaged text answers false and leaves a fresh random identifier, a different one each time.
TEST_P(KVUUIDRejects, WithFalseAndAFreshIdentifier) {
    boost::uuids::uuid first;
    boost::uuids::uuid second;
    EXPECT_FALSE(KVUUID::FromString(GetParam(), first));
    EXPECT_FALSE(KVUUID::FromString(GetParam(), second));
    EXPECT_TRUE(IsVersion4(first));
    EXPECT_TRUE(IsVersion4(second));
    EXPECT_NE(first, second);
}

INSTANTIATE_TEST_SUITE_P(DamagedText, KVUUIDRejects,
                         ::testing::Values("",                                        // empty
                                           "{00112233-4455-6677-8899-aabbccddeeff}",  // braces
                                           "00112233445566778899aabbccddeeff",        // no dashes
                                           "00112233-4455-6677-8899-aabbccddeef",     // one digit short
                                           "00112233-4455-6677-8899-aabbccddeeff0",   // one digit more
                                           "00112233-4455-6677-8899-aabbccddeefg",    // not hexadecimal
                                           "0011223-34455-6677-8899-aabbccddeeff",    // dash misplaced
                                           " 00112233-4455-6677-8899-aabbccddeeff",   // leading blank
                                           "00112233-4455-6677-8899-aabbccddeeff "    // trailing blank
                                           ));

struct ParseCase {
    const char* what;
    std::string text;
    // The bytes read, as lower-case text; empty when the text is refused.
    const char* read;
};

class KVUUIDParses : public ::testing::TestWithParam<ParseCase> {};

// The characters next to the digits' ranges, and those with the high bit set over a digit, are
// refused wherever they stand; digits of either case at every place read as their values.
TEST_P(KVUUIDParses, AsTheTableSays) {
    const ParseCase& c = GetParam();
    SCOPED_TRACE(c.what);
    boost::uuids::uuid parsed{};
    const bool taken = KVUUID::FromText(c.text, parsed);
    // An empty expected text marks a case to be refused, and an assertion here keeps the branches
    // below from comparing the wrong thing.
    ASSERT_EQ(*c.read != '\0', taken);
    if (taken) {
        EXPECT_EQ(c.read, KVUUID::ToString(parsed));
    } else {
        // The result started as zeroes, so passing this check proves that the refused parse has
        // written to it.
        EXPECT_TRUE(IsVersion4(parsed));
    }
}

// Gives a valid text with one place overwritten; the place must be below 36. Dashes stand at 8,
// 13, 18 and 23, and the other places hold digits.
std::string WithByte(std::size_t at, char byte) {
    std::string text = "0123abcd-ef45-6789-abcd-ef0123456789";
    text[at] = byte;
    return text;
}

// In ASCII, '/' and ':' are the neighbours of the digits, '@' and 'G' those of A to F, and '`' and
// 'g' those of a to f, so a range check that is off by one fails here. '3' with the high bit is
// 0xB3, which a parser dropping that bit would take for a digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, KVUUIDParses,
    ::testing::Values(
        ParseCase{"every digit", "01234567-89ab-cdef-0123-456789abcdef",
                  "01234567-89ab-cdef-0123-456789abcdef"},
        ParseCase{"capitals", "ABCDEF01-2345-6789-ABCD-EFABCDEF0123", "abcdef01-2345-6789-abcd-efabcdef0123"},
        ParseCase{"mixed case", "aBcDeF01-2345-6789-AbCd-eFaBcDeF0123",
                  "abcdef01-2345-6789-abcd-efabcdef0123"},
        ParseCase{"all ones", "ffffffff-ffff-ffff-ffff-ffffffffffff", "ffffffff-ffff-ffff-ffff-ffffffffffff"},
        ParseCase{"below 0 first", WithByte(0, '/'), ""},
        ParseCase{"above 9 in the second group", WithByte(9, ':'), ""},
        ParseCase{"before A in the third", WithByte(14, '@'), ""},
        ParseCase{"after F in the fourth", WithByte(19, 'G'), ""},
        ParseCase{"before a in the fifth", WithByte(24, '`'), ""},
        ParseCase{"after f last", WithByte(35, 'g'), ""},
        ParseCase{"a digit with the high bit", WithByte(3, static_cast<char>('3' | 0x80)), ""},
        ParseCase{"a letter with the high bit", WithByte(30, static_cast<char>('A' | 0x80)), ""},
        ParseCase{"the highest byte", WithByte(12, static_cast<char>(0xFF)), ""},
        ParseCase{"a zero byte", WithByte(27, '\0'), ""},
        ParseCase{"a dash for a digit", WithByte(28, '-'), ""},
        ParseCase{"a digit for a dash", WithByte(18, '0'), ""},
        ParseCase{"a capital that is no digit", WithByte(7, 'Z'), ""},
        ParseCase{"a blank", WithByte(20, ' '), ""}));

// Equal identifiers hash alike, and one that differs from another in any one byte, by any bit,
// hashes differently from it.
TEST(KVUUID, TheHashTellsEveryByteApart) {
    const KVUUIDHash hash;
    const KVUUID id = KVUUID::Create();
    EXPECT_EQ(hash(id), hash(KVUUID(id)));
    EXPECT_NE(hash(KVUUID::Nil()), hash(id));
    // Starting with the identifier's own hash, the set must grow with each insert. So the 16 * 8 =
    // 128 variants have to differ from one another as well as from the original.
    std::set<std::size_t> seen = {hash(id)};
    for (std::size_t at = 0; at < sizeof id.data; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            KVUUID other = id;
            // The exclusive or flips exactly one bit. Its result is an int, hence the cast back to
            // a byte.
            other.data[at] = static_cast<std::uint8_t>(other.data[at] ^ (1 << bit));
            EXPECT_TRUE(seen.insert(hash(other)).second) << "byte " << at << " bit " << bit;
        }
    }
}

// The direct parse takes exactly what the stream form of the identifier takes: seeded texts, each
// a written identifier with characters replaced, put in or taken out.
TEST(KVUUID, ParsesAsTheStreamFormDoes) {
    // The seed fixes the edits, but Create gives new identifiers in each run, so the trace below
    // is what shows a failing text.
    std::mt19937 random(81);
    // Mixes digits, the dash and characters that are never valid, so some edited texts stay
    // readable and both outcomes occur.
    const std::string alphabet = "0123456789abcdefABCDEF-gG {}x";
    for (int round = 0; round < 20000; ++round) {
        std::string text = KVUUID::ToString(KVUUID::Create());
        // Every third round turns about half of the letters into capitals, before the edits.
        if (round % 3 == 0)
            for (char& c : text)
                if (std::isalpha(static_cast<unsigned char>(c)) && random() % 2)
                    c = static_cast<char>(std::toupper(c));
        // Makes 0, 1 or 2 edits: no edit leaves a valid text, and an insertion with a removal can
        // restore the length while shifting the characters between them.
        const int edits = static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // The place may be one past the end. That is valid for inserting, while replacing and
            // erasing skip it.
            const std::size_t at = random() % (text.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    if (at < text.size()) text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                default:
                    if (at < text.size()) text.erase(at, 1);
                    break;
            }
        }
        SCOPED_TRACE(text);
        boost::uuids::uuid expected{};
        bool streamed = true;
        try {
            // Boost's stream reading decides what is right: a text it throws on must be refused,
            // and otherwise the values must agree.
            expected = boost::lexical_cast<boost::uuids::uuid>(text);
        } catch (const boost::bad_lexical_cast&) {
            streamed = false;
        }
        boost::uuids::uuid parsed{};
        ASSERT_EQ(KVUUID::FromString(text, parsed), streamed);
        if (streamed) {
            ASSERT_EQ(parsed, expected);
        }
    }
}

// Every byte value at every place of a written identifier, read in place from inside a longer
// text (no terminating zero after it): taken exactly where the form has a digit or a dash.
TEST(KVUUID, ReadsInPlaceEveryByteAtEveryPlace) {
    const KVUUID id = KVUUID::Create();
    const std::string written = KVUUID::ToString(id);
    for (std::size_t at = 0; at < written.size(); ++at) {
        // These are the places after 8, 4, 4 and 4 digits, counting the dashes before them.
        const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
        for (int byte = 0; byte < 256; ++byte) {
            // The text ends in hex digits, not in a terminator, so a parser that reads past its 36
            // characters would take them for part of the identifier.
            std::string text = "x" + written + "ff";
            // The leading "x" shifts the identifier by one, hence at + 1.
            text[at + 1] = static_cast<char>(byte);
            SCOPED_TRACE(testing::Message() << "place " << at << " byte " << byte);
            const bool taken = dash ? byte == '-' : std::isxdigit(byte) != 0;
            boost::uuids::uuid parsed{};
            // The view points into the longer text without copying it; a copied string would end
            // in a zero byte and hide a read past the end.
            ASSERT_EQ(KVUUID::FromText(std::string_view(text).substr(1, written.size()), parsed), taken);
            if (!taken) {
                ASSERT_TRUE(IsVersion4(parsed));
                continue;
            }
            ASSERT_EQ(parsed, boost::lexical_cast<boost::uuids::uuid>(text.substr(1, written.size())));
            // True when the byte is the original character in either case, such as 'A' over 'a'.
            // Then nothing has changed in value, and the parse must give back the identifier
            // itself.
            if (std::tolower(byte) == written[at]) {
                ASSERT_EQ(parsed, static_cast<const boost::uuids::uuid&>(id));
            }
        }
    }
}

}  // namespace
