/*
 * Checks how KVItemBox reads a counted list of strings from a memory block, and how it turns them
 * into ids. Bytes builds each block by hand, so the counts and lengths can disagree with the data
 * that follows. In such cases the entries read so far are kept and nothing is read past the end.
 */
#include "script/Scrap/KVItemBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"

namespace {

const std::string kFirst = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kSecond = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

class Bytes {
public:
    // Writes the highest byte first: 1000 becomes 00 00 03 E8, and -1 becomes four FF bytes.
    Bytes& Int32(std::int32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            mBytes.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    // The length goes in front, so an id of 36 characters takes 40 bytes.
    Bytes& String(const std::string& text) {
        Int32(static_cast<std::int32_t>(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        return *this;
    }
    KVMemObject Block() const {
        KVMemObject block;
        if (!mBytes.empty()) block.Write(mBytes.data(), static_cast<int>(mBytes.size()));
        // Writing leaves the position behind the data, so it is set back for the reader.
        block.SetPosition(0);
        return block;
    }

private:
    std::vector<std::uint8_t> mBytes;
};

}  // namespace

TEST(KVItemBoxTest, EntriesAreReadAsFarAsTheDataHoldsThem) {
    struct Case {
        const char* name;
        Bytes data;
        std::vector<std::string> entries;
    };
    // Only 40 bytes follow the claimed length of 1000, so that entry is dropped whole.
    const std::string shortText(40, 'x');
    const Case cases[] = {
        {"two ids", Bytes().Int32(2).String(kFirst).String(kSecond), {kFirst, kSecond}},
        {"no data", Bytes(), {}},
        {"a count only", Bytes().Int32(3), {}},
        {"a negative count", Bytes().Int32(-1).String(kFirst), {}},
        {"a huge count is held to the bytes",
         Bytes().Int32(0x7FFFFFFF).String(kFirst).String(kSecond),
         {kFirst, kSecond}},
        {"a count beyond the entries", Bytes().Int32(3).String(kFirst).String(kSecond), {kFirst, kSecond}},
        {"a string longer than the data stops the read",
         Bytes().Int32(2).String(kFirst).Int32(1000).String(shortText),
         {kFirst}},
        {"a negative string length stops the read", Bytes().Int32(2).Int32(-5).String(kFirst), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entries, KVItemBox::ReadEntries(c.data.Block()));
    }
}

// The malformed text has the 36 characters of an id, so its content is what fails. It keeps its
// place as an empty entry, and the second id stays at index 1.
TEST(KVItemBoxTest, AMalformedIdIsAnEmptyEntry) {
    const std::string malformed = "not-a-uuid-at-all-but-36-characters!";
    const std::vector<std::optional<KVUUID>> ids =
        KVItemBox::ReadItemIDs(Bytes().Int32(2).String(malformed).String(kSecond).Block());
    ASSERT_EQ(2u, ids.size());
    EXPECT_FALSE(ids[0].has_value());
    ASSERT_TRUE(ids[1].has_value());
    EXPECT_EQ(kSecond, KVUUID::ToString(*ids[1]));
}

// The data really holds five entries too many, so it is the cap that ends the read and not a lack
// of bytes.
TEST(KVItemBoxTest, ACountIsCappedAtTheMostItems) {
    Bytes data;
    data.Int32(KVItemBox::kMaxItems + 5);
    for (int i = 0; i < KVItemBox::kMaxItems + 5; ++i) data.String(kFirst);
    EXPECT_EQ(static_cast<std::size_t>(KVItemBox::kMaxItems), KVItemBox::ReadEntries(data.Block()).size());
}
