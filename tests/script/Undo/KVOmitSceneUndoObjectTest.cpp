// Undoing and redoing the omission of a scene leave the script's scene list as a fresh gathering
// of the text gives it, and announce the change.

#include "script/Undo/KVOmitSceneUndoObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// With one character for each paragraph break, the three headings start at offsets 0, 28 and 49.
const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"BOB", Types::kCharacter},
    {"Hello.", Types::kDialogue},
    {"EXT. ROAD", Types::kSceneHeading},
    {"Cars pass.", Types::kAction},
    {"INT. CAR", Types::kSceneHeading},
    {"Quiet.", Types::kAction},
};

class KVOmitSceneUndoObjectTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        // The factory instance is shared beyond this fixture, so TearDown resets it to keep the
        // letter-sized one out of later tests.
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        mScript->ScriptChanged();
        mText = mScript->GetText();
        // Drops any steps left by filling the script, so the top undo step in a test is the one
        // its own edit made.
        mDocument->ClearAll();
    }
    void TearDown() override {
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }

    std::vector<int> Listed() const {
        std::vector<int> offsets;
        for (auto scene = mScript->ScenesBegin(); scene != mScript->ScenesEnd(); ++scene)
            offsets.push_back(scene->GetOffset());
        return offsets;
    }
    // Reads the scenes straight from a new collection, independent of the stored list that
    // Listed() walks, so comparing the two exposes a stale list.
    std::vector<int> Gathered() const {
        std::vector<int> offsets;
        for (const KVScene& scene : mScript->CollectAllScenes()) offsets.push_back(scene.GetOffset());
        return offsets;
    }

    std::unique_ptr<KVScript> mScript;
    // Borrowed from mScript, so it must not be used once TearDown has reset the script.
    KVSPText* mText = nullptr;
};

TEST_F(KVOmitSceneUndoObjectTest, UndoAndRedoLeaveTheSceneListAsTheTextHasItAndAnnounceIt) {
    const std::vector<int> before = Listed();
    ASSERT_EQ(3u, before.size());
    // Scene indexes count from 0, so this omits the middle scene, EXT. ROAD.
    ASSERT_EQ(KVScene::EditResult::kDone, mScript->GetScene(1).Omit());
    mScript->ScriptChanged();
    const std::vector<int> omitted = Listed();
    // If omitting left the offsets alone, the comparisons after Undo and Redo would hold without
    // either doing anything.
    ASSERT_NE(before, omitted);
    ASSERT_NE(nullptr, dynamic_cast<KVOmitSceneUndoObject*>(mDocument->GetTopUndo()));

    // Created after the explicit ScriptChanged() above, so it counts only what Undo and Redo post.
    // The test makes no such call after them: they must refresh the list themselves.
    ScriptTesting::SCNotificationRecorder recorder({KVScript::kScriptChanged});
    mDocument->Undo();
    EXPECT_EQ(before, Listed());
    EXPECT_EQ(Gathered(), Listed());
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));

    ASSERT_NE(nullptr, dynamic_cast<KVOmitSceneUndoObject*>(mDocument->GetTopRedo()));
    mDocument->Redo();
    EXPECT_EQ(omitted, Listed());
    EXPECT_EQ(Gathered(), Listed());
    // The count is cumulative: one from Undo and one from Redo.
    EXPECT_EQ(2, recorder.Count(KVScript::kScriptChanged));
}

TEST_F(KVOmitSceneUndoObjectTest, TheRecordIsNamedByItsStringEntry) {
    const KVOmitSceneUndoObject record(mText);
    EXPECT_EQ(1017, record.GetUndoType());
    EXPECT_EQ(546, KVOmitSceneUndoObject::kNameIndex);
    EXPECT_STREQ("Korvel", KVOmitSceneUndoObject::kNameList);
}

}  // namespace
