// The script pane's own commands on a real script window: bookmarks added from the question,
// stepped through from the menu and the toolbar, edited in their window and kept through a save
// and a read; the MORE and CONTINUED settings; select scene; next and previous revision from the
// revision control; and the enabled states of the commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Views/KVScriptPaneCommandHandler.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Menus/KMMenuDelegates.h"
#include "app/platform/Toolbar/KMBookmarkToolbarItem.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "app/platform/Views/KMScriptPaneDialogs.h"
#include "app/platform/Views/KMScriptViewController.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMNavigateMenu.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "dialogs/Bookmarks/KVEditBookmarksDialog.h"
#include "dialogs/MoreContinued/KVMoreContinuedDialog.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Kind = KMCommandSender::Kind;

// Counts beeps in an int owned by the fixture. The recorder itself is handed over to KVUserLiason,
// so the count has to live outside it to be read by the tests.
class BeepRecorder : public KVUserLiason {
public:
    explicit BeepRecorder(int& beeps) : mBeeps(beeps) {}
    void Beep() override { ++mBeeps; }

private:
    int& mBeeps;
};

// A bookmarks dialog whose showing runs the test's edits.
class ScriptedBookmarksDialog : public KVEditBookmarksDialog {
public:
    ScriptedBookmarksDialog(KVTextDisplay* display, std::function<void(KVEditBookmarksDialog&)> edits)
        : KVEditBookmarksDialog(display), mEdits(std::move(edits)) {}
    void DoModal() override { mEdits(*this); }

private:
    std::function<void(KVEditBookmarksDialog&)> mEdits;
};

// Keeps the edits and gives a copy to every dialog it creates, so a command run twice performs the
// same edits twice.
class ScriptedBookmarksFactory : public KVEditBookmarksDialogFactory {
public:
    explicit ScriptedBookmarksFactory(std::function<void(KVEditBookmarksDialog&)> edits)
        : mEdits(std::move(edits)) {}
    std::unique_ptr<KVEditBookmarksDialog> CreateDialog(KVTextDisplay* display) override {
        return std::make_unique<ScriptedBookmarksDialog>(display, mEdits);
    }

private:
    std::function<void(KVEditBookmarksDialog&)> mEdits;
};

class CountingMoresFactory : public KVMoreContinuedDialogFactory {
public:
    explicit CountingMoresFactory(int& shown) : mShown(shown) {}
    std::unique_ptr<KVMoreContinuedDialog> CreateDialog(KVScript& script) override {
        // Counts when a dialog is created. A command that asks the factory once therefore adds
        // exactly one.
        ++mShown;
        return std::make_unique<KVMoreContinuedDialog>(script);
    }

private:
    int& mShown;
};

// The tests name paragraphs by their index in this list. Headings are at 1, 3 and 5, so paragraph
// 0 belongs to no scene, and paragraph 4 ("Rain.") lies in the scene that starts at 3.
const std::vector<ScriptTesting::SCParagraph> kScenes{{"Before anything.", A},
                                                      {"INT. HOUSE - DAY", SH},
                                                      {"Bob runs in. He stops.", A},
                                                      {"EXT. GARDEN - NIGHT", SH},
                                                      {"Rain.", A},
                                                      {"INT. CAR - DAY", SH},
                                                      {"They drive.", A}};

class KMScriptPaneCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display manager and the hooks for events, questions and beeps are all in place
        // before the window is opened, so that nothing the window does while opening gets past
        // them.
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
        // Stands in for the name question. It records the offered name first, then uses up one
        // answer from the front of the queue. With the queue empty it returns no value, which is
        // the same as a cancelled question, so a test that forgets an answer does not hang on a
        // dialog.
        mPreviousAsker = KVDialogUtils::SetStringAsker([this](const KVStringQuestion& question) {
            mOffered.push_back(question.initialValue);
            std::optional<std::string> answer;
            if (!mAnswers.empty()) {
                answer = mAnswers.front();
                mAnswers.pop_front();
            }
            return answer;
        });
        KVUserLiason::SetInstance(std::make_unique<BeepRecorder>(mBeeps));
        mController = &apptest::OpenActiveScriptWindow();
        mDocument = mController->GetKVSPDocument();
        mText = mDocument->GetText();
        // Opening the window may record events of its own; they are dropped so that tests can
        // compare the whole list with what their commands recorded.
        mEvents.clear();
    }
    // The sink and the asker capture this fixture, and the beep recorder refers to its counter, so
    // all of them must be replaced before the fixture is destroyed. The previous sink and asker
    // are put back rather than cleared.
    void TearDown() override {
        KVUserLiason::Reset();
        KVEditBookmarksDialogFactory::Reset();
        KVMoreContinuedDialogFactory::Reset();
        KVDialogUtils::SetStringAsker(mPreviousAsker);
        KVUsageAnalytics::SetSink(mPreviousSink);
        KVDisplayMgr::Reset();
    }

    // Has to run before anything that reads mStarts, which is empty until then. The offsets are
    // worked out from the same list that fills the script, so the two agree only while the text is
    // unedited.
    void Fill() {
        ScriptTesting::FillParagraphs(*mDocument->GetScript(), kScenes);
        mStarts = ScriptTesting::ParagraphStarts(kScenes);
    }
    // The offset just after the paragraph's last character, not counting its break. For paragraph
    // 4 that is its start plus 5, the length of "Rain.". The size is in bytes, which equals
    // characters here because the sample text is plain ASCII.
    int EndOf(int paragraph) const {
        return mStarts[paragraph] + static_cast<int>(kScenes[paragraph].text.size());
    }
    void Select(int start, int end) { Display().SetSelection(KVRangeSpec(start, end), true); }
    KVTextDisplay& Display() const { return *mController->GetTextView()->GetTextDisplay(); }
    KMScriptToolbar& Toolbar() const { return *mController->GetWindow()->findChild<KMScriptToolbar*>(); }
    KMCommandValidator& View() const {
        return *dynamic_cast<KMCommandValidator*>(mController->GetTextView());
    }
    // Sends the command straight to the window controller, as a menu item by default. No enabled
    // state is looked at on this path, which lets tests run a command in states where its menu
    // item would be disabled.
    void Run(std::int32_t id, Kind kind = Kind::kMenuItem) {
        mController->PerformCommand(KMCommandSender::ForCommand(id, kind));
    }
    // Reads the bookmarks from the paragraph data as pairs of name and offset. Comparing the whole
    // vector checks names, positions, order and count at once.
    std::vector<std::pair<std::string, int>> Bookmarks() const {
        std::vector<std::pair<std::string, int>> found;
        for (const KVParDataInfo& info :
             mText->GetTextData().GetSceneNumberMgr()->CollectParagraphData(KVSceneNumberMgr::kBookmarkKind))
            found.emplace_back(info.GetText(), info.GetOffset());
        return found;
    }
    // Writes the bookmark directly into the paragraph data, without the question or the command.
    // An empty name takes the paragraph's bookmark away, and several tests rely on that to clear
    // them.
    void SetBookmark(int paragraph, const std::string& name) {
        mText->GetTextData().GetSceneNumberMgr()->SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, name,
                                                                       KVPositionSpec(mStarts[paragraph]));
    }

    // Declared first, so it is built before the other members and destroyed after them.
    apptest::DocumentEnvironment mEnvironment;
    KMCommandValidation mValidation;
    std::vector<std::string> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
    KVDialogUtils::StringAsker mPreviousAsker;
    // One entry per expected question. An entry without a value means the writer cancels, which
    // differs from an entry holding an empty string.
    std::deque<std::optional<std::string>> mAnswers;
    std::vector<std::string> mOffered;
    int mBeeps = 0;
    KMScriptWindowController* mController = nullptr;
    KVSPDocument* mDocument = nullptr;
    KVSPText* mText = nullptr;
    std::vector<int> mStarts;
};

