/*
 * Checks a paragraph format whose fields each carry a flag saying whether the value counts.
 * Constructors and setters turn flags on, and the comparisons then look at the flags before the
 * values. The stream tests write a descriptor into a memory block, compare the bytes with fixed
 * hex text and read them back. Flags are handled here as a vector of nine in field order, which is
 * not the order in which the stream stores them.
 */
#include "Common/Text/KVParagraphDesc.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"
#include "tests/support/KVTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;

namespace {

// The nine flags in field order: style sheet, first, left, right, space before, spacing,
// leading, new page, alignment.
std::vector<bool> Flags(const KVParagraphDesc& d) {
    // The positions in this list are the indexes that OnlyFlag and the tables below use, so a
    // reordering here must be followed there. Leading is index 6 here, but its flag comes last in
    // the stream.
    return {d.IsStyleSheetIDValid(), d.IsFirstIndentValid(), d.IsLeftIndentValid(),
            d.IsRightIndentValid(),  d.IsSpaceBeforeValid(), d.IsSpacingValid(),
            d.IsLeadingValid(),      d.IsNewPageValid(),     d.IsAlignmentValid()};
}

// Builds the expected flags for a descriptor with one valid field: OnlyFlag(2) is true for the
// left indent and false for the other eight.
std::vector<bool> OnlyFlag(int index) {
    std::vector<bool> flags(9, false);
    flags[static_cast<std::size_t>(index)] = true;
    return flags;
}

KVParagraphSpec SampleSpec() {
    return KVParagraphSpec(KVStyleSheetID(3, 7, true), 10, 20, 500, 12, 2, 14, true, 1);
}

kvtest::Bytes WriteDesc(KVParagraphDesc& desc) {
    KVMemObject block;
    KVOStream out(block);
    desc.Write(out);
    return BytesOf(block);
}

}  // namespace

TEST(KVParagraphDescTest, ConstructorsSetTheirFlags) {
    EXPECT_EQ(std::vector<bool>(9, false), Flags(KVParagraphDesc()));
    EXPECT_EQ(std::vector<bool>(9, true), Flags(KVParagraphDesc(SampleSpec())));
    const KVParagraphDesc fromID(KVStyleSheetID(2, 4, true));
    EXPECT_EQ(OnlyFlag(0), Flags(fromID));
    EXPECT_EQ(KVStyleSheetID(2, 4, true), fromID.GetStyleSheetID());
}

TEST(KVParagraphDescTest, NamedConstructorsSetAndValidateOneField) {
    struct Case {
        std::string name;
        KVParagraphDesc desc;
        int flag;
        // A std::function can hold both a pointer to a getter and a lambda, which lets the boolean
        // new page field share the table with the integer fields by returning 1 or 0.
        std::function<std::int32_t(const KVParagraphDesc&)> value;
    };
    const std::vector<Case> cases = {
        {"first", KVParagraphDesc::MakeFirstIndent(11), 1, &KVParagraphDesc::GetFirstIndent},
        {"left", KVParagraphDesc::MakeLeftIndent(36), 2, &KVParagraphDesc::GetLeftIndent},
        {"right", KVParagraphDesc::MakeRightIndent(400), 3, &KVParagraphDesc::GetRightIndent},
        {"space before", KVParagraphDesc::MakeSpaceBefore(12), 4, &KVParagraphDesc::GetSpaceBefore},
        {"spacing", KVParagraphDesc::MakeSpacing(2), 5, &KVParagraphDesc::GetSpacing},
        {"leading", KVParagraphDesc::MakeLeading(3), 6, &KVParagraphDesc::GetLeading},
        {"new page", KVParagraphDesc::MakeNewPage(true), 7,
         [](const KVParagraphDesc& d) { return d.GetNewPage() ? 1 : 0; }},
        {"alignment", KVParagraphDesc::MakeAlignment(3), 8, &KVParagraphDesc::GetAlignment},
    };
    // Indexed by the flag number, not by the row. Slot 0 is only a filler, since no row uses the
    // style sheet flag; the first row has flag 1 and so looks up 11.
    const std::int32_t expected[] = {0, 11, 36, 400, 12, 2, 3, 1, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnlyFlag(c.flag), Flags(c.desc));
        EXPECT_EQ(expected[c.flag], c.value(c.desc));
    }
    // One call validates three fields, in the order first, left, right. Three different values
    // would show two of them being swapped.
    const KVParagraphDesc indents = KVParagraphDesc::MakeIndents(5, 6, 7);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false, false, false, false, false}),
              Flags(indents));
    EXPECT_EQ(5, indents.GetFirstIndent());
    EXPECT_EQ(6, indents.GetLeftIndent());
    EXPECT_EQ(7, indents.GetRightIndent());
}

TEST(KVParagraphDescTest, SettersValidateTheirField) {
    KVParagraphDesc desc = KVParagraphDesc::MakeLeftIndent(36);
    desc.SetSpacing(2);
    EXPECT_EQ((std::vector<bool>{false, false, true, false, false, true, false, false, false}), Flags(desc));
    // Through the format's interface as well.
    KVParagraphSpec& asSpec = desc;
    // The call goes through a base reference, so the flag is set only if SetNewPage is dispatched
    // to the descriptor's own version. A setter that merely hid the base's would change the value
    // and leave the flag off.
    asSpec.SetNewPage(true);
    EXPECT_TRUE(desc.IsNewPageValid());
    desc.SetAllValid(false);
    EXPECT_EQ(std::vector<bool>(9, false), Flags(desc));
}

