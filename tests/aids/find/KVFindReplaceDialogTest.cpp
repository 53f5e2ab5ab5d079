// The find tab's logic: results, histories, the element table and the find and go-to command.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "aids/find/KVFindCommandMaker.h"
#include "aids/find/KVFindContext.h"
#include "aids/find/KVFindReplaceCommand.h"
#include "aids/find/KVFindReplaceDialog.h"
#include "script/Commands/KVScriptPaneCommandFactory.h"
#include "tests/aids/find/AFFindFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Drives a find dialog over four short paragraphs that hold "dog" three times, at offsets 23, 34
// and 49. The tests write the texts into GetValues(), call the dialog as its buttons would, and
// read the outcome from the result line, the histories, the selection and the content. The last
// test leaves the dialog aside and runs the commands through the script command factory. For that
// it swaps the shared analytics sink and command maker, and puts both back before its locals go.
class FakeContext : public KVFindContext {
public:
    KVTextDisplay* display = nullptr;
    KVTextDisplay* GetActiveTextDisplay() const override { return display; }
    bool IsScriptWindowActive() const override { return true; }
};

class KVFindReplaceDialogTest : public FindTesting::AFFindFixture {
protected:
    void SetUp() override {
        AFFindFixture::SetUp();
        Fill({{"INT. KITCHEN - DAY", SH}, {"The dog sees a dog.", A}, {"MARA", C}, {"Good dog.", D}});
        // The dialog was built with the fixture, when this pointer was still null, so it has to
        // ask the context for the display at the time of use.
        mContext.display = mDisplay.get();
    }
    FakeContext mContext;
    // Declared after mContext, because members are built in that order and the dialog is given the
    // context by its constructor.
    KVFindReplaceDialog mDialog{mContext};
};

}  // namespace

TEST_F(KVFindReplaceDialogTest, TheResultsLineSaysNotFoundOrHowManyWereReplaced) {
    mDialog.GetValues().findText = "cat";
    EXPECT_FALSE(mDialog.Find());
    EXPECT_EQ(mDialog.GetValues().result, "Not found");
    mDialog.GetValues().findText = "dog";
    EXPECT_TRUE(mDialog.Find());
    EXPECT_EQ(mDialog.GetValues().result, "");
    mDialog.GetValues().replaceText = "cat";
    // The find before left the first "dog" selected, yet all three are counted: the run covers the
    // whole text, not just what follows the selection.
    EXPECT_EQ(mDialog.ReplaceAll(), 3);
    EXPECT_EQ(mDialog.GetValues().result, "3 replaced");
    EXPECT_EQ(mDialog.ReplaceAll(), 0);
    EXPECT_EQ(mDialog.GetValues().result, "Not found");
}

TEST_F(KVFindReplaceDialogTest, TheSameFindTextTwiceIsOneHistoryEntryAtTheTop) {
    for (const char* text : {"dog", "MARA", "dog"}) {
        mDialog.GetValues().findText = text;
        mDialog.Find();
    }
    EXPECT_EQ(mDialog.GetFindHistory(), (std::vector<std::string>{"dog", "MARA"}));
    // An empty find text leaves the history at its two entries.
    mDialog.GetValues().findText = "";
    mDialog.Find();
    EXPECT_EQ(mDialog.GetFindHistory().size(), 2u);
}

TEST_F(KVFindReplaceDialogTest, FindTwiceFindsSuccessiveMatchesAndReplaceOnlyReplacesAMatch) {
    mDialog.GetValues().findText = "dog";
    mDialog.GetValues().replaceText = "cat";
    ASSERT_TRUE(mDialog.Find());
    // Kept because the second Find moves the selection, and the first match is selected again
    // below.
    const KVGenericRange<int> first = Selection();
    ASSERT_TRUE(mDialog.Find());
    EXPECT_GT(Selection().start, first.start);
    // The selection is a match: replaced, and the next one found.
    Select(first.start, first.end);
    EXPECT_TRUE(mDialog.Replace());
    EXPECT_EQ(Content(), "INT. KITCHEN - DAY\rThe cat sees a dog.\rMARA\rGood dog.");
    EXPECT_EQ(mDialog.GetReplaceHistory(), (std::vector<std::string>{"cat"}));
    // A selection that is no match is left alone: the next match is found.
    Select(0, 3);
    // True although the text stays as it was: the answer tells that a next match was found, not
    // that something was replaced.
    EXPECT_TRUE(mDialog.Replace());
    EXPECT_EQ(Content(), "INT. KITCHEN - DAY\rThe cat sees a dog.\rMARA\rGood dog.");
}

