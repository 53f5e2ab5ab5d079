// The automatic continued marks of character cues: which cues carry them after a whole-script run
// and after an edit taken up by the periodic pass, and how the settings change them.

#include "script/Commands/KVAutoContinuedsProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace KVElementTypes;
using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphStarts;
using ScriptTesting::SCOpenScriptFixture;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
using Indices = std::vector<int>;
using Range = KVTextProcessor::Range;
// An undo type without a name of its own.
constexpr int kPlainEdit = 16;

// These four builders pair a text with its element type, so that a case reads as a script page.
// The position of an entry in a list is the paragraph index which the expected marks refer to.
SCParagraph Cue(const std::string& name) {
    return {name, kCharacter};
}
SCParagraph Line(const std::string& text) {
    return {text, kDialogue};
}
SCParagraph Heading(const std::string& text) {
    return {text, kSceneHeading};
}
SCParagraph Act(const std::string& text) {
    return {text, kAction};
}

// Keeps mParagraphs as a parallel copy of the script's paragraphs, because the helpers turn a
// paragraph index into a text offset by adding up the texts in that copy. A test that edits mText
// directly must bring mParagraphs along before it calls RunOf, Marked or Retype, or else compare
// with RunsNow, which does not use the copy.
class KVAutoContinuedsProcessorTest : public SCOpenScriptFixture {
protected:
    // A new document gives its script the standard markers, "(CONT'D)" among them.
    void SetUp() override {
        // The base fixture goes first, since the next line already works on mScript.
        SCOpenScriptFixture::SetUp();
        mScript->SetMoreContinued(KVMoreContinued::StandardSettings());
    }

    // The list is kept as well as written, so that later index lookups match what the script now
    // holds. Tests with several cases call this again on the same script.
    void Fill(const Paragraphs& paragraphs) {
        mParagraphs = paragraphs;
        FillParagraphs(*mScript, paragraphs);
    }

    // Dereferences without a check; the first test below asserts that the script has a processor.
    KVAutoContinuedsProcessor& Processor() { return *mScript->GetAutoContinuedsProcessor(); }

    // The periodic passes, until nothing is pending.
    void RunPeriodicPasses() {
        // The limit of 100 passes ends the loop even if the processor stays ready for ever; the
        // expectation after it then reports the failure instead of letting the test hang.
        for (int pass = 0; pass < 100 && Processor().IsReady(); ++pass) Processor().Perform();
        EXPECT_FALSE(Processor().IsReady());
    }

    // May answer null, since a paragraph need not have a run. The offset comes from mParagraphs
    // and not from the text, so an index is right only while the two agree.
    KVSPParagraphRun* RunOf(int index) {
        return KVSPParagraph(ParagraphStarts(mParagraphs)[static_cast<std::size_t>(index)], mText)
            .GetParagraphRun();
    }

    // The indices of the paragraphs whose run carries the mark (not every paragraph has a run).
    Indices Marked() {
        Indices marked;
        for (int i = 0; i < static_cast<int>(mParagraphs.size()); ++i) {
            // A paragraph without a run counts as unmarked, which lets a case expect an empty list
            // whether runs exist or not.
            const KVSPParagraphRun* run = RunOf(i);
            if (run && run->GetContinuedMark()) marked.push_back(i);
        }
        return marked;
    }

    // Replaces the text of the paragraph at the index, as typing over it would.
    void Retype(int index, const std::string& text) {
        // Start and length are both taken from the old text, so mParagraphs is changed last. In
        // "JOHN", "Hi.", "MARY" the paragraph at index 2 starts at 5 + 4 = 9 and is 4 long, so the
        // range is 9 to 13. The separator lies outside the range and the paragraph stays a
        // paragraph of its own.
        const int start = ParagraphStarts(mParagraphs)[static_cast<std::size_t>(index)];
        const int length =
            static_cast<int>(KVString(mParagraphs[static_cast<std::size_t>(index)].text).ToUTF16().size());
        // The length is counted in UTF-16 units, as the text's offsets are; the size of the UTF-8
        // string would be too large for a name with accents.
        mText->SetText(KVString(text), KVRangeSpec(start, start + length));
        mParagraphs[static_cast<std::size_t>(index)].text = text;
    }

