// The scene-properties pane: what it shows for one, several or no scenes, its edits with their
// undo steps, and the colour panel's answers it takes.

#include "navigator/Panes/KVNavScenePropertiesController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "navigator/Panes/KVColorMessage.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;

namespace {

// Drives the scene-properties pane over three scenes with the caret in the second heading. The
// controller takes its scenes from the active pane's ranges, or from a selection message, and
// holds typed values until CommitEdits stores them as an undo step. It is subscribed to the
// notification centre from SetUp until TearDown, so dispatched messages reach it as they would in
// use.
class ScenePropertiesTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"Anna waits.", A},
                                                 {"EXT. PARK - NIGHT", SH},
                                                 {"Rain.", A},
                                                 {"INT. CAR - DAY", SH},
                                                 {"Cars.", A}});
        mScript->ScriptChanged();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        // An empty range, that is a caret, two characters into the second heading, which makes
        // scene 1 the one shown.
        mPane->ranges = {{Offset(1) + 2, Offset(1) + 2}};
        // No scene is current yet. The 7 is there to be found unchanged after a selection replaces
        // the -1.
        mPane->SetCurrentScene({-1, 7});
        mController.Subscribe();
        mController.ScriptChanged();
    }
    void TearDown() override {
        // Comes first, so that no notification reaches the controller once the pane and script are
        // gone.
        mController.Unsubscribe();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    int Offset(int scene) const { return mScript->GetScene(scene).GetOffset(); }
    // Plays the colour panel. The message lives on this function's stack, so it must be dealt with
    // before Dispatch returns; the sender is just an address to compare.
    void SendColor(const KVColor& color, const void* sender) {
        const KVColorMessage message(color);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, sender));
    }

    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    KVNavScenePropertiesController mController;
};

TEST_F(ScenePropertiesTest, OneSceneShowsItsFieldsAndFollowsTheNavigatorsSelection) {
    EXPECT_EQ(mController.GetSceneIndex(), 1);
    EXPECT_EQ(mController.GetHeadingText(), "EXT. PARK - NIGHT");
    EXPECT_TRUE(mController.IsTitleEnabled());
    const KVSelectSceneMessage select(2);
    // The caret range still lies in scene 1, so the new heading comes from the message and not
    // from the caret.
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&select, nullptr));
    EXPECT_EQ(mController.GetHeadingText(), "INT. CAR - DAY");
    // The pane keeps the scene, with the rest of its position.
    EXPECT_EQ(mPane->GetCurrentScene(), (KVScriptPaneInterface::SceneState{2, 7}));
}

TEST_F(ScenePropertiesTest, ATitleEditIsOneUndoStepAnnouncedWithTheHeadingsOffset) {
    ScriptTesting::SCNotificationRecorder recorder({"scene properties changed"});
    std::vector<std::string> data;
    struct Data : KVObserver {
        std::vector<std::string>* out;
        void Notify(const KVNotification& n) override { out->push_back(n.GetData()); }
    } observer;
    // Must be set before the observer is registered, since Notify writes through this pointer.
    observer.out = &data;
    KVNotificationCenter::GetInstance().AddObserver(&observer, "scene properties changed");
    mController.SetTitleText("The park");
    mController.CommitEdits();
    mController.CommitEdits();  // nothing changed the second time
    // The observer is a local and must leave the centre before it dies. Leaving here also keeps
    // whatever undo and redo post out of the recorded data.
    KVNotificationCenter::GetInstance().RemoveObserver(&observer);
    // A single entry, holding the heading's offset as decimal text: the second commit found
    // nothing changed and announced nothing.
    EXPECT_EQ(data, (std::vector<std::string>{std::to_string(Offset(1))}));
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), "The park");
    mDocument->Undo();
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), "");
    mDocument->Redo();
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), "The park");
}

