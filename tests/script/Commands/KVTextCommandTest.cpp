/*
 * Runs editing commands by their numeric ids through a test pane and checks the resulting text,
 * selection and clipboard. The fixture fills a script with one action paragraph and puts a pane
 * with the script's command factory over its text, so ExecuteCommand takes the route from id to
 * factory to command to text. The clipboard, the command maker and the string asker are shared by
 * the whole process: they are replaced before a command runs and put back afterwards. The last
 * test builds a script and a pane of its own, because it needs a scene list.
 */
#include "script/Commands/KVTextCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Commands/KVInsertNonSpeakingCharacterCommand.h"
#include "script/Commands/KVScriptPaneCommandFactory.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

using Range = KVGenericRange<int>;

// The editing commands reached through a script pane's command ids.
class KVTextCommandTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
        KVEditingCommandMaker::Install();
        ScriptTesting::FillParagraphs(*mScript, {{"Rain falls.", KVElementTypes::kAction}});
        mPane = std::make_unique<FolioTesting::FTTestPane>(mText);
        mPane->SetCommandFactory(std::make_unique<KVScriptPaneCommandFactory>());
        mPane->Activate();
    }
    // The pane goes first, since it was built over mText, which belongs to the base fixture and is
    // given up last.
    void TearDown() override {
        mPane.reset();
        KVTextPaneCommandMaker::Reset();
        KVClipboardImp::SetInstance(nullptr);
        SCOpenScriptFixture::TearDown();
    }
    std::string Text() { return mText->GetText(KVDocumentRangeSpec(), false, false).StdString(); }
    void Select(int start, int end) { mPane->SetSelection(KVRangeSpec(start, end), false); }

    std::unique_ptr<FolioTesting::FTTestPane> mPane;
};

TEST_F(KVTextCommandTest, CutCopyPasteClearAndSelectAllEditThePanesText) {
    ASSERT_EQ("Rain falls.", Text());

    // Nothing selected: cut, copy and clear do nothing.
    Select(4, 4);
    // The ids used here are 12 for cut, 13 for copy, 14 for paste, 15 for clear and 16 for select
    // all.
    EXPECT_FALSE(mPane->ExecuteCommand(12));
    EXPECT_FALSE(mPane->ExecuteCommand(13));
    EXPECT_FALSE(mPane->ExecuteCommand(15));

    Select(0, 5);  // "Rain "
    EXPECT_TRUE(mPane->ExecuteCommand(12));
    EXPECT_EQ("falls.", Text());
    // The cut left the six characters of "falls.", so 6 is the caret position at the very end.
    Select(6, 6);
    EXPECT_TRUE(mPane->ExecuteCommand(14));
    // The smart paste drops the space that would end the paragraph.
    EXPECT_EQ("falls.Rain", Text());

    // Copy must leave both text and selection alone: the clear that follows works on the same six
    // characters and leaves "Rain".
    Select(0, 6);
    EXPECT_TRUE(mPane->ExecuteCommand(13));
    EXPECT_TRUE(mPane->ExecuteCommand(15));
    EXPECT_EQ("Rain", Text());

    EXPECT_TRUE(mPane->ExecuteCommand(16));
    // The extra parentheses keep the macro from splitting the braced range at its comma.
    EXPECT_EQ((Range{0, mText->GetTextSize()}), mText->GetSelection());
    // The writing aids' and the application's commands are not made here.
    EXPECT_FALSE(mPane->ExecuteCommand(10001));
    EXPECT_FALSE(mPane->ExecuteCommand(-1));
}

}  // namespace

namespace {

// Other programs take the copy as it shows: a scene heading typed in small letters is copied in
// capitals, as its element shows it.
TEST_F(KVTextCommandTest, CopyPutsThePlainTextAsItShows) {
    ScriptTesting::FillParagraphs(*mScript, {{"int. house - day", KVElementTypes::kSceneHeading}});
    Select(0, 16);
    ASSERT_TRUE(mPane->ExecuteCommand(13));
    // The cast to a reference throws if the clipboard is not the one SetUp installed.
    auto& clipboard = dynamic_cast<kvtest::MemoryClipboard&>(KVClipboardImp::GetInstance());
    const auto plain = clipboard.data.find(KVFolioText::kPlainTextType);
    ASSERT_NE(clipboard.data.end(), plain);
    EXPECT_EQ("INT. HOUSE - DAY", plain->second);
}

}  // namespace

// Before, the script text made no command for the item, so choosing it did nothing.
TEST_F(KVTextCommandTest, TheScriptTextInsertsANonSpeakingCharacterIntoTheCaretsScene) {
    const std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
    ScriptTesting::FillParagraphs(
        *script, {{"INT. HALL", KVElementTypes::kSceneHeading}, {"BOB waits.", KVElementTypes::kAction}});
    script->ScriptChanged();
    FolioTesting::FTTestPane pane(script->GetText());
    pane.SetCommandFactory(std::make_unique<KVScriptPaneCommandFactory>());
    pane.Activate();
    std::vector<std::string> offered;
    const auto previous = KVDialogUtils::SetStringAsker([&offered](const KVStringQuestion& question) {
        offered.push_back(question.initialValue);
        return std::optional<std::string>(" extra ");
    });
    // "INT. HALL" takes 0 to 9 and its paragraph end one more, so BOB runs from 10 to 13.
    pane.SetSelection(KVRangeSpec(10, 13), false);  // "BOB"
    EXPECT_TRUE(pane.ExecuteCommand(KVInsertNonSpeakingCharacterCommand::kCommandID));
    // The asker refers to the local list, so it must be gone before the test returns. The check
    // above is an EXPECT, which lets a failing run reach this line too.
    KVDialogUtils::SetStringAsker(previous);
    EXPECT_EQ(std::vector<std::string>{"BOB"}, offered) << "the selected text is proposed";
    // The answer was " extra " in small letters with spaces around it; the scene is asked for the
    // trimmed name in capitals.
    EXPECT_TRUE(KVCastListUtils::IsCharacterInScene("EXTRA", script->GetScene(0)));
}