    // Every run of the text: "start-end title", with " marked" for a run that carries the mark.
    std::vector<std::string> RunsNow() {
        // Reads the runs straight from the data manager, so it stays usable after edits that
        // mParagraphs does not follow. Range and title are part of each string, so a run that
        // moved, vanished or was replaced shows up in a comparison even when the marks agree.
        std::vector<std::string> runs;
        for (const KVSPParagraphRun& run : mText->GetParagraphDataMgr()->GetRuns()) {
            runs.push_back(std::to_string(run.GetRange().start) + "-" + std::to_string(run.GetRange().end) +
                           " " + run.GetTitle() + (run.GetContinuedMark() ? " marked" : ""));
        }
        return runs;
    }

    Paragraphs mParagraphs;
};

TEST_F(KVAutoContinuedsProcessorTest, TheScriptMakesItEnabledOverItsText) {
    ASSERT_NE(nullptr, mScript->GetAutoContinuedsProcessor());
    // The script and its text must hand out the same processor; otherwise edits noted by one would
    // not be pending in the other.
    EXPECT_EQ(mScript->GetAutoContinuedsProcessor(), mText->GetAutoContinuedsProcessor());
    EXPECT_TRUE(Processor().IsEnabled());
    // The cast turns the text pointer into its interface pointer first, so that both sides have
    // the type that GetText refers to.
    EXPECT_EQ(static_cast<KVTextInterface*>(mText), &Processor().GetText());
    EXPECT_TRUE(KVTextProcessorRegistry::GetInstance().IsRegistered(Processor()));
}

