// Tests of attributed strings: the default run, the Append forms, the runs limit, equality, the
// stream form and damaged stream data.

#include "Common/Strings/KVAttributedString.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "tests/Common/Fonts/KVFontTestSupport.h"
#include "tests/support/KVTestSupport.h"

using kvfonttest::ReadBytes;
using kvfonttest::WriteBytes;
using TextRun = KVAttributedString::Run;
using Range = KVGenericRange<int>;

// Checks attributed strings by comparing their text and run ranges with values worked out by hand,
// or with a plain model that recounts the text. Ranges count UTF-16 units while the text is held
// as UTF-8, so most expectations turn on the difference between bytes and units. The stream tests
// write a string to bytes, compare those with spelled-out hex or read them back, and the damaged
// forms go through one helper that also checks that the target is unchanged. Range printing sits
// outside the unnamed namespace, beside the range type, so that googletest finds it by
// argument-dependent lookup and failures show readable pairs.
inline void PrintTo(const Range& range, std::ostream* os) {
    *os << "{" << range.start << ", " << range.end << "}";
}

namespace {

// The ranges of the runs, in order.
std::vector<Range> RangesOf(const KVAttributedString& text) {
    std::vector<Range> ranges;
    for (const TextRun& run : text.GetRuns()) ranges.push_back(run.range);
    return ranges;
}

const KVFontDesc kArial12(KVFontSpec("Arial", 12, 0, KVColor::Black, KVColor::White, 0, 0, 0));

// The header of a stored font record of "Arial" 12 black on white, every field valid.
const char* kArialRecordHex =
    "00 00 00 47"                                             // record length 71
    "00 00 00 05 41 72 69 61 6c"                              // "Arial"
    "00 00 00 0c 00 00 00 00"                                 // size 12, style 0
    "00 00 00 00 00 00 00 00 00 00 00 00"                     // black
    "00 00 ff ff 00 00 ff ff 00 00 ff ff"                     // white
    "00 00 00 00 00 00 00 00 00 00 00 00"                     // custom, adornment, tag
    "00 01 00 01 0f ff ff ff 00 01 00 01 00 01 00 01 00 01";  // validity

// Parsing the spaced hex and formatting it again gives the expected text the same form as the dump
// of the written bytes, so spacing in the literals never decides a comparison.
std::string Hex(const std::string& pieces) {
    return kvtest::ToHex(kvtest::HexBytes(pieces));
}

// Expects that reading the bytes into the string throws "Corrupted file" and changes nothing.
void ExpectCorrupted(const std::string& hex) {
    // The target starts with text and a run that differ from the default, so a read that clears or
    // half fills the string before throwing shows up in the final comparison.
    KVAttributedString text("kept", {TextRun({0, 4}, KVFontDesc::MakeSize(9))});
    const KVAttributedString before = text;
    try {
        ReadBytes(text, kvtest::HexBytes(hex));
        ADD_FAILURE() << "no exception for " << hex;
    } catch (const KVException& e) {
        EXPECT_EQ("Corrupted file", std::string(e.GetMessage()));
    }
    // Reached even when nothing was thrown, since the failure above is not fatal; an exception of
    // another type leaves the function and fails the test.
    EXPECT_EQ(before, text);
}

}  // namespace

TEST(KVAttributedString, DefaultIsAnEmptyTextWithOneArialRun) {
    KVAttributedString text;
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_EQ(1u, text.GetRuns().size());
    EXPECT_EQ(Range(0, 0), text.GetRuns()[0].range);
    const KVFontDesc& font = text.GetRuns()[0].font;
    EXPECT_EQ(kArial12, font);
    EXPECT_TRUE(font.IsFontValid() && font.IsSizeValid() && font.IsTextColorValid() &&
                font.IsBackgroundColorValid() && font.IsCustomStyleValid() && font.IsAdornmentStyleValid() &&
                font.IsTagNumberValid());
    EXPECT_EQ(KVFontDesc::kAllStylesMask, font.GetValidStyles());
    // The limit lies one past the end of the last run: 0 + 1 here, 14 + 1 = 15 after the appends
    // further down, and 0 when there are no runs.
    EXPECT_EQ(1, text.GetRunsLimit());
}

