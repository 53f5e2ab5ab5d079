// The format assistant's floating window over the program's front script: Next walks the
// problems, Fix corrects one as one undo step, Ignore skips it, the rule boxes switch the checks;
// and a print with the format check on stops at the first problem and shows it in the window.

#include "app/platform/FormatAssistant/KMFormatAsstController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Print/KVPrintMgr.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/FormatAssistant/KMFormatAssistantFactory.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Rule = KVProofreader::Rule;

class DiscardingPrompt : public KMSaveChangesPrompt {
public:
    Answer AskToSave(const std::string&) override { return Answer::kDontSave; }
    void ReportSaveFailed(const std::string&) override {}
};

class KMFormatAsstControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMSaveChangesPrompt::SetInstance(std::make_unique<DiscardingPrompt>());
        // The front window as the program's launch follows it.
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        mRunCheck = KVPrintPrefs::GetRunFormatAssistant();
        mAsk = KVPrintPrefs::GetRunFormatAssistantAsk();
        ForgetRules();
        mController = &apptest::OpenActiveScriptWindow();
        mDocument = mController->GetKVSPDocument();
        ASSERT_NE(nullptr, mDocument);
    }
    void TearDown() override {
        if (KMFormatAsstController* window = KMFormatAssistantFactory::GetWindow()) window->close();
        KVFormatAssistantFactory::Reset();
        ForgetRules();
        KVPrintPrefs::SetRunFormatAssistant(mRunCheck);
        KVPrintPrefs::SetRunFormatAssistantAsk(mAsk);
        KVDisplayMgr::Reset();
    }
    static void ForgetRules() {
        KVPreferences preferences;
        for (const Rule rule : KVProofreader::kCheckOrder)
            preferences.RemoveValue(KVProofreader::GetRuleKey(rule));
    }

    void Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mDocument->GetScript(), paragraphs);
        mDocument->ClearAll();
    }
    std::vector<int> Starts() {
        return ScriptTesting::ParagraphStarts(ScriptTesting::ParagraphsOf(*Script()));
    }
    KVScript* Script() { return mDocument->GetScript(); }
    KVSPText& Text() { return *mDocument->GetText(); }

    // The window as the menu item opens it.
    KMFormatAsstController& Open() {
        mController->PerformCommand(KVDocumentCommandTable::kFormatAssistant);
        KMFormatAsstController* window = KMFormatAssistantFactory::GetWindow();
        EXPECT_NE(nullptr, window);
        return *window;
    }

    apptest::DocumentEnvironment mEnvironment;
    KMScriptWindowController* mController = nullptr;
    KVSPDocument* mDocument = nullptr;
    bool mRunCheck = true;
    bool mAsk = true;
};

std::string TextOf(const QLabel& label) {
    return label.text().toStdString();
}

