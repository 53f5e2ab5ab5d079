// The format assistant's checks: which paragraphs break each rule, what a fix does to the text
// (one undo step each), and how a walk goes on, skips ignored problems and ends.

#include "script/FormatAssistant/KVProofreader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
using Rule = KVProofreader::Rule;
using namespace ScriptTesting::ElementShorthands;

class KVProofreaderTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // Undo steps are counted from here on, so whatever the setup left behind is dropped.
        mDocument->ClearAll();
        // The program's own string file, whatever folder the platform would read.
        std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Korvel.txt", std::ios::binary);
        std::ostringstream bytes;
        // Takes the file in whole and, as it was opened in binary mode, with its line ends
        // unchanged.
        bytes << file.rdbuf();
        mStrings.LoadStringText(bytes.str());
        // The override is a plain pointer to a member of this fixture. The previous manager is
        // kept so that TearDown can put it back before the member goes.
        mPreviousStrings = KVStringResourceMgr::SetOverride(&mStrings);
    }
    void TearDown() override {
        KVStringResourceMgr::SetOverride(mPreviousStrings);
        SCOpenScriptFixture::TearDown();
    }

    void Fill(const Paragraphs& paragraphs) {
        FillParagraphs(*mScript, paragraphs);
        // A walk begins at the caret's paragraph, so a fresh script gets its caret at the top.
        mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
        mDocument->ClearAll();
    }

    // The index of the paragraph holding the offset.
    int ParagraphIndexAt(int offset) {
        // Counts the paragraphs that start at or before the offset and takes one off. With starts
        // 0, 10 and 20, offset 12 counts two and gives index 1, and offset 10 gives 1 as well,
        // since a start belongs to its own paragraph.
        int index = 0;
        for (const int start : ScriptTesting::ParagraphStarts(ParagraphsOf(*mScript))) {
            if (start > offset) break;
            ++index;
        }
        return index - 1;
    }

    static KVProofreader::Rules Only(Rule rule) {
        KVProofreader::Rules rules;
        // A default set has every rule on, so the others must be switched off one by one rather
        // than left alone.
        for (const Rule each : KVProofreader::kCheckOrder) rules.Set(each, each == rule);
        return rules;
    }

    KVStringResourceMgr mStrings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPreviousStrings = nullptr;
};

// A rule and a script; the paragraph (index) found first, -1 for none.
struct RuleCase {
    const char* what;
    Rule rule;
    Paragraphs paragraphs;
    int found;
};