TEST(KVAttributedString, AppendTextCountsUTF16Units) {
    KVAttributedString text;
    // Drops the default run {0, 0}, which would otherwise stand first in the expected ranges.
    text.Clear();
    const KVFontDesc bold = KVFontDesc::MakeStyles(KVFontSpec::kBold);
    text.Append("abc", bold);
    text.Append("\xF0\x9F\x98\x80", bold);  // U+1F600: four UTF-8 bytes, two UTF-16 units
    text.Append("", bold);                  // an empty text adds an empty run
    text.Append("\xC3\xA9", bold);          // U+00E9: two bytes, one unit
    // Each run starts where the text ended: 3 units, then 3 + 2 = 5, the empty run at 5, then 5 +
    // 1 = 6. Counting bytes would have ended at 9.
    EXPECT_EQ((std::vector<Range>{{0, 3}, {3, 5}, {5, 5}, {5, 6}}), RangesOf(text));
    EXPECT_EQ("abc\xF0\x9F\x98\x80\xC3\xA9", text.GetText());
    EXPECT_EQ(bold, text.GetRuns()[1].font);
}

TEST(KVAttributedString, AppendStringShiftsItsRunsAndNeverJoinsThem) {
    KVAttributedString text("0123456789", {TextRun({0, 10}, kArial12)});
    const KVAttributedString other("abcd", {TextRun({0, 2}, kArial12), TextRun({2, 4}, kArial12)});
    text.Append(other);
    EXPECT_EQ((std::vector<Range>{{0, 10}, {10, 12}, {12, 14}}), RangesOf(text));
    EXPECT_EQ("0123456789abcd", text.GetText());
    EXPECT_EQ(15, text.GetRunsLimit());

    KVAttributedString self("ab", {TextRun({0, 2}, kArial12)});
    // Source and target share one run list here, so the append must take only the runs present at
    // the start: {0, 2} is shifted by 2 and added once.
    self.Append(self);
    EXPECT_EQ((std::vector<Range>{{0, 2}, {2, 4}}), RangesOf(self));
}

TEST(KVAttributedString, AppendToADefaultStringKeepsItsFirstRun) {
    KVAttributedString text;
    text.Append("Hi", KVFontDesc::MakeSize(14));
    EXPECT_EQ((std::vector<Range>{{0, 0}, {0, 2}}), RangesOf(text));
    EXPECT_EQ(kArial12, text.GetRuns()[0].font);
}

TEST(KVAttributedString, ClearTakeAndSetText) {
    KVAttributedString text;
    text.Clear();
    EXPECT_EQ(0, text.GetRunsLimit());
    EXPECT_TRUE(text.GetRuns().empty());

    text.Append("a longer text", kArial12);
    text.SetText("short");
    EXPECT_EQ((std::vector<Range>{{0, 13}}), RangesOf(text));  // runs are not clipped

    std::string other = "swapped";
    // An exchange rather than a copy: the caller's string comes back holding the old text. The
    // runs below are exchanged in the same way, so the empty vector goes in and the single run
    // comes out.
    text.TakeText(other);
    EXPECT_EQ("swapped", text.GetText());
    EXPECT_EQ("short", other);
    std::vector<TextRun> runs;
    text.TakeRuns(runs);
    EXPECT_TRUE(text.GetRuns().empty());
    EXPECT_EQ(1u, runs.size());
    // Emptiness is judged by the text alone; no runs are left at this point.
    EXPECT_FALSE(text.IsEmpty());
}

