// Adding, switching and removing a paragraph's alternates, each undone and redone.

#include "script/Paragraphs/KVAltCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Tokens/KVBaseToken.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVAltUndoObject.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Strings = std::vector<std::string>;

// "JOHN" fills positions 0 to 3 and its paragraph break 4. Changing the first paragraph in SetUp
// means changing this too.
constexpr int kLine = 5;  // the dialogue paragraph's start

// The paragraph as the writer sees it: the shown text, the stored versions in list order (by
// their texts), the shown index, and the number of texts in the store.
struct Versions {
    std::string shown;
    // Does not contain the shown version, whose text lives in the script itself.
    Strings stored;
    int current = 0;
    // Covers the whole store, so a text left behind after its id was dropped from the paragraph
    // makes the comparison fail.
    std::size_t inStore = 0;

    bool operator==(const Versions&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of Versions.
void PrintTo(const Versions& versions, std::ostream* out) {
    *out << "shown \"" << versions.shown << "\" at " << versions.current << ", stored {";
    for (const std::string& text : versions.stored) *out << " \"" << text << "\"";
    *out << " }, " << versions.inStore << " in store";
}

// Refuses every command and lists the names it was asked about.
class RefusingDelegate : public KVSPTextCommandDelegate {
public:
    bool AllowTokenRequest(KVCommandTarget&) override {
        // There may be no current token; the request is then refused without a name being noted.
        if (KVBaseToken* token = GetCurrentToken()) names.push_back(token->GetName());
        return false;
    }
    Strings names;
};

class KVAltCommandsTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(
            *mScript,
            {{"JOHN", Types::kCharacter}, {"I stay.", Types::kDialogue}, {"He leaves.", Types::kAction}});
        // Alerts are collected instead of shown, and each is answered with 0. The lambda captures
        // this fixture, so TearDown has to put the former presenter back.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        // Creates the dialogue's run now, so that it is part of the starting state and not a side
        // effect of the first check.
        Run();
        // Forgets what filling the script recorded. The tests count undo steps from zero.
        mDocument->ClearAll();
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        // The script came from the base fixture's MakeScript, so it is released before that
        // fixture is taken down.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Makes an empty run if the paragraph has none, so the result can be used without a null
    // check. The tests call this anew after each command, undo or redo instead of keeping the
    // reference.
    KVSPParagraphRun& Run() {
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        if (!runs.GetRunAt(KVPositionSpec(kLine))) runs.SetRunAt(KVSPParagraphRun(), kLine);
        return *runs.GetRunAt(KVPositionSpec(kLine));
    }
    KVAltManager& Store() { return mText->GetTextData().GetAltManager(); }
    static std::string TextOf(KVFolioText& text) {
        return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).ToStdString();
    }
    // Stores the texts as the paragraph's alternates, the shown one standing first.
    void GiveAlternates(const Strings& texts) {
        std::vector<int> ids;
        for (const std::string& content : texts) {
            auto text = std::make_shared<KVFolioText>();
            text->SetText(KVString(content), KVRangeSpec(0, 0));
            ids.push_back(Store().AddAlt(text));
        }
        // The ids go straight into the run without a command, so this adds no undo step and the
        // command under test is still the first one.
        Run().SetAltIDs(ids);
        Run().SetCurrentAlt(0);
    }
    Versions Now() {
        Versions versions;
        // Asked for on each call, because the versions differ in length and the range changes with
        // the one shown.
        const KVGenericRange<int> words = KVAltCommands::GetAltRange(Run(), *mText);
        versions.shown = mText->GetText(KVRangeSpec(words), false, false).ToStdString();
        for (int id : Run().GetAltIDs())
            versions.stored.push_back(Store().FindAlt(id) ? TextOf(*Store().FindAlt(id)) : "(missing)");
        versions.current = Run().GetCurrentAlt();
        versions.inStore = Store().GetAlternates().size();
        return versions;
    }
    // The text "(none)" keeps a missing undo step a plain failed comparison instead of a null
    // access.
    std::string UndoName() { return mDocument->GetTopUndo() ? mDocument->GetTopUndo()->GetName() : "(none)"; }

    // Runs the command, then checks the versions after it, after undo and after redo.
    template <class Command>
    void CheckUndoAndRedo(Command command, const Versions& after, const std::string& name) {
        // Needs an empty undo list, as left by SetUp and GiveAlternates. The state is taken before
        // the command so that undo can be held against it.
        const Versions before = Now();
        // The whole script is compared besides the versions, which would not show damage to the
        // paragraphs around the dialogue.
        const std::string textBefore = ScriptTesting::ContentOf(*mText);
        command();
        EXPECT_EQ(Now(), after);
        // Stops the helper here if the command recorded nothing or more than one step, since the
        // undo and redo below would then prove nothing.
        ASSERT_EQ(mDocument->GetUndoCount(), 1u);
        EXPECT_EQ(UndoName(), name);
        const std::string textAfter = ScriptTesting::ContentOf(*mText);
        mDocument->Undo();
        EXPECT_EQ(Now(), before) << "after undo";
        EXPECT_EQ(ScriptTesting::ContentOf(*mText), textBefore);
        mDocument->Redo();
        EXPECT_EQ(Now(), after) << "after redo";
        EXPECT_EQ(ScriptTesting::ContentOf(*mText), textAfter);
        // A second undo shows that redo also restored what undo relies on, such as the texts in
        // the store.
        mDocument->Undo();
        EXPECT_EQ(Now(), before) << "after the second undo";
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    Strings mAlerts;
    KVDialogUtils::Presenter mPreviousPresenter;
};

}  // namespace