TEST_F(KMScriptPaneCommandsTest, ABookmarkTakesTheNameTheWriterGivesAtTheSelectedParagraph) {
    Fill();
    // Cleared after filling, which may itself mark the document, so that the later check shows the
    // bookmark command did it.
    mDocument->SetModified(false);
    // The selection offers its first sentence; the writer keeps it.
    Select(mStarts[2], EndOf(2));
    mAnswers = {std::string("Bob runs in...")};
    Run(KVScriptPaneCommandHandler::kAddBookmark);
    // The selected text is "Bob runs in. He stops.", so the name offered stops at the first full
    // stop and gets three dots in its place.
    EXPECT_EQ(std::vector<std::string>{"Bob runs in..."}, mOffered);
    EXPECT_TRUE(mDocument->IsModified());
    // A cancelled question, and an empty or blank name, add nothing.
    Select(mStarts[4], mStarts[4]);
    mAnswers = {std::nullopt, std::string(""), std::string("   ")};
    // Each turn uses one of the three answers: cancelled, empty, then only spaces.
    for (int i = 0; i < 3; ++i) Run(KVScriptPaneCommandHandler::kAddBookmark);
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Bob runs in...", mStarts[2]}}), Bookmarks());
    // A secured script asks nothing and beeps.
    mText->SetReadOnly(true);
    Run(KVScriptPaneCommandHandler::kAddBookmark);
    // One question from the first bookmark and three from the loop make four; a fifth would mean
    // the secured script had still asked.
    EXPECT_EQ(4u, mOffered.size());
    EXPECT_EQ(1, mBeeps);
    mText->SetReadOnly(false);
    // From the toolbar's Add segment, with the caret inside a paragraph: the paragraph gets it.
    mValidation.ValidateToolbar(Toolbar());
    // The caret stands three characters into the paragraph, yet the bookmark is expected at
    // mStarts[6], so the offset is taken from the paragraph's start and not from the caret.
    Select(mStarts[6] + 3, mStarts[6] + 3);
    mAnswers = {std::string("drive")};
    Toolbar().GetBookmarkControl().GetSegment(1)->click();
    EXPECT_EQ(
        (std::vector<std::pair<std::string, int>>{{"Bob runs in...", mStarts[2]}, {"drive", mStarts[6]}}),
        Bookmarks());
}

TEST_F(KMScriptPaneCommandsTest, TheDefaultNameIsTheSelectionUpToItsFirstSentenceEnd) {
    struct Case {
        const char* selected;
        const char* offered;
    };
    // A full stop, a question mark or a paragraph break ends the name, and dots are added only
    // when something was cut: "Why? Because." gives "Why...", while "  Rain  " is just trimmed to
    // "Rain". When nothing stands before the first mark, as in ". Nothing before", the name is
    // empty and not bare dots.
    for (const Case& c : {Case{"Bob runs in. He stops.", "Bob runs in..."}, Case{"  Rain  ", "Rain"},
                          Case{"Why? Because.", "Why..."}, Case{"Two\rparagraphs", "Two..."}, Case{"", ""},
                          Case{". Nothing before", ""}})
        EXPECT_EQ(c.offered, KVScriptPaneCommandHandler::DefaultBookmarkName(c.selected)) << c.selected;
}

// Next wraps from the last bookmark to the first; previous with none before the caret goes to the
// first. Each selects the bookmarked paragraph without its break.
TEST_F(KMScriptPaneCommandsTest, NextAndPreviousBookmarkStepFromTheCaret) {
    Fill();
    for (int paragraph : {2, 4, 6}) SetBookmark(paragraph, "b" + std::to_string(paragraph));
    struct Case {
        int caret;
        std::int32_t command;
        int selected;  // paragraph
    };
    const int end = mText->GetTextLength();
    // A bookmark at the caret itself is passed over in both directions: from the start of 4,
    // previous gives 2 and not 4. From the start of 6, next finds nothing further and wraps to 2.
    // Previous does not wrap to the end, so from offset 0 it gives 2 and not 6.
    const std::vector<Case> cases{
        {mStarts[2], KVScriptPaneCommandHandler::kNextBookmark, 4},
        {mStarts[6], KVScriptPaneCommandHandler::kNextBookmark, 2},
        {0, KVScriptPaneCommandHandler::kNextBookmark, 2},
        {mStarts[5], KVScriptPaneCommandHandler::kPreviousBookmark, 4},
        {mStarts[4], KVScriptPaneCommandHandler::kPreviousBookmark, 2},
        {0, KVScriptPaneCommandHandler::kPreviousBookmark, 2},
        {end, KVScriptPaneCommandHandler::kPreviousBookmark, 6},
    };
    // The selection is set anew for each case, because the step before it has moved it.
    for (const Case& c : cases) {
        Select(c.caret, c.caret);
        Run(c.command);
        EXPECT_EQ(mStarts[c.selected], mText->GetSelection().start) << c.caret << " " << c.command;
        EXPECT_EQ(EndOf(c.selected), mText->GetSelection().end) << c.caret << " " << c.command;
    }
    // The toolbar's Previous and Next segments run the same steps.
    mValidation.ValidateToolbar(Toolbar());
    KMBookmarkCtrlToolbarItem& control = Toolbar().GetBookmarkControl();
    EXPECT_EQ(3, control.GetSegmentCount());
    Select(mStarts[3], mStarts[3]);
    // Segment 2 is next and segment 0 is previous. From paragraph 3 next selects 4, and previous
    // then starts from that new selection, so it gives 2.
    control.GetSegment(2)->click();
    EXPECT_EQ(mStarts[4], mText->GetSelection().start);
    control.GetSegment(0)->click();
    EXPECT_EQ(mStarts[2], mText->GetSelection().start);
    // Without bookmarks a step leaves the selection.
    for (int paragraph : {2, 4, 6}) SetBookmark(paragraph, "");
    // Two characters are selected instead of a bare caret, so that a collapse of the selection
    // would show as well as a move.
    Select(mStarts[3], mStarts[3] + 2);
    Run(KVScriptPaneCommandHandler::kNextBookmark);
    EXPECT_EQ(mStarts[3], mText->GetSelection().start);
    EXPECT_EQ(mStarts[3] + 2, mText->GetSelection().end);
}

