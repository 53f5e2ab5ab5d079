// The screenplay document's print manager: the print dialog and the question before printing,
// and the state a print sets up around its job and puts back.

#include "script/Print/KVScriptPrintMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"
#include "script/FormatAssistant/KVFormatAssistantOptionsDialog.h"
#include "script/FormatAssistant/KVProofreaderIncrementalActionTaker.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"
#include "tests/script/Print/SCPrintDoubles.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;

class AnsweringPrintDialog : public KVPrintDialog {
public:
    // The count is a reference into the factory, because a dialog lives for one request and the
    // test reads the number afterwards.
    AnsweringPrintDialog(bool answer, int& runs) : mAnswer(answer), mRuns(runs) {}
    bool DoModal(KVPrintSpec&, int) override {
        ++mRuns;
        return mAnswer;
    }

private:
    bool mAnswer;
    int& mRuns;
};

class PrintDialogFactory : public KVCommonDialogFactory {
public:
    bool DoFontDialog() override { return false; }
    std::unique_ptr<KVPrintDialog> CreatePrintDialog(KVDocument*) override {
        // The answer is copied into the dialog when it is created, so a test must set confirm
        // before the manager asks for one.
        return std::make_unique<AnsweringPrintDialog>(confirm, dialogRuns);
    }
    bool confirm = true;
    int dialogRuns = 0;
};

// What the question before printing answers, and what was asked of the factory.
struct FormatAssistantRecord {
    // The defaults describe a user who prints at once and ticks nothing; a test changes just the
    // answers it is about.
    int preScanAnswer = KVPreScanDialogImp::kPrintNow;
    bool dontAskAgain = false;
    bool formatAssistantOff = false;
    int questions = 0;
    int windowsShown = 0;
    int optionsAnswer = KVFormatAssistantOptionsDialogImp::kCancel;
    // The two settings as the options dialog had them when it ran, scan first and ask second.
    std::vector<bool> optionsShown;
};

class AnsweringPreScan : public KVPreScanDialogImp {
public:
    // Holds a reference to the fixture's record, so an answer changed after the factory was
    // installed still counts.
    explicit AnsweringPreScan(FormatAssistantRecord& record) : mRecord(record) {}
    int DoModal() override {
        ++mRecord.questions;
        return mRecord.preScanAnswer;
    }
    bool IsDontAskAgainOn() const override { return mRecord.dontAskAgain; }
    bool IsFormatAssistantOn() const override { return mRecord.formatAssistantOff; }

private:
    FormatAssistantRecord& mRecord;
};

class AnsweringOptions : public KVFormatAssistantOptionsDialogImp {
public:
    explicit AnsweringOptions(FormatAssistantRecord& record) : mRecord(record) {}
    int DoModal() override {
        // Taken when the dialog runs, so it shows what the caller had set by then; settings passed
        // later would not appear.
        mRecord.optionsShown = {mScan, mAsk};
        return mRecord.optionsAnswer;
    }
    void SetScanBeforePrinting(bool on) override { mScan = on; }
    void SetAlwaysAskBeforePrinting(bool on) override { mAsk = on; }
    bool GetScanBeforePrinting() const override { return mScan; }
    bool GetAlwaysAskBeforePrinting() const override { return mAsk; }

private:
    FormatAssistantRecord& mRecord;
    bool mScan = false;
    bool mAsk = false;
};

class RecordingFormatAssistantFactory : public KVFormatAssistantFactory {
public:
    explicit RecordingFormatAssistantFactory(FormatAssistantRecord& record) : mRecord(record) {}
    // Counts the request and opens nothing, so a test can tell that a scan led to the assistant's
    // window.
    void ShowFormatAssistant() override { ++mRecord.windowsShown; }
    std::unique_ptr<KVFormatAssistantOptionsDialogImp> CreateOptionsDialog() override {
        return std::make_unique<AnsweringOptions>(mRecord);
    }
    std::unique_ptr<KVPreScanDialogImp> CreatePreScanDialog() override {
        return std::make_unique<AnsweringPreScan>(mRecord);
    }

private:
    FormatAssistantRecord& mRecord;
};

class NumberedString : public KVStringResourceImp {
public:
    using KVStringResourceImp::KVStringResourceImp;
    // The text is made from the id, so an alert can be recognised without real resources: id 237
    // reads "string 237".
    std::string GetString() const override { return "string " + std::to_string(GetID()); }
};

class NumberedStringFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        return std::make_unique<NumberedString>(id);
    }
};

class KVScriptPrintMgrTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        auto dialogs = std::make_unique<PrintDialogFactory>();
        // Keeps a plain pointer before the ownership moves on in the next line. It serves the
        // tests to set the answer and read the count, and is good until the factory is reset in
        // TearDown.
        mDialogs = dialogs.get();
        KVCommonDialogFactory::SetInstance(std::move(dialogs));
        KVFormatAssistantFactory::SetInstance(std::make_unique<RecordingFormatAssistantFactory>(mAssistant));
        KVStringResourceFactory::SetInstance(std::make_unique<NumberedStringFactory>());
        KVFolioPrinterFactory::SetInstance(std::make_unique<SCRecordingPrinterFactory>(mLog));
        // Alerts are answered with 0 and not shown, so no test waits for a user.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        // Print errors go into the same list as the alerts, so an empty list means that neither
        // kind was raised.
        mPreviousReporter = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mAlerts.push_back(message); });
        // Created after the factories are in place, so anything the document or its manager asks
        // of them reaches the doubles.
        mScriptDocument = std::make_unique<KVSPDocument>();
        mText = mScriptDocument->GetText();
        mText->SetPaperSize(8.5, 11.0);
        mText->SetPageView();
        // The log knows texts by address; with this entry a drawn page reads "script@0" and not
        // "?@0".
        mLog.names = {{mText, "script"}};
    }
    void TearDown() override {
        // The finder is static, and one test installs a lambda that refers to its own local cases.
        // It must not outlive that test.
        KVProofreaderIncrementalActionTaker::SetProblemFinder(nullptr);
        // The installed reporter and presenter both capture this fixture, so the previous ones go
        // back before it is destroyed.
        KVPrintErrorReporter::SetReporter(mPreviousReporter);
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        // The document goes while the factories are still the doubles, and mText points into it,
        // so nothing may use mText from here on.
        mScriptDocument.reset();
        KVPrintPrefs::GetInstance().Reset();
        KVFolioPrinterFactory::Reset();
        KVStringResourceFactory::Reset();
        KVFormatAssistantFactory::Reset();
        KVCommonDialogFactory::Reset();
        SCScriptFixture::TearDown();
    }

    // Each manager gets its own print settings, but they all write to the fixture's one log.
    KVScriptPrintMgr MakeManager(bool toFile = false) {
        return KVScriptPrintMgr(RecordingSpec(mLog, toFile), *mScriptDocument);
    }

    PrintDialogFactory* mDialogs = nullptr;
    FormatAssistantRecord mAssistant;
    SCPrintLog mLog;
    std::vector<std::string> mAlerts;
    KVDialogUtils::Presenter mPreviousPresenter;
    KVPrintErrorReporter::Reporter mPreviousReporter;
    std::unique_ptr<KVSPDocument> mScriptDocument;
    // Belongs to mScriptDocument.
    KVSPText* mText = nullptr;
};

TEST_F(KVScriptPrintMgrTest, ACancelledDialogAsksNothingMoreAndPrintsNothing) {
    mDialogs->confirm = false;
    KVScriptPrintMgr manager = MakeManager();
    EXPECT_FALSE(manager.PrintWithDialog());
    EXPECT_EQ(1, mDialogs->dialogRuns);
    // The question before printing comes after the dialog, so a cancel there must leave it
    // unasked.
    EXPECT_EQ(0, mAssistant.questions);
    EXPECT_TRUE(mLog.entries.empty());
}

// The question before printing: print now, or scan first and print only when the scan finds nothing.
TEST_F(KVScriptPrintMgrTest, TheQuestionBeforePrintingDecidesWhetherThePrintGoesOn) {
    struct Case {
        const char* what;
        int answer;
        bool problemFound;
        bool formatAssistantOff;
        bool goesOn;
        int windowsShown;
        std::vector<std::string> alerts;
    };
    // "Print now" is given a script with a problem on purpose: a scan run by mistake would open
    // the window and stop the print. "Closed" likewise has the assistant's box ticked, so an alert
    // would show that the box was taken after all.
    const std::vector<Case> cases = {
        {"print now", KVPreScanDialogImp::kPrintNow, true, false, true, 0, {}},
        {"scan, nothing found", KVPreScanDialogImp::kScan, false, false, true, 0, {}},
        {"scan, a problem found", KVPreScanDialogImp::kScan, true, false, false, 1, {}},
        // Closed by Escape or its close button: neither the scan nor the print runs (before, it
        // scanned), and the boxes are not taken.
        {"closed", KVPreScanDialogImp::kClosed, true, true, false, 0, {}},
        {"print now, the assistant turned off",
         KVPreScanDialogImp::kPrintNow,
         false,
         true,
         true,
         0,
         {"string 237"}},
    };
    for (const Case& c : cases) {
        // Assigned in place, because the installed factory refers to this very object. It also
        // clears the counts, so each case starts from 0.
        mAssistant = FormatAssistantRecord{};
        mAssistant.preScanAnswer = c.answer;
        mAssistant.formatAssistantOff = c.formatAssistantOff;
        mAlerts.clear();
        // A finder answers the offset of a problem, or -1 when there is none.
        KVProofreaderIncrementalActionTaker::SetProblemFinder(
            [&c](KVSPText&, int offset) { return c.problemFound ? offset + 3 : -1; });
        KVScriptPrintMgr manager = MakeManager();
        EXPECT_EQ(c.goesOn, manager.ShowPrintDialog()) << c.what;
        // Every case asks exactly once, whatever the answer is.
        EXPECT_EQ(1, mAssistant.questions) << c.what;
        EXPECT_EQ(c.windowsShown, mAssistant.windowsShown) << c.what;
        EXPECT_EQ(c.alerts, mAlerts) << c.what;
    }
}