TEST_F(KVProofreaderTest, EachRuleFindsTheParagraphsThatBreakItAndNoOthers) {
    // A cue may have one parenthetical before its speech; a second one makes the cue a problem.
    // Missing speeches are reported at the cue, repeated speakers at the later cue. "ANN" and "Ann
    // (V.O.)" count as one speaker, so letter case and the part in parentheses do not matter
    // there.
    const std::vector<RuleCase> cases = {
        {"initial space", Rule::kNoInitialSpace, {{"INT. HALL", SH}, {" He waits.", A}}, 1},
        {"initial space, the first paragraph", Rule::kNoInitialSpace, {{"  He waits.", A}}, 0},
        {"a space inside only", Rule::kNoInitialSpace, {{"He  waits. ", A}}, -1},
        {"a tab is not a space", Rule::kNoInitialSpace, {{"\tHe waits.", A}}, -1},
        {"empty", Rule::kNoEmptyElement, {{"INT. HALL", SH}, {"", A}, {"He waits.", A}}, 1},
        {"blanks only", Rule::kNoEmptyElement, {{"INT. HALL", SH}, {" \t ", A}}, 1},
        {"nothing empty", Rule::kNoEmptyElement, {{"INT. HALL", SH}, {"He waits.", A}}, -1},
        {"a cue and its speech", Rule::kCharHaveDlg, {{"ANN", C}, {"Hi.", D}}, -1},
        {"a cue, a parenthetical, a speech",
         Rule::kCharHaveDlg,
         {{"ANN", C}, {"(softly)", P}, {"Hi.", D}},
         -1},
        {"a cue before action", Rule::kCharHaveDlg, {{"ANN", C}, {"She goes.", A}}, 0},
        {"a cue at the end", Rule::kCharHaveDlg, {{"He waits.", A}, {"ANN", C}}, 1},
        {"a cue and a parenthetical at the end", Rule::kCharHaveDlg, {{"ANN", C}, {"(softly)", P}}, 0},
        {"two parentheticals", Rule::kCharHaveDlg, {{"ANN", C}, {"(a)", P}, {"(b)", P}, {"Hi.", D}}, 0},
        {"a cue before a cue", Rule::kCharHaveDlg, {{"ANN", C}, {"BOB", C}, {"Yo.", D}}, 0},
        {"the same speaker twice",
         Rule::kNoConsecDlg,
         {{"ANN", C}, {"Hi.", D}, {"Ann (V.O.)", C}, {"Again.", D}},
         2},
        {"the same speaker over a parenthetical",
         Rule::kNoConsecDlg,
         {{"ANN", C}, {"(softly)", P}, {"Hi.", D}, {"ANN", C}, {"Again.", D}},
         3},
        {"two speakers", Rule::kNoConsecDlg, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}}, -1},
        {"action between",
         Rule::kNoConsecDlg,
         {{"ANN", C}, {"Hi.", D}, {"Rain.", A}, {"ANN", C}, {"So.", D}},
         -1},
        {"a speech without a cue", Rule::kCharPrecedeDlg, {{"He waits.", A}, {"Hi.", D}}, 1},
        {"a speech first", Rule::kCharPrecedeDlg, {{"Hi.", D}}, 0},
        {"two speeches", Rule::kCharPrecedeDlg, {{"ANN", C}, {"Hi.", D}, {"Again.", D}}, 2},
        {"after a parenthetical", Rule::kCharPrecedeDlg, {{"ANN", C}, {"(softly)", P}, {"Hi.", D}}, -1},
    };
    for (const RuleCase& c : cases) {
        Fill(c.paragraphs);
        KVProofreader proofreader(*mText);
        proofreader.SetRules(Only(c.rule));
        // Searches from the top without starting a walk, so the caret plays no part in the result.
        const std::optional<KVProofreader::Problem> problem = proofreader.FindProblem(0);
        // Turns the offset into a paragraph index, with -1 when nothing is found, so that both
        // kinds of case share one comparison.
        EXPECT_EQ(c.found, problem ? ParagraphIndexAt(problem->paragraph.start) : -1) << c.what;
        if (problem) {
            EXPECT_EQ(c.rule, problem->rule) << c.what;
        }
        // With every rule on, the rule's own problem is still found there or earlier.
        KVProofreader all(*mText);
        const std::optional<KVProofreader::Problem> any = all.FindProblem(0);
        if (problem) {
            ASSERT_TRUE(any) << c.what;
            // Only the place is compared, not the rule, because another rule may report the same
            // paragraph or an earlier one first. The paragraph " \t ", for one, is blank and also
            // begins with a space.
            EXPECT_LE(any->paragraph.start, problem->paragraph.start) << c.what;
        }
    }
}

// The system's own texts, each a real sentence in the string files.
TEST_F(KVProofreaderTest, TheProblemsAndCorrectionsAreTheSystemsOwnTexts) {
    using namespace KVStrings::Korvel;
    EXPECT_EQ(kProofInitialSpace.GetString(), KVProofreader::GetProblemText(Rule::kNoInitialSpace));
    EXPECT_EQ(kProofEmptyElement.GetString(), KVProofreader::GetProblemText(Rule::kNoEmptyElement));
    EXPECT_EQ(kProofCharacterWithoutDialogue.GetString(), KVProofreader::GetProblemText(Rule::kCharHaveDlg));
    EXPECT_EQ(kProofConsecutiveDialogue.GetString(), KVProofreader::GetProblemText(Rule::kNoConsecDlg));
    EXPECT_EQ(kProofDialogueWithoutCharacter.GetString(),
              KVProofreader::GetProblemText(Rule::kCharPrecedeDlg));
    EXPECT_EQ(kProofRemoveInitialSpace.GetString(), KVProofreader::GetCorrectionText(Rule::kNoInitialSpace));
    EXPECT_EQ(kProofRemoveEmptyElement.GetString(), KVProofreader::GetCorrectionText(Rule::kNoEmptyElement));
    EXPECT_EQ(kProofAddDialogue.GetString(), KVProofreader::GetCorrectionText(Rule::kCharHaveDlg));
    // The two rules without a fix share one text in place of a correction.
    EXPECT_EQ(kProofNoCorrection.GetString(), KVProofreader::GetCorrectionText(Rule::kNoConsecDlg));
    EXPECT_EQ(kProofNoCorrection.GetString(), KVProofreader::GetCorrectionText(Rule::kCharPrecedeDlg));
    for (const KVStringID* id :
         {&kProofInitialSpace, &kProofRemoveInitialSpace, &kProofEmptyElement, &kProofRemoveEmptyElement,
          &kProofCharacterWithoutDialogue, &kProofAddDialogue, &kProofConsecutiveDialogue,
          &kProofDialogueWithoutCharacter, &kProofNoCorrection, &kProofNoMoreProblems}) {
        const std::string text = id->GetString();
        // The comparisons above would also hold if both sides were empty, so each text is looked
        // at by itself here. Finding the identifier prefix in it would mean that a name stands
        // where a sentence belongs.
        EXPECT_FALSE(text.empty()) << id->GetIndex();
        EXPECT_EQ(std::string::npos, text.find("kKorvel")) << id->GetIndex();
    }
    // Pins both ends of the block of texts: 507 to 516 is room for exactly the ten listed above.
    EXPECT_EQ(507, kProofInitialSpace.GetIndex());
    EXPECT_EQ(516, kProofNoMoreProblems.GetIndex());
}