TEST_F(KMScriptPaneCommandsTest, TheBookmarksWindowRenamesDeletesAndGoesToBookmarks) {
    Fill();
    SetBookmark(2, "runs");
    SetBookmark(4, "rain");
    SetBookmark(6, "drive");
    const auto before = Bookmarks();
    // The cancelled round goes first because it must leave all three bookmarks as they were; the
    // confirmed round then starts from the same state and can repeat the same steps.
    for (bool confirm : {false, true}) {
        // The window edits through this dialog object, which holds the changes until they are
        // applied, so it has to outlive the window. A new one in each round reads the bookmarks
        // afresh.
        KVEditBookmarksDialog dialog(&Display());
        KMEditBookmarksWindow window(dialog);
        ASSERT_EQ(3, window.GetTable().count());
        EXPECT_EQ(0, window.GetTable().currentRow());
        EXPECT_EQ("runs", window.GetTitleField().text().toStdString());
        // Typing in the name field renames the selected row.
        window.GetTitleField().setText(QStringLiteral("running"));
        // Qt sends textEdited only for typing and not for setText, so the signal is sent by hand
        // to stand for the writer's keystrokes.
        emit window.GetTitleField().textEdited(QStringLiteral("running"));
        EXPECT_EQ("running", window.GetTable().item(0)->text().toStdString());
        // Go To moves the selection at once and keeps the window.
        window.GetTable().setCurrentRow(2);
        window.GetGotoButton().click();
        // Checked before either button is pressed, and in the cancelled round too: going to a
        // bookmark does not wait for OK.
        EXPECT_EQ(mStarts[6], mText->GetSelection().start);
        // Row 1 is "rain". Deleting it takes the row out of the table at once, but the script
        // keeps the bookmark until OK.
        window.GetTable().setCurrentRow(1);
        window.GetDeleteButton().click();
        EXPECT_EQ(2, window.GetTable().count());
        (confirm ? window.GetOKButton() : window.GetCancelButton()).click();
        // OK must carry over the rename and the deletion together; Cancel must drop both.
        if (confirm)
            EXPECT_EQ(
                (std::vector<std::pair<std::string, int>>{{"running", mStarts[2]}, {"drive", mStarts[6]}}),
                Bookmarks());
        else
            EXPECT_EQ(before, Bookmarks());
    }
    // Renamed to nothing: the paragraph loses its bookmark.
    {
        KVEditBookmarksDialog dialog(&Display());
        // Row 0 is "running", left by the confirmed round. The two calls after this use rows that
        // do not exist, 7 and -1, and must be ignored without disturbing the rename that is
        // applied with them.
        dialog.RenameBookmark(0, "");
        dialog.RenameBookmark(7, "outside");
        dialog.DeleteBookmark(-1);
        dialog.Apply();
    }
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"drive", mStarts[6]}}), Bookmarks());
    // Without bookmarks only OK and Cancel can be used.
    SetBookmark(6, "");
    // Built after the last bookmark is taken away, so the window opens on an empty list, with no
    // row to rename, go to or delete.
    KVEditBookmarksDialog empty(&Display());
    KMEditBookmarksWindow window(empty);
    EXPECT_FALSE(window.GetTable().isEnabled());
    EXPECT_FALSE(window.GetTitleField().isEnabled());
    EXPECT_FALSE(window.GetGotoButton().isEnabled());
    EXPECT_FALSE(window.GetDeleteButton().isEnabled());
    EXPECT_TRUE(window.GetOKButton().isEnabled());
    EXPECT_TRUE(window.GetCancelButton().isEnabled());
}

