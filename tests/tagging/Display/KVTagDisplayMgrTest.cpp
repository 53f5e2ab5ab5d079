// The display manager driving the window's tag editor from notifications, and the tags pane
// model following the selected scene.
#include "tagging/Display/KVTagDisplayMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Text/KVSPText.h"
#include "tagging/Display/KVNavTagsController.h"
#include "tagging/Edit/KVTagEditController.h"
#include "tagging/Model/KVTagDefinition.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/support/KVStubApp.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::TGTaggingFixture;

// Records what the display manager asks of the editor.
class RecordingEditor : public KVTagEditController {
public:
    using KVTagEditController::KVTagEditController;
    bool IsSpellingPanelShown() override { return false; }
    bool BeginEdit(const KVGenericRange<int>& range) override {
        calls.push_back("begin " + std::to_string(range.start) + "-" + std::to_string(range.end));
        shown = true;
        return true;
    }
    void EndEdit() override {
        calls.push_back("end");
        shown = false;
    }
    bool IsShown() override { return shown; }
    void Refresh() override { calls.push_back("refresh"); }
    std::vector<std::string> calls;
    bool shown = false;
};

class Pane : public KVNavTagsController {
public:
    void SetHeadingEnabled(bool) override {}
    void SetHeadingText(const std::string&) override {}
    void TagDataChanged() override {}
    KVFileSpec ChooseImportFile() override { return {}; }
    void ApplySettings(const KVNavTagCtlrSettings& settings) override { applied.push_back(settings); }
    std::vector<KVNavTagCtlrSettings> applied;
};

// An application in which a collaboration session may lock editing.
class LockingApp : public kvtest::StubApp {
public:
    bool IsCommandDisabled(std::int32_t id) override { return locked && id == 1440; }
    bool locked = false;
};

class KVTagDisplayMgrTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        // 0 "INT. A" 7 "A car." 14 "EXT. B" 21 "A car."
        SetParagraphs({{"INT. A", SH}, {"A car.", A}, {"EXT. B", SH}, {"A car.", A}});
        mDisplay = std::make_unique<KVTagDisplayMgr>(mScript.get());
        KVTagDisplayMgr::SetActive(mDisplay.get());
        auto editor = std::make_unique<RecordingEditor>(*mDisplay);
        mEditor = editor.get();
        mDisplay->SetEditController(std::move(editor));
    }
    void TearDown() override {
        KVTagDisplayMgr::SetActive(nullptr);
        mDisplay.reset();
        TGTaggingFixture::TearDown();
    }
    static void PostScene(int index) {
        const KVSelectSceneMessage message(index);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
    }
    void SelectAndPost(int start, int end) {
        mText->SetSelection(KVRangeSpec(KVGenericRange<int>{start, end}), KVFolioText::CaretDisplay::kShown);
        KVNotificationCenter::GetInstance().PostNotification("User Changed Selection");
    }

    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    RecordingEditor* mEditor = nullptr;
};

}  // namespace

TEST_F(KVTagDisplayMgrTest, SelectionsInTagModeDriveTheEditor) {
    SelectAndPost(9, 12);
    EXPECT_TRUE(mEditor->calls.empty()) << "tag mode off";
    KVTagMode::SetOn(true);
    const auto previous = KVTagDisplayMgr::SetEditingLockQuery([] { return true; });
    SelectAndPost(9, 12);
    KVTagDisplayMgr::SetEditingLockQuery(previous);
    EXPECT_TRUE(mEditor->calls.empty()) << "editing locked";
    SelectAndPost(9, 12);
    SelectAndPost(9, 9);
    SelectAndPost(2, 5);
    KVTagMode::SetOn(false);
    KVTagMode::SetOn(false);
    EXPECT_EQ((std::vector<std::string>{"begin 9-12", "end", "begin 2-5", "end"}), mEditor->calls)
        << "leaving tag mode ends a shown editor once";
    mDisplay->RebuildAll();
    EXPECT_EQ("refresh", mEditor->calls.back());
}

