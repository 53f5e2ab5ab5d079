// The spelling window's walk over a screenplay: the pass from the caret, the wrap, the end of a
// selection, and what each action does to the text and to where the walk goes on.
#include "aids/Spelling/KVSpellCheckDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Question = KVSpellCheckDialog::Question;
using namespace ScriptTesting::ElementShorthands;

// A test display whose pane checks spelling.
class CheckedPane : public FolioTesting::FTTestPane, public KVSpellCheckedTextPane {
public:
    using FTTestPane::FTTestPane;
};

// Holds a dialog over a test display, with a word list as the shared engine and a scripted answer
// to its questions. A test fills the script, sets the caret or selection and calls BeginCheck,
// then alternates FindNextProblem, SelectProblem and an action. Selecting comes before the action
// because the action applies to the selected word. The questions collect in asked in the order
// they come.
class KVSpellCheckDialogTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // A new list for each test, since Learn adds to it. Its words are lower case, yet "She"
        // and "The" pass in the walks below; "teh", "sitz" and "dor" are absent and so get
        // flagged.
        mWords = std::make_shared<KVWordListSpellCheckEngine>(
            std::set<std::string>{"the", "door", "opens", "she", "sits", "closes", "bob", "runs", "int",
                                  "house", "day", "a", "cat"});
        KVSpellCheckEngineImp::SetShared(mWords);
        mPane = std::make_unique<CheckedPane>(mText);
        mDialog = std::make_unique<KVSpellCheckDialog>([this] { return mPane.get(); });
        mDialog->SetAsker([this](Question question) {
            asked.push_back(question);
            // Read when the question comes, so a test can change the answer in the middle of a
            // walk.
            return answer;
        });
    }
    void TearDown() override {
        // The dialog's callback reads mPane, so the dialog goes first; the pane shows mText and
        // goes before the base class tears down.
        mDialog.reset();
        mPane.reset();
        // The engine is shared beyond this fixture; clearing it keeps this test's list from
        // reaching a later one.
        KVSpellCheckEngineImp::SetShared(nullptr);
        SCOpenScriptFixture::TearDown();
    }
    void Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
    }
    std::string Content() { return ScriptTesting::ContentOf(*mText); }
    std::string TextOf(const Range& range) {
        return mText->GetText(KVRangeSpec(range), false, false).StdString();
    }
    // The first match, with case respected: "teh" does not find "Teh". A text that is absent gives
    // -1.
    int Offset(const std::string& text) { return static_cast<int>(Content().find(text)); }
    void Caret(int offset) { mText->SetSelection(KVRangeSpec(offset), true); }
    // Starts the walk, then finds, selects and skips until the walk ends; the words found.
    std::vector<std::string> WalkSkipping() {
        std::vector<std::string> found;
        mDialog->BeginCheck();
        // The bound ends a walk that never reports kNone, so such an error shows up as a wrong
        // list instead of a hang.
        for (int step = 0; step < 50; ++step) {
            const KVSpellResult result = mDialog->FindNextProblem();
            if (result.code == KVSpellResult::kNone) break;
            found.push_back(TextOf(result.range));
            mDialog->SelectProblem(result.range);
            mDialog->Skip();
        }
        return found;
    }

    std::shared_ptr<KVWordListSpellCheckEngine> mWords;
    std::unique_ptr<CheckedPane> mPane;
    std::unique_ptr<KVSpellCheckDialog> mDialog;
    std::vector<Question> asked;
    bool answer = true;
};

// From the middle, to the end, once from the start after asking, then the finished message.
TEST_F(KVSpellCheckDialogTest, AWalkFromMidScriptWrapsOnceAndFinishes) {
    Fill({{"Teh door opens.", A}, {"She sitz.", A}, {"The dor closes.", A}});
    Caret(Offset("She"));
    // Skipped words are not remembered and the second pass does not stop at the old caret, so
    // "sitz" and "dor" come up again.
    EXPECT_EQ((std::vector<std::string>{"sitz", "dor", "Teh", "sitz", "dor"}), WalkSkipping());
    EXPECT_EQ((std::vector<Question>{Question::kContinueFromStart, Question::kFinished}), asked);
    EXPECT_TRUE(mDialog->IsFinished());
}

TEST_F(KVSpellCheckDialogTest, AWalkFromTheStartAlsoAsksToContinueFromTheBeginning) {
    Fill({{"Teh door opens.", A}, {"She sits.", A}});
    Caret(0);
    answer = false;
    EXPECT_EQ((std::vector<std::string>{"Teh"}), WalkSkipping());
    // Answering No ends the walk at once: kFinished is not asked, yet the dialog counts as
    // finished.
    EXPECT_EQ((std::vector<Question>{Question::kContinueFromStart}), asked);
    EXPECT_TRUE(mDialog->IsFinished());
}

TEST_F(KVSpellCheckDialogTest, ASelectionLimitsTheWalkThenOffersTheRest) {
    Fill({{"Teh door opens.", A}, {"She sitz dor.", A}, {"The dor closes.", A}});
    // The end is exclusive, so adding 4 takes in just "sitz". The misspelled "dor" right after it
    // lies outside the selection and must not be found.
    mText->SetSelection(KVRangeSpec(Range(Offset("She"), Offset("sitz") + 4)), true);
    answer = false;
    EXPECT_EQ((std::vector<std::string>{"sitz"}), WalkSkipping());
    EXPECT_EQ((std::vector<Question>{Question::kGoOnAfterSelection}), asked);
}

