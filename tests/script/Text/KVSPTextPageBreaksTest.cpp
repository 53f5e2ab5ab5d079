// The screenplay's page breaks: the rules over windows of line types, the sentence-end test, and
// scripts laid out on US-letter pages (54 lines of 12 points) whose elements fall across a page
// end, checked page by page.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Tokens/KVTextCommandNames.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPaginationWindow.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using Choice = KVPageBreakChoice;
using Entry = KVPaginationWindow::Entry;

// Line flags as the window's entries carry them. A line without the bit continues the paragraph of
// the line before it, and the rules need this to tell an action's first or last line from a whole
// one-line action.
constexpr std::int32_t kStarts = 0x0200;  // first line of a paragraph
constexpr std::int32_t kGoesOn = 0;

// ---- Rules over windows ----------------------------------------------------------------------

struct RuleCase {
    // Free text with spaces and apostrophes. The suite turns it into a test name, so two cases may
    // not differ in punctuation alone.
    const char* name;
    // Type and paragraph-start flag of lines 0 to 9 (type 0: an empty entry).
    std::vector<std::pair<KVElementTypeID, std::int32_t>> lines;
    // ParagraphOf(n) puts the break before the paragraph that holds line n, BeforeLine(n) before
    // that very line, and None leaves the page end where it is.
    Choice expected;
};

KVPaginationWindow WindowOf(const RuleCase& c) {
    KVPaginationWindow window;
    window.Init(nullptr);
    int start = 0;
    for (const auto& [type, flags] : c.lines) {
        // An empty entry stands for a place past the text's end, as in the case where a speech's
        // last line closes the script.
        if (type == 0) {
            window.PushEntry(Entry{});
        } else {
            window.PushEntry(Entry{type, start, flags, 0, 0});
        }
        start += 10;
    }
    return window;
}

using namespace ScriptTesting::ElementShorthands;