TEST_F(ScenePropertiesTest, SeveralScenesOfOneColourShowItAndTakeANewOneInOneStep) {
    mScript->GetScene(0).SetColor(KVColor::Red);
    mScript->GetScene(1).SetColor(KVColor::Red);
    // Runs from the first heading to three characters into the second, so it touches two scenes
    // and the third stays out.
    mPane->ranges = {{Offset(0), Offset(1) + 3}};
    mController.ScriptChanged();
    // With several scenes there is no single index, and the title, which belongs to one scene,
    // cannot be edited. The colour can still be shown because both scenes agree on it.
    EXPECT_EQ(mController.GetSceneIndex(), -1);
    EXPECT_EQ(mController.GetColor(), KVColor::Red);
    EXPECT_FALSE(mController.IsTitleEnabled());
    EXPECT_EQ(mController.GetHeadingText(), KVNavScenePropertiesController::kSeveralScenesText);
    mController.SetColor(KVColor::Blue);
    mController.CommitEdits();
    EXPECT_EQ(mScript->GetScene(0).GetColor().GetColor(), KVColor::Blue);
    EXPECT_EQ(mScript->GetScene(1).GetColor().GetColor(), KVColor::Blue);
    // One undo restores both scenes; a step for each scene would have left one of them blue.
    mDocument->Undo();
    EXPECT_EQ(mScript->GetScene(0).GetColor().GetColor(), KVColor::Red);
    EXPECT_EQ(mScript->GetScene(1).GetColor().GetColor(), KVColor::Red);

    mScript->GetScene(1).SetColor(KVColor::Green);
    mController.RefreshData();
    // Red and green differ, so no single entry can stand for the selection.
    EXPECT_EQ(mController.GetSelectedColorIndex(), -1);
}

// Any colour picked in the shared colour panel, for text or a board item, recoloured the scene.
TEST_F(ScenePropertiesTest, OnlyTheColourPanelsAnswerToThisPanesRequestRecolours) {
    // Its value does not matter; its address serves as a sender that is not this pane.
    const int other = 0;
    const KVColor custom(0x1234, 0x5678, 0x9ABC);
    SendColor(custom, &other);
    // The right sender, but no colour has been asked for yet, so the answer is ignored.
    SendColor(custom, mController.GetSubjectSender());
    EXPECT_EQ(mScript->GetScene(1).GetColor().GetColor(), KVColor::None);
    mController.RequestColor();
    // A foreign sender is ignored even while a request is open, and does not use the request up:
    // the pane's own answer below is still taken.
    SendColor(custom, &other);
    EXPECT_EQ(mScript->GetScene(1).GetColor().GetColor(), KVColor::None);
    SendColor(custom, mController.GetSubjectSender());
    EXPECT_EQ(mScript->GetScene(1).GetColor().GetColor(), custom);
    EXPECT_EQ(mController.GetSelectedColorIndex(), KVNavScenePropertiesController::GetCustomColorIndex());
}

TEST_F(ScenePropertiesTest, WithoutAScriptPaneTheControlsAreClearedAndDisabled) {
    // The pane stays active but has no script, which leaves the controller without a scene to
    // show.
    mPane->SetScript(nullptr);
    mController.RefreshData();
    EXPECT_FALSE(mController.IsColorEnabled());
    EXPECT_EQ(mController.GetHeadingText(), "");
    EXPECT_EQ(mController.GetSelectedColorIndex(), -1);
}

}  // namespace
namespace {
// An edit that changed only a heading's data made an undo step with nothing in it, which was
// dropped: Undo then took back the edit before it.
TEST_F(ScenePropertiesTest, UndoPutsBackTheTitleTheEditReplaced) {
    // Set directly and then refreshed, so "Old" is the value the edit starts from. As it is not
    // empty, the undo below can tell putting back a title from merely clearing it.
    mScript->GetScene(1).SetTitle("Old");
    mController.RefreshData();
    mController.SetTitleText("New");
    mController.CommitEdits();
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), "New");
    mDocument->Undo();
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), "Old");
}
}  // namespace