TEST_F(KVSpellCheckDialogTest, ReplacingCarriesTheCapitalOverAndTheWalkGoesOnAfterIt) {
    Fill({{"Teh door opens. teh cat.", A}});
    Caret(0);
    mDialog->BeginCheck();
    KVSpellResult result = mDialog->FindNextProblem();
    ASSERT_EQ("Teh", TextOf(result.range));
    mDialog->SelectProblem(result.range);
    mDialog->Replace(KVString("the"));
    // The replacement was given as "the"; its capital comes from the "Teh" it replaced.
    EXPECT_EQ("The door opens. teh cat.", Content());
    result = mDialog->FindNextProblem();
    EXPECT_EQ(KVSpellResult::kMisspelled, result.code);
    // The first word now reads "The", so the search for "teh" lands in the second sentence, at 16
    // to 19.
    EXPECT_EQ(Range(Offset("teh"), Offset("teh") + 3), result.range);
    // An empty replacement deletes the word.
    mDialog->SelectProblem(result.range);
    mDialog->Replace(KVString());
    // Both spaces around the deleted word remain, unlike with DeleteProblem(true) in the next
    // test.
    EXPECT_EQ("The door opens.  cat.", Content());
}

TEST_F(KVSpellCheckDialogTest, ADoubledWordIsDeletedWithTheSpaceBeforeIt) {
    Fill({{"She sits the the door.", A}});
    Caret(0);
    mDialog->BeginCheck();
    const KVSpellResult result = mDialog->FindNextProblem();
    ASSERT_EQ(KVSpellResult::kDoubled, result.code);
    mDialog->SelectProblem(result.range);
    mDialog->DeleteProblem(true);
    // One of the two spaces around the deleted "the" went with it, so single spacing is kept.
    EXPECT_EQ("She sits the door.", Content());
}

TEST_F(KVSpellCheckDialogTest, LearningEtcDotLearnsEtc) {
    Fill({{"Bob runs etc. She sits.", A}});
    // Four units: the selection takes in the dot. Learn works from this selection, with no search
    // before it.
    mText->SetSelection(KVRangeSpec(Range(Offset("etc"), Offset("etc") + 4)), true);
    mDialog->BeginCheck();
    mDialog->Learn();
    EXPECT_EQ(KVSpellResult::kNone, mWords->CheckWord("etc", 0, 0));
    // The dot was dropped before learning, so the form with the dot is still unknown to the list.
    EXPECT_EQ(KVSpellResult::kMisspelled, mWords->CheckWord("etc.", 0, 0));
}

// Before, only Replace All refused a secured text: Replace and Delete changed it.
TEST_F(KVSpellCheckDialogTest, ASecuredTextIsNeverEdited) {
    Fill({{"Teh door opens.", A}});
    Caret(0);
    mDialog->BeginCheck();
    const KVSpellResult result = mDialog->FindNextProblem();
    mDialog->SelectProblem(result.range);
    // Set only once the word is selected, so that the three edits have a target and the read-only
    // state is what stops them.
    mText->SetReadOnly(true);
    mDialog->Replace(KVString("the"));
    mDialog->ReplaceAll(KVString("the"));
    mDialog->DeleteProblem(true);
    EXPECT_EQ("Teh door opens.", Content());
    mText->SetReadOnly(false);
}

TEST_F(KVSpellCheckDialogTest, ReplaceAllReplacesEveryWholeWordWithItsCapitals) {
    Fill({{"Teh door opens. teh cat. tehs.", A}});
    Caret(0);
    mDialog->BeginCheck();
    const KVSpellResult result = mDialog->FindNextProblem();
    mDialog->SelectProblem(result.range);
    mDialog->ReplaceAll(KVString("the"));
    // "Teh" becomes "The" and "teh" becomes "the", while "tehs" stays because it merely begins
    // with the word.
    EXPECT_EQ("The door opens. the cat. tehs.", Content());
}

TEST_F(KVSpellCheckDialogTest, IgnoringKeepsTheWordUnmarkedThereOrEverywhere) {
    Fill({{"Teh door. Teh cat. Dor opens. Dor runs.", A}});
    Caret(0);
    mDialog->BeginCheck();
    KVSpellResult result = mDialog->FindNextProblem();
    mDialog->SelectProblem(result.range);
    mDialog->Ignore();  // this "Teh" only
    result = mDialog->FindNextProblem();
    // Ignore covered one occurrence, so the same word at 10 to 13 is still reported.
    EXPECT_EQ(Range(Offset("Teh cat"), Offset("Teh cat") + 3), result.range);
    mDialog->SelectProblem(result.range);
    mDialog->Skip();
    result = mDialog->FindNextProblem();
    ASSERT_EQ("Dor", TextOf(result.range));
    mDialog->SelectProblem(result.range);
    mDialog->IgnoreAll();
    // The walk now reaches the end and asks to go on from the start. Yes would bring back the
    // "Teh" that was merely skipped, so No is needed for kNone to show that the second "Dor" was
    // passed over.
    answer = false;
    result = mDialog->FindNextProblem();
    EXPECT_EQ(KVSpellResult::kNone, result.code);
}

TEST_F(KVSpellCheckDialogTest, WithoutADisplayNothingIsChecked) {
    Fill({{"Teh door opens.", A}});
    // The callback returns null, as when no text is in front; checking must then end quietly and
    // ask for a restart once a text is there.
    KVSpellCheckDialog lost([] { return nullptr; });
    lost.BeginCheck();
    EXPECT_EQ(KVSpellResult::kNone, lost.FindNextProblem().code);
    EXPECT_TRUE(lost.NeedsRestart(mText));
}

}  // namespace