TEST_F(KVScriptPrintMgrTest, AScanThatFindsAProblemPutsTheCaretAtTheStart) {
    FillParagraphs(*mScriptDocument->GetScript(), {{"Some action.", KVElementTypes::kAction}});
    // The caret starts at 5 and the finder below answers 4, so a caret found at 0 was neither left
    // in place nor moved to the problem.
    mText->SetSelection(KVRangeSpec(5), KVFolioText::CaretDisplay::kShown);
    KVProofreaderIncrementalActionTaker::SetProblemFinder([](KVSPText&, int) { return 4; });
    // False tells the caller not to go on with the print.
    EXPECT_FALSE(KVProofreaderIncrementalActionTaker(*mText).Run());
    EXPECT_EQ((KVGenericRange<int>{0, 0}), mText->GetRange(KVSelectionRangeSpec()));
    EXPECT_EQ(1, mAssistant.windowsShown);
}

TEST_F(KVScriptPrintMgrTest, WithoutChecksInstalledEveryScriptMayPrint) {
    // SetUp installs no finder and TearDown clears the one a test set, so there is nothing to
    // search with and the scan passes.
    EXPECT_TRUE(KVProofreaderIncrementalActionTaker(*mText).Run());
    EXPECT_EQ(0, mAssistant.windowsShown);
}

TEST_F(KVScriptPrintMgrTest, TheOptionsDialogShowsTheStoredSettingsAndAnswersItsButton) {
    // Both buttons are tried, since an answer of OK alone would not show that Cancel is told apart
    // from it.
    for (int answer : {KVFormatAssistantOptionsDialogImp::kCancel, KVFormatAssistantOptionsDialogImp::kOK}) {
        KVFormatAssistantOptionsDialog dialog;
        mAssistant.optionsAnswer = answer;
        EXPECT_EQ(answer == KVFormatAssistantOptionsDialogImp::kOK, dialog.Run());
        // The expected order, scan and then ask, must match the one in which the double records
        // them.
        EXPECT_EQ((std::vector<bool>{KVPrintPrefs::GetRunFormatAssistant(),
                                     KVPrintPrefs::GetRunFormatAssistantAsk()}),
                  mAssistant.optionsShown);
    }
}

TEST_F(KVScriptPrintMgrTest, PrintingSetsTheTextUpForTheJobAndPutsItBack) {
    FillParagraphs(*mScriptDocument->GetScript(), {{"Some action.", KVElementTypes::kAction}});
    // SwitchTheme answers the theme it replaces. That name is kept for the end of the test, and
    // file mode becomes the theme the print has to bring back.
    const std::string theme = mText->SwitchTheme(KVThemes::kFileMode);
    std::vector<std::string> seen;
    // The state is set for the length of the job, so it can be seen just from inside it. The hook
    // runs while a page is being drawn and notes the three conditions as one line.
    mLog.onPage = [&](KVFolioText&, int) {
        seen.push_back(std::string(mText->IsPrinting() ? "printing" : "not printing") +
                       (mText->IsPrintingToFile() ? ", to a file" : ", to a printer") +
                       (mText->GetScriptNoteMgr().IsHidden() ? ", notes hidden" : ", notes shown"));
    };
    KVScriptPrintMgr manager = MakeManager(true);
    EXPECT_TRUE(manager.Print());
    // A single entry also shows that the short script was drawn as one page.
    EXPECT_EQ(std::vector<std::string>{"printing, to a file, notes hidden"}, seen);
    // The paper is the script's page size in points.
    EXPECT_EQ((std::vector<KVGenericRect<int>>{{0, 0, 612, 792}}), mLog.paperSizes);
    // The same three conditions the hook noted must all be undone once Print has returned.
    EXPECT_FALSE(mText->IsPrinting());
    EXPECT_FALSE(mText->IsPrintingToFile());
    EXPECT_FALSE(mText->GetScriptNoteMgr().IsHidden());
    // One call does two things: its answer proves that file mode is in force again after the
    // print, and its argument puts back the theme from before the test.
    EXPECT_EQ(KVThemes::kFileMode, mText->SwitchTheme(theme));
    EXPECT_TRUE(mAlerts.empty());
}

}  // namespace
