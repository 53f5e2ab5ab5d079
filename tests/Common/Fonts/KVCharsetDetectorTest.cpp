// Tests of the charset detector: runs by writing system under the application's three masks,
// letters only deciding, and reuse of one detector.

#include "Common/Fonts/KVCharsetDetector.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Common/Fonts/KVLanguageUtils.h"

namespace {

// One run as the tests state it: its range and its font name ("" for a run with no valid format).
struct ExpectedRun {
    // Positions count UTF-16 units, not the bytes of the UTF-8 text, and the end is exclusive.
    int start;
    int end;
    std::string font;
    bool operator==(const ExpectedRun&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ExpectedRun; a failed comparison then prints ranges and fonts instead of raw bytes.
void PrintTo(const ExpectedRun& run, std::ostream* os) {
    *os << "{" << run.start << ", " << run.end << ", \"" << run.font << "\"}";
}

// The font a run reports: "?" when its format names anything but a font, else the font's name
// (empty when it names none).
std::string ReportedFont(const KVFontDesc& font) {
    // With the font flag cleared on a copy, whatever is still valid must be some other attribute.
    // Such a run reports "?", which no expected row contains, so a stray attribute fails the test.
    KVFontDesc onlyName = font;
    onlyName.SetFontValid(false);
    if (onlyName.HasAnyValid()) return "?";
    return font.IsFontValid() ? font.GetName() : std::string();
}

// The runs of a result, each with the font it reports.
std::vector<ExpectedRun> RunsOf(const KVAttributedString& text) {
    std::vector<ExpectedRun> runs;
    for (const auto& run : text.GetRuns())
        runs.push_back({run.range.start, run.range.end, ReportedFont(run.font)});
    return runs;
}

const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
const std::string kRussian = "\xD0\xB4\xD0\xB2\xD0\xB0";  // два
const std::string kKa = "\xE0\xA4\x95";                   // क U+0915
const std::string kVowelSignI = "\xE0\xA4\xBF";           // ि U+093F, a mark
const std::string kGrinning = "\xF0\x9F\x98\x80";         // U+1F600, two UTF-16 units
const std::string kTurnedA = "\xC9\x90";                  // ɐ U+0250, past Latin's ranges
const std::string kFullwidthA = "\xEF\xBC\xA1";           // Ａ U+FF21

}  // namespace

// Letters open runs, while spaces, digits, punctuation and marks join the run before them. In "Ab
// " + ka + sign + space + Russian this gives 0 to 3, 3 to 6 and 6 to 9. Characters that come
// before the first letter have no run to join and form one without a font. A letter whose writing
// system is unknown or not in the mask also breaks the run, but gets no font.
TEST(KVCharsetDetector, MasksGiveEachWritingSystemItsFont) {
    // Cyrillic shares the CJK font, which is why Russian text expects kCJKFontName. Latin depends
    // on the mask: the text font under kTextScripts, the screenplay font under kScreenplayScripts
    // and kAllScripts, and none under kNonLatinScripts.
    const struct {
        const char* what;
        std::string text;
        int mask;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        {"Latin gets no font under the non-Latin mask",
         "Hello " + kChinese,
         KVCharsetDetector::kNonLatinScripts,
         {{0, 6, ""}, {6, 8, kCJKFontName}}},
        {"spaces belong to the run before them",
         "one " + kRussian + " three",
         KVCharsetDetector::kScreenplayScripts,
         {{0, 4, kScreenplayFontName}, {4, 8, kCJKFontName}, {8, 13, kScreenplayFontName}}},
        {"digits first give a run with no font",
         "12" + kKa,
         KVCharsetDetector::kTextScripts,
         {{0, 2, ""}, {2, 3, kDevanagariFontName}}},
        {"Latin in the text font",
         "Ab " + kKa + kVowelSignI + " " + kRussian,
         KVCharsetDetector::kTextScripts,
         {{0, 3, kTextFontName}, {3, 6, kDevanagariFontName}, {6, 9, kCJKFontName}}},
        {"a letter outside every range has no font",
         "a" + kTurnedA + "b",
         KVCharsetDetector::kScreenplayScripts,
         {{0, 1, kScreenplayFontName}, {1, 2, ""}, {2, 3, kScreenplayFontName}}},
        {"surrogate halves stay in the run",
         "A" + kGrinning + "b",
         KVCharsetDetector::kTextScripts,
         {{0, 4, kTextFontName}}},
        {"fullwidth letters are CJK",
         "x" + kFullwidthA,
         KVCharsetDetector::kTextScripts,
         {{0, 1, kTextFontName}, {1, 2, kCJKFontName}}},
        {"only punctuation is one run with no font", "12, 34!", KVCharsetDetector::kAllScripts, {{0, 7, ""}}},
        {"every script: Latin in the screenplay font",
         "Ab" + kChinese,
         KVCharsetDetector::kAllScripts,
         {{0, 2, kScreenplayFontName}, {2, 4, kCJKFontName}}},
        {"a writing system not in the mask has no font",
         "a" + kKa + "b",
         KVCharsetDetector::kScreenplayScripts & ~KVCharsetDetector::kDevanagari,
         {{0, 1, kScreenplayFontName}, {1, 2, ""}, {2, 3, kScreenplayFontName}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KVCharsetDetector detector(c.text, c.mask);
        EXPECT_EQ(c.runs, RunsOf(detector.GetAttributedString()));
        // Splitting into runs must leave the text itself as it was, byte for byte.
        EXPECT_EQ(c.text, detector.GetAttributedString().GetText());
    }
}

// The empty font name in the other tests could also come from a font that is valid but nameless.
// Here the first run must have no valid attribute at all, and the second must equal a description
// made from the name alone.
TEST(KVCharsetDetector, RunsWithNoFontHaveNothingValid) {
    KVCharsetDetector detector("12" + kKa, KVCharsetDetector::kTextScripts);
    const auto& runs = detector.GetAttributedString().GetRuns();
    // The size has to be asserted before the runs are indexed below.
    ASSERT_EQ(2u, runs.size());
    EXPECT_FALSE(runs[0].font.HasAnyValid());
    EXPECT_EQ(KVFontDesc::MakeFont(kDevanagariFontName), runs[1].font);
}

// Empty text gives no run at all rather than one empty run, whichever constructor is used: text
// with mask, mask alone, or none.
TEST(KVCharsetDetector, AnEmptyTextGivesNoRuns) {
    KVCharsetDetector detector(std::string(), KVCharsetDetector::kAllScripts);
    EXPECT_TRUE(detector.GetAttributedString().IsEmpty());
    EXPECT_TRUE(detector.GetAttributedString().GetRuns().empty());
    KVCharsetDetector byMask(KVCharsetDetector::kTextScripts);
    EXPECT_TRUE(byMask.GetAttributedString().GetRuns().empty());
    KVCharsetDetector plain;
    EXPECT_TRUE(plain.GetAttributedString().GetRuns().empty());
}

// SetString returns a reference to the string the detector owns, not a copy. A caller must read
// the result before the next call, because the following text replaces it.
TEST(KVCharsetDetector, OneDetectorAnalysesEachTextAfresh) {
    KVCharsetDetector detector(KVCharsetDetector::kNonLatinScripts);
    KVAttributedString& first = detector.SetString(kChinese + "ab");
    EXPECT_EQ((std::vector<ExpectedRun>{{0, 2, kCJKFontName}, {2, 4, ""}}), RunsOf(first));
    // An empty text in between must clear the runs of the earlier one, not leave them standing.
    detector.SetString("");
    EXPECT_TRUE(detector.GetAttributedString().GetRuns().empty());
    EXPECT_TRUE(detector.GetAttributedString().IsEmpty());
    const KVAttributedString& second = detector.SetString(kRussian);
    // The single run starts at 0 and ends at 3, so no position or run is carried over from the
    // first text.
    EXPECT_EQ((std::vector<ExpectedRun>{{0, 3, kCJKFontName}}), RunsOf(second));
    EXPECT_EQ(&second, &detector.GetAttributedString());
}

// Leaving out the mask works like kAllScripts, so Latin takes the screenplay font and not the text
// font.
TEST(KVCharsetDetector, TheDefaultDetectorSelectsEveryScript) {
    KVCharsetDetector detector("ab" + kRussian);
    EXPECT_EQ((std::vector<ExpectedRun>{{0, 2, kScreenplayFontName}, {2, 5, kCJKFontName}}),
              RunsOf(detector.GetAttributedString()));
}

// Entry i has the bit 1 << i, giving 1, 2, 4, 8 and 16, so inserting a script in the middle would
// shift the bits that the masks are built from.
TEST(KVCharsetDetector, TheScriptTableHoldsFiveWritingSystemsInBitOrder) {
    const auto& table = KVCharsetDetector::GetScriptTable();
    // An assertion and not an expectation, since entries 4 and 2 are indexed further down.
    ASSERT_EQ(5u, table.size());
    std::vector<int> bits;
    for (const auto& script : table) bits.push_back(script.bit);
    EXPECT_EQ((std::vector<int>{1, 2, 4, 8, 16}), bits);
    EXPECT_EQ(kCJKFontName, table[4].fontName);
    EXPECT_EQ(5u, table[2].ranges.size());
}
