// The names database: its bytes as the writer makes them, prefix searches that read one letter's
// section, and a missing or damaged file giving no names and one problem.

#include "aids/smarttype/KVNameDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The bytes change but their number does not, which the offsets computed in the golden test depend
// on.
std::string Scrambled(const std::string& name) {
    return KVNameDatabase::ScrambleName(name);
}

// Writes four bytes, highest first: 104 becomes 00 00 00 68. Going through an unsigned value makes
// -1 come out as FF FF FF FF.
std::string Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits >> 24), static_cast<char>((bits >> 16) & 0xFF),
            static_cast<char>((bits >> 8) & 0xFF), static_cast<char>(bits & 0xFF)};
}

class NameDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path carries the test's name, so tests of this fixture do not share a file. Nothing
        // is created here; a test that needs the file writes it itself.
        mPath = (std::filesystem::temp_directory_path() /
                 ("korvel-names-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".kvdat"))
                    .string();
    }
    // The result is ignored because some tests never write the file or have already removed it.
    void TearDown() override { std::remove(mPath.c_str()); }
    void Write(const std::string& bytes) {
        // Binary mode keeps a byte 0x0A from being expanded on Windows, and truncation keeps the
        // tail of a longer earlier file from surviving. The stream closes on return, so the bytes
        // are there for the next Find.
        std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    KVNameDatabase::Result Find(const std::string& prefix) { return KVNameDatabase(mPath).FindNames(prefix); }

    std::string mPath;
};

// The layout is a 4-byte index length, 26 offsets of 4 bytes (104 in all), then the sections, each
// record being a 4-byte length and the scrambled name. "amy" stays before "Al", so names keep
// their input order within a letter, and "4th" is left out.
TEST_F(NameDatabaseTest, ThreeNamesAsGoldenBytes) {
    std::string expected = Int(104);
    // A's section starts after the index; B's after A's two records.
    const std::int32_t a = 108;
    // 108 + 7 + 6 = 121. Letters without names hold -1 instead of an offset.
    const std::int32_t b = a + 4 + 3 + 4 + 2;
    for (int letter = 0; letter < 26; ++letter) expected += Int(letter == 0 ? a : letter == 1 ? b : -1);
    expected += Int(3) + Scrambled("amy") + Int(2) + Scrambled("Al") + Int(3) + Scrambled("Bob");
    EXPECT_EQ(KVNameDatabase::MakeDatabase({"Bob", "amy", "Al", "4th"}), expected);
    EXPECT_EQ(Scrambled(Scrambled("Ève")), "Ève");
    // Without this check, a scramble that changed nothing would pass the round trip above.
    EXPECT_NE(Scrambled("amy"), "amy");
}

TEST_F(NameDatabaseTest, APrefixFindsItsNamesInEitherCaseAsStored) {
    ASSERT_TRUE(KVNameDatabase::WriteDatabase({"Jonas", "Bob", "jo", "JONATHAN", "Joan", "Zoe"}, mPath));
    EXPECT_EQ(Find("jon").names, (Names{"Jonas", "JONATHAN"}));
    EXPECT_EQ(Find("JON").names, (Names{"Jonas", "JONATHAN"}));
    // A name shorter than the prefix is never found.
    EXPECT_EQ(Find("joa").names, (Names{"Joan"}));
    EXPECT_EQ(Find("j").names, (Names{"Jonas", "jo", "JONATHAN", "Joan"}));
    // The last letter used runs to the end of the file; a letter without names finds none.
    EXPECT_EQ(Find("z").names, (Names{"Zoe"}));
    EXPECT_TRUE(Find("q").names.empty());
    // A letter without names is a normal result, so it must not be reported as a problem.
    EXPECT_TRUE(Find("q").problem.empty());
    EXPECT_TRUE(Find("").names.empty());
}

TEST_F(NameDatabaseTest, APrefixThatIsNoLetterFindsNothing) {
    ASSERT_TRUE(KVNameDatabase::WriteDatabase({"Bob"}, mPath));
    const KVNameDatabase::Result result = Find("4b");
    EXPECT_TRUE(result.names.empty());
    // The flag tells this case apart from a letter that simply has no names.
    EXPECT_TRUE(result.notALetter);
}

// The other letters' sections are damaged: a search of one letter never reads them.
TEST_F(NameDatabaseTest, ASearchReadsOnlyItsLettersSection) {
    std::string bytes = KVNameDatabase::MakeDatabase({"Amy", "Bob", "Carl"});
    // Amy's record takes 7 bytes from 108, so Bob's length stands at 115. Replacing four bytes
    // with four leaves Carl's offset valid.
    const std::size_t bobCount = 108 + 4 + 3;
    bytes.replace(bobCount, 4, Int(999999));
    Write(bytes);
    EXPECT_EQ(Find("a").names, (Names{"Amy"}));
    EXPECT_EQ(Find("c").names, (Names{"Carl"}));
    const KVNameDatabase::Result damaged = Find("b");
    EXPECT_TRUE(damaged.names.empty());
    EXPECT_FALSE(damaged.problem.empty());
}

TEST_F(NameDatabaseTest, AMissingOrDamagedFileGivesNoNamesAndOneProblem) {
    const std::string good = KVNameDatabase::MakeDatabase({"Amy", "Bob"});
    struct Damage {
        const char* name;
        std::string bytes;
        const char* prefix = "a";
    };
    std::string offsetPastEnd = good;
    // Byte 4 is the first index entry, the offset of A's section.
    offsetPastEnd.replace(4, 4, Int(1 << 20));
    std::string countPastEnd = good;
    // Byte 108 is the length of Amy's record, the first one after the index.
    countPastEnd.replace(108, 4, Int(1 << 20));
    const std::vector<Damage> damages = {
        {"an empty file", ""},
        {"a short index", good.substr(0, 50)},
        {"a wrong index length", Int(100) + good.substr(4)},
        {"an offset past the end", offsetPastEnd},
        {"a count past the end", countPastEnd},
        {"a record cut short", good.substr(0, good.size() - 1), "b"},
    };
    // The cut record is Bob's, the last in the file, so that row searches for "b"; a search for
    // "a" would not reach the damage.
    for (const Damage& damage : damages) {
        Write(damage.bytes);
        const KVNameDatabase::Result result = Find(damage.prefix);
        EXPECT_TRUE(result.names.empty()) << damage.name;
        EXPECT_FALSE(result.problem.empty()) << damage.name;
    }
    std::remove(mPath.c_str());
    const KVNameDatabase::Result missing = Find("a");
    EXPECT_TRUE(missing.names.empty());
    EXPECT_FALSE(missing.problem.empty());
}

TEST_F(NameDatabaseTest, AFileThatCannotBeWrittenLeavesNothing) {
    // The folder does not exist, so the file cannot be opened, and the writer is expected to
    // return false without creating it.
    const std::string path = mPath + ".missing-folder/names.kvdat";
    EXPECT_FALSE(KVNameDatabase::WriteDatabase({"Amy"}, path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