TEST_F(KMScriptPaneCommandsTest, EditBookmarksFromTheToolbarMenuAndTheMenuBarRunsTheDialog) {
    Fill();
    SetBookmark(2, "runs");
    SetBookmark(4, "rain");
    int shown = 0;
    // Every showing deletes the first bookmark and applies at once, so a changed bookmark list
    // proves that the command reached the dialog and that the dialog worked on this window's text.
    KVEditBookmarksDialogFactory::SetInstance(
        std::make_unique<ScriptedBookmarksFactory>([&shown](KVEditBookmarksDialog& dialog) {
            ++shown;
            dialog.DeleteBookmark(0);
            dialog.Apply();
        }));
    mDocument->SetModified(false);
    QMenu& menu = *Toolbar().GetBookmarksItem().GetMenu();
    // The menu is never popped up here, so the signal Qt sends before showing is sent by hand, to
    // give the menu its chance to get its items ready before the first one is triggered.
    emit menu.aboutToShow();
    menu.actions().front()->trigger();  // "Edit Bookmarks..."
    EXPECT_EQ(1, shown);
    // "runs" was the first of the two, so only "rain" is left.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"rain", mStarts[4]}}), Bookmarks());
    EXPECT_TRUE(mDocument->IsModified());
    EXPECT_EQ(std::vector<std::string>{"Bookmarks"}, mEvents);
    // The Navigate menu's item does the same.
    QAction* item =
        KMScriptMenuBar::FindItem(mController->GetMenuBar(), KVScriptPaneCommandHandler::kEditBookmarks);
    // Checks only that the menu bar holds the item; the command itself is then run through the
    // controller.
    ASSERT_NE(nullptr, item);
    mValidation.ValidateMenuBar(mController->GetMenuBar());
    Run(KVScriptPaneCommandHandler::kEditBookmarks);
    EXPECT_EQ(2, shown);
}

TEST_F(KMScriptPaneCommandsTest, BookmarksAreKeptThroughASaveAndARead) {
    Fill();
    SetBookmark(2, "runs");
    SetBookmark(6, "drive");
    KMNSDocument* saved = mController->GetMacDocument()->GetNSDocument();
    ASSERT_NE(nullptr, saved);
    const std::string type = "com.korvel.kvx";
    // The document is written to memory rather than to a file. The result is optional, and the
    // test stops if writing gave no data, since the value is dereferenced below.
    const std::optional<std::string> data = saved->DataOfType(type, nullptr);
    ASSERT_TRUE(data.has_value());
    // The copy is opened hidden, so it does not come in front of the fixture's script window.
    KMKorvelDocument* copy = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    ASSERT_TRUE(copy->ReadFromData(*data, type));
    auto& copyController = static_cast<KMScriptWindowController&>(*copy->GetFirstWindowController());
    KVSPText& read = *copyController.GetKVSPDocument()->GetText();
    std::vector<std::pair<std::string, int>> found;
    for (const KVParDataInfo& info :
         read.GetTextData().GetSceneNumberMgr()->CollectParagraphData(KVSceneNumberMgr::kBookmarkKind))
        found.emplace_back(info.GetText(), info.GetOffset());
    // Offsets are compared along with names, so a bookmark that came back on another paragraph
    // would fail. The expected list is read from the first document, which the save must have left
    // alone.
    EXPECT_EQ(Bookmarks(), found);
    // The fixture keeps no hold on this second document, so the test closes it.
    copy->Close();
}

