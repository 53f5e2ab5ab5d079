/*
 * Exercises copying, cutting and pasting of whole scenes, and the inherited text commands, against
 * a script of two scenes and a clipboard held in memory. Scenes go to the clipboard in several
 * forms, as plain text, as a text scrap and as a scene scrap; pasting scenes reads the last one
 * back. Most tests compare the script's whole content and count undo steps, so the fixture empties
 * the undo list once the script is filled. Calls go through KVScriptCmdHandler or through the
 * script's own commands.
 */
#include "script/Commands/KVScriptCmdHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Commands/KVFolioCmdHandlerServices.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

namespace Types = KVElementTypes;

class KVScriptCmdHandlerTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        auto clipboard = std::make_unique<kvtest::MemoryClipboard>();
        // The raw pointer is taken before ownership passes to KVClipboardImp. It stays valid until
        // TearDown resets that, and lets the tests read and damage the data directly.
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                                                 {"Rain.", Types::kAction},
                                                 {"EXT. ROAD", Types::kSceneHeading},
                                                 {"Sun.", Types::kAction}});
        // Tells the script of the new paragraphs before a test asks for its scenes; the undo list
        // is then emptied so that steps are counted from zero.
        mScript->ScriptChanged();
        mDocument->ClearAll();
    }
    void TearDown() override {
        mScript.reset();
        KVClipboardImp::Reset();
        SCScriptFixture::TearDown();
    }

    // Looking up a missing type adds an empty entry, so without a copy this answers an empty
    // string.
    std::string PlainText() { return mClipboard->data[KVClipboardType::kPlainTextTypeString]; }

    kvtest::MemoryClipboard* mClipboard = nullptr;
    std::unique_ptr<KVScript> mScript;
};

}  // namespace

TEST_F(KVScriptCmdHandlerTest, CopiedScenesGoToTheClipboardInTheGivenOrder) {
    ASSERT_EQ(2, mScript->GetSceneCount());
    KVScriptCmdHandler handler(mScript.get());
    handler.CopyScenes({mScript->GetScene(1), mScript->GetScene(0)});

    // The scenes follow the list and not the script. Each brings the separators it has in the
    // text: the last scene of the script ends without one, so "Sun." runs straight into "INT.
    // HOUSE".
    EXPECT_EQ("EXT. ROAD\rSun.INT. HOUSE\rRain.\r", PlainText());
    EXPECT_TRUE(mClipboard->data.contains(KVFolioText::kScrapType));
}

TEST_F(KVScriptCmdHandlerTest, CuttingAScenesIsOneUndoStep) {
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    mScript->CutScenesCommand({mScript->GetScene(0)});

    EXPECT_EQ("INT. HOUSE\rRain.\r", PlainText());
    EXPECT_EQ("EXT. ROAD\rSun.", ScriptTesting::ContentOf(*mScript->GetText()));
    // Removing the scene must be grouped into a single step, and that one Undo has to restore the
    // exact content.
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

    // The copied scene was the last and had no separator at its end. Pasted between two others it
    // needs one, or "Sun." and the next heading would become one paragraph.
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
    // The index names the scene to paste after, so -1 puts the scenes before the first one.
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
    // Nothing was copied in this test, so the clipboard has no scene scrap. The index is a valid
    // one, which leaves the missing scrap as the reason for doing nothing.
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
    // The lookup above would make an empty entry if the scrap were missing. This makes sure there
    // is real data to cut in half.
    ASSERT_GT(scenes.size(), 40u);
    scenes.resize(scenes.size() / 2);
    std::vector<std::string> alerts;
    // Collects the alert's message and answers 0 in place of a dialog. The lambda refers to the
    // local list, so the earlier presenter is put back before the test ends.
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
    // A refused paste must not leave an empty undo step either.
    EXPECT_EQ(0u, mDocument->GetUndoCount());
}

namespace {

// Counts "Script Changed" from one script while it lives.
class ScriptChangedCounter : public KVObserver {
public:
    explicit ScriptChangedCounter(const KVScript& script) {
        KVNotificationCenter::GetInstance().AddObserver(this, KVScript::kScriptChanged,
                                                        script.GetSubjectSender());
    }
    ~ScriptChangedCounter() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

}  // namespace

TEST_F(KVScriptCmdHandlerTest, TheTextCommandsWorkOnTheScriptsText) {
    KVScriptCmdHandler handler(mScript.get());
    ASSERT_EQ(mScript->GetText(), handler.GetText());
    // The commands are called through the base class, which must still reach the script's text.
    KVFolioCmdHandler& base = handler;
    EXPECT_EQ(mScript->GetText(), base.GetText());
    // "INT. HOUSE" is 10 long and its separator 1, so "Rain." covers 11 to 16.
    mScript->GetText()->SetSelection(KVRangeSpec(11, 16), KVFolioText::CaretDisplay::kHidden);  // "Rain."
    base.ToggleStyle(KVFontSpec::kBold);
    EXPECT_NE(0, mScript->GetText()->GetFontDesc(KVRangeSpec(11, 16)).GetStyle() & KVFontSpec::kBold);
    EXPECT_EQ(1u, mDocument->GetUndoCount());
    base.Copy();
    EXPECT_EQ("Rain.", PlainText());
}

TEST_F(KVScriptCmdHandlerTest, AHandlerWithoutAScriptHasNoTextAndPastesNothing) {
    KVScriptCmdHandler handler(nullptr);
    EXPECT_EQ(nullptr, handler.GetText());
    // With text ready on the clipboard, an empty clipboard cannot be why nothing is pasted.
    mClipboard->data[KVClipboardType::kPlainTextTypeString] = "xyz";
    // The start lies beyond the end, so the answer can't be mistaken for a range that was pasted.
    // Copying an empty list of scenes without a script must simply return.
    EXPECT_EQ((KVGenericRange<int>{INT_MAX, 0}), handler.Paste());
    handler.CopyScenes({});
}

TEST_F(KVScriptCmdHandlerTest, APageBreakChangeTellsTheScriptAndFileListsGoToThePasteCommand) {
    KVEditingCommandMaker::Install();
    {
        // The inner block ends the counter's life before the paste below, and the count of exactly
        // one belongs to the page break alone.
        ScriptChangedCounter changes(*mScript);
        KVScriptCmdHandler handler(mScript.get());
        mScript->GetText()->SetSelection(KVRangeSpec(11, 11), KVFolioText::CaretDisplay::kHidden);
        handler.TogglePageBreak();
        EXPECT_TRUE(mScript->GetText()->GetParagraphDesc(KVRangeSpec(11)).GetNewPage());
        EXPECT_EQ(1, changes.count);
    }
    // The paste command of the editing layer takes the scrap the handler copied.
    KVScriptCmdHandler handler(mScript.get());
    mScript->GetText()->SetSelection(KVRangeSpec(11, 16), KVFolioText::CaretDisplay::kHidden);
    handler.Copy();
    mScript->GetText()->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    handler.Paste();
    const std::string content = ScriptTesting::ContentOf(*mScript->GetText());
    // The first and the last place of "Rain." differ only if it occurs at least twice, once where
    // it was and once pasted at the start.
    EXPECT_NE(content.find("Rain."), content.rfind("Rain.")) << content;
    // Install changed process-wide instances, so they are put back for the tests that follow.
    KVTextPaneCommandMaker::Reset();
    KVFolioCmdHandlerServices::Reset();
}