// A rule with a fix: the script before, the paragraphs after, the caret after; then undo gives
// back the script before in one step.
struct FixCase {
    const char* what;
    Rule rule;
    Paragraphs before;
    Paragraphs after;
    // An index into the paragraphs after the fix, not before it.
    int caretParagraph;
};

TEST_F(KVProofreaderTest, AFixCorrectsTheTextInOneUndoStep) {
    // Only leading spaces go, and the one after "He waits." stays. After a removal the caret is in
    // the paragraph that moved up, or in the new last one when the end was removed. A missing
    // speech is added empty behind the cue and its parenthetical, with the caret in it, ready for
    // typing.
    const std::vector<FixCase> cases = {
        {"leading spaces",
         Rule::kNoInitialSpace,
         {{"INT. HALL", SH}, {"   He waits. ", A}},
         {{"INT. HALL", SH}, {"He waits. ", A}},
         1},
        {"an empty paragraph",
         Rule::kNoEmptyElement,
         {{"INT. HALL", SH}, {"  ", A}, {"ANN", C}, {"Hi.", D}},
         {{"INT. HALL", SH}, {"ANN", C}, {"Hi.", D}},
         1},
        {"an empty first paragraph",
         Rule::kNoEmptyElement,
         {{"", A}, {"ANN", C}, {"Hi.", D}},
         {{"ANN", C}, {"Hi.", D}},
         0},
        {"an empty last paragraph",
         Rule::kNoEmptyElement,
         {{"ANN", C}, {"Hi.", D}, {"", A}},
         {{"ANN", C}, {"Hi.", D}},
         1},
        {"a cue without a speech",
         Rule::kCharHaveDlg,
         {{"ANN", C}, {"She goes.", A}},
         {{"ANN", C}, {"", D}, {"She goes.", A}},
         1},
        {"a cue and a parenthetical without a speech",
         Rule::kCharHaveDlg,
         {{"ANN", C}, {"(softly)", P}, {"She goes.", A}},
         {{"ANN", C}, {"(softly)", P}, {"", D}, {"She goes.", A}},
         2},
        {"a cue at the end",
         Rule::kCharHaveDlg,
         {{"He waits.", A}, {"ANN", C}},
         {{"He waits.", A}, {"ANN", C}, {"", D}},
         2},
    };
    for (const FixCase& c : cases) {
        Fill(c.before);
        // Read back from the script instead of taken from the case, so the undo is held against
        // what the text really contained.
        const Paragraphs before = ParagraphsOf(*mScript);
        KVProofreader proofreader(*mText);
        proofreader.SetRules(Only(c.rule));
        // FindNext makes the problem current, and CanFix, GetCorrection and Fix all refer to that
        // one, so it has to be called first.
        EXPECT_EQ(KVProofreader::GetProblemText(c.rule), proofreader.FindNext()) << c.what;
        ASSERT_TRUE(proofreader.CanFix()) << c.what;
        EXPECT_EQ(KVProofreader::GetCorrectionText(c.rule), proofreader.GetCorrection()) << c.what;
        ASSERT_TRUE(proofreader.Fix()) << c.what;
        EXPECT_EQ(c.after, ParagraphsOf(*mScript)) << c.what;
        const KVGenericRange<int> selection = mText->GetSelection();
        // FindNext had selected the whole paragraph; after the fix only a caret may be left, so
        // that typing does not replace anything.
        EXPECT_TRUE(selection.IsEmpty()) << c.what;
        EXPECT_EQ(c.caretParagraph, ParagraphIndexAt(selection.start)) << c.what;
        // Some fixes change the characters and also the paragraphs, yet the writer must be able to
        // take each back with a single undo.
        EXPECT_EQ(1U, mDocument->GetUndoCount()) << c.what;
        mDocument->Undo();
        EXPECT_EQ(before, ParagraphsOf(*mScript)) << c.what;
        mDocument->ClearAll();
    }
}

