#include "script/Commands/KVScriptCmdHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextClipboard.h"

namespace {

namespace Types = KVElementTypes;

class KVScriptCmdHandlerTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        auto clipboard = std::make_unique<ScriptTesting::SCTextClipboard>();
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                                                 {"Rain.", Types::kAction},
                                                 {"EXT. ROAD", Types::kSceneHeading},
                                                 {"Sun.", Types::kAction}});
        mScript->ScriptChanged();
        mDocument->ClearAll();
    }
    void TearDown() override {
        mScript.reset();
        KVClipboardImp::Reset();
        SCScriptFixture::TearDown();
    }

    std::string PlainText() { return mClipboard->data[KVClipboardType::kPlainTextTypeString]; }

    ScriptTesting::SCTextClipboard* mClipboard = nullptr;
    std::unique_ptr<KVScript> mScript;
};

}  // namespace

TEST_F(KVScriptCmdHandlerTest, CopiedScenesGoToTheClipboardInTheGivenOrder) {
    ASSERT_EQ(2, mScript->GetSceneCount());
    KVScriptCmdHandler handler(mScript.get());
    handler.CopyScenes({mScript->GetScene(1), mScript->GetScene(0)});

    EXPECT_EQ("EXT. ROAD\rSun.INT. HOUSE\rRain.\r", PlainText());
    EXPECT_TRUE(mClipboard->data.contains(KVFolioText::kScrapType));
}

TEST_F(KVScriptCmdHandlerTest, CuttingAScenesIsOneUndoStep) {
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    mScript->CutScenesCommand({mScript->GetScene(0)});

    EXPECT_EQ("INT. HOUSE\rRain.\r", PlainText());
    EXPECT_EQ("EXT. ROAD\rSun.", ScriptTesting::ContentOf(*mScript->GetText()));
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mScript->GetText()));
}

TEST_F(KVScriptCmdHandlerTest, CopiedScenesGoToTheClipboardAsASceneScrapToo) {
    mScript->CopyScenesCommand({mScript->GetScene(1)});

    const std::unique_ptr<KVSceneCopyScrap> scrap = KVSceneCopyScrap::ReadFromClipboard();
    ASSERT_EQ(1, scrap->GetSceneCount());
    EXPECT_TRUE(scrap->GetScenes().contains(1));
}

// Pasted after the scene at the index, as one undo step that brings the script back.
TEST_F(KVScriptCmdHandlerTest, PastingScenesIsOneUndoStep) {
    mScript->CopyScenesCommand({mScript->GetScene(1)});
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    mScript->PasteScenesCommand(0);

    EXPECT_EQ("INT. HOUSE\rRain.\rEXT. ROAD\rSun.\rEXT. ROAD\rSun.",
              ScriptTesting::ContentOf(*mScript->GetText()));
    EXPECT_FALSE(mScript->AreScenesStale());
    EXPECT_EQ(3, mScript->GetSceneCount());
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mScript->GetText()));
}

TEST_F(KVScriptCmdHandlerTest, UndoingScenesPastedBeforeTheFirstBringsTheScriptBack) {
    mScript->CopyScenesCommand({mScript->GetScene(0), mScript->GetScene(1)});
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    mScript->PasteScenesCommand(-1);

    EXPECT_EQ("INT. HOUSE\rRain.\rEXT. ROAD\rSun.\rINT. HOUSE\rRain.\rEXT. ROAD\rSun.",
              ScriptTesting::ContentOf(*mScript->GetText()));
    EXPECT_EQ(4, mScript->GetSceneCount());
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mScript->GetText()));
}

TEST_F(KVScriptCmdHandlerTest, PastingScenesFromAClipboardWithoutThemChangesNothing) {
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    mScript->PasteScenesCommand(1);
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mScript->GetText()));
    EXPECT_EQ(2, mScript->GetSceneCount());
}

// Regression: the paste's undo group opened before the scene scrap was read, and the damaged
// scrap's exception left the command.
TEST_F(KVScriptCmdHandlerTest, ADamagedSceneScrapIsRefusedWithAnAlertAndChangesNothing) {
    mScript->CopyScenesCommand({mScript->GetScene(0), mScript->GetScene(1)});
    mDocument->ClearAll();
    std::string& scenes = mClipboard->data[KVSceneCopyScrap::kClipboardTypeString];
    ASSERT_GT(scenes.size(), 40u);
    scenes.resize(scenes.size() / 2);
    std::vector<std::string> alerts;
    const KVDialogUtils::Presenter previous = KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        alerts.push_back(request.message);
        return 0;
    });
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    EXPECT_NO_THROW(mScript->PasteScenesCommand(0));
    KVDialogUtils::SetPresenter(previous);
    EXPECT_EQ(std::vector<std::string>{"Corrupted file"}, alerts);
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mScript->GetText()));
    EXPECT_EQ(2, mScript->GetSceneCount());
    EXPECT_EQ(0u, mDocument->GetUndoCount());
}