TEST_F(KVAltCommandsTest, AddingStoresTheShownVersionAndEmptiesTheParagraph) {
    CheckUndoAndRedo([this] { KVAltCommands::AddAlt(*mText, kLine); }, {"", {"I stay."}, 1, 1}, "Add Alt");
}

TEST_F(KVAltCommandsTest, AddingTurnsTheAlternatesControlsOn) {
    // Shared with the factory, so the values can still be read after the factory has been reset.
    auto values = std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    KVPreferencesFactory::SetInstance(
        std::make_unique<kvtest::BoolPreferencesFactory>("test.script", values));
    KVAltCommands::AddAlt(*mText, kLine);
    // Reset before the check, so that a failure does not leave the test's preferences in place for
    // other tests.
    KVPreferencesFactory::Reset();
    EXPECT_TRUE((*values)[KVPreferenceNames::kAltsShown]);
}

TEST_F(KVAltCommandsTest, RedoingAnAdditionStoresTheVersionUnderTheSameId) {
    KVAltCommands::AddAlt(*mText, kLine);
    const std::vector<int> ids = Run().GetAltIDs();
    mDocument->Undo();
    // Undo must take the text out of the store as well, not just the id out of the paragraph.
    EXPECT_TRUE(Store().GetAlternates().empty());
    ASSERT_EQ(ids.size(), 1u);
    mDocument->Redo();
    // The paragraph refers to its versions by id, so redo has to reuse the id. A fresh one would
    // leave the restored list pointing at nothing.
    EXPECT_EQ(Run().GetAltIDs(), ids);
    EXPECT_EQ(Store().GetAltIds(), (std::vector<std::int32_t>(ids.begin(), ids.end())));
}

TEST_F(KVAltCommandsTest, NextShowsTheFirstStoredVersionAndStoresTheShownOneBeforeIt) {
    GiveAlternates({"I go.", "I run."});
    CheckUndoAndRedo([this] { KVAltCommands::ShowNextAlt(*mText, kLine); },
                     {"I go.", {"I stay.", "I run."}, 1, 2}, "Next Alt");
}

TEST_F(KVAltCommandsTest, PreviousFromTheFirstVersionWrapsToTheLast) {
    GiveAlternates({"I go.", "I run."});
    // One step back from 0 lands on 2, the last of three versions. The two that are not shown keep
    // their order.
    CheckUndoAndRedo([this] { KVAltCommands::ShowPreviousAlt(*mText, kLine); },
                     {"I run.", {"I stay.", "I go."}, 2, 2}, "Previous Alt");
}

TEST_F(KVAltCommandsTest, ChoosingShowsTheVersionAtThePosition) {
    GiveAlternates({"I go.", "I run."});
    CheckUndoAndRedo([this] { KVAltCommands::ChooseAlt(*mText, kLine, 2); },
                     {"I run.", {"I stay.", "I go."}, 2, 2}, "Jump To Alt");
}

TEST_F(KVAltCommandsTest, RemovingDiscardsTheShownVersionForTheOneAtItsPosition) {
    GiveAlternates({"I go.", "I run."});
    CheckUndoAndRedo([this] { KVAltCommands::RemoveCurrentAlt(*mText, kLine); }, {"I go.", {"I run."}, 0, 1},
                     "Remove Alt");
}

TEST_F(KVAltCommandsTest, CommandsThatCannotApplyChangeNothing) {
    const Versions before = Now();
    // With no alternates there is one version, at position 0, so 1 and -1 fall just outside the
    // range on either side.
    KVAltCommands::RemoveCurrentAlt(*mText, kLine);  // nothing stored
    KVAltCommands::ChooseAlt(*mText, kLine, 1);      // beyond the versions
    KVAltCommands::ChooseAlt(*mText, kLine, -1);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(mDocument->GetUndoCount(), 0u);
}

// The text's stream keeps the store and the shown index; the ids themselves travel with the
// document's paragraphs.
TEST_F(KVAltCommandsTest, TheStoreSurvivesWritingAndReadingTheText) {
    GiveAlternates({"I go."});
    KVAltCommands::ShowNextAlt(*mText, kLine);
    const int id = Run().GetAltIDs().at(0);
    const std::unique_ptr<KVScript> read = ReadBackInNewScript(*mText);
    KVAltManager& store = read->GetText()->GetTextData().GetAltManager();
    ASSERT_EQ(store.GetAltIds(), std::vector<std::int32_t>{id});
    EXPECT_EQ(TextOf(*store.FindAlt(id)), "I stay.");
    const KVSPParagraphRun* run = read->GetText()->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(kLine));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetCurrentAlt(), 1);
}