TEST_F(KVProofreaderTest, TheRulesWithoutAFixChangeNothing) {
    for (const Rule rule : {Rule::kNoConsecDlg, Rule::kCharPrecedeDlg}) {
        // One script breaks both rules: the second "ANN" repeats the speaker, and "And again."
        // follows a speech instead of a cue.
        Fill({{"ANN", C}, {"Hi.", D}, {"ANN", C}, {"Again.", D}, {"And again.", D}});
        const Paragraphs before = ParagraphsOf(*mScript);
        KVProofreader proofreader(*mText);
        proofreader.SetRules(Only(rule));
        EXPECT_EQ(KVProofreader::GetProblemText(rule), proofreader.FindNext());
        EXPECT_FALSE(proofreader.CanFix());
        EXPECT_EQ(KVProofreader::GetNoCorrectionText(), proofreader.GetCorrection());
        EXPECT_FALSE(proofreader.Fix());
        EXPECT_EQ(before, ParagraphsOf(*mScript));
        // The refused fix must not leave an empty undo step behind either.
        EXPECT_EQ(0U, mDocument->GetUndoCount());
    }
}

// A walk: Next goes from problem to problem, ignored ones are skipped, the end answers its text
// and the walk after it starts from the top.
TEST_F(KVProofreaderTest, NextWalksTheProblemsSkipsIgnoredOnesAndEnds) {
    // Problems stand at 0 (leading space), 3 (empty), 4 (a speech after action, with no cue) and 5
    // (leading space). The empty action at 3 is what cuts "Hi again." off from the cue at 1.
    Fill({{" INT. HALL", SH}, {"ANN", C}, {"Hi.", D}, {"", A}, {"Hi again.", D}, {" Rain.", A}});
    KVProofreader proofreader(*mText);
    // Before the first FindNext there is no current problem, which gives the same text as a
    // problem without a fix.
    EXPECT_TRUE(proofreader.GetCorrection() == KVProofreader::GetNoCorrectionText());
    std::vector<std::pair<std::string, int>> walk;
    // Four problems and the end text make five steps.
    for (int i = 0; i < 5; ++i) {
        const std::string found = proofreader.FindNext();
        const auto& problem = proofreader.GetCurrentProblem();
        walk.emplace_back(found, problem ? ParagraphIndexAt(problem->paragraph.start) : -1);
        // Ignoring applies to the current problem, so it is done while the empty paragraph is
        // shown. The walk then has to go on to paragraph 4 as usual.
        if (problem && problem->rule == Rule::kNoEmptyElement) proofreader.Ignore();
    }
    using P = std::pair<std::string, int>;
    EXPECT_EQ((std::vector<P>{{KVProofreader::GetProblemText(Rule::kNoInitialSpace), 0},
                              {KVProofreader::GetProblemText(Rule::kNoEmptyElement), 3},
                              {KVProofreader::GetProblemText(Rule::kCharPrecedeDlg), 4},
                              {KVProofreader::GetProblemText(Rule::kNoInitialSpace), 5},
                              {KVProofreader::GetEndText(), -1}}),
              walk);
    // Reaching the end clears the current problem, so there is nothing left to fix.
    EXPECT_FALSE(proofreader.CanFix());
    // From the top again: the ignored empty paragraph is passed over.
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), proofreader.FindNext());
    // On the second round the walk goes from paragraph 0 straight to 4.
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kCharPrecedeDlg), proofreader.FindNext());
    // Each problem shown is selected.
    const KVGenericRange<int> shown = proofreader.GetCurrentProblem()->paragraph;
    // The selection covers the whole range of the paragraph, not just a caret at its start.
    EXPECT_EQ(shown, mText->GetSelection());
}