// The appends keep the text's length instead of counting the whole text again; the runs of a
// seeded sequence of appends, text changes, clears and moves equal those counted afresh each time,
// also where an ill-formed piece is cut or completed by the next one.
TEST(KVAttributedString, AppendedRunsEqualThoseCountedAfreshOverSeededSequences) {
    const std::string pieces[] = {"",         "INT.", " caf\xC3\xA9", "\xF0\x9F\x98\x80", "\xC3", "\xA9",
                                  "\xE2\x80", "\x99", "\xFF",         "\xED\xA0\x80",     "tail"};
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::uint32_t state = seed;
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence on every
        // platform. The shift drops the low bits, which repeat quickly in such a generator: the
        // lowest one merely alternates, and the draws below are taken modulo 8.
        const auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
        KVAttributedString text;
        std::vector<Range> expected{{0, 0}};
        std::string model;
        const auto units = [](const std::string& bytes) { return KVAttributedString::UnicodeLength(bytes); };
        for (int step = 0; step < 30; ++step) {
            const std::string& piece = pieces[next() % std::size(pieces)];
            switch (next() % 8) {
                case 0: {
                    // This string keeps its default run, so appending it adds two ranges: an empty
                    // one at the current length and then the piece.
                    KVAttributedString other;
                    other.Append(piece, kArial12);
                    expected.push_back({units(model), units(model)});
                    expected.push_back({units(model), units(model) + units(piece)});
                    text.Append(other);
                    model += piece;
                    break;
                }
                case 1:
                    // The expected ranges stay as they are, because setting the text leaves the
                    // runs alone; later appends start from the new text's length.
                    text.SetText(piece);
                    model = piece;
                    break;
                case 2: {
                    // The length kept for appends has to travel with the text through both moves,
                    // or the next run would start at the wrong offset.
                    KVAttributedString moved = std::move(text);
                    text = std::move(moved);
                    break;
                }
                case 3: {
                    const int shift = units(model);
                    // Iterating over a copy is required, as pushing into the vector being walked
                    // could invalidate its iterators.
                    const std::vector<Range> before = expected;
                    for (const Range& range : before)
                        expected.push_back({range.start + shift, range.end + shift});
                    text.Append(text);
                    model += model;
                    break;
                }
                default:
                    // The end is the start plus the piece's own count, while the next start comes
                    // from recounting the whole text. The two can differ: "\xC3" followed by
                    // "\xA9" joins into one character of one unit, although each piece was counted
                    // alone.
                    expected.push_back({units(model), units(model) + units(piece)});
                    text.Append(piece, kArial12);
                    model += piece;
            }
            ASSERT_EQ(model, text.GetText()) << "seed " << seed << " step " << step;
            ASSERT_EQ(expected, RangesOf(text)) << "seed " << seed << " step " << step;
        }
    }
}

TEST(KVAttributedString, AMovedFromStringIsEmptyAndAppendsFromTheStart) {
    KVAttributedString text;
    text.Append("caf\xC3\xA9", kArial12);
    KVAttributedString taken(std::move(text));
    // The moved-from string has no runs at all, not even the default one, so the new run is the
    // only one and starts at 0.
    text.Append("ab", kArial12);  // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_EQ("ab", text.GetText());
    EXPECT_EQ((std::vector<Range>{{0, 2}}), RangesOf(text));
    EXPECT_EQ((std::vector<Range>{{0, 0}, {0, 4}}), RangesOf(taken));
}

TEST(KVAttributedString, EqualityIgnoresFieldsThatAreNotValid) {
    KVFontDesc a = KVFontDesc::MakeSize(10);
    KVFontDesc b = KVFontDesc::MakeSize(10);
    b.SetName("Other");
    b.SetFontValid(false);  // the names differ, but neither description names a font
    const KVAttributedString first("x", {TextRun({0, 1}, a)});
    EXPECT_EQ(first, KVAttributedString("x", {TextRun({0, 1}, b)}));
    EXPECT_NE(first, KVAttributedString("y", {TextRun({0, 1}, a)}));
    EXPECT_NE(first, KVAttributedString("x", {TextRun({0, 0}, a)}));
    EXPECT_NE(first, KVAttributedString("x", {TextRun({0, 1}, KVFontDesc::MakeSize(11))}));
    // An extra empty run makes strings unequal even though it covers no text.
    EXPECT_NE(first, KVAttributedString("x", {TextRun({0, 1}, a), TextRun({1, 1}, a)}));

    KVAttributedString copy;
    copy = first;
    copy = copy;
    EXPECT_EQ(first, copy);
}

TEST(KVAttributedString, DefaultStringStreamsToGoldenBytes) {
    KVAttributedString text;
    const std::string expected = Hex(std::string("00 00 00 01  00 00 00 00  00 00 00 00") + kArialRecordHex +
                                     "00 00 00 00");  // the empty text
    EXPECT_EQ(expected, kvtest::ToHex(WriteBytes(text)));

    // Starting with other text and no runs proves that reading replaces both.
    KVAttributedString read("old", {});
    ReadBytes(read, WriteBytes(text));
    EXPECT_EQ(text, read);
    EXPECT_TRUE(read.IsEmpty());
}