TEST_F(KMFormatAsstControllerTest, TheMenuItemOpensTheWindowAtTheFirstProblemFromTheCaret) {
    Fill({{"INT. HALL - DAY", SH}, {" Rain.", A}, {"ANN", C}, {"Rain again.", A}});
    Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    KMFormatAsstController& window = Open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Qt::Tool, window.windowType());
    EXPECT_FALSE(window.isModal());
    // No stored rules: every box is ticked.
    for (const Rule rule : KVProofreader::kCheckOrder) EXPECT_TRUE(window.GetRuleBox(rule).isChecked());
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), TextOf(window.GetProblemText()));
    EXPECT_EQ(KVProofreader::GetCorrectionText(Rule::kNoInitialSpace), TextOf(window.GetCorrectionText()));
    EXPECT_FALSE(TextOf(window.GetProblemText()).empty());
    EXPECT_TRUE(window.GetFixButton().isEnabled());
    EXPECT_TRUE(window.GetIgnoreButton().isEnabled());
    EXPECT_TRUE(window.GetNextButton().isEnabled());
    const std::vector<int> starts = Starts();
    const KVGenericRange<int> problem{starts[1], starts[2] - 1};
    EXPECT_EQ(problem, Text().GetSelection());

    // Fix removes the space as one undo step and goes on to the cue without a speech.
    QTest::mouseClick(&window.GetFixButton(), Qt::LeftButton);
    EXPECT_EQ("Rain.", ScriptTesting::ParagraphsOf(*Script())[1].text);
    EXPECT_EQ(1U, mDocument->GetUndoCount());
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kCharHaveDlg), TextOf(window.GetProblemText()));
    // Ignore passes over it; the walk ends.
    QTest::mouseClick(&window.GetIgnoreButton(), Qt::LeftButton);
    EXPECT_EQ(KVProofreader::GetEndText(), TextOf(window.GetProblemText()));
    EXPECT_EQ(KVProofreader::GetNoCorrectionText(), TextOf(window.GetCorrectionText()));
    EXPECT_FALSE(window.GetFixButton().isEnabled());
    EXPECT_FALSE(window.GetIgnoreButton().isEnabled());
    EXPECT_FALSE(window.GetNextButton().isEnabled());
    // A rule switched on enables Next again, and is kept for the next run.
    window.GetRuleBox(Rule::kNoEmptyElement).setChecked(false);
    EXPECT_FALSE(window.GetNextButton().isEnabled());
    window.GetRuleBox(Rule::kNoEmptyElement).setChecked(true);
    EXPECT_TRUE(window.GetNextButton().isEnabled());
    window.GetRuleBox(Rule::kCharHaveDlg).setChecked(false);
    EXPECT_FALSE(KVProofreader::Rules::Load().IsOn(Rule::kCharHaveDlg));
    QTest::mouseClick(&window.GetNextButton(), Qt::LeftButton);
    EXPECT_EQ(KVProofreader::GetEndText(), TextOf(window.GetProblemText()));
    mDocument->Undo();
    EXPECT_EQ(" Rain.", ScriptTesting::ParagraphsOf(*Script())[1].text);
}

// Tag mode is off while the window is open and comes back when it closes.
TEST_F(KMFormatAsstControllerTest, TagModeIsOffWhileTheWindowIsOpen) {
    KVTagMode::SetAllowed(true);
    KVTagMode::SetOn(true);
    ASSERT_TRUE(KVTagMode::IsOn());
    KMFormatAsstController& window = Open();
    EXPECT_FALSE(KVTagMode::IsOn());
    window.close();
    EXPECT_TRUE(KVTagMode::IsOn());
    KVTagMode::Reset();
}

// The window forgets its walk when it stops being the active window, and drops the script's
// text when the script window closes: Next then does nothing.
TEST_F(KMFormatAsstControllerTest, ClosingTheScriptLeavesTheWindowWithNothingToDo) {
    Fill({{"INT. HALL - DAY", SH}, {" Rain.", A}});
    KMFormatAsstController& window = Open();
    ASSERT_NE(nullptr, window.GetProofreader());
    window.ResignActive();
    EXPECT_TRUE(TextOf(window.GetProblemText()).empty());
    EXPECT_FALSE(window.GetNextButton().isEnabled());
    window.Reload();
    EXPECT_TRUE(window.GetNextButton().isEnabled());
    KMDocumentController::GetShared().CloseAllDocuments();
    mDocument = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(nullptr, window.GetProofreader());
    EXPECT_FALSE(window.GetNextButton().isEnabled());
    window.Next();
    window.Fix();
    window.Ignore();
    EXPECT_TRUE(TextOf(window.GetProblemText()).empty());
}

