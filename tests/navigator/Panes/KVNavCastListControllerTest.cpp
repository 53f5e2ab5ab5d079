// The cast-list pane: adding, renaming and removing non-speaking characters and storing arc
// beats, each undone exactly.

#include "navigator/Panes/KVNavCastListController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVScriptedAlerts.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;

namespace {

// Drives the cast-list pane over one scene in which ANNA speaks. Edits go through the controller,
// results are read back from the scene itself by Cast(), and undo runs on the fixture's document.
// Alerts are collected and answered at once, so what follows a dismissal has already happened when
// the controller's call returns.
class CastListPaneTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH}, {"ANNA", C}, {"Hello.", D}});
        mScript->ScriptChanged();
        // The scene's cast has to list ANNA as a speaking member before the controller first reads
        // it.
        mScript->RebuildSceneCastLists();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        // The previous presenter is kept because this one captures the fixture; TearDown has to
        // put it back before the fixture goes away.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        // No name is given for scene 0, and the refresh then settles on ANNA, the one member there
        // is.
        mController.SetCharacter(0, "");
        mController.RefreshData();
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPrevious);
        mActive.reset();
        mPane.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    // Lists the first scene's cast in its stored order, with "*" after a member who does not
    // speak, so one comparison checks names, order and kind together.
    std::vector<std::string> Cast() const {
        std::vector<std::string> names;
        // Held in a named local so that the list outlives the loop over its members.
        const KVCastMemberList cast = mScript->GetScene(0).GetCastList();
        for (const KVCastMember& member : cast.GetMembers())
            names.push_back(member.name + (member.speaking ? "" : "*"));
        return names;
    }

    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    KVDialogUtils::Presenter mPrevious;
    std::vector<std::string> mAlerts;
    KVNavCastListController mController;
};

TEST_F(CastListPaneTest, AdditionsAreNumberedAndARenameRightAwayIsUndoneWithTheAddition) {
    EXPECT_EQ(mController.GetCurrentName(), "ANNA");
    mController.AddNonSpeakingCharacter();
    // A new character is put straight into editing, ready to be named.
    EXPECT_EQ(mController.GetEditedName(), "NEW CHARACTER");
    mController.AddNonSpeakingCharacter();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*", "NEW CHARACTER 2*"}));
    // Typed in mixed case but stored in capitals, as the cast below shows.
    mController.RenameCharacter("NEW CHARACTER 2", "Doorman");
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*", "DOORMAN*"}));
    // The rename joined the step of the addition just before it, so one undo removes the member
    // altogether instead of going back to "NEW CHARACTER 2".
    mDocument->Undo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*"}));
    // Redo brings the member back under its final name, as the step holds both the addition and
    // the rename.
    mDocument->Redo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*", "DOORMAN*"}));
    // A later rename is a step of its own.
    mController.RenameCharacter("DOORMAN", "Porter");
    // Takes back just the second rename; had it joined the earlier step too, DOORMAN would be gone
    // as well.
    mDocument->Undo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*", "DOORMAN*"}));
}

TEST_F(CastListPaneTest, RefusedNamesAreExplainedAndTheCellEditedAgain) {
    mController.AddNonSpeakingCharacter();
    mController.RenameCharacter("NEW CHARACTER", "");
    // "anna" clashes with ANNA because names are compared without regard to case, and the alert
    // shows the name in capitals.
    mController.RenameCharacter("NEW CHARACTER", "anna");
    EXPECT_EQ(mAlerts, (std::vector<std::string>{"Non-speaking characters cannot have blank names",
                                                 "ANNA is already in the scene"}));
    EXPECT_EQ(mController.GetEditedName(), "NEW CHARACTER");
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*"}));
}

// The alert does not wait: the cell is edited again once it is dismissed, not before.
TEST_F(CastListPaneTest, ARefusedNameBringsTheCellBackOnceTheAlertIsDismissed) {
    mController.AddNonSpeakingCharacter();
    mController.EditCharacter("");  // the cell's edit ended with the name typed
    // Takes over from the fixture's presenter and leaves each alert pending until it is answered,
    // so the state between showing and dismissing can be checked.
    kvtest::ScriptedAlerts alerts;
    mController.RenameCharacter("NEW CHARACTER", "anna");
    ASSERT_EQ(alerts.PendingCount(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "ANNA is already in the scene");
    // Still empty while the alert is up; editing again now would be too early.
    EXPECT_EQ(mController.GetEditedName(), "");
    // Answering runs what was waiting on the alert, so the cell is back in editing on the next
    // line.
    ASSERT_TRUE(alerts.AnswerPending(0));
    EXPECT_EQ(mController.GetEditedName(), "NEW CHARACTER");
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*"}));
}

TEST_F(CastListPaneTest, ASpeakingCharacterCanNeitherBeRenamedNorRemoved) {
    mController.SelectCharacter("ANNA");
    EXPECT_FALSE(mController.CanRenameCharacter("ANNA"));
    EXPECT_FALSE(mController.IsRemoveButtonEnabled());
    // Called although the button is disabled: the method itself must leave a speaking character
    // alone.
    mController.RemoveSelectedCharacter();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA"}));
    mController.AddNonSpeakingCharacter();
    mController.SelectCharacter("NEW CHARACTER");
    mController.RemoveSelectedCharacter();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA"}));
    // With its character removed, the pane falls back to the remaining member.
    EXPECT_EQ(mController.GetCurrentName(), "ANNA");
    // The removal is a step of its own, so this brings the character back and leaves the addition
    // in place.
    mDocument->Undo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "NEW CHARACTER*"}));
}