const RuleCase kRuleCases[] = {
    {"heading at the foot",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {A, kStarts},
      {SH, kStarts},
      {A, kStarts},
      {A, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(4)},
    {"heading before a heading",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {A, kStarts},
      {SH, kStarts},
      {SH, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::None()},
    {"action's last line alone",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {A, kGoesOn},
      {A, kStarts},
      {A, kGoesOn},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts}},
     Choice::BeforeLine(4)},
    {"two-line action after a heading",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {SH, kStarts},
      {A, kStarts},
      {A, kGoesOn},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts}},
     Choice::ParagraphOf(3)},
    {"action's first line alone",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {A, kStarts},
      {A, kGoesOn},
      {A, kGoesOn},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts}},
     Choice::BeforeLine(4)},
    {"long action's last line",
     {{A, kGoesOn},
      {A, kGoesOn},
      {A, kGoesOn},
      {A, kGoesOn},
      {A, kGoesOn},
      {A, kGoesOn},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts}},
     Choice::BeforeLine(4)},
    {"cue at the foot",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {A, kStarts},
      {C, kStarts},
      {D, kStarts},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(4)},
    {"cue under a heading",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {SH, kStarts},
      {C, kStarts},
      {P, kStarts},
      {D, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(3)},
    {"cue before action",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {A, kStarts},
      {C, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::None()},
    {"speech's last line, cue at line 2",
     {{G, kStarts},
      {G, kStarts},
      {C, kStarts},
      {D, kStarts},
      {D, kGoesOn},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(2)},
    {"speech's last line, cue far",
     {{D, kGoesOn},
      {D, kGoesOn},
      {D, kGoesOn},
      {D, kGoesOn},
      {D, kGoesOn},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::BeforeLine(4)},
    {"speech's last line at the text's end",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {D, kGoesOn},
      {D, kGoesOn},
      {D, kGoesOn},
      {0, 0},
      {0, 0},
      {0, 0},
      {0, 0}},
     Choice::BeforeLine(4)},
    {"cue and one line at the foot",
     {{G, kStarts},
      {G, kStarts},
      {SH, kStarts},
      {C, kStarts},
      {D, kStarts},
      {D, kGoesOn},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(2)},
    // A speech going on to the next page keeps a line of its dialogue before its "(MORE)": a cue
    // with only parentheticals under it at the foot goes along (it stayed there alone before).
    {"cue and a two-line parenthetical at the foot",
     {{G, kStarts},
      {G, kStarts},
      {C, kStarts},
      {P, kStarts},
      {P, kGoesOn},
      {D, kStarts},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(2)},
    {"cue and two parentheticals at the foot, under a heading",
     {{G, kStarts},
      {SH, kStarts},
      {C, kStarts},
      {P, kStarts},
      {P, kStarts},
      {D, kStarts},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(1)},
    {"cue and parentheticals at the foot, a parenthetical going on",
     {{G, kStarts},
      {C, kStarts},
      {P, kStarts},
      {P, kStarts},
      {P, kStarts},
      {P, kGoesOn},
      {D, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(1)},
    {"cue and parentheticals filling the window's foot",
     {{C, kStarts},
      {P, kStarts},
      {P, kGoesOn},
      {P, kStarts},
      {P, kGoesOn},
      {D, kStarts},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOfFirstLine()},
    {"cue and parentheticals before the speech's last line",
     {{G, kStarts},
      {C, kStarts},
      {P, kStarts},
      {P, kGoesOn},
      {P, kStarts},
      {D, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(1)},
    {"a first line of dialogue under the parenthetical stays",
     {{G, kStarts},
      {C, kStarts},
      {P, kStarts},
      {P, kGoesOn},
      {D, kStarts},
      {D, kGoesOn},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::None()},
    {"cue and parenthetical before action stay",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {C, kStarts},
      {P, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::None()},
    {"parentheticals without a cue in the window",
     {{P, kGoesOn},
      {P, kGoesOn},
      {P, kGoesOn},
      {P, kGoesOn},
      {P, kGoesOn},
      {D, kStarts},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::None()},
    {"transition after action",
     {{G, kStarts},
      {G, kStarts},
      {A, kStarts},
      {A, kGoesOn},
      {A, kGoesOn},
      {T, kStarts},
      {SH, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::BeforeLine(2)},
    {"transition after speech",
     {{G, kStarts},
      {A, kStarts},
      {C, kStarts},
      {D, kStarts},
      {D, kGoesOn},
      {T, kStarts},
      {SH, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::ParagraphOf(2)},
    {"transition after general",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {T, kStarts},
      {SH, kStarts},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::BeforeLine(4)},
    {"nothing to keep together",
     {{G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {G, kStarts},
      {D, kGoesOn},
      {D, kGoesOn},
      {D, kGoesOn},
      {A, kStarts},
      {A, kStarts},
      {A, kStarts}},
     Choice::None()},
};

class KVPageBreakRulesTest : public ::testing::TestWithParam<RuleCase> {};

// Kind and line are compared separately, so a failure shows which of the two differs. The line
// counts even when no break is moved: None() must come back with the same line value as the
// expected one.
TEST_P(KVPageBreakRulesTest, TheFirstApplyingRuleChoosesTheBreak) {
    KVPaginationWindow window = WindowOf(GetParam());
    const Choice choice = KVSPPaginator::FirstApplyingRule(window);
    EXPECT_EQ(static_cast<int>(GetParam().expected.kind), static_cast<int>(choice.kind));
    EXPECT_EQ(GetParam().expected.line, choice.line);
}

INSTANTIATE_TEST_SUITE_P(Windows, KVPageBreakRulesTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in a parameter's
                             // name, so other characters become underscores: "action's last line
                             // alone" runs as action_s_last_line_alone.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(*c) ? *c : '_';
                             return name;
                         });

// ---- Sentence ends ---------------------------------------------------------------------------

struct SentenceCase {
    const char16_t* text;
    // Position of the character being asked about, counted from 0. It is usually the mark itself,
    // but may be the space or the quote after it.
    int index;
    bool expected;
};

// In "He left. She" the mark is at 7 and the space at 8, and both count as the end. "The first.
// Then" guards the abbreviation test: the word ends in "st" but is not the lone word "St", so the
// mark at 9 ends a sentence. A mark needs white space after it, so "A.B c" at 1 and "He left." at
// 7, where the text stops, are both false. The closing quote at 12 in the "go." case is no end
// either.
const SentenceCase kSentenceCases[] = {
    {u"He left. She", 7, true},
    {u"He left. She", 8, true},
    {u"Ask Mr. Smith", 6, false},
    {u"Ask MR. Smith", 6, false},
    {u"Ask Mrs. Lee", 7, false},
    {u"Go to St. Paul", 8, false},
    {u"Ask Dr. No", 6, false},
    {u"The first. Then", 9, true},
    {u"THE FIRST. THEN", 9, true},
    {u"Sunset Blvd. Now", 11, false},
    {u"Main Ave. Now", 8, false},
    {u"He said \"go.\" Then", 12, false},
    {u"Stop! Now", 4, true},
    {u"Why? Now", 3, true},
    {u"One; two", 3, true},
    {u"A.B c", 1, false},
    {u"He left.", 7, false},
    {u"Mr. X", 2, false},
    {u"x. y", 1, true},
};

// The length goes along with the pointer because the test must know where the characters stop: a
// mark in the last place has no space after it to look at.
TEST(KVSentenceEndTest, MarksFollowedBySpaceEndSentencesExceptAfterLoneAbbreviations) {
    for (const SentenceCase& c : kSentenceCases) {
        const std::u16string text(c.text);
        EXPECT_EQ(c.expected,
                  KVSPPaginator::IsSentenceEnd(text.data(), static_cast<std::int64_t>(text.size()), c.index))
            << std::string(text.begin(), text.end()) << " at " << c.index;
    }
}

// Index 40 lies far beyond the 8 characters, and the second call has no characters at all. Both
// must answer false before anything is read through the pointer.
TEST(KVSentenceEndTest, AnIndexBeyondTheCharactersReadsNothingPastThem) {
    const std::u16string text = u"He left.";
    EXPECT_FALSE(KVSPPaginator::IsSentenceEnd(text.data(), static_cast<std::int64_t>(text.size()), 40));
    EXPECT_FALSE(KVSPPaginator::IsSentenceEnd(nullptr, 0, 0));
}

// ---- Scripts on pages ------------------------------------------------------------------------

// Words of four letters: 12 to a line of the full text column (1.5 to 7.5 inches, 60 characters),
// 7 to a line of dialogue (2.5 to 6 inches, 35 characters).
std::string Words(int count, const std::string& word = "wxyz") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += word;
    }
    return text;
}

// The word count is an exact multiple of what a line holds, so the paragraph wraps to the number
// of lines asked for: three lines of dialogue are 21 words. This holds for dialogue and for
// elements as wide as the full column; a parenthetical's narrower column needs Paren.
SCParagraph Para(KVElementTypeID type, int lines = 1) {
    return {Words((type == Types::kDialogue ? 7 : 12) * lines), type};
}

// A parenthetical of that many lines: five words to a line of its column (3 to 5.5 inches).
SCParagraph Paren(int lines = 1) {
    return {Words(5 * lines), Types::kParenthetical};
}

// count General paragraphs of one line each and no space before: one 12-point line apiece.
std::vector<SCParagraph> Filler(int count) {
    return std::vector<SCParagraph>(static_cast<std::size_t>(count), SCParagraph{"filler", Types::kGeneral});
}

// Takes the first list by value and appends to that copy, so a shared list such as kLongSpeech can
// be passed without being changed.
std::vector<SCParagraph> Join(std::vector<SCParagraph> first, const std::vector<SCParagraph>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class KVSPTextPageBreaksTest : public SCOpenScriptFixture {
protected:
    // The base class must run first, since it provides the script and mText used here. The
    // screenplay faces are required because the expected breaks follow from character widths and
    // 12-point lines. Sentence breaks are turned off so that pages end where whole lines fall;
    // tests about sentences turn them on before laying out.
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPageView();
        mText->SetBreakDialogueAndActionAtSentences(false);
    }

    // Puts the paragraphs into the script and reads back the laid-out lines with their page
    // numbers. Settings that affect the breaks must be made before this call, or the text must be
    // marked for layout again.
    std::vector<SCPageLine> Lay(const std::vector<SCParagraph>& paragraphs) {
        FillParagraphs(*mScript, paragraphs);
        return PageLinesOf(*mScript);
    }

    // The first line of the page, as its paragraph's index and its line within that paragraph.
    static std::pair<int, int> FirstLineOf(const std::vector<SCPageLine>& lines, std::int64_t page) {
        int within = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            within = lines[i].startsParagraph ? 0 : within + 1;
            if (lines[i].page == page) return {lines[i].paragraph, within};
        }
        return {-1, -1};
    }
};

// PrintTo lets GoogleTest show a failing case by its name instead of by the bytes of the struct.
struct PageCase {
    friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::vector<SCParagraph> paragraphs;
    // Both numbers count from 0, and {n, 0} means that paragraph n moved whole or began the page
    // anyway.
    std::pair<int, int> secondPageStart;  // paragraph index, line within it
};

const PageCase kPageCases[] = {
    {"heading_at_the_foot_starts_the_next_page",
     Join(Filler(51), {{"INT. HOUSE - DAY", Types::kSceneHeading}, Para(Types::kAction)}),
     {51, 0}},
    {"heading_before_a_heading_stays",
     Join(Filler(51), {{"INT. HOUSE - DAY", Types::kSceneHeading},
                       {"EXT. GARDEN - DAY", Types::kSceneHeading},
                       Para(Types::kAction)}),
     {52, 0}},
    {"cue_at_the_foot_goes_with_its_speech",
     Join(Filler(52), {{"ANA", Types::kCharacter}, Para(Types::kDialogue), Para(Types::kAction)}),
     {52, 0}},
    {"cue_goes_with_the_heading_above_it",
     Join(Filler(49),
          {{"INT. HOUSE - DAY", Types::kSceneHeading}, {"ANA", Types::kCharacter}, Para(Types::kDialogue)}),
     {49, 0}},
    {"cue_before_action_stays",
     Join(Filler(52), {{"ANA", Types::kCharacter}, Para(Types::kAction), Para(Types::kAction)}),
     {53, 0}},
    {"cue_with_one_line_of_speech_moves",
     Join(Filler(51), {{"ANA", Types::kCharacter}, Para(Types::kDialogue, 3), Para(Types::kAction)}),
     {51, 0}},
    {"speech_last_line_takes_one_more_line",
     Join(Filler(40), {{"ANA", Types::kCharacter}, Para(Types::kDialogue, 13), Para(Types::kAction)}),
     {41, 11}},
    {"speech_last_line_takes_a_near_cue",
     Join(Filler(50), {{"ANA", Types::kCharacter}, Para(Types::kDialogue, 3), Para(Types::kAction)}),
     {50, 0}},
    {"two_line_action_moves_whole",
     Join(Filler(52), {Para(Types::kAction, 2), Para(Types::kAction)}),
     {52, 0}},
    {"action_first_line_alone_moves",
     Join(Filler(52), {Para(Types::kAction, 3), Para(Types::kAction)}),
     {52, 0}},
    {"action_last_line_alone_takes_one_more",
     Join(Filler(48), {Para(Types::kAction, 6), Para(Types::kAction)}),
     {48, 4}},
    // No page ends with a speech's cue and parentheticals alone above its "(MORE)".
    {"cue_and_parenthetical_move_with_their_speech",
     Join(Filler(51), {{"ANA", Types::kCharacter}, Paren(), Para(Types::kDialogue, 3), Para(Types::kAction)}),
     {51, 0}},
    {"cue_and_two_line_parenthetical_move_with_their_speech",
     Join(Filler(50),
          {{"ANA", Types::kCharacter}, Paren(2), Para(Types::kDialogue, 3), Para(Types::kAction)}),
     {50, 0}},
    {"cue_and_two_parentheticals_move_with_their_speech",
     Join(Filler(50),
          {{"ANA", Types::kCharacter}, Paren(), Paren(), Para(Types::kDialogue, 3), Para(Types::kAction)}),
     {50, 0}},
    {"cue_and_parenthetical_take_the_heading_above_them",
     Join(Filler(48), {{"INT. HOUSE - DAY", Types::kSceneHeading},
                       {"ANA", Types::kCharacter},
                       Paren(2),
                       Para(Types::kDialogue, 3)}),
     {48, 0}},
    // The cue stands first in the rules' window, the heading above it out of their sight.
    {"cue_and_four_lines_of_parenthetical_take_the_heading_above_them",
     Join(Filler(45), {{"INT. HOUSE - DAY", Types::kSceneHeading},
                       {"ANA", Types::kCharacter},
                       Paren(4),
                       Para(Types::kDialogue, 3),
                       Para(Types::kAction)}),
     {45, 0}},
    {"speech_whose_first_dialogue_line_fits_exactly_breaks_after_it",
     Join(Filler(50), {{"ANA", Types::kCharacter}, Paren(), Para(Types::kDialogue, 3), Para(Types::kAction)}),
     {52, 1}},
    {"transition_takes_the_action_before_it",
     Join(
         Filler(51),
         {Para(Types::kAction), {"CUT TO:", Types::kTransition}, {"INT. HOUSE - DAY", Types::kSceneHeading}}),
     {51, 0}},
    {"transition_takes_the_speech_before_it",
     Join(Filler(50), {{"ANA", Types::kCharacter},
                       Para(Types::kDialogue, 2),
                       {"CUT TO:", Types::kTransition},
                       {"INT. HOUSE - DAY", Types::kSceneHeading}}),
     {50, 0}},
};

// The fixture already has GoogleTest's Test as a base, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test.
class KVSPTextPageEndTest : public KVSPTextPageBreaksTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(KVSPTextPageEndTest, TheSecondPageStartsWhereTheRulesSay) {
    const std::vector<SCPageLine> lines = Lay(GetParam().paragraphs);
    // Without a second page FirstLineOf would answer {-1, -1}, and the failure would look like a
    // wrong break instead of a text that is too short.
    ASSERT_GE(PagesOf(lines).size(), 2u);
    EXPECT_EQ(GetParam().secondPageStart, FirstLineOf(lines, 1));
}

// The names are used as they stand, so the entries of kPageCases have to be written with letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, KVSPTextPageEndTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sentences across a page end ---------------------------------------------------------------

// Sentences of five words: a line of 12 words ends inside one.
std::string Sentences(int count) {
    return ScriptTesting::RepeatedSentence("Abcd efgh ijkl mnop qrst.", count);
}

// The filler and the cue take 42 lines, which leaves 12 on the page. The 150 words of the speech
// need more than 20 lines, so the page end falls well inside it, far from the cue and from the
// speech's last line, where other rules would decide.
const std::vector<SCParagraph> kLongSpeech =
    Join(Filler(40), {{"ANA", Types::kCharacter}, {Sentences(30), Types::kDialogue}, Para(Types::kAction)});

// Checks both sides of the boundary: the next page continues the same speech and begins with a
// sentence's first word, and the page before ends in a full stop. A sentence may end in the middle
// of a line, so the line has to be cut there for both to hold.
TEST_F(KVSPTextPageBreaksTest, WithSentenceBreaksASpeechBreaksAfterItsLastSentenceBeforeThePageEnd) {
    mText->SetBreakDialogueAndActionAtSentences(true);
    const std::vector<std::vector<SCPageLine>> pages = PagesOf(Lay(kLongSpeech));
    ASSERT_GE(pages.size(), 2u);
    const SCPageLine& first = pages[1].front();
    EXPECT_EQ(Types::kDialogue, first.type);
    EXPECT_FALSE(first.startsParagraph);
    // With position 0, rfind looks at the start of the string alone, so this asks whether the line
    // begins with "Abcd".
    EXPECT_EQ(0u, first.text.rfind("Abcd", 0)) << first.text;
    const std::string& last = pages[0].back().text;
    // Blanks at the end of the line are skipped, because the space after the full stop may remain
    // on the line that was cut.
    EXPECT_EQ('.', last[last.find_last_not_of(' ')]) << last;
}

// The counterpart of the test above, with the same script and the setting off. It shows that the
// natural page end lies inside a sentence, so the break found there is the work of the setting and
// not of lucky line lengths.
TEST_F(KVSPTextPageBreaksTest, WithoutSentenceBreaksTheSpeechBreaksWhereTheLineFalls) {
    const std::vector<std::vector<SCPageLine>> pages = PagesOf(Lay(kLongSpeech));
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(std::string::npos, pages[1].front().text.rfind("Abcd", 0)) << pages[1].front().text;
    EXPECT_EQ(Types::kDialogue, pages[1].front().type);
}

TEST_F(KVSPTextPageBreaksTest, ASpeechWithoutSentenceEndMovesWholeWithItsCue) {
    mText->SetBreakDialogueAndActionAtSentences(true);
    // Filler and cue take 46 lines, so 8 of the speech's 12 would fit. Its words carry no mark,
    // which leaves no place to split, and the whole speech goes over from paragraph 44, its cue.
    // It can move because 12 lines fit on one page; a speech longer than a page stays, as a later
    // test shows.
    const std::vector<SCPageLine> lines =
        Lay(Join(Filler(44), {{"ANA", Types::kCharacter}, Para(Types::kDialogue, 12), Para(Types::kAction)}));
    EXPECT_EQ((std::pair<int, int>{44, 0}), FirstLineOf(lines, 1));
}

// ---- Cues and parentheticals at a page's foot -----------------------------------------------------

bool IsSpeechLine(const SCPageLine& line) {
    return line.type == Types::kParenthetical || line.type == Types::kDialogue;
}

// The pages (from 0) that end with a cue and only parentheticals under it while the speech goes
// on at the top of the next page: a "(MORE)" with no line of dialogue above it.
std::vector<std::int64_t> PagesEndingInACueWithoutDialogue(const std::vector<SCPageLine>& lines) {
    std::vector<std::int64_t> pages;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].page == lines[i - 1].page || !IsSpeechLine(lines[i])) continue;
        for (std::size_t k = i; k-- > 0 && lines[k].page == lines[i - 1].page;) {
            if (lines[k].type == Types::kCharacter) {
                pages.push_back(lines[k].page);
                break;
            }
            // A line of dialogue here means the speech has text above the page end, which is what
            // the rule asks for; other elements mean that no cue leads into the boundary.
            if (lines[k].type != Types::kParenthetical) break;
        }
    }
    return pages;
}

// A cue with one parenthetical line was moved by the speech rule already; one with two lines of
// parenthetical, or two parentheticals, stayed at the foot alone before, under either setting.
TEST_F(KVSPTextPageBreaksTest, ACueAndItsParentheticalsNeverEndAPageAboveTheirSpeech) {
    const SCParagraph cue{"ANA", Types::kCharacter};
    const SCParagraph speech{Sentences(20), Types::kDialogue};
    const struct {
        const char* name;
        std::vector<SCParagraph> paragraphs;
        int cueIndex;
    } kCases[] = {
        {"one parenthetical", Join(Filler(51), {cue, Paren(), speech}), 51},
        {"a parenthetical of two lines", Join(Filler(50), {cue, Paren(2), speech}), 50},
        {"two parentheticals", Join(Filler(50), {cue, Paren(), Paren(), speech}), 50},
        {"a parenthetical running over the page end", Join(Filler(50), {cue, Paren(3), speech}), 50},
    };
    // The setting is changed before the cases are laid out, and each case fills the script again,
    // so no layout made under the other setting is measured.
    for (const bool sentences : {false, true}) {
        mText->SetBreakDialogueAndActionAtSentences(sentences);
        for (const auto& c : kCases) {
            const std::vector<SCPageLine> lines = Lay(c.paragraphs);
            EXPECT_EQ((std::pair<int, int>{c.cueIndex, 0}), FirstLineOf(lines, 1))
                << c.name << (sentences ? ", split at sentences" : "");
            EXPECT_EQ(std::vector<std::int64_t>{}, PagesEndingInACueWithoutDialogue(lines))
                << c.name << (sentences ? ", split at sentences" : "");
        }
    }
}

// Speeches led by parentheticals made into a dual-dialogue block near the page's foot: the block
// is one line of the text, so its columns go to the next page whole or stay whole, and no page
// ends with a cue alone.
TEST_F(KVSPTextPageBreaksTest, ADualDialogueBlockOfSpeechesLedByParentheticalsNeverLeavesACueBehind) {
    const SCParagraph speech{Sentences(4), Types::kDialogue};
    for (const int filler : {44, 47, 50, 52}) {
        SCOPED_TRACE(std::to_string(filler) + " lines before the block");
        FillParagraphs(*mScript, Join(Filler(filler), {{"ANA", Types::kCharacter},
                                                       Paren(2),
                                                       speech,
                                                       {"BOB", Types::kCharacter},
                                                       Paren(),
                                                       Paren(),
                                                       speech,
                                                       Para(Types::kAction)}));
        // Offset of the first cue: each filler paragraph takes 7 places, so 44 of them put it at
        // 308. The insertion must report the same offset, which the search for the block's line
        // below relies on.
        const int cue = filler * 7;
        ASSERT_EQ(cue, mText->InsertDualDialogue(KVRangeSpec(cue)));
        const std::vector<SCPageLine> laid = PageLinesOf(*mScript);
        const auto block =
            std::find_if(laid.begin(), laid.end(), [&](const SCPageLine& line) { return line.start == cue; });
        ASSERT_NE(laid.end(), block);
        // The block's two units are one line: the next line starts after them.
        ASSERT_NE(laid.end(), block + 1);
        // The two units and the paragraph's end make three places, so the next line starts at cue
        // + 3. A larger distance would mean that the speeches were still there as ordinary text.
        EXPECT_EQ(cue + 3, (block + 1)->start);
        EXPECT_EQ(std::vector<std::int64_t>{}, PagesEndingInACueWithoutDialogue(laid));
    }
}

// The reference screenplay, as generated and with its parentheticals made long, under either
// setting: no page ends in a "(MORE)" with only a cue and parentheticals above it.
TEST_F(KVSPTextPageBreaksTest, NoPageOfTheReferenceScreenplayEndsWithACueWithoutDialogue) {
    const struct {
        const char* name;
        std::vector<SCParagraph> paragraphs;
    } kScripts[] = {
        {"as generated", ReferenceScriptParagraphs(124)},
        {"with long parentheticals", ReferenceScriptWithLongParentheticals(60)},
    };
    for (const bool sentences : {false, true}) {
        mText->SetBreakDialogueAndActionAtSentences(sentences);
        for (const auto& script : kScripts) {
            const std::vector<SCPageLine> lines = Lay(script.paragraphs);
            EXPECT_EQ(std::vector<std::int64_t>{}, PagesEndingInACueWithoutDialogue(lines))
                << script.name << (sentences ? ", split at sentences" : "");
        }
    }
}

// ---- Locked pages -------------------------------------------------------------------------------

class KVSPTextLockedPagesTest : public KVSPTextPageBreaksTest {
protected:
    // Locks pages at 0 and at each offset, and lays the text out afresh.
    std::vector<SCPageLine> LockAt(const std::vector<std::int32_t>& starts) {
        // The first page is numbered "1", and each later run takes the count of runs so far plus
        // one, so the first offset passed in becomes page "2".
        KVLockedPageMgr::Runs runs{KVPageRun(0, 0, 0, "1")};
        for (const std::int32_t start : starts)
            runs.emplace_back(start, 0, 0, std::to_string(runs.size() + 1));
        mText->GetTextData().GetLockedPageMgr().SetPageRuns(runs);
        MarkForLayout(*mText);
        return PageLinesOf(*mScript);
    }
    // Each paragraph is 36 words, 179 characters, and with its end takes 180 places. Paragraph n
    // therefore starts at 180n, and its three lines at 0, 60 and 120 within it.
    const std::vector<SCParagraph> kActions = std::vector<SCParagraph>(30, Para(Types::kAction, 3));
};

TEST_F(KVSPTextLockedPagesTest, ALockedStartInsideAParagraphEndsTheLineAndStartsAPageThere) {
    Lay(kActions);
    // 720 + 7 = 727, in the middle of the paragraph's second word and far above the natural foot
    // of the page. Neither a word boundary nor a full page could explain a break there.
    const std::int32_t locked = 4 * 180 + 7;  // inside the fifth paragraph's first line
    const std::vector<SCPageLine> lines = LockAt({locked});
    const std::vector<std::int64_t> starts = PageStartsOf(lines);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(locked, starts[1]);
    // The paginator keeps the start of a break it forced for a lock; -1 stands for none.
    EXPECT_NE(-1, mText->GetPaginator().GetLockedBreakStart());
    const auto before =
        std::find_if(lines.begin(), lines.end(), [&](const SCPageLine& l) { return l.start == locked; });
    ASSERT_NE(lines.begin(), before);
    // The line before must end exactly at the locked offset, so no character is lost or laid out
    // twice where the line was cut.
    EXPECT_EQ(locked, (before - 1)->start + static_cast<std::int64_t>((before - 1)->text.size()));
}

// With 54 lines to a page and 7 places to a line, the second page starts at 378 by itself. Locking
// that same offset must change nothing and leave no forced break behind, or the lock would add a
// break where the page already begins.
TEST_F(KVSPTextLockedPagesTest, ALockedStartThatBeginsAPageIsNotForcedAgain) {
    // General paragraphs: no rule moves their lines, so the pages start where the lines fall.
    const std::vector<std::int64_t> natural = PageStartsOf(Lay(Filler(120)));
    ASSERT_GE(natural.size(), 2u);
    EXPECT_EQ(natural, PageStartsOf(LockAt({static_cast<std::int32_t>(natural[1])})));
    EXPECT_EQ(-1, mText->GetPaginator().GetLockedBreakStart());
}

// 300 is 180 + 120, the start of the second paragraph's third line and well above a natural page
// end, so the lock alone can start a page there. The recorder is made after the first layout and
// therefore hears just the pagination that the lock causes.
TEST_F(KVSPTextLockedPagesTest, WithTheRulesOffLockedPagesHoldAndPaginationIsStillAnnounced) {
    Lay(kActions);
    mText->GetPaginator().SetRulesOn(false);
    SCNotificationRecorder recorder({"Document was Paginated"});
    const std::vector<std::int64_t> starts = PageStartsOf(LockAt({300}));
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(300, starts[1]);
    ASSERT_FALSE(recorder.senders.empty());
    EXPECT_EQ(mText->GetSubjectSender(), recorder.senders.front());
}

// A cue at the foot would go with its speech, but the page that begins with the speech was asked
// for (a locked page start, a paragraph that starts a new page): that boundary stays.
const std::vector<SCParagraph> kCueAtTheFoot =
    Join(Filler(52), {{"ANA", Types::kCharacter}, Para(Types::kDialogue), Para(Types::kAction)});
// 52 filler paragraphs of 7 places, then "ANA" and its paragraph end: 364 + 4 = 368. It has to be
// changed together with the list above.
const int kSpeechStart = 52 * 7 + 4;

// Without the lock the second page would start with paragraph 52, the cue. With the lock on the
// speech's first character it starts with paragraph 53, and the cue remains at the foot.
TEST_F(KVSPTextLockedPagesTest, ABoundaryAtALockedPageStartIsLeftAlone) {
    Lay(kCueAtTheFoot);
    const std::vector<SCPageLine> lines = LockAt({kSpeechStart});
    EXPECT_EQ((std::pair<int, int>{53, 0}), FirstLineOf(lines, 1));
}

// The same boundary, held by a property of the paragraph instead of a lock. The empty range at the
// speech's start is enough to name the paragraph, and the text is marked for layout so that the
// new property takes part in the breaks.
TEST_F(KVSPTextPageBreaksTest, ABoundaryBeforeAParagraphThatStartsAPageIsLeftAlone) {
    Lay(kCueAtTheFoot);
    mText->SetParagraphDesc(KVParagraphDesc::MakeNewPage(true), KVRangeSpec(kSpeechStart, kSpeechStart));
    MarkForLayout(*mText);
    EXPECT_EQ((std::pair<int, int>{53, 0}), FirstLineOf(PageLinesOf(*mScript), 1));
}

// Five characters inserted at 10 move the starts to 305 and 605. The deletion is given in these
// new offsets: 590 to 610 covers the second start, which falls back to the beginning of the gap,
// 590, and is not removed. The start at 305 lies before the gap and the one at 0 before the
// insertion, so both keep their places.
TEST_F(KVSPTextLockedPagesTest, LockedStartsFollowInsertionsAndDeletions) {
    Lay(kActions);
    LockAt({300, 600});
    mText->SetText(KVString("12345"), KVRangeSpec(10, 10));
    mText->DeleteText(KVRangeSpec(590, 610));
    const KVLockedPageMgr::Runs& runs = mText->GetTextData().GetLockedPageMgr().GetPageRuns();
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ(0, runs[0].GetOffset());
    EXPECT_EQ(305, runs[1].GetOffset());
    EXPECT_EQ(590, runs[2].GetOffset());
}

TEST_F(KVSPTextPageBreaksTest, APaginationWithNothingChangedPostsNothing) {
    Lay(Filler(3));
    SCNotificationRecorder recorder({"Document was Paginated"});
    // The hook is called directly with raw pointers into the engine's memory. The document must be
    // locked before its blocks can be reached through it, and both locks have to last until the
    // second call is done.
    TextEngine::MemoryLock docLock(mText->GetEngineRef());
    auto* doc = docLock.As<TextEngine::Document>();
    TextEngine::MemoryLock blocks(doc->blocks);
    // Equal offsets, 5 and 5, mean that nothing was repaginated, so no notification goes out. The
    // call with 0 and 5 covers a real stretch of text and posts one, which shows that the recorder
    // was listening.
    KVSPPaginator::PageBreakHook(doc, blocks.As<TextEngine::TextBlock>(), nullptr, 5, 5, 1);
    EXPECT_EQ(0, recorder.Count("Document was Paginated"));
    KVSPPaginator::PageBreakHook(doc, blocks.As<TextEngine::TextBlock>(), nullptr, 0, 5, 1);
    EXPECT_EQ(1, recorder.Count("Document was Paginated"));
}

// Two selections must give two offers, even though the delegate refuses each of them. The last
// selection set has to be in force afterwards.
TEST_F(KVSPTextPageBreaksTest, EverySelectionSetOffersOneSelectionChangedCommand) {
    Lay(Filler(3));
    FolioTesting::FTFakeCommandDelegate delegate;
    delegate.DecideAll(FolioTesting::FTFakeCommandDelegate::Decision::kRefuse);
    mText->SetCommandDelegate(&delegate);
    mText->SetSelection(KVRangeSpec(2, 4), KVFolioText::CaretDisplay::kHidden);
    mText->SetSelection(KVRangeSpec(1, 1), KVFolioText::CaretDisplay::kHidden);
    // The delegate is a local object and mText belongs to the fixture, so it is taken off before
    // the test ends and leaves no pointer to a dead object.
    mText->SetCommandDelegate(nullptr);
    EXPECT_EQ((std::vector<std::string>{"refuse SelectionChanged", "refuse SelectionChanged"}),
              delegate.events);
    // The refusal is ignored: the selection is set all the same.
    EXPECT_EQ((KVGenericRange<int>{1, 1}), mText->GetSelection());
}

// ---- Pathological blocks: every pass ends --------------------------------------------------------

TEST_F(KVSPTextPageBreaksTest, ATextOfSceneHeadingsOnlyKeepsEachHeadingBeforeTheNext) {
    const std::vector<SCParagraph> headings(300, SCParagraph{"INT. HOUSE - DAY", Types::kSceneHeading});
    const std::vector<std::vector<SCPageLine>> pages = PagesOf(Lay(headings));
    ASSERT_GE(pages.size(), 10u);
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) EXPECT_EQ(18u, pages[page].size()) << page;
}

// Moving a speech that is longer than a page to the next page gains nothing: it stays, its cue
// with it, and every page it runs over is full. (Moved whole, it left its cue alone on a page and a
// page of 21 lines where its second text block began.)
TEST_F(KVSPTextPageBreaksTest, ASpeechLongerThanAPageWithoutSentenceEndsStaysWithItsCueOnFullPages) {
    mText->SetBreakDialogueAndActionAtSentences(true);
    const std::vector<std::vector<SCPageLine>> pages = PagesOf(Lay(
        Join(Filler(10), {{"ANA", Types::kCharacter}, Para(Types::kDialogue, 200), Para(Types::kAction)})));
    ASSERT_GE(pages.size(), 4u);
    ASSERT_GT(pages[0].size(), 11u);
    EXPECT_EQ(Types::kCharacter, pages[0][10].type);
    EXPECT_EQ(Types::kDialogue, pages[0].back().type);
    // The first page is left out because the space above the cue takes up a line without text, and
    // the last because it may be partly empty.
    for (std::size_t page = 1; page + 1 < pages.size(); ++page) EXPECT_EQ(54u, pages[page].size()) << page;
}

TEST_F(KVSPTextPageBreaksTest, ASpeechOfManyPagesBreaksAtASentenceEndOnEachPage) {
    mText->SetBreakDialogueAndActionAtSentences(true);
    const std::vector<std::vector<SCPageLine>> pages =
        PagesOf(Lay({{"ANA", Types::kCharacter}, {Sentences(500), Types::kDialogue}, Para(Types::kAction)}));
    ASSERT_GE(pages.size(), 4u);
    int splits = 0;
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
        // A page that opens with a new paragraph was not split inside the speech, so the sentence
        // check does not apply to it.
        if (pages[page + 1].front().startsParagraph) continue;
        ++splits;
        const std::string& last = pages[page].back().text;
        EXPECT_EQ('.', last[last.find_last_not_of(' ')]) << "page " << page << ": " << last;
        EXPECT_EQ(0u, pages[page + 1].front().text.rfind("Abcd", 0)) << "page " << page + 1;
    }
    // Makes sure the loop really examined splits; if it had skipped every boundary, the checks
    // above would have passed without testing anything.
    EXPECT_GE(splits, 3);
}

// A layout that honours neither forced breaks nor sentence splits: every split and every forced
// break leaves the boundary where it was, and the pass examines it again. It goes on to the next
// boundary instead of splitting at the same sentence end for ever.
std::int64_t AcceptWithoutForcedBreaks(TextEngine::Document* doc, TextEngine::LayoutState* state) {
    const std::int64_t pending = doc->pendingBreak;
    doc->pendingBreak = -1;
    const std::int64_t answer = TextEngine::DefaultLineEnd(doc, state);
    doc->pendingBreak = pending;
    return answer;
}

TEST_F(KVSPTextPageBreaksTest, ABoundaryThatASplitCannotMoveIsLeftAfterOneTry) {
    mText->SetBreakDialogueAndActionAtSentences(true);
    // The table is read first and two entries are replaced, so the other hooks, pagination among
    // them, stay in place when it is set again.
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(mText->GetEngineRef(), &hooks);
    hooks.lineEndProc = AcceptWithoutForcedBreaks;
    hooks.lineValueProc = TextEngine::KeepSegmentLength;
    TextEngine::SetHooks(mText->GetEngineRef(), &hooks, TextEngine::TextInvalidation::kInvalidate);
    const std::vector<std::vector<SCPageLine>> pages =
        PagesOf(Lay(Join(kLongSpeech, {{"ANA", Types::kCharacter}, {Sentences(300), Types::kDialogue}})));
    // Getting this far is the main result: a pass that kept retrying the same split would not
    // return from Lay. The page count then shows that the pass went on through the text to its
    // later boundaries.
    EXPECT_GE(pages.size(), 4u);
}

}  // namespace
