/*
 * Pins down the bytes that KVFolioData writes and what it takes back from them. RecordOf writes an
 * object into a memory block and returns the bytes, a four-byte length followed by the body.
 * ReadRecordBeforeMarker goes the other way with a body of the test's choosing. The tests compare
 * the default record and one with spelling data byte by byte, then send changed settings through
 * both helpers, once whole and once cut short.
 */
#include "FolioText/Text/KVFolioData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RecordOf(KVFolioData& data) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(data);
    return FolioTesting::BytesOf(block);
}

// Reads a record (its length, then its body) followed by the value 42, and checks that the read
// stopped at the record's end.
KVFolioData ReadRecordBeforeMarker(const Bytes& body) {
    KVMemObject block;
    {
        KVOStream out(block);
        // The length counts the body without its own four bytes. ReadObject relies on it to know
        // where the record ends, even when the body holds fewer fields than usual.
        out << static_cast<std::int32_t>(body.size());
        out.WriteBytes(body.data(), static_cast<int>(body.size()));
        out << std::int32_t{42};
    }
    KVFolioData read;
    KVIStream in(block);
    in.ReadObject(read);
    std::int32_t after = 0;
    in >> after;
    // A read that took too few or too many bytes would leave the stream off the marker and yield
    // some other number than 42.
    EXPECT_EQ(42, after);
    return read;
}

// Each value set here differs from its default, so a field that is lost on the way shows up as a
// difference. The negative spacing mode also checks that the sign survives.
KVFolioData ChangedData() {
    KVFolioData data;
    data.foregroundColor = KVColor(0x1234, 0x5678, 0x9ABC);
    data.invisiblesColor = KVColor(1, 2, 3);
    data.viewFollowsSurface = true;
    data.centerHorizontally = true;
    data.spacingMode = -7;
    data.spellingData.AddIgnoredRange({3, 9});
    data.spellingData.AddIgnoredWord("INT.");
    data.reservedFlag = true;
    return data;
}

TEST(KVFolioDataTest, DefaultsWriteTheirRecord) {
    KVFolioData data;
    // The 52 is made up of two colours of 12 bytes, two flags of 2, an integer of 4, the spelling
    // data's length of 4 with its 14 bytes, and a last flag of 2. A colour channel takes four
    // bytes with the high ones first.
    const Bytes expected = {
        0, 0, 0,    52,                                        // record length
        0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0,    0,     // foreground black
        0, 0, 0xEC, 0xEC, 0, 0, 0xEC, 0xEC, 0, 0, 0xEC, 0xEC,  // invisibles
        0, 0,                                                  // view follows surface
        0, 0,                                                  // centre horizontally
        0, 0, 0,    1,                                         // reserved int
        0, 0, 0,    14,                                        // spelling data record
        0, 0, 0,    6,    0, 1, 0,    0,    0, 0,              // no ranges, flag on
        0, 0, 0,    0,                                         // no words
        0, 0,                                                  // reserved flag
    };
    EXPECT_EQ(expected, RecordOf(data));
}

TEST(KVFolioDataTest, SpellingDataIsWrittenAsANestedRecord) {
    KVFolioData data;
    data.spellingData.AddIgnoredRange({3, 9});
    data.spellingData.AddIgnoredWord("INT.");
    // The range {3, 9} adds two integers and the word adds its length and four letters, 8 bytes
    // each. Both enclosing lengths therefore grow by 16, from 14 to 30 and from 52 to 68, while
    // the ranges' own length grows by 8, from 6 to 14.
    const Bytes expected = {
        0, 0, 0,    68,                                            // record length
        0, 0, 0,    0,    0, 0, 0,    0,    0,   0,   0,    0,     // foreground black
        0, 0, 0xEC, 0xEC, 0, 0, 0xEC, 0xEC, 0,   0,   0xEC, 0xEC,  // invisibles
        0, 0,                                                      // view follows surface
        0, 0,                                                      // centre horizontally
        0, 0, 0,    1,                                             // reserved int
        0, 0, 0,    30,                                            // spelling data record
        0, 0, 0,    14,   0, 1,                                    // its ranges: record, flag on
        0, 0, 0,    1,    0, 0, 0,    3,    0,   0,   0,    9,     // one range {3, 9}
        0, 0, 0,    1,    0, 0, 0,    4,    'I', 'N', 'T',  '.',   // one word
        0, 0,                                                      // reserved flag
    };
    EXPECT_EQ(expected, RecordOf(data));
}

TEST(KVFolioDataTest, WriteThenReadRestoresTheSettingsByteForByte) {
    KVFolioData written = ChangedData();
    const Bytes record = RecordOf(written);
    // The first four bytes are the record's length, which the helper writes anew, so they are left
    // out here.
    KVFolioData read = ReadRecordBeforeMarker(Bytes(record.begin() + 4, record.end()));
    EXPECT_EQ(KVColor(0x1234, 0x5678, 0x9ABC), read.foregroundColor);
    EXPECT_EQ(KVColor(1, 2, 3), read.invisiblesColor);
    EXPECT_TRUE(read.viewFollowsSurface);
    EXPECT_TRUE(read.centerHorizontally);
    EXPECT_EQ(-7, read.spacingMode);
    EXPECT_EQ((std::vector<KVGenericRange<int>>{{3, 9}}), read.spellingData.GetIgnoredRanges().GetRanges());
    EXPECT_EQ((KVSpellCheckDocData::Words{"INT."}), read.spellingData.GetIgnoredWords());
    EXPECT_TRUE(read.reservedFlag);
    // Writing the read object again compares all that the record holds, beyond the single fields
    // checked above.
    EXPECT_EQ(record, RecordOf(read));
}

TEST(KVFolioDataTest, AShortRecordKeepsTheFieldsItDoesNotHold) {
    // The changed values matter here: a field still at its default after the read, such as a
    // spacing mode of 1 instead of -7, was not taken from the record. The 26 bytes kept are 12 for
    // each colour and 2 for the flag.
    KVFolioData written = ChangedData();
    Bytes record = RecordOf(written);
    // Only the two colours and the first flag remain in the record.
    const KVFolioData read = ReadRecordBeforeMarker(Bytes(record.begin() + 4, record.begin() + 4 + 26));
    EXPECT_EQ(KVColor(1, 2, 3), read.invisiblesColor);
    EXPECT_TRUE(read.viewFollowsSurface);
    EXPECT_FALSE(read.centerHorizontally);
    EXPECT_EQ(1, read.spacingMode);
    EXPECT_TRUE(read.spellingData.IsEmpty());
}

}  // namespace