TEST_F(KVAltCommandsTest, ARefusedCommandRunsNothing) {
    GiveAlternates({"I go."});
    const Versions before = Now();
    // The text gets a plain pointer to this local object, so the delegate has to be taken off
    // again before the test ends.
    RefusingDelegate delegate;
    mText->SetCommandDelegate(&delegate);
    KVAltCommands::AddAlt(*mText, kLine);
    KVAltCommands::ShowNextAlt(*mText, kLine);
    KVAltCommands::ShowPreviousAlt(*mText, kLine);
    KVAltCommands::ChooseAlt(*mText, kLine, 1);
    KVAltCommands::RemoveCurrentAlt(*mText, kLine);
    mText->SetCommandDelegate(nullptr);
    // These are the command names, not the undo names: "NextAlt" here, "Next Alt" in the undo
    // list. The delegate is asked once per command, in call order.
    EXPECT_EQ(delegate.names, (Strings{"AddAlt", "NextAlt", "PrevAlt", "ChooseAlt", "RemoveAlt"}));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(mDocument->GetUndoCount(), 0u);
}

// Once no id was free, the text was stored under -1, which ends the list on reading: saving
// then lost every alternate of the script.
TEST_F(KVAltCommandsTest, AFullStoreRefusesToAddWithAMessageAndChangesNothing) {
    const auto shared = std::make_shared<KVFolioText>();
    // Takes every id from 1 to the maximum. All of them share one text object, which spares
    // creating thousands or however many the limit allows.
    for (std::int32_t id = 1; id <= KVAltManager::kMaxAlternates; ++id) Store().SetAlt(id, shared);
    const Versions before = Now();
    KVAltCommands::AddAlt(*mText, kLine);
    // Switching stores the shown version and so needs a free id too. It gives the same message,
    // hence two alerts.
    KVAltCommands::ShowNextAlt(*mText, kLine);
    EXPECT_EQ(mAlerts, (Strings{KVAltManager::kTooManyAlternates, KVAltManager::kTooManyAlternates}));
    EXPECT_EQ(Now(), before);
    // Nothing may be stored under the value that marks the end of the list.
    EXPECT_EQ(Store().FindAlt(KVAltManager::kEndOfList), nullptr);
    EXPECT_EQ(mDocument->GetUndoCount(), 0u);
}

// In revision mode a version brought back is revised text: it carries the active set's mark.
TEST_F(KVAltCommandsTest, AVersionShownInRevisionModeTakesTheActiveRevisionMark) {
    // The same number serves as the revision's id and as the custom style expected on marked text.
    constexpr std::int32_t kBlueID = 4;
    KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kBlueID)});
    revisions.SetActiveIndex(0);
    // Stored while revision mode is still off, so the mark found later can only come from showing
    // the version.
    GiveAlternates({"I go."});
    const KVGenericRange<int> before = KVAltCommands::GetAltRange(Run(), *mText);
    EXPECT_NE(mText->GetFontDesc(KVRangeSpec(before)).GetCustomStyle(), kBlueID);

    revisions.SetRevisionMode(true);
    KVAltCommands::ShowNextAlt(*mText, kLine);
    const KVGenericRange<int> shown = KVAltCommands::GetAltRange(Run(), *mText);
    ASSERT_EQ(mText->GetText(KVRangeSpec(shown), false, false).ToStdString(), "I go.");
    const KVFontDesc format = mText->GetFontDesc(KVRangeSpec(shown));
    EXPECT_TRUE(format.IsCustomStyleValid());
    EXPECT_EQ(format.GetCustomStyle(), kBlueID);

    mDocument->Undo();
    EXPECT_EQ(Now().shown, "I stay.");
    // The original text was never revised, so undo must bring it back with style 0, without the
    // mark.
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(KVAltCommands::GetAltRange(Run(), *mText))).GetCustomStyle(), 0);
    mDocument->Redo();
    EXPECT_EQ(Now().shown, "I go.");
    // Redo has to restore the mark along with the words.
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(KVAltCommands::GetAltRange(Run(), *mText))).GetCustomStyle(),
              kBlueID);
}

TEST_F(KVAltCommandsTest, AVersionShownOutsideRevisionModeKeepsItsMarks) {
    KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 4)});
    // A set is active but the mode is never switched on. An active set alone must not mark the
    // version, so its style stays 0.
    revisions.SetActiveIndex(0);
    GiveAlternates({"I go."});
    KVAltCommands::ShowNextAlt(*mText, kLine);
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(KVAltCommands::GetAltRange(Run(), *mText))).GetCustomStyle(), 0);
}
