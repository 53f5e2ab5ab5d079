/*
 * Checks a pair of style numbers with a consistency flag: when it counts as empty, how paragraph
 * styles compare, and how it is streamed. The stream tests fix the byte layout first, then read it
 * back whole and cut short.
 */
#include "Common/Text/KVStyleSheetID.h"

#include <gtest/gtest.h>
#include <climits>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"
#include "tests/support/KVTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;

TEST(KVStyleSheetIDTest, DefaultIsEmptyAndConsistent) {
    const KVStyleSheetID id;
    EXPECT_TRUE(id.IsEmpty());
    EXPECT_TRUE(id.IsConsistent());
    EXPECT_EQ(0, id.GetStyleID());
    EXPECT_EQ(0, id.GetParagraphStyleID());
}

TEST(KVStyleSheetIDTest, EmptinessIgnoresTheConsistentFlag) {
    // Both numbers must be zero for an empty ID; a negative one counts as set.
    EXPECT_TRUE(KVStyleSheetID(0, 0, false).IsEmpty());
    EXPECT_FALSE(KVStyleSheetID(1, 0, true).IsEmpty());
    EXPECT_FALSE(KVStyleSheetID(0, -3, true).IsEmpty());
}

TEST(KVStyleSheetIDTest, ParagraphStylesCompareByAbsoluteValue) {
    struct Case {
        KVStyleSheetID a, b;
        bool same;
    };
    const Case cases[] = {
        {KVStyleSheetID(1, 5, true), KVStyleSheetID(2, -5, false), true},
        {KVStyleSheetID(1, 5, true), KVStyleSheetID(1, 6, true), false},
        {KVStyleSheetID(7, 0, true), KVStyleSheetID(8, 0, false), true},
        // The smallest int32 has no int32 absolute value; it must still compare safely.
        {KVStyleSheetID(0, INT_MIN, true), KVStyleSheetID(0, INT_MIN, true), true},
        {KVStyleSheetID(0, INT_MIN, true), KVStyleSheetID(0, INT_MAX, true), false},
    };
    for (const Case& c : cases) {
        // The comparison must be symmetric, and it ignores the style ID and the flag: 5 and -5
        // match.
        EXPECT_EQ(c.same, c.a.HasSameParagraphStyle(c.b));
        EXPECT_EQ(c.same, c.b.HasSameParagraphStyle(c.a));
        EXPECT_EQ(!c.same, c.a.DiffersInParagraphStyle(c.b));
    }
}

TEST(KVStyleSheetIDTest, StreamsStyleIDThenParagraphStyleIDThenConsistent) {
    KVStyleSheetID id(0x01020304, -5, false);
    KVMemObject block;
    KVOStream out(block);
    id.Write(out);
    // Integers are written high byte first, -5 in two's complement, and the flag takes two bytes.
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("01020304 fffffffb 0000")), kvtest::ToHex(BytesOf(block)));

    KVMemObject input = BlockOf(BytesOf(block));
    KVIStream in(input);
    KVStyleSheetID back;
    back.Read(in);
    EXPECT_EQ(id, back);
}

TEST(KVStyleSheetIDTest, TruncatedDataKeepsTheFieldsThatCouldNotBeRead) {
    // The first four bytes supply 9. The two left are too few for the paragraph style, so 2 and
    // true remain.
    KVMemObject input = BlockOf(kvtest::HexBytes("00000009 0000"));
    KVIStream in(input);
    KVStyleSheetID id(1, 2, true);
    id.Read(in);
    EXPECT_EQ(KVStyleSheetID(9, 2, true), id);
}