TEST_F(KMScriptPaneCommandsTest, TheMoresAndContinuedsWindowAppliesOnlyOnOK) {
    KVScript& script = *mDocument->GetScript();
    // Taken by value on purpose: a reference would follow the script's settings, and the
    // comparisons after OK would compare the new values with themselves.
    const KVMoreContinued original = script.GetMoreContinued();
    // Declared outside the loop, so its posts add up over both rounds: none after the cancelled
    // one, and one in total after the confirmed one.
    apptest::NotificationRecorder changes({KVScript::kScriptChanged});
    // Cancel first, so that the second window still opens on the original settings, which the
    // checks at the top of the loop expect in both rounds.
    for (bool confirm : {false, true}) {
        KVMoreContinuedDialog dialog(script);
        KMMoreContinuedWindow window(dialog);
        EXPECT_EQ(original.GetDialogueBottom(),
                  window.GetMarkerField(KVMoreContinued::kDialogueBottom).text().toStdString());
        EXPECT_EQ(original.GetBottomOfPage(),
                  window.GetBreakCheck(KVMoreContinued::kDialogueBottom).isChecked());
        // The check boxes are set to the opposite of the original rather than to a fixed value, so
        // the change is real whatever the defaults are.
        window.GetBreakCheck(KVMoreContinued::kDialogueBottom).setChecked(!original.GetBottomOfPage());
        window.GetMarkerField(KVMoreContinued::kDialogueTop).setText(QStringLiteral("(CONT.)"));
        // An emptied marker is a valid setting: after OK the script must hold an empty string and
        // not fall back to the earlier marker.
        window.GetMarkerField(KVMoreContinued::kSceneTop).clear();
        window.GetContinuedNumberCheck().setChecked(!original.GetContinuedNumber());
        if (confirm)
            window.accept();
        else
            window.reject();
        const KVMoreContinued& now = script.GetMoreContinued();
        EXPECT_EQ(confirm ? !original.GetBottomOfPage() : original.GetBottomOfPage(), now.GetBottomOfPage());
        EXPECT_EQ(confirm ? std::string("(CONT.)") : original.GetDialogueTop(), now.GetDialogueTop());
        EXPECT_EQ(confirm ? std::string() : original.GetSceneTop(), now.GetSceneTop());
        EXPECT_EQ(confirm ? !original.GetContinuedNumber() : original.GetContinuedNumber(),
                  now.GetContinuedNumber());
        // Counts only the posts sent for this window's text, since other objects may post the same
        // notification. Four settings change in the confirmed round, yet one post is expected, so
        // they have to be applied together.
        const auto fromText = std::count_if(changes.GetPosts().begin(), changes.GetPosts().end(),
                                            [this](const auto& post) { return post.second == mText; });
        EXPECT_EQ(confirm ? 1 : 0, fromText) << confirm;
    }
    // The command from the menu records its event and shows the dialog.
    int shown = 0;
    KVMoreContinuedDialogFactory::SetInstance(std::make_unique<CountingMoresFactory>(shown));
    Run(KVScriptPaneCommandHandler::kMoresAndContinueds);
    EXPECT_EQ(1, shown);
    // The list holds only the command's own event, which also shows that the two windows driven
    // directly above recorded none.
    EXPECT_EQ(std::vector<std::string>{"Mores and Continueds"}, mEvents);
}

TEST_F(KMScriptPaneCommandsTest, SelectSceneSelectsTheSceneAtTheCaretOrBeeps) {
    Fill();
    // The caret is in "Rain.", so the scene has to be found by going back to its heading in
    // paragraph 3.
    Select(mStarts[4] + 2, mStarts[4] + 2);
    Run(KVScriptPaneCommandHandler::kSelectScene);
    EXPECT_EQ(mStarts[3], mText->GetSelection().start);
    // The end may fall anywhere from the end of "Rain." to the start of the next heading, so the
    // test holds whether or not the last break is selected, but not if the next scene is.
    EXPECT_LE(EndOf(4), mText->GetSelection().end);
    EXPECT_GE(mStarts[5], mText->GetSelection().end);
    EXPECT_EQ(0, mBeeps);
    // Before the first scene heading there is no scene.
    Select(3, 3);
    Run(KVScriptPaneCommandHandler::kSelectScene);
    EXPECT_EQ(1, mBeeps);
    // Offset 3 lies in paragraph 0, ahead of the first heading. The failed command must leave the
    // caret where it was.
    EXPECT_EQ(3, mText->GetSelection().start);
    EXPECT_EQ(3, mText->GetSelection().end);
    // The event is recorded for the failed attempt as well as for the one that worked.
    EXPECT_EQ((std::vector<std::string>{"Select Scene", "Select Scene"}), mEvents);
}