// The member an arc beat adds was added before the undo step opened, so undo left it in the cast.
TEST_F(CastListPaneTest, AnArcBeatForANewMemberIsUndoneWithTheMember) {
    // ZED is not in the scene yet. Storing a beat for the name is what adds the member, marked as
    // non-speaking.
    mController.SetCharacter(0, "ZED");
    mController.SetArcBeatText(KVAttributedString("Walks in.", {}));
    mController.CommitEdits();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA", "ZED*"}));
    EXPECT_EQ(mScript->GetScene(0).GetCharacterSummary("ZED").GetText(), "Walks in.");
    mController.CommitEdits();  // unchanged: nothing more is stored
    // One undo takes away both the beat and the member. Had the repeated commit made a step, this
    // would have undone that one and left ZED in the cast.
    mDocument->Undo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ANNA"}));
    mDocument->Redo();
    EXPECT_EQ(mScript->GetScene(0).GetCharacterSummary("ZED").GetText(), "Walks in.");
}

TEST_F(CastListPaneTest, NewNamesCountFromTheHighestNumberUsed) {
    // Builds a cast of non-speaking members with the given names and asks which name a new one
    // would get.
    const auto name = [](std::vector<std::string> names) {
        KVCastMemberList cast;
        for (const std::string& n : names) cast.Add(n, KVAttributedString(), false);
        return KVNavCastListController::MakeNewCharacterName(cast);
    };
    EXPECT_EQ(name({}), "NEW CHARACTER");
    // The bare name counts as number 1, so the next is 2.
    EXPECT_EQ(name({"NEW CHARACTER"}), "NEW CHARACTER 2");
    // Counts on from the highest number, 7, and leaves the gap from 3 to 6 unfilled.
    EXPECT_EQ(name({"NEW CHARACTER 2", "NEW CHARACTER 7"}), "NEW CHARACTER 8");
    // Starting with the same letters is not enough: "NEW CHARACTERS" is another name, so the bare
    // one is still free.
    EXPECT_EQ(name({"NEW CHARACTERS"}), "NEW CHARACTER");
}

// Hears the two notifications of a character chosen in the table.
class ChosenCharacters : public KVObserver {
public:
    ChosenCharacters() {
        for (const char* name : {KVNavCastListController::kSpeakingCharacterSelected,
                                 KVNavCastListController::kNonSpeakingCharacterSelected})
            KVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    // The centre was given a raw pointer to this object, so it must be withdrawn before the object
    // dies.
    ~ChosenCharacters() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    // Records name and data as one string and marks a missing sender. The expected strings carry
    // no such mark, so the tests also require a sender.
    void Notify(const KVNotification& notification) override {
        heard.push_back(notification.GetName() + ": " + notification.GetData() +
                        (notification.GetSender() ? "" : " (no sender)"));
    }
    std::vector<std::string> heard;
};

TEST_F(CastListPaneTest, ChoosingACharacterTellsWhetherItSpeaksAndSelectingItTellsNothing) {
    mController.AddNonSpeakingCharacter();
    mController.RenameCharacter("NEW CHARACTER", "Doorman");
    // Starts listening after the addition and the rename, so whatever those posted is not
    // recorded.
    ChosenCharacters chosen;
    mController.SelectCharacter("DOORMAN");
    mController.RefreshData();
    // Selecting from code and refreshing stay silent; choosing in the table is what posts.
    EXPECT_TRUE(chosen.heard.empty());
    // Matched without regard to case, and announced under the stored name, ANNA.
    mController.ChooseCharacter("anna");
    mController.ChooseCharacter("DOORMAN");
    EXPECT_EQ(mController.GetCurrentName(), "DOORMAN");
    // Not in the cast, so it adds nothing to the two entries expected below.
    mController.ChooseCharacter("NOBODY");
    EXPECT_EQ(chosen.heard, (std::vector<std::string>{"Navigator Speaking Character Selected: ANNA",
                                                      "Navigator Non-Speaking Character Selected: DOORMAN"}));
}

}  // namespace
