// The spelling data of a text: its stream form, damaged records, and how its ignored ranges
// follow the edits of the text.

#include "Common/Spelling/KVSpellCheckDocData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/fakes/KVRangePrinting.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Range = KVGenericRange<int>;
using Ranges = std::vector<Range>;
using Words = KVSpellCheckDocData::Words;

// The data is filled through AddIgnoredRange and AddIgnoredWord, so sorting and the dropping of
// empty ranges apply here too. What a test reads back can therefore differ from the list it
// passed: {10, 14}, {2, 5} comes back with {2, 5} first.
KVSpellCheckDocData DataWith(const Ranges& ranges, const Words& words) {
    KVSpellCheckDocData data;
    for (const Range& range : ranges) data.AddIgnoredRange(range);
    for (const std::string& word : words) data.AddIgnoredWord(word);
    return data;
}

// Gives the bytes that WriteObject produces, including the int32 length in front of the body, so
// the expected strings in the tests start with that length.
kvtest::Bytes RecordOf(KVSpellCheckDocData& data) {
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteObject(data);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block.GetData());
    // The bytes are copied out because the block is local and its memory goes with it.
    return kvtest::Bytes(bytes, bytes + block.GetLength());
}

// Reads a record holding the given body into the data; an int32 marker follows the record.
void ReadRecord(const std::string& bodyHex, KVSpellCheckDocData& data) {
    // The length in front is taken from the real size of the body, so the outer record is well
    // formed whatever the body holds. Only the counts and lengths inside it can be wrong.
    const kvtest::Bytes body = kvtest::HexBytes(bodyHex);
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out << static_cast<std::int32_t>(body.size());
        out.WriteBytes(body.data(), static_cast<int>(body.size()));
        // The marker shows where reading stopped. If ReadObject took too few or too many bytes,
        // the value read after it would not be 42. When ReadObject throws, the marker is not
        // reached.
        out << std::int32_t{42};
    }
    KVIStream in(block);
    in.ReadObject(data);
    std::int32_t after = 0;
    in >> after;
    EXPECT_EQ(42, after);
}

}  // namespace

// The length 0x0e is 14: the ranges record takes 4 bytes for its own length and 6 for flag and
// count, and the word count takes the last 4.
TEST(KVSpellCheckDocDataTest, DataAsMadeWritesNoRangesAndNoWords) {
    KVSpellCheckDocData data;
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_TRUE(data.GetIgnoredRanges().GetFlag());
    EXPECT_EQ(0, data.GetSpellDocumentTag());
    const std::string expected =
        "0000000e"                // record length
        "00000006 0001 00000000"  // ranges: flag on, none
        "00000000";               // no words
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(expected)), kvtest::ToHex(RecordOf(data)));
}

// The ranges are added as 10 then 2 and the words as "zed" then "Abe", so the expected bytes show
// that the data sorts them. The ranges body is 2 + 4 + 2 * 8 = 22 bytes (0x16). With its length
// field and the 18 bytes of words the whole body is 44 (0x2c).
TEST(KVSpellCheckDocDataTest, WritesRangesAsARecordThenTheWordsInByteOrder) {
    KVSpellCheckDocData data = DataWith({{10, 14}, {2, 5}}, {"zed", "Abe"});
    data.SetSpellDocumentTag(77);  // not written
    const std::string expected =
        "0000002c"                                   // record length
        "00000016 0001 00000002"                     // ranges: flag, count
        "00000002 00000005 0000000a 0000000e"        // in start order
        "00000002 00000003 416265 00000003 7a6564";  // "Abe", "zed"
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(expected)), kvtest::ToHex(RecordOf(data)));
}

// The ranges record is written even when it holds no range, since the reader expects it before the
// words. The body is 10 bytes of ranges, 4 of word count, 4 of word length and 1 of text: 19, or
// 0x13.
TEST(KVSpellCheckDocDataTest, WordsAloneAreWritten) {
    KVSpellCheckDocData data = DataWith({}, {"x"});
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00000013 00000006 0001 00000000 00000001 00000001 78")),
              kvtest::ToHex(RecordOf(data)));
}

TEST(KVSpellCheckDocDataTest, RoundTripReplacesRangesAndAddsWords) {
    KVSpellCheckDocData written = DataWith({{2, 5}, {5, 9}, {20, 30}}, {"Korvel", "naïve"});
    const kvtest::Bytes record = RecordOf(written);
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteBytes(record.data(), static_cast<int>(record.size()));
    }
    // The target starts with a range and a word of its own, so the two rules can be told apart:
    // {40, 50} must be gone after the read, while "already" must still be there.
    KVSpellCheckDocData read = DataWith({{40, 50}}, {"already"});
    KVIStream in(block);
    in.ReadObject(read);
    EXPECT_TRUE(in.IsAtEnd());
    // Touching ranges stay apart: each is compared with a finding's range as it stands.
    EXPECT_EQ((Ranges{{2, 5}, {5, 9}, {20, 30}}), read.GetIgnoredRanges().GetRanges());
    // The order is by byte value, so the capital K (0x4b) comes before the small a (0x61).
    EXPECT_EQ((Words{"Korvel", "already", "naïve"}), read.GetIgnoredWords());
    EXPECT_TRUE(read.GetIgnoredRanges().GetFlag());
}

