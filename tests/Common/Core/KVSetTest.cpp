// Name sets: upper-case names with active flags, golden stream bytes and a round trip.
#include "Common/Core/KVSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Entry = std::pair<std::string, bool>;

// Turns the members into plain pairs, so that one comparison covers names, flags, order and count.
std::vector<Entry> Entries(const KVSet& set) {
    std::vector<Entry> entries;
    for (const KVSetMember& member : set)
        entries.emplace_back(member.GetName().StdString(), member.IsActive());
    return entries;
}

// Puts the bytes into the block just as they are, so a test can feed Read with data that Write
// would not produce.
KVMemObject BlockOf(const kvtest::Bytes& bytes) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    return block;
}

// "VOICE" active, "B" inactive, written through a plain stream.
constexpr const char* kGolden =
    "00 00 00 1e"   // record of the member vector: 30 bytes
    " 00 00 00 02"  // VectorSize
    " 00 00 00 0b"  // Object_1: 11 bytes
    " 00 00 00 05 56 4f 49 43 45 00 01"
    " 00 00 00 07"  // Object_2: 7 bytes
    " 00 00 00 01 42 00 00";

TEST(KVSetTest, AddingInAnyCaseKeepsOneUpperCaseMember) {
    KVSet set;
    set.Add("voice");
    // The name is put in upper case before the search, so this call finds "VOICE" and adds
    // nothing.
    set.Add("Voice");
    EXPECT_EQ(Entries(set), (std::vector<Entry>{{"VOICE", true}}));
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_TRUE(set.Contains("vOiCe"));
    EXPECT_TRUE(set.IsActive("voice"));
}

TEST(KVSetTest, UpperCasingCoversLettersBeyondASCII) {
    KVSet set;
    // In UTF-8 the accented letter is C3 A9 and its capital C3 89. Upper-casing byte by byte as
    // ASCII would leave it unchanged, and the two spellings would become two members.
    set.Add("\xC3\xA9lodie");  // "élodie"
    EXPECT_EQ(Entries(set), (std::vector<Entry>{{"\xC3\x89LODIE", true}}));
    EXPECT_TRUE(set.Contains("\xC3\x89lodie"));
}

TEST(KVSetTest, DeactivateOnAMissingNameAddsItInactive) {
    KVSet set;
    // The name is missing, yet the call is not lost: the member is added with its flag off. Being
    // contained and being active are therefore separate questions.
    set.Deactivate("narrator");
    EXPECT_EQ(Entries(set), (std::vector<Entry>{{"NARRATOR", false}}));
    EXPECT_TRUE(set.Contains("NARRATOR"));
    EXPECT_FALSE(set.IsActive("narrator"));
    // The name is already there, so its flag is reported and not switched on again; a name added
    // by Add starts active.
    EXPECT_FALSE(set.AddAndIsActive("Narrator"));
    set.Activate("narrator");
    EXPECT_TRUE(set.AddAndIsActive("narrator"));
    EXPECT_EQ(set.GetCount(), 1);
}

TEST(KVSetTest, MissingNamesAreNeitherContainedNorActive) {
    KVSet set;
    set.Add("a");
    EXPECT_FALSE(set.Contains("b"));
    EXPECT_FALSE(set.IsActive("b"));
    EXPECT_EQ(set.GetCount(), 1);  // the questions add nothing
}

TEST(KVSetTest, MembersKeepInsertionOrder) {
    KVSet set;
    set.Add("c");
    set.SetActive("a", false);
    set.Add("b");
    // Adding "C" again leaves the first member in its place and does not move it to the end.
    set.Add("C");
    EXPECT_EQ(Entries(set), (std::vector<Entry>{{"C", true}, {"A", false}, {"B", true}}));
}

TEST(KVSetTest, WritesTheGoldenBytes) {
    KVSet set;
    set.Add("voice");
    set.Deactivate("b");
    KVMemObject block;
    KVOStream out(block);
    // The lengths nest: a member is 4 bytes of name length, the name and 2 bytes of flag, so
    // "VOICE" takes 11 and "B" 7. With 4 bytes for the count and 4 before each member, the outer
    // record is 4 + 4 + 11 + 4 + 7 = 30 bytes.
    set.Write(out);
    EXPECT_EQ(kvtest::ToHex(block.GetData(), static_cast<std::size_t>(block.GetLength())),
              kvtest::ToHex(kvtest::HexBytes(kGolden)));
}

TEST(KVSetTest, ReadsTheGoldenBytesAndNamesAsStored) {
    // The second name is stored in lower case: reading keeps it as it is.
    KVMemObject block =
        BlockOf(kvtest::HexBytes("00 00 00 1e 00 00 00 02 00 00 00 0b 00 00 00 05 56 4f 49 43 45 00 01 00 00 "
                                 "00 07 00 00 00 01 62 00 00"));
    KVIStream in(block);
    KVSet set;
    // Shows that Read replaces the members and does not merge with them: "OLD" is gone afterwards.
    set.Add("old");
    set.Read(in);
    EXPECT_EQ(Entries(set), (std::vector<Entry>{{"VOICE", true}, {"b", false}}));
}

TEST(KVSetTest, RoundTrip) {
    KVSet set;
    set.Add("Alice");
    set.Deactivate("bob");
    set.Add("Chloe");
    KVMemObject block;
    {
        KVOStream out(block);
        set.Write(out);
    }
    KVIStream in(block);
    KVSet read;
    read.Read(in);
    EXPECT_EQ(Entries(read), Entries(set));
    // Read must stop exactly at the end of its record, or whatever follows in a longer stream
    // would be read from the wrong place.
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(KVSetTest, EmptySetRoundTrip) {
    KVSet set;
    KVMemObject block;
    {
        KVOStream out(block);
        set.Write(out);
    }
    // An empty set still writes a record: a length of 4 and a count of 0.
    EXPECT_EQ(kvtest::ToHex(block.GetData(), static_cast<std::size_t>(block.GetLength())),
              "00 00 00 04 00 00 00 00");
    KVIStream in(block);
    KVSet read;
    // Gives Read something to remove, so a count of 0 is seen to clear the set.
    read.Add("x");
    read.Read(in);
    EXPECT_EQ(read.GetCount(), 0);
}

struct DamagedCase {
    const char* what;
    const char* bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.what;
}

class KVSetDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

// A failed Read must leave the set as it was, so the members may be replaced only after the whole
// record has been read without error.
TEST_P(KVSetDamagedTest, ThrowsAndKeepsTheMembers) {
    KVMemObject block = BlockOf(kvtest::HexBytes(GetParam().bytes));
    KVIStream in(block);
    KVSet set;
    set.Add("kept");
    EXPECT_THROW(set.Read(in), KVException);
    EXPECT_EQ(Entries(set), (std::vector<Entry>{{"KEPT", true}}));
}

// The first count is 1000 in a record with no bytes left for members, and the second is -1. In the
// third, a name of 9 bytes is announced inside a member of 7, of which 3 remain after the length.
// The last announces 48 bytes where 14 follow.
INSTANTIATE_TEST_SUITE_P(
    Data, KVSetDamagedTest,
    ::testing::Values(DamagedCase{"count beyond the record", "00 00 00 04 00 00 03 e8"},
                      DamagedCase{"negative count", "00 00 00 04 ff ff ff ff"},
                      DamagedCase{"name beyond the member record",
                                  "00 00 00 0f 00 00 00 01 00 00 00 07 00 00 00 09 41 00 01"},
                      DamagedCase{"record beyond the data",
                                  "00 00 00 30 00 00 00 01 00 00 00 0b 00 00 00 05 56 4f"}));

}  // namespace