TEST_F(KVFindReplaceDialogTest, SwitchingAnElementOffInTheTableSkipsItsParagraphs) {
    std::vector<KVFindReplaceDialog::ElementRow> rows = mDialog.GetElements();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) EXPECT_TRUE(row.find) << row.name;
    mDialog.SetElementSearched("Action", false);
    // GetElements filled a separate vector, so the rows are read again to see the switch.
    rows = mDialog.GetElements();
    const auto action =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.name == "Action"; });
    ASSERT_NE(action, rows.end());
    EXPECT_FALSE(action->find);
    mDialog.GetValues().findText = "dog";
    mDialog.GetValues().replaceText = "cat";
    // Action holds two of the three matches; just the one in the Dialogue paragraph is left to
    // replace.
    EXPECT_EQ(mDialog.ReplaceAll(), 1);
    EXPECT_EQ(Content(), "INT. KITCHEN - DAY\rThe dog sees a dog.\rMARA\rGood cat.");
}

TEST_F(KVFindReplaceDialogTest, UseSelectionForFindTakesTheSelectionWithoutItsTrailingBlanks) {
    Select(5, 13);  // "KITCHEN " with its space
    // The only match is the selection itself: the search asks to wrap (No) and finds nothing.
    EXPECT_FALSE(mDialog.FindSelection());
    EXPECT_EQ(mDialog.GetValues().findText, "KITCHEN");
    EXPECT_EQ(mAlerts->shown.size(), 1u);
    // A bare caret must not overwrite the find text with an empty one, so "KITCHEN" stays.
    Select(5, 5);
    EXPECT_FALSE(mDialog.FindSelection());  // nothing selected
    EXPECT_EQ(mDialog.GetValues().findText, "KITCHEN");
}

TEST_F(KVFindReplaceDialogTest, TheFindAndGoToCommandsReportTheirEventsAndShowTheirPages) {
    std::vector<std::string> events;
    std::vector<int> pages;
    const KVUsageAnalytics::Sink previous = KVUsageAnalytics::SetSink(
        [&events](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
    // The first callback tells whether there is a find window, the second receives the page to
    // show.
    KVTextPaneCommandMaker::SetInstance(std::make_unique<KVFindCommandMaker>(
        KVFindReplaceCommand::Window{[] { return true; }, [&pages](int page) { pages.push_back(page); }}));
    KVScriptPaneCommandFactory factory;
    for (int id : {KVFindReplaceCommand::kFindCommand, KVFindReplaceCommand::kGoToCommand}) {
        KVCommand command = factory.CreateCommand(id, *mDisplay);
        ASSERT_FALSE(command.IsEmpty()) << id;
        EXPECT_TRUE(command.Execute());
    }
    // Here the window callback answers true, so it is the id that makes Execute fail.
    EXPECT_FALSE(KVFindReplaceCommand(1401, {[] { return true; }, [](int) {}}).Execute());
    // Without a find window the command does nothing and its item is disabled.
    KVFindReplaceCommand windowless(KVFindReplaceCommand::kFindCommand, {[] { return false; }, [](int) {}});
    EXPECT_FALSE(windowless.Execute());
    KVTextPaneCommandMaker::Reset();
    KVUsageAnalytics::SetSink(previous);
    // The sink was still in place for the two failing commands, so this exact list also shows that
    // they reported no event.
    EXPECT_EQ(events, (std::vector<std::string>{"Find", "Go To"}));
    EXPECT_EQ(pages, (std::vector<int>{0, 1}));
}