// A record of length zero holds not even a ranges record. It is accepted without an exception and,
// unlike a ranges record with a count of zero, does not clear the ranges.
TEST(KVSpellCheckDocDataTest, AnEmptyRecordLeavesTheDataAsItWas) {
    KVSpellCheckDocData data = DataWith({{1, 3}}, {"kept"});
    ReadRecord("", data);
    EXPECT_EQ((Ranges{{1, 3}}), data.GetIgnoredRanges().GetRanges());
    EXPECT_EQ((Words{"kept"}), data.GetIgnoredWords());
}

// Both counts and word lengths come from the stream and have to be checked against the bytes left
// before they are used. The old contents must survive the exception as well. In the two word cases
// the ranges record is valid and empty, so putting it in place before the words are read would
// lose {1, 3}.
TEST(KVSpellCheckDocDataTest, DamagedCountsThrowAndLoseNothing) {
    struct Case {
        std::string name;
        std::string body;
    };
    const std::vector<Case> cases = {
        // Two ranges claimed in a ranges record that holds one; the words after it would pass
        // for the second range if the count were checked against the whole data.
        {"ranges past their record",
         "0000000e 0000 00000002 00000001 00000002  00000001 00000002 00000003 00000004"},
        {"huge range count", "0000000e 0000 7fffffff 00000001 00000002  00000000"},
        {"huge word count", "00000006 0000 00000000  7fffffff 00000001 78"},
        {"word longer than the record", "00000006 0000 00000000  00000001 00000050 78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVSpellCheckDocData data = DataWith({{1, 3}}, {"kept"});
        EXPECT_THROW(
            {
                try {
                    // EXPECT_THROW looks only at the type of the exception, so the message is
                    // checked in an inner handler, which then throws the same exception on.
                    ReadRecord(c.body, data);
                } catch (const KVException& e) {
                    EXPECT_EQ("Corrupted file", e.GetMessage());
                    throw;
                }
            },
            KVException);
        EXPECT_EQ((Ranges{{1, 3}}), data.GetIgnoredRanges().GetRanges());
        EXPECT_EQ((Words{"kept"}), data.GetIgnoredWords());
    }
}

// {7, 7} is empty and {9, 4} runs backwards, so both are dropped. {10, 11} overlaps {10, 12} but
// is neither merged nor moved before it: ranges with the same start stay in the order they were
// added.
TEST(KVSpellCheckDocDataTest, AddKeepsStartOrderAndDropsEmptyRanges) {
    KVSpellCheckDocData data = DataWith({{10, 12}, {3, 5}, {7, 7}, {10, 11}, {9, 4}}, {});
    EXPECT_EQ((Ranges{{3, 5}, {10, 12}, {10, 11}}), data.GetIgnoredRanges().GetRanges());
}

TEST(KVSpellCheckDocDataTest, ClearIgnoredWordsKeepsTheRanges) {
    KVSpellCheckDocData data = DataWith({{1, 3}}, {"one", "two"});
    data.ClearIgnoredWords();
    EXPECT_TRUE(data.GetIgnoredWords().empty());
    EXPECT_EQ((Ranges{{1, 3}}), data.GetIgnoredRanges().GetRanges());
}

// An edit as AdjustForEdit takes it: an insertion (offset, length) or a deletion given by the end
// of what went and a negative length.
TEST(KVSpellCheckDocDataTest, IgnoredRangesFollowEdits) {
    // For a deletion the text that went is [offset + length, offset): offset 18 with length -8
    // means 10 to 18 was removed.
    struct Case {
        std::string name;
        int offset;
        int length;
        Ranges expected;
    };
    // Ignored words at {4, 8} and {12, 16}.
    const std::vector<Case> cases = {
        {"insert before", 2, 3, {{7, 11}, {15, 19}}},
        {"insert at a start drops", 4, 1, {{13, 17}}},
        {"insert inside drops", 6, 2, {{14, 18}}},
        {"insert at an end drops", 8, 2, {{14, 18}}},
        {"insert between", 10, 2, {{4, 8}, {14, 18}}},
        {"insert after", 20, 5, {{4, 8}, {12, 16}}},
        {"insert nothing", 6, 0, {{4, 8}, {12, 16}}},
        {"delete before", 3, -3, {{1, 5}, {9, 13}}},
        {"delete up to a start", 4, -2, {{2, 6}, {10, 14}}},
        {"delete inside drops", 7, -2, {{10, 14}}},
        {"delete across a start drops", 5, -2, {{10, 14}}},
        {"delete from an end", 10, -2, {{4, 8}, {10, 14}}},
        {"delete spanning a range", 18, -8, {{4, 8}}},
        {"delete spanning both", 18, -16, {}},
        {"delete after", 20, -2, {{4, 8}, {12, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVSpellCheckDocData data = DataWith({{4, 8}, {12, 16}}, {"word"});
        // Touching a range counts differently for the two kinds of edit. An insertion at 8 drops
        // {4, 8}, but the deletion of 8 to 10 keeps it and only moves {12, 16} to {10, 14}. Ranges
        // wholly behind the edit shift by the signed length.
        data.AdjustForEdit(c.offset, c.length);
        EXPECT_EQ(c.expected, data.GetIgnoredRanges().GetRanges());
        // Ignored words have no position in the text, so no edit may touch them.
        EXPECT_EQ((Words{"word"}), data.GetIgnoredWords());
    }
}