// An ignored problem follows its paragraph when the text above it changes; a new proofreader
// forgets it.
TEST_F(KVProofreaderTest, AnIgnoredProblemStaysIgnoredWhereItsParagraphMoves) {
    Fill({{"He waits.", A}, {" Rain.", A}});
    KVProofreader proofreader(*mText);
    proofreader.FindNext();
    // " Rain." is the only problem in this script, so once it is ignored the next step is the end.
    proofreader.Ignore();
    EXPECT_EQ(KVProofreader::GetEndText(), proofreader.FindNext());
    // This lengthens the first paragraph, and the next line puts a new one above it. Together they
    // move " Rain." by 7 + 8 = 15 units and from index 1 to 2, so an ignored place kept as a fixed
    // offset would no longer match.
    mText->SetText(KVString("Still, "), KVRangeSpec(0, 0));
    mText->SetText(KVString("A line.\r"), KVRangeSpec(0, 0));
    // Back to the top, so that the walk below passes over every paragraph.
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    EXPECT_FALSE(proofreader.FindProblem(0));
    EXPECT_EQ(KVProofreader::GetEndText(), proofreader.FindNext());
    // Shows that the problem is still in the text and that the ignoring is kept by the
    // proofreader, not by the script.
    KVProofreader fresh(*mText);
    const std::optional<KVProofreader::Problem> problem = fresh.FindProblem(0);
    ASSERT_TRUE(problem);
    EXPECT_EQ(2, ParagraphIndexAt(problem->paragraph.start));
}

// The walk starts at the caret's paragraph, and again where the writer moved the caret.
TEST_F(KVProofreaderTest, TheWalkStartsAtTheCaretsParagraph) {
    Fill({{" One.", A}, {" Two.", A}, {" Three.", A}});
    KVProofreader proofreader(*mText);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(ParagraphsOf(*mScript));
    // The caret stands inside " Two.", behind the space that is the problem. The paragraph is
    // checked from its start all the same, and " One." above it is passed over.
    mText->SetSelection(KVRangeSpec(starts[1] + 2), KVFolioText::CaretDisplay::kShown);
    proofreader.FindNext();
    EXPECT_EQ(starts[1], proofreader.GetCurrentProblem()->paragraph.start);
    // Moving the caret makes the walk start again from there instead of going on to " Three.".
    mText->SetSelection(KVRangeSpec(starts[0] + 1), KVFolioText::CaretDisplay::kShown);
    proofreader.FindNext();
    EXPECT_EQ(starts[0], proofreader.GetCurrentProblem()->paragraph.start);
    // The caret has not been touched since the last step, so the walk simply goes on. It reports "
    // Two." a second time, as having shown a problem does not ignore it.
    proofreader.FindNext();
    EXPECT_EQ(starts[1], proofreader.GetCurrentProblem()->paragraph.start);
}

// Fixing a paragraph with two problems leaves the other to the next step of the walk, and a fix
// of a paragraph the writer has changed since does nothing.
TEST_F(KVProofreaderTest, AfterAFixTheWalkChecksTheFixedParagraphAgain) {
    Fill({{"ANN", C}, {" Hi.", D}, {"BOB", C}, {"Yo.", D}});
    KVProofreader proofreader(*mText);
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), proofreader.FindNext());
    const int speech = proofreader.GetCurrentProblem()->paragraph.start;
    // The writer removes the space by hand: nothing is left to fix.
    mText->DeleteText(KVRangeSpec(speech, speech + 1));
    // The current problem is checked against the text once more before anything is changed, so the
    // outdated fix is refused and "Hi." keeps its first letter.
    EXPECT_FALSE(proofreader.Fix());
    EXPECT_EQ(KVProofreader::GetEndText(), proofreader.FindNext());

    // The cue has no speech, and the two blanks break the rule on leading spaces. They would also
    // make an empty paragraph, but that rule is off at first.
    Fill({{"ANN", C}, {"  ", A}, {"Rain.", A}});
    KVProofreader again(*mText);
    again.SetRules(Only(Rule::kNoInitialSpace));
    // Adds a second rule to the single one set above; the remaining three stay off.
    again.SetRule(Rule::kCharHaveDlg, true);
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kCharHaveDlg), again.FindNext());
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), again.FindNext());
    // Takes both blanks away and leaves an action paragraph with no characters.
    ASSERT_TRUE(again.Fix());
    // The blanks went; the empty paragraph is a problem only when its rule is on.
    EXPECT_EQ(KVProofreader::GetEndText(), again.FindNext());
    again.SetRule(Rule::kNoEmptyElement, true);
    // The end was reached, so the walk starts at the top again. The cue was neither fixed nor
    // ignored and comes up first, before the paragraph that the new rule finds.
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kCharHaveDlg), again.FindNext());
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kNoEmptyElement), again.FindNext());
}