TEST(KVAttributedString, TextComesAfterEveryRun) {
    KVAttributedString text;
    text.Clear();
    text.Append("Hi", kArial12);
    text.Append("!", kArial12);
    // The layout is the run count, then start, end and font record for each run, then the text's
    // length and bytes. With 75 bytes per record, its length field included, that is 4 + 2 * (8 +
    // 75) + 4 + 3 = 177 bytes.
    const std::string expected =
        Hex(std::string("00 00 00 02") + "00 00 00 00 00 00 00 02" + kArialRecordHex +
            "00 00 00 02 00 00 00 03" + kArialRecordHex + "00 00 00 03 48 69 21");
    EXPECT_EQ(expected, kvtest::ToHex(WriteBytes(text)));
}

TEST(KVAttributedString, RoundTripKeepsTextRunsAndPartialFormats) {
    KVFontDesc partial = KVFontDesc::MakeStyles(KVFontSpec::kItalic);
    partial.SetTextColor(KVColor::Red);
    KVAttributedString text;
    text.Clear();
    text.Append("Sc\xC3\xA8ne ", partial);
    text.Append("\xE4\xB8\xAD\xE6\x96\x87", KVFontDesc::MakeFont("Sans Mono CJK Korvel"));
    KVAttributedString read;
    ReadBytes(read, WriteBytes(text));
    EXPECT_EQ(text, read);
    // The first text has 7 bytes but 6 units, as its accented letter takes two bytes; the two CJK
    // characters take three bytes and one unit each, giving {6, 8}.
    EXPECT_EQ((std::vector<Range>{{0, 6}, {6, 8}}), RangesOf(read));
    // The mask must come back as italic alone, not widened to all styles.
    EXPECT_EQ(KVFontSpec::kItalic, read.GetRuns()[0].font.GetValidStyles());
}

TEST(KVAttributedString, ACountBelowOneReadsNoRuns) {
    KVAttributedString read;
    // The count is -3 as a signed number, so the text's length follows at once; the default run of
    // the target is dropped too.
    ReadBytes(read, kvtest::HexBytes("ff ff ff fd  00 00 00 02 48 69"));
    EXPECT_TRUE(read.GetRuns().empty());
    EXPECT_EQ("Hi", read.GetText());
}

TEST(KVAttributedString, AStoredFormatLackingFieldsKeepsTheDefaults) {
    // A run whose format record holds only a name: the other fields keep KVFontDesc's defaults.
    KVAttributedString read;
    // The record is 5 bytes long: a name length of 1 takes four, "A" the fifth. The validity flags
    // would stand at the record's end, so the font stays not valid although its name was read.
    ReadBytes(read, kvtest::HexBytes("00 00 00 01 00 00 00 00 00 00 00 01  00 00 00 05 00 00 00 01 41"
                                     "00 00 00 01 78"));
    ASSERT_EQ(1u, read.GetRuns().size());
    EXPECT_EQ("A", read.GetRuns()[0].font.GetName());
    EXPECT_EQ(12, read.GetRuns()[0].font.GetSize());
    EXPECT_FALSE(read.GetRuns()[0].font.IsFontValid());
    EXPECT_EQ("x", read.GetText());
}

TEST(KVAttributedString, DamagedDataIsCorruptedAndChangesNothing) {
    const std::string run = std::string("00 00 00 00 00 00 00 01") + kArialRecordHex;
    // The last three cases can be parsed to the end and fail only on their ranges: {0, 1} over an
    // empty text, then {1, 0} and {-1, 0} over "x". As the text follows the runs, a range can be
    // held against its length only once everything is read.
    const struct {
        const char* what;
        std::string hex;
    } cases[] = {
        {"a run count far past the data", "7f ff ff ff 00 00 00 00"},
        {"more runs than stored", "00 00 00 02" + run + "00 00 00 01 78"},
        {"a run cut before its end", "00 00 00 01 00 00 00 00 00 00"},
        {"a format record longer than the data", "00 00 00 01 00 00 00 00 00 00 00 01 7f 00 00 00"},
        {"a text count past the data", "00 00 00 01" + run + "00 01 00 00 78"},
        {"a run past the end of the text", "00 00 00 01" + run + "00 00 00 00"},
        {"a run ending before it starts",
         std::string("00 00 00 01 00 00 00 01 00 00 00 00") + kArialRecordHex + "00 00 00 01 78"},
        {"a negative start",
         std::string("00 00 00 01 ff ff ff ff 00 00 00 00") + kArialRecordHex + "00 00 00 01 78"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCorrupted(c.hex);
    }
}