// Printing with the format check on (and no question first): a script with a problem does not
// print; its caret goes to the start and the window shows the first problem. A clean script prints.
TEST_F(KMFormatAsstControllerTest, PrintingWithTheCheckOnStopsAtTheFirstProblem) {
    KVPrintPrefs::SetRunFormatAssistant(true);
    KVPrintPrefs::SetRunFormatAssistantAsk(false);
    kvtest::TempDir folder;
    auto* spec = dynamic_cast<KMPrintSpec*>(mDocument->GetPrintSpec().GetImp());
    ASSERT_NE(nullptr, spec);
    spec->GetPrintInfo()->SetOutputFile(QString::fromStdString(folder.File("script.pdf")));
    struct Case {
        const char* what;
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        bool goesOn;
    };
    const std::vector<Case> cases = {
        {"a clean script", {{"INT. HALL - DAY", SH}, {"ANN", C}, {"Hi.", D}}, true},
        {"a speech without its cue", {{"INT. HALL - DAY", SH}, {"Rain.", A}, {"Hi.", D}}, false},
    };
    for (const Case& c : cases) {
        Fill(c.paragraphs);
        const int end = Text().GetTextLength();
        Text().SetSelection(KVRangeSpec(end), KVFolioText::CaretDisplay::kShown);
        kvtest::AnswerNextModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
        const std::unique_ptr<KVPrintMgr> printer = mDocument->CreatePrintManager();
        EXPECT_EQ(c.goesOn, printer->ShowPrintDialog()) << c.what;
        KMFormatAsstController* window = KMFormatAssistantFactory::GetWindow();
        if (c.goesOn) {
            EXPECT_TRUE(!window || !window->isVisible()) << c.what;
            EXPECT_EQ((KVGenericRange<int>{end, end}), Text().GetSelection()) << c.what;
            continue;
        }
        ASSERT_NE(nullptr, window) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
        EXPECT_EQ(KVProofreader::GetProblemText(Rule::kCharPrecedeDlg), TextOf(window->GetProblemText()))
            << c.what;
        EXPECT_FALSE(window->GetFixButton().isEnabled()) << c.what;
        const std::vector<int> starts = Starts();
        EXPECT_EQ(starts[2], Text().GetSelection().start) << c.what;
    }
}

// Before, a problem under the floating window stayed hidden behind it.
TEST_F(KMFormatAsstControllerTest, TheWindowMovesOffTheProblemItShows) {
    Fill({{"INT. HALL - DAY", SH}, {" Rain.", A}, {"ANN", C}, {"Hi.", D}});
    Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    KMFormatAsstController& window = Open();
    QApplication::processEvents();
    const auto findFromTop = [&] {
        Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
        window.Next();
        QApplication::processEvents();
    };
    findFromTop();
    const QRect problem = window.GetSelectionFrame();
    ASSERT_FALSE(problem.isEmpty());
    // The writer puts the window over the problem; Find Next from the top shows it again.
    window.move(problem.left(), problem.top() - 10);
    QApplication::processEvents();
    ASSERT_TRUE(window.frameGeometry().intersects(problem));
    findFromTop();
    ASSERT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), TextOf(window.GetProblemText()));
    EXPECT_EQ(problem, window.GetSelectionFrame());
    EXPECT_FALSE(window.frameGeometry().intersects(problem));
    // A window clear of the problem stays where it is.
    const QPoint clear = window.pos();
    findFromTop();
    EXPECT_EQ(clear, window.pos());
}

// Another window becoming the active one clears the problem shown; coming back walks anew with a
// new proofreader, which has forgotten the problems ignored before.
TEST_F(KMFormatAsstControllerTest, ComingBackToTheWindowWalksAnew) {
    Fill({{"INT. HALL - DAY", SH}, {" Rain.", A}, {"Sun.", A}});
    Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    KMFormatAsstController& window = Open();
    ASSERT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), TextOf(window.GetProblemText()));
    window.Ignore();
    EXPECT_EQ(KVProofreader::GetEndText(), TextOf(window.GetProblemText()));
    window.ResignActive();
    EXPECT_TRUE(TextOf(window.GetProblemText()).empty());
    EXPECT_TRUE(TextOf(window.GetCorrectionText()).empty());
    EXPECT_FALSE(window.GetIgnoreButton().isEnabled());
    EXPECT_FALSE(window.GetNextButton().isEnabled());
    window.Reload();
    EXPECT_NE(nullptr, window.GetProofreader());
    EXPECT_TRUE(window.GetNextButton().isEnabled());
    EXPECT_FALSE(window.GetFixButton().isEnabled());
    Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    window.Next();
    EXPECT_EQ(KVProofreader::GetProblemText(Rule::kNoInitialSpace), TextOf(window.GetProblemText()));
}

}  // namespace