TEST_F(KVProofreaderTest, AnEmptyTextHasNoProblems) {
    // Replaces the whole text with nothing, so there is not even a first paragraph with characters
    // to check.
    mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
    KVProofreader proofreader(*mText);
    EXPECT_FALSE(proofreader.FindProblem(0));
    EXPECT_EQ(KVProofreader::GetEndText(), proofreader.FindNext());
    // Problems are answered as offsets, where 0 is a real place, so -1 stands for none.
    EXPECT_EQ(-1, KVProofreader::FindFirstProblem(*mText, 0));
}

// Without stored switches every rule is on; stored ones are read back, also with the first off.
TEST_F(KVProofreaderTest, NoStoredRulesSwitchesEveryRuleOn) {
    // The test shares the stored values with the factory, which lets it look at what Save has
    // written.
    const auto values = std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    KVPreferencesFactory::SetInstance(std::make_unique<kvtest::BoolPreferencesFactory>("test.proof", values));
    KVProofreader::Rules all;
    for (const Rule rule : KVProofreader::kCheckOrder) EXPECT_TRUE(all.IsOn(rule));
    // Nothing has been stored yet, so loading must fall back to every rule being on.
    EXPECT_EQ(all, KVProofreader::Rules::Load());
    // Each rule is off once while the others are on. Every round writes over the one before it, so
    // a switch that Save left out would keep its old value and show up in the comparison.
    for (const Rule off : KVProofreader::kCheckOrder) {
        KVProofreader::Rules some;
        some.Set(off, false);
        some.Save();
        EXPECT_EQ(some, KVProofreader::Rules::Load()) << KVProofreader::GetRuleKey(off);
        // A missing key would throw here, so this also shows that a rule that is off is written
        // out and not just left away.
        EXPECT_FALSE(values->at(KVProofreader::GetRuleKey(off)));
    }
    KVPreferencesFactory::Reset();
    // The last round saved a set with one rule off. Getting the full set again shows that the
    // test's values are no longer read after the reset.
    EXPECT_EQ(all, KVProofreader::Rules::Load());
}

// The print check: the first problem's paragraph under the stored rules.
TEST_F(KVProofreaderTest, ThePrintCheckFindsTheFirstProblem) {
    Fill({{"INT. HALL", SH}, {"ANN", C}, {"Hi.", D}, {" Rain.", A}});
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(ParagraphsOf(*mScript));
    // The answer is an offset in the text and not a paragraph index: " Rain." starts at 10 + 4 + 4
    // = 18.
    EXPECT_EQ(starts[3], KVProofreader::FindFirstProblem(*mText, 0));
    Fill({{"INT. HALL", SH}, {"ANN", C}, {"Hi.", D}});
    EXPECT_EQ(-1, KVProofreader::FindFirstProblem(*mText, 0));
}

// A dual-dialogue block's paragraph shows no characters of its own: before, it read as an empty
// paragraph, and its fix deleted both speeches.
TEST_F(KVProofreaderTest, ADualDialogueBlockIsNotAnEmptyParagraph) {
    Fill({{"INT. HALL", SH}, {"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They sit.", A}});
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(ParagraphsOf(*mScript));
    // Turns the two cues and speeches from paragraph 1 on into one block and answers where it
    // stands. The rest means nothing without the block, hence the assert.
    ASSERT_EQ(starts[1], mText->InsertDualDialogue(KVRangeSpec(starts[1])));
    const std::string before = ScriptTesting::ContentOf(*mText);
    KVProofreader proofreader(*mText);
    // Every rule is on here, so the block's paragraph must not be reported by the others either.
    EXPECT_FALSE(proofreader.FindProblem(0));
    EXPECT_EQ(KVProofreader::GetEndText(), proofreader.FindNext());
    // Looking for problems has to leave the text, block included, exactly as it was.
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mText));
}

}  // namespace