TEST(KVParagraphDescTest, MatchesNeedsTheSameValidFieldsAndEqualValues) {
    KVParagraphDesc leftAndSpacing = KVParagraphDesc::MakeLeftIndent(36);
    leftAndSpacing.SetSpacing(2);
    KVParagraphDesc leftOnly = KVParagraphDesc::MakeLeftIndent(36);
    KVParagraphDesc otherLeft = KVParagraphDesc::MakeLeftIndent(37);
    // Spacing is set to 9 and its flag then withdrawn, so the valid fields are the same as in
    // leftOnly and the two must match.
    KVParagraphDesc leftAndStaleSpacing = KVParagraphDesc::MakeLeftIndent(36);
    leftAndStaleSpacing.SetSpacing(9);
    leftAndStaleSpacing.SetSpacingValid(false);

    struct Case {
        std::string name;
        KVParagraphDesc a, b;
        bool matches;
    };
    // Matching first needs equal sets of valid fields, then equal values in them; two descriptors
    // with nothing valid therefore match. Style sheets are compared by paragraph style alone and
    // without its sign: 5 matches -5 although the style IDs and consistent marks differ, while 5
    // and 6 do not match.
    const std::vector<Case> cases = {
        {"nothing valid", KVParagraphDesc(), KVParagraphDesc(), true},
        {"different sets of valid fields", leftAndSpacing, leftOnly, false},
        {"different valid value", leftOnly, otherLeft, false},
        {"invalid values are ignored", leftOnly, leftAndStaleSpacing, true},
        {"equal specs", KVParagraphDesc(SampleSpec()), KVParagraphDesc(SampleSpec()), true},
        {"style sheets by paragraph style only", KVParagraphDesc(KVStyleSheetID(1, 5, true)),
         KVParagraphDesc(KVStyleSheetID(2, -5, false)), true},
        {"different paragraph style", KVParagraphDesc(KVStyleSheetID(1, 5, true)),
         KVParagraphDesc(KVStyleSheetID(1, 6, true)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is tried both ways round, as a comparison that walked only one side's flags
        // could miss a field valid only in the other.
        EXPECT_EQ(c.matches, c.a.Matches(c.b));
        EXPECT_EQ(c.matches, c.b.Matches(c.a));
        EXPECT_EQ(!c.matches, c.a.DiffersFrom(c.b));
    }
}

TEST(KVParagraphDescTest, PairwiseTestsNeedTheFieldValidInBoth) {
    const KVParagraphDesc full(SampleSpec());
    KVParagraphDesc partial(SampleSpec());
    partial.SetLeadingValid(false);
    EXPECT_TRUE(full.HasSameFirstIndent(partial));
    EXPECT_TRUE(full.HasSameStyleSheet(partial));
    EXPECT_FALSE(full.HasSameLeading(partial));
    EXPECT_FALSE(partial.HasSameLeading(full));
    // Unlike Matches, which accepts two empty descriptors, a pairwise test answers false when
    // neither side has the field valid.
    EXPECT_FALSE(KVParagraphDesc().HasSameAlignment(KVParagraphDesc()));
}

TEST(KVParagraphDescTest, GoldenStreamAddsTheFlagsInTheirOwnOrder) {
    // First indent and new page valid: flag 4 ("FirstIndentValid") and flag 7 ("PageBreakValid").
    KVParagraphDesc desc = KVParagraphDesc::MakeFirstIndent(10);
    desc.SetNewPage(true);
    // The format part is written in full whatever the flags say: the right indent appears as
    // 00000264, the default 612, although its flag is off.
    const std::string specHex =
        "0000000a 00000000 00000000 0001"  // empty, consistent style sheet record
        "0000000a 00000000 00000264 00000000 00000000 0001 00000000 00000000";
    // Nine flags of two bytes each follow the format. Counted from one, the fourth is set for the
    // first indent and the seventh for the new page.
    const std::string flagsHex = "0000 0000 0000 0001 0000 0000 0001 0000 0000";
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(specHex + flagsHex)), kvtest::ToHex(WriteDesc(desc)));

    KVParagraphDesc leading = KVParagraphDesc::MakeLeading(14);
    const kvtest::Bytes bytes = WriteDesc(leading);
    // Nine flags at two bytes make the last 18 bytes. Leading alone must light the final one,
    // which tells the stream order from the field order.
    const kvtest::Bytes lastFlags(bytes.end() - 18, bytes.end());
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("0000 0000 0000 0000 0000 0000 0000 0000 0001")),
              kvtest::ToHex(lastFlags));
}

TEST(KVParagraphDescTest, RoundTripKeepsValuesAndFlags) {
    KVParagraphDesc fromSpec(SampleSpec());
    fromSpec.SetAlignmentValid(false);
    fromSpec.SetRightIndentValid(false);
    // The originals cover no flag, seven flags and three flags. Reaching the end of the input
    // shows that Read takes exactly as many bytes as Write produced; otherwise whatever followed
    // in a larger stream would be read from the wrong place.
    for (KVParagraphDesc original : {KVParagraphDesc(), fromSpec, KVParagraphDesc::MakeIndents(1, 2, 3)}) {
        KVMemObject input = BlockOf(WriteDesc(original));
        KVIStream in(input);
        KVParagraphDesc back;
        back.Read(in);
        EXPECT_EQ(original, back);
        EXPECT_TRUE(in.IsAtEnd());
    }
}