TEST_F(KMScriptPaneCommandsTest, TheScriptCommandsAreDisabledAsTheTextRequires) {
    // The first two fields set up the text; the last three are the states expected from it.
    struct Case {
        bool filled;
        bool secured;
        bool selectScene;
        bool editing;
        bool changeElement;
    };
    // An empty script has no scene to select but can still be edited. A filled one allows all
    // three commands. A secured one refuses all three, even selecting the scene, which changes no
    // text.
    for (const Case& c : {Case{false, false, false, true, true}, Case{true, false, true, true, true},
                          Case{true, true, false, false, false}}) {
        if (c.filled) {
            Fill();
        } else {
            // The empty list clears what a new script starts with; the assertion makes sure that
            // this case really has no text.
            ScriptTesting::FillParagraphs(*mDocument->GetScript(), {});
            ASSERT_EQ(0, mText->GetTextLength());
        }
        mText->SetReadOnly(c.secured);
        EXPECT_EQ(c.selectScene, KMCommandUtils::IsCommandEnabled(1101, View())) << c.filled << c.secured;
        EXPECT_EQ(c.editing, KMCommandUtils::IsCommandEnabled(1206, View())) << c.filled << c.secured;
        EXPECT_EQ(c.changeElement, KMCommandUtils::IsCommandEnabled(52000, View())) << c.filled << c.secured;
        // These must stay enabled in all three cases, even when the script is empty or secured.
        for (std::int32_t id : {2300, 2301, 2302, 2303, 1449, 2205, 2206})
            EXPECT_TRUE(KMCommandUtils::IsCommandEnabled(id, View())) << id;
    }
    // The last case left the text secured, which would disable items in the menu check below.
    mText->SetReadOnly(false);
    // The Navigate menu carries the commands, validated as the menu bar is.
    QMenu* navigate = KMScriptMenuBar::FindMenu(mController->GetMenuBar(), KMMenuTag::kNavigate);
    ASSERT_NE(nullptr, navigate);
    std::vector<std::string> titles;
    // Separators are left out and the access key marks are stripped, so only the wording and the
    // order of the items are compared.
    for (QAction* item : navigate->actions())
        if (!item->isSeparator()) titles.push_back(KMMenuMnemonics::Plain(item->text()).toStdString());
    EXPECT_EQ((std::vector<std::string>{"Add Bookmark...", "Next Bookmark", "Previous Bookmark",
                                        "Edit Bookmarks...", "Next Revision", "Previous Revision",
                                        "Select Scene", "Mores and Continueds..."}),
              titles);
    mValidation.ValidateMenuBar(mController->GetMenuBar());
    // By now the text is filled and no longer secured, so every item that is not a separator has
    // to be enabled.
    for (QAction* item : navigate->actions()) {
        if (!item->isSeparator()) {
            EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        }
    }
}

TEST_F(KMScriptPaneCommandsTest, TheRevisionControlStepsThroughTheRevisedText) {
    Fill();
    // Two stretches of revised text, of two sets.
    mText->SetFontDesc(KVFontDesc::MakeCustomStyle(7), KVRangeSpec(mStarts[2], mStarts[2] + 12),
                       KVFolioText::UndoRecording::kRecord);
    // This stretch covers the whole of "Rain.", while the one before it covers only the first 12
    // characters of paragraph 2, "Bob runs in.". The steps must therefore select the revised range
    // itself, not its paragraph.
    mText->SetFontDesc(KVFontDesc::MakeCustomStyle(9), KVRangeSpec(mStarts[4], EndOf(4)),
                       KVFolioText::UndoRecording::kRecord);
    KMRevisionsCtrlToolbarItem& control = Toolbar().GetRevisionsControl();
    // Segments 2 and 3 are dereferenced below, so the test stops here if the control has fewer.
    ASSERT_EQ(4, control.GetSegmentCount());
    // Brings the segments' enabled states up to date. A disabled Qt button ignores click(), so
    // without this the steps below could do nothing.
    mValidation.ValidateToolbar(Toolbar());
    QAbstractButton& previous = *control.GetSegment(2);
    QAbstractButton& next = *control.GetSegment(3);
    EXPECT_TRUE(next.isEnabled());
    EXPECT_TRUE(previous.isEnabled());
    // Starting ahead of all revised text makes the first step land on the first stretch.
    Select(0, 0);
    next.click();
    EXPECT_EQ(mStarts[2], mText->GetSelection().start);
    EXPECT_EQ(mStarts[2] + 12, mText->GetSelection().end);
    next.click();
    EXPECT_EQ(mStarts[4], mText->GetSelection().start);
    EXPECT_EQ(EndOf(4), mText->GetSelection().end);
    // Past the last: the beep, and the selection stays.
    next.click();
    // Unlike the bookmark steps, these do not wrap: past the last stretch there is a beep and no
    // move.
    EXPECT_EQ(1, mBeeps);
    EXPECT_EQ(mStarts[4], mText->GetSelection().start);
    previous.click();
    EXPECT_EQ(mStarts[2], mText->GetSelection().start);
    // The menu's items do the same.
    Select(mText->GetTextLength(), mText->GetTextLength());
    // From the end of the text this command goes back to the last stretch, so it is the previous
    // step. The other one then finds nothing after that stretch, which brings the beeps to two.
    Run(2206);
    EXPECT_EQ(mStarts[4], mText->GetSelection().start);
    Run(2205);
    EXPECT_EQ(2, mBeeps);
}