// A cue is marked when the last cue before it in the same scene names the same speaker. With three
// cues of JOHN the second follows the first and the third follows the second, hence 2 and 4. MARY
// between two cues of JOHN breaks the chain, and so does a heading. Names compare without
// extension, case or outer spaces, so "JOHN (V.O.)" and " John " are one speaker. A cue with the
// continued text already typed gets no mark, and neither does an empty cue.
TEST_F(KVAutoContinuedsProcessorTest, RunAllMarksACueWhoseSceneHeardTheSameSpeakerLast) {
    struct Case {
        const char* what;
        Paragraphs paragraphs;
        Indices marked;
    };
    const std::vector<Case> cases{
        {"same speaker twice", {Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")}, {2}},
        {"action between", {Cue("JOHN"), Line("Hi."), Act("He sits."), Cue("JOHN"), Line("Again.")}, {3}},
        {"three times", {Cue("JOHN"), Line("a"), Cue("JOHN"), Line("b"), Cue("JOHN"), Line("c")}, {2, 4}},
        {"a heading between",
         {Heading("INT. HOUSE - DAY"), Cue("JOHN"), Line("Hi."), Heading("EXT. GARDEN - DAY"), Cue("JOHN"),
          Line("Again.")},
         {}},
        {"another speaker between",
         {Cue("JOHN"), Line("Hi."), Cue("MARY"), Line("Yes?"), Cue("JOHN"), Line("Again.")},
         {}},
        {"extensions and case", {Cue("JOHN (V.O.)"), Line("Hi."), Cue(" John "), Line("Again.")}, {2}},
        {"an extension on the second", {Cue("JOHN"), Line("Hi."), Cue("JOHN (O.S.)"), Line("Again.")}, {2}},
        {"continued typed", {Cue("JOHN"), Line("Hi."), Cue("JOHN (CONT'D)"), Line("Again.")}, {}},
        {"continued typed in lower case", {Cue("JOHN"), Line("Hi."), Cue("JOHN (cont'd)"), Line("x")}, {}},
        {"empty cues", {Cue(""), Line("Hi."), Cue(""), Line("Again.")}, {}},
    };
    // The cases share one script and one processor, so each also checks that nothing of the case
    // before it carries over.
    for (const Case& c : cases) {
        Fill(c.paragraphs);
        Processor().RunAll();
        EXPECT_EQ(c.marked, Marked()) << c.what;
    }
}

// Seeded random scripts with many continueds, some paragraphs already with runs: the whole-script
// run makes the runs it needs in one insertion after its walk; its marks and runs are those the
// pass over the whole text gives, which makes each run as it meets its cue. Undo and redo of an
// edit after the run put back the runs it left.
TEST_F(KVAutoContinuedsProcessorTest, RunAllLeavesTheRunsOfTheCueByCuePass) {
    // Four spellings of two speakers: repeats are frequent, and the last one carries a typed
    // continued text that must keep its cue unmarked.
    const std::vector<std::string> names{"JOHN", "MARY", "John (V.O.)", "MARY (CONT'D)"};
    std::size_t newRuns = 0;
    for (const unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
        // The numbers are taken from the generator with a plain remainder. The standard fixes the
        // output of mt19937 but not that of its distributions, so a seed gives the same script
        // with any library.
        std::mt19937 random(seed);
        Paragraphs paragraphs;
        // Between 40 and 159 paragraphs. Of the eight kinds one is a heading, one an action, three
        // are cues and three are dialogue, so a scene usually has several cues.
        for (int i = 0, count = 40 + static_cast<int>(random() % 120); i < count; ++i) {
            const unsigned kind = random() % 8;
            if (kind == 0)
                paragraphs.push_back(Heading("INT. ROOM " + std::to_string(i) + " - DAY"));
            else if (kind == 1)
                paragraphs.push_back(Act("Beat."));
            else if (kind < 5)
                paragraphs.push_back(Cue(names[random() % names.size()]));
            else
                paragraphs.push_back(Line("Line " + std::to_string(i) + "."));
        }
        Fill(paragraphs);
        KVSPParagraphDataMgr& manager = *mText->GetParagraphDataMgr();
        const std::vector<int> starts = ParagraphStarts(mParagraphs);
        // About a quarter of the paragraphs get a run beforehand, half of those with the mark set,
        // wherever they are. The titles make these runs recognisable, so losing one or making it
        // anew would be seen.
        for (std::size_t i = 0; i < starts.size(); ++i) {
            if (random() % 4 != 0) continue;
            KVSPParagraphRun run;
            run.SetTitle("run " + std::to_string(i));
            run.SetContinuedMark(random() % 2 == 0);
            manager.SetRunAt(run, starts[i]);
        }
        // A copy, so that both ways of marking can start from the same runs.
        const KVSPParagraphDataMgr::Runs filled = manager.GetRuns();

        // The reference result: the pass is handed the whole text as its range, 0 to the text's
        // length. The list of ranges it may fill is not looked at here.
        Range whole{0, mText->GetTextLength()};
        std::vector<Range> redo;
        Processor().ProcessText(&whole, redo);
        const std::vector<std::string> cueByCue = RunsNow();
        // GetRuns answers a reference, so this assignment puts the runs back in the manager
        // itself. Without it RunAll would find the marks already made and the comparison would
        // prove nothing.
        manager.GetRuns() = filled;
        Processor().RunAll();
        const std::vector<std::string> opened = RunsNow();
        EXPECT_EQ(cueByCue, opened) << "seed " << seed;
        // Added up over the seeds for the check at the end.
        newRuns += opened.size() - filled.size();

        {
            // The inner block closes the undo scope before Undo is called, so the deletion is a
            // finished step by then. It takes out paragraphs 1 and 2 with their separators.
            // mParagraphs is left as it was, which is why the comparisons below use RunsNow.
            KVUndoScope scope(mText, kPlainEdit);
            mText->DeleteText(KVRangeSpec(starts[1], starts[3]));
        }
        const std::vector<std::string> edited = RunsNow();
        mDocument->Undo();
        EXPECT_EQ(opened, RunsNow()) << "seed " << seed;
        mDocument->Redo();
        EXPECT_EQ(edited, RunsNow()) << "seed " << seed;
        // Drops the undo steps of this seed, which describe a text that the next Fill replaces.
        mDocument->ClearAll();
    }
    // Guards the test itself: if the paragraphs with runs happened to cover the cues that need
    // one, the insertion of new runs would never have been exercised.
    EXPECT_LT(0u, newRuns) << "no cue needed a new run";
}

TEST_F(KVAutoContinuedsProcessorTest, WithAutomaticContinuedsOffNoCueIsMarked) {
    Fill({Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")});
    Processor().RunAll();
    // Braces make this a list with the single index 2, not a list of two elements. The assertion
    // shows that there is a mark for the next run to remove.
    ASSERT_EQ(Indices{2}, Marked());
    // Changes the script's settings in place, without going through SetMoreContinued, so the mark
    // has to go by the second RunAll.
    mScript->GetMoreContinued().SetAutomaticCharacterContinueds(false);
    Processor().RunAll();
    EXPECT_EQ(Indices{}, Marked());
}

TEST_F(KVAutoContinuedsProcessorTest, ClearAllTakesEveryMark) {
    Fill({Cue("JOHN"), Line("a"), Cue("JOHN"), Line("b"), Cue("JOHN"), Line("c")});
    Processor().RunAll();
    // The extra parentheses keep the macro from reading the comma in the list as the end of its
    // argument.
    ASSERT_EQ((Indices{2, 4}), Marked());
    Processor().ClearAll();
    EXPECT_EQ(Indices{}, Marked());
}

// An edit makes its surroundings dirty; the pass updates the cues there and the next cue of the
// scene, whose predecessor the edit may have changed.
TEST_F(KVAutoContinuedsProcessorTest, ThePeriodicPassFollowsEdits) {
    // Each case retypes one cue and gives the marks before and after. In the first, cue 2 turns
    // from MARY into JOHN: it now follows JOHN at 0, and cue 4, which was not touched, now follows
    // JOHN at 2, so both are marked. In the second, retyping cue 0 takes the mark from cue 2.
    struct Case {
        const char* what;
        Paragraphs paragraphs;
        int retyped;
        std::string text;
        Indices before;
        Indices after;
    };
    const std::vector<Case> cases{
        {"the speaker between becomes the same",
         {Cue("JOHN"), Line("Hi."), Cue("MARY"), Line("Yes?"), Cue("JOHN"), Line("Again.")},
         2,
         "JOHN",
         {},
         {2, 4}},
        {"the first speaker changes",
         {Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")},
         0,
         "MARY",
         {2},
         {}},
        {"continued typed after the fact",
         {Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")},
         2,
         "JOHN (CONT'D)",
         {2},
         {}},
    };
    for (const Case& c : cases) {
        Fill(c.paragraphs);
        Processor().RunAll();
        // Filling leaves work pending too. It is used up here, so that the processor being ready
        // after Retype can only come from the edit.
        RunPeriodicPasses();
        EXPECT_EQ(c.before, Marked()) << c.what;
        Retype(c.retyped, c.text);
        EXPECT_TRUE(Processor().IsReady()) << c.what;
        RunPeriodicPasses();
        EXPECT_EQ(c.after, Marked()) << c.what;
    }
}

TEST_F(KVAutoContinuedsProcessorTest, ThePeriodicPassFollowsDeletions) {
    Fill({Cue("JOHN"), Line("Hi."), Heading("INT. HOUSE - DAY"), Cue("JOHN"), Line("Again.")});
    Processor().RunAll();
    ASSERT_EQ(Indices{}, Marked());
    const std::vector<int> starts = ParagraphStarts(mParagraphs);
    // From the start of the heading to the start of the next paragraph, 9 to 26, so the separator
    // goes too and no empty paragraph is left. The two cues of JOHN are then in one scene.
    mText->DeleteText(KVRangeSpec(starts[2], starts[3]));
    // Keeps the copy in step with the text: the second cue, at index 3 until now, is at 2 when
    // Marked looks for it.
    mParagraphs.erase(mParagraphs.begin() + 2);
    RunPeriodicPasses();
    EXPECT_EQ(Indices{2}, Marked());
}

// A script pasted in whole: one pass marks every cue as a whole-script run does and leaves nothing
// pending (before, each pass took 600 characters, and the passes went on long after the paste).
TEST_F(KVAutoContinuedsProcessorTest, OnePassBringsAWholePastedScriptUpToDate) {
    Paragraphs paragraphs;
    for (int scene = 0; scene < 12; ++scene) {
        paragraphs.push_back(Heading("INT. HOUSE " + std::to_string(scene) + " - DAY"));
        // In this order the second and the sixth cue follow their own speaker. A scene has 13
        // paragraphs, the heading and six pairs, so the marks fall at 3 and 11 from its heading,
        // 24 in the whole script.
        for (const char* name : {"JOHN", "JOHN", "MARY", "JOHN", "MARY", "MARY"}) {
            paragraphs.push_back(Cue(name));
            paragraphs.push_back(Line("A line of dialogue long enough to fill the scene."));
        }
    }
    Fill(paragraphs);
    // A precondition of the test: a pass finishes in one go when the pending work is broad, and
    // the single Perform below relies on that.
    ASSERT_TRUE(Processor().IsPendingWorkBroad());
    Processor().Perform();
    EXPECT_FALSE(Processor().IsReady());
    const Indices onePass = Marked();
    // Clears the marks first, so that the marks compared below are computed by RunAll and not left
    // from the pass.
    Processor().ClearAll();
    Processor().RunAll();
    EXPECT_EQ(Marked(), onePass);
    // JOHN's second line, MARY's second line, in each scene.
    EXPECT_EQ(static_cast<std::size_t>(12 * 2), onePass.size());
}

// Seeded random edits (typing, deletions, pastes of whole scenes, element changes, undo and
// redo), each followed by the periodic passes, chunked or in one walk as the dirty span asks:
// the marks they leave are those a whole-script run computes afresh.
TEST_F(KVAutoContinuedsProcessorTest, ThePassesAfterRandomEditsLeaveTheMarksAWholeRunComputes) {
    const std::vector<std::string> names{"JOHN", "MARY", "JOHN (V.O.)"};
    std::string block;
    // Sixteen cues with a line each, JOHN and MARY in turn. Every paragraph is led by a separator,
    // so the paste splits the paragraph it lands in.
    for (int i = 0; i < 16; ++i)
        block += "\r" + names[static_cast<std::size_t>(i % 2)] + "\rA pasted line of dialogue.";
    const std::vector<KVElementTypeID> kinds{kCharacter, kDialogue, kSceneHeading, kAction};
    for (const unsigned seed : {21u, 22u, 23u, 24u, 25u}) {
        std::mt19937 random(seed);
        Paragraphs paragraphs;
        for (int i = 0, count = 30 + static_cast<int>(random() % 60); i < count; ++i) {
            const unsigned kind = random() % 6;
            if (kind == 0)
                paragraphs.push_back(Heading("INT. ROOM " + std::to_string(i) + " - DAY"));
            else if (kind < 3)
                paragraphs.push_back(Cue(names[random() % names.size()]));
            else
                paragraphs.push_back(Line("Line " + std::to_string(i) + "."));
        }
        Fill(paragraphs);
        Processor().RunAll();
        for (int step = 0; step < 30; ++step) {
            const int length = mText->GetTextLength();
            // The offset may equal the length, so edits at the very end of the text occur too.
            const int at = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            const unsigned edit = random() % 6;
            std::string what;
            // Undo and redo are chosen only when there is a step to take; otherwise the number
            // falls through to the last branch below and becomes an element change, so no step of
            // the test is idle.
            if (edit == 4 && mDocument->CanUndo()) {
                mDocument->Undo();
                what = "undo";
            } else if (edit == 5 && mDocument->CanRedo()) {
                mDocument->Redo();
                what = "redo";
            } else {
                // The scope ends with this branch, before the passes run, so each edit is one undo
                // step of its own.
                KVUndoScope scope(mText, kPlainEdit);
                if (edit == 0) {
                    mText->SetText(KVString(random() % 2 ? "JOHN" : "x"), KVRangeSpec(at, at));
                    what = "typing at " + std::to_string(at);
                } else if (edit == 1) {
                    // Deletes 1 to 40 characters, cut off at the end of the text. With the offset
                    // already at the end the range is empty.
                    const int end = std::min(length, at + 1 + static_cast<int>(random() % 40));
                    mText->DeleteText(KVRangeSpec(at, end));
                    what = "deletion at " + std::to_string(at);
                } else if (edit == 2) {
                    mText->SetText(KVString(block), KVRangeSpec(at, at));
                    what = "paste at " + std::to_string(at);
                } else {
                    mScript->ApplyElementOfType(kinds[random() % kinds.size()], KVRangeSpec(at),
                                                KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
                    what = "element at " + std::to_string(at);
                }
            }
            RunPeriodicPasses();
            // Taken before RunAll, which then works on the same text. Whole runs are compared and
            // not just marks, so a pass that leaves a run too many or too few fails as well. The
            // seed and step in the message are enough to repeat a failure.
            const std::vector<std::string> passes = RunsNow();
            Processor().RunAll();
            ASSERT_EQ(RunsNow(), passes) << "seed " << seed << ", step " << step << ": " << what;
        }
        mDocument->ClearAll();
    }
}

// After the whole-script run of the opening nothing is left for the periodic passes.
TEST_F(KVAutoContinuedsProcessorTest, TheOpeningsRunLeavesNoPassPending) {
    Fill({Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")});
    // The fill has left work pending, so it is the opening notification that must clear it.
    ASSERT_TRUE(Processor().IsReady());
    Post(KVScript::kDocumentFinishedOpening, mDocument);
    EXPECT_FALSE(Processor().IsReady());
}

TEST_F(KVAutoContinuedsProcessorTest, TheDocumentsOpeningRunsItOverTheWholeScript) {
    Fill({Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")});
    ASSERT_EQ(Indices{}, Marked());
    // RunAll is not called here; the notification alone has to lead to it.
    Post(KVScript::kDocumentFinishedOpening, mDocument);
    EXPECT_EQ(Indices{2}, Marked());
}

// ---- The script's settings ----

class KVScriptMoreContinuedTest : public KVAutoContinuedsProcessorTest {
protected:
    // Each test of this class starts with the mark on cue 2 and with nothing pending, so a mark
    // that goes or comes back does so because of the settings. If the assertion fails here, the
    // test body is not run.
    void SetUp() override {
        KVAutoContinuedsProcessorTest::SetUp();
        Fill({Cue("JOHN"), Line("Hi."), Cue("JOHN"), Line("Again.")});
        Processor().RunAll();
        RunPeriodicPasses();
        ASSERT_EQ(Indices{2}, Marked());
    }
};

TEST_F(KVScriptMoreContinuedTest, NewSettingsClearTheMarksOnlyWhenTheyTurnThemOffOrChangeTheirText) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(KVMoreContinued&);
        Indices marked;
    };
    const std::vector<Case> cases{
        {"the same settings", [](KVMoreContinued&) {}, {2}},
        {"another scene text", [](KVMoreContinued& s) { s.SetSceneTop("CONTINUED"); }, {2}},
        {"another font", [](KVMoreContinued& s) { s.GetFontSpec().SetSize(10); }, {2}},
        {"another dialogue-bottom text", [](KVMoreContinued& s) { s.SetDialogueBottom("MORE"); }, {2}},
        {"automatic continueds off",
         [](KVMoreContinued& s) { s.SetAutomaticCharacterContinueds(false); },
         {}},
        {"another dialogue-top text", [](KVMoreContinued& s) { s.SetDialogueTop("(CONT.)"); }, {}},
    };
    for (const Case& c : cases) {
        KVMoreContinued settings = KVMoreContinued::StandardSettings();
        // A case may have cleared the marks or switched them off, so the standard settings and the
        // mark on cue 2 are restored before the next one.
        mScript->SetMoreContinued(settings);
        Processor().RunAll();
        // Changes the local copy only; the script still holds the old settings and can compare
        // them with the new ones in the call that follows.
        c.change(settings);
        mScript->SetMoreContinued(settings);
        // No pass runs between the setting and this check, so the marks show what SetMoreContinued
        // itself did. The settings must arrive in the script even where the marks stay.
        EXPECT_EQ(c.marked, Marked()) << c.what;
        EXPECT_EQ(settings.GetDialogueTop(), mScript->GetMoreContinued().GetDialogueTop()) << c.what;
        EXPECT_EQ(settings.GetFontSpec(), mScript->GetMoreContinued().GetFontSpec()) << c.what;
        EXPECT_EQ(settings.GetAutomaticCharacterContinueds(),
                  mScript->GetMoreContinued().GetAutomaticCharacterContinueds())
            << c.what;
    }
}

// Clearing the marks must also make the cues pending again: RunPeriodicPasses does nothing while
// the processor is not ready, and the mark would then stay away.
TEST_F(KVScriptMoreContinuedTest, MarksClearedForANewTextComeBackAtTheNextPasses) {
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    settings.SetDialogueTop("(CONT.)");
    mScript->SetMoreContinued(settings);
    ASSERT_EQ(Indices{}, Marked());
    RunPeriodicPasses();
    EXPECT_EQ(Indices{2}, Marked());
}

TEST_F(KVScriptMoreContinuedTest, SwitchedOffSettingsClearNothingWhateverTheyBecome) {
    KVMoreContinued off = KVMoreContinued::StandardSettings();
    off.SetAutomaticCharacterContinueds(false);
    mScript->SetMoreContinued(off);
    // The run is still there from SetUp, though its mark was cleared when the settings were
    // switched off.
    RunOf(2)->SetContinuedMark(true);  // set by hand, as a dual-dialogue block does
    // The same change of text clears the marks while automatic continueds are on, as the table
    // above shows; here they are off before and after, so the mark set by hand must survive.
    off.SetDialogueTop("(CONT.)");
    mScript->SetMoreContinued(off);
    EXPECT_EQ(Indices{2}, Marked());
}

TEST_F(KVScriptMoreContinuedTest, TheTextCopiesSettingsFieldByFieldKeepingTheFontsOtherFields) {
    // A reference taken before the copy. The last check compares its address, so the settings must
    // be changed in place and not replaced by another object.
    KVMoreContinued& target = mScript->GetMoreContinued();
    target.GetFontSpec().SetCustomStyle(7);
    target.GetFontSpec().SetAdornmentStyle(8);
    target.GetFontSpec().SetTagNumber(9);
    KVMoreContinued source;
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which) {
        // Switches alternate, beginning with on, and each text holds its own number, so a mark
        // left out or copied to the wrong place is noticed.
        source.SetBreakSwitch(which, which % 2 == 0);
        source.SetMarkerText(which, "text " + std::to_string(which));
    }
    source.SetAutomaticCharacterContinueds(false);
    source.SetContinuedNumber(true);
    // The last three numbers, 1, 2 and 3, differ from the 7, 8 and 9 set on the target above.
    // Name, size, style and colours must come from the source while the target keeps its own
    // three.
    source.SetFontSpec(KVFontSpec("Arial", 10, KVFontSpec::kBold, KVColor::White, KVColor::Black, 1, 2, 3));
    mText->SetMoreContinued(source);
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which) {
        EXPECT_EQ(which % 2 == 0, target.GetBreakSwitch(which)) << which;
        EXPECT_EQ("text " + std::to_string(which), target.GetMarkerText(which)) << which;
    }
    EXPECT_FALSE(target.GetAutomaticCharacterContinueds());
    EXPECT_TRUE(target.GetContinuedNumber());
    EXPECT_EQ(KVFontSpec("Arial", 10, KVFontSpec::kBold, KVColor::White, KVColor::Black, 7, 8, 9),
              target.GetFontSpec());
    EXPECT_EQ(&target, &mText->GetMoreContinued());
}

}  // namespace