TEST_F(KVTagDisplayMgrTest, ANavigatorSceneChangeClearsTheSceneTagRowOnlyForAnotherScene) {
    Pane pane;
    pane.Subscribe();
    mDisplay->SetSceneIndex(0);
    mDisplay->SetSettings({0, 2, -1});
    PostScene(0);
    EXPECT_EQ(2, mDisplay->GetSettings().sceneTagRow) << "the same scene";
    PostScene(1);
    EXPECT_EQ(-1, mDisplay->GetSettings().sceneTagRow);
    EXPECT_EQ(1, mDisplay->GetSceneIndex());
    ASSERT_EQ(1u, pane.applied.size());
    pane.Unsubscribe();
    PostScene(0);
    EXPECT_EQ(1, mDisplay->GetSceneIndex()) << "no longer following";
}

// Before, a document that read a file replaced its script under the window's manager, and the
// next scroll or selection notice read the destroyed script.
TEST_F(KVTagDisplayMgrTest, AManagerWhoseScriptWentReadsItNoMore) {
    KVTagMode::SetOn(true);
    mScript.reset();
    mText = nullptr;
    EXPECT_EQ(nullptr, mDisplay->GetScript());
    EXPECT_EQ(nullptr, mDisplay->GetTagManager());
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.PostNotification("Scroll Position Changed");
    center.PostNotification("User Changed Selection");
    mDisplay->RebuildAll();
    EXPECT_EQ(0, mDisplay->GetCategoryCount());
    EXPECT_EQ((std::vector<std::string>{"refresh"}), mEditor->calls);
}

// Before, a category added and then undone stayed in the window's category list (rebuilt only
// when empty), and the tag editor that the next selection in tag mode opened read it after it
// had gone; the program ended.
TEST_F(KVTagDisplayMgrTest, ASelectionInTagModeFindsTheCategoriesAsTheyAreNow) {
    const KVUUID added = Manager().AddCategoryWithNewId("Vehicles", KVFontDesc());
    mDisplay->Rebuild();
    const int withAdded = mDisplay->GetCategoryCount();
    Manager().RemoveCategory(added);
    KVTagMode::SetOn(true);
    SelectAndPost(9, 12);
    ASSERT_EQ((std::vector<std::string>{"begin 9-12"}), mEditor->calls);
    EXPECT_TRUE(mDisplay->IsCategoryListCurrent());
    EXPECT_EQ(withAdded - 1, mDisplay->GetCategoryCount());
    for (int i = 0; i < mDisplay->GetCategoryCount(); ++i)
        EXPECT_NE(nullptr, mDisplay->GetCategoryAt(i)) << i;
}

// The same for a tag: one undone since the lists were built is never handed out again.
TEST_F(KVTagDisplayMgrTest, ListsBuiltBeforeATagWentAreBuiltAgainBeforeTheyAreRead) {
    const KVUUID car = AddPropTag("car");
    Manager().AddTag(car, {9, 12}, true);
    mDisplay->Rebuild();
    ASSERT_EQ(1, mDisplay->GetTagListSize(0));
    EXPECT_TRUE(mDisplay->IsCurrent());
    const KVTagDefinition removed = *Manager().FindDefinition(car);
    Manager().RemoveDefinition(removed);
    EXPECT_FALSE(mDisplay->IsCurrent());
    KVTagMode::SetOn(true);
    SelectAndPost(9, 12);
    EXPECT_TRUE(mDisplay->IsCurrent());
    EXPECT_EQ(0, mDisplay->GetTagListSize(0));
}

// Before, nothing told the display manager of a collaboration session's lock: a selection in tag
// mode opened the tag editor while editing was locked.
TEST_F(KVTagDisplayMgrTest, AnApplicationThatLocksEditingKeepsTheEditorClosed) {
    KVApp* const previous = KVApp::GetApp();
    LockingApp application;
    KVApp::SetApp(&application);
    KVTagMode::SetOn(true);
    application.locked = true;
    EXPECT_TRUE(KVTagDisplayMgr::IsEditingLocked());
    SelectAndPost(9, 12);
    EXPECT_TRUE(mEditor->calls.empty());
    application.locked = false;
    SelectAndPost(9, 12);
    KVApp::SetApp(previous);
    EXPECT_EQ((std::vector<std::string>{"begin 9-12"}), mEditor->calls);
}