// Before, the placard named the scene of the selection even when the writer had scrolled far
// away from it.
TEST_F(KMScriptPaneCommandsTest, ThePlacardNamesTheSceneInTheMiddleOfTheViewWhenTheSelectionIsOffScreen) {
    std::vector<ScriptTesting::SCParagraph> paragraphs{
        {"INT. HOUSE - DAY", SH}, {"Rain.", A}, {"EXT. ROAD - NIGHT", SH}};
    // The 150 short paragraphs all belong to the second scene and make the text much taller than
    // the view, so there is room to scroll the first scene out of sight.
    for (int i = 0; i < 150; ++i) paragraphs.push_back({"Wind.", A});
    ScriptTesting::FillParagraphs(*mDocument->GetScript(), paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
    // The numbers are set by hand, so the titles expected below do not depend on automatic
    // numbering.
    numbers.SetSceneNumberAt("1", KVPositionSpec(starts[0]));
    numbers.SetSceneNumberAt("2", KVPositionSpec(starts[2]));
    auto* view = dynamic_cast<KMScriptFolioTextView*>(mController->GetTextView());
    ASSERT_NE(nullptr, view);
    KMScriptViewController* controller = view->GetScriptViewController();
    ASSERT_NE(nullptr, controller);
    const std::string prefix = KVString(KVStringID(144, "Korvel")).ToStdString();
    // The caret stays in the first scene for the rest of the test; only the scrolling changes.
    Select(starts[1], starts[1]);
    // With the top of the text in view the selection is on screen, so the placard goes by the
    // selection and names scene 1.
    Display().ScrollToRange(KVScrollable::kRangeAtTop, KVRangeSpec(0, 0));
    EXPECT_EQ(prefix + "1", controller->GetScenePlacardTitle());
    Display().Scroll(0, 6);
    // Events queued by the scrolling are handled before the title is read again. The caret is
    // still in scene 1, so a title of 2 can come only from what is in view.
    QApplication::processEvents();
    EXPECT_EQ(prefix + "2", controller->GetScenePlacardTitle());
}

// Before, clicking the scene placard only asked for a go-to page that nothing showed.
TEST_F(KMScriptPaneCommandsTest, TheScenePlacardOffersTheScenesAndGoesToTheOneChosen) {
    auto* view = dynamic_cast<KMScriptFolioTextView*>(mController->GetTextView());
    ASSERT_NE(nullptr, view);
    KMScriptViewController& controller = *view->GetScriptViewController();
    // A script without any heading comes first: the command must beep and leave the menu empty.
    ScriptTesting::FillParagraphs(*mDocument->GetScript(), {{"Only action.", A}});
    controller.PerformGotoSceneCommand();
    EXPECT_EQ(1, mBeeps);
    EXPECT_TRUE(controller.GetSceneMenu().isEmpty());
    Fill();
    controller.PerformGotoSceneCommand();
    QMenu& menu = controller.GetSceneMenu();
    // One entry for each of the three headings, in script order, so index 1 is paragraph 3. The
    // assertion guards the access by index that follows.
    ASSERT_EQ(3, menu.actions().size());
    // Searches within the item's text, because the entry may show more than the heading itself.
    EXPECT_NE(std::string::npos, menu.actions().at(1)->text().toStdString().find("EXT. GARDEN - NIGHT"));
    menu.actions().at(1)->trigger();
    EXPECT_EQ(mStarts[3], mText->GetSelection().start);
    // The whole heading is selected, up to but not including its break.
    EXPECT_EQ(EndOf(3), mText->GetSelection().end);
    // The command returned with the menu still open, so the test closes it itself.
    menu.close();
}

// The change-element menu of a script view changes the paragraph at the selection of that view's
// text; a secured text keeps its elements.
TEST_F(KMScriptPaneCommandsTest, TheChangeElementMenuChangesTheElementOfTheViewsParagraph) {
    Fill();
    // The delegate takes a position in the script's element list and not an element type. The
    // assertion rules out a negative index, which would mean that the type is not in the list.
    const int character = mDocument->GetScript()->GetElements().IndexOfType(C);
    ASSERT_LE(0, character);
    QMenu menu;
    KMChangeElementMenuDelegate delegate(menu);
    // The secured round goes first, while the paragraph is still action; in the other order it
    // would already be a character paragraph, and the check that it keeps its element would fail.
    for (bool secured : {true, false}) {
        mText->SetReadOnly(secured);
        Select(mStarts[4], mStarts[4]);
        // PerformChangeElement is given only an index and no view, so the script's view is given
        // the focus first, and the queued events are run for it to take effect.
        mController->GetTextView()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        delegate.PerformChangeElement(character);
        EXPECT_EQ(secured ? A : C, mText->GetElementTypeAt(KVRangeSpec(mStarts[4], mStarts[4]))) << secured;
    }
}

}  // namespace
