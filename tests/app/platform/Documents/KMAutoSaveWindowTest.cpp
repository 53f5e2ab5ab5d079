// Automatic saving of a script typed into its window, on a manual clock and a timer the test
// fires once a second: a modified script with a file is saved (after the question when asked)
// once the interval has passed, and not before; an unchanged one is left alone; the settings
// last from one run of the program to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Core/KVClock.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Document/KVAutoSaveMgr.h"
#include "Common/Document/KVDocument.h"
#include "Common/Events/KVKeyboardState.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/Document/KMDocument.h"
#include "tests/Common/Document/KVAutoSaveTestSupport.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVManualClockScope.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Show = KMKorvelDocument::Show;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KMAutoSaveWindowTest : public ::testing::Test {
protected:
    KMAutoSaveWindowTest() {
        KVKeyboardState::SetNoKeyHeldDown(true);
        KVAutoSaveDialogFactory::SetInstance(std::make_unique<kvautosavetest::FakeDialogFactory>(mQuestion));
    }
    ~KMAutoSaveWindowTest() override { KVAutoSaveDialogFactory::Reset(); }

    // A script in a shown window whose file is `name` in the test's folder; typed into when asked.
    KMKorvelDocument& OpenScript(const std::string& name, bool typeInto) {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        document->SetFileURL(mFolder.File(name));
        auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        controller.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
        if (typeInto) {
            KMFolioTextView* view = controller.GetTextView();
            QTest::keyClicks(view, "int. hall - night");
            QTest::keyClick(view, Qt::Key_Return);
            QTest::keyClicks(view, "Rain falls.");
        }
        QApplication::processEvents();
        return *document;
    }
    static bool IsModified(KMKorvelDocument& document) {
        return document.GetMacDocument()->GetCoreDocument()->IsModified();
    }
    // The user idle for `seconds`: the clock moves a second at a time and the timer fires.
    void Idle(KVAutoSaveMgr& manager, int seconds) {
        KVPeriodicActionInvoker timer(manager);
        for (int i = 0; i < seconds; ++i) {
            mClock->Advance(KVClock::kTicksPerSecond);
            timer.Fire();
        }
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
    // The keys an earlier test typed on the steady clock lie in the manual clock's future: the
    // last event starts at the manual clock's time, and both are back at the end.
    kvtest::ManualClockScope mClockScope;
    KVManualClock* mClock = &mClockScope.Clock();
    kvautosavetest::DialogScript mQuestion;
};

// Before, the platform's timers were installed after the first service had asked for one, so the
// manager's timer never fired and nothing was ever saved or asked.
TEST_F(KMAutoSaveWindowTest, ATypedScriptIsSavedOnceTheIntervalHasPassedWithAndWithoutTheQuestion) {
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask ? "asking" : "not asking");
        mQuestion = {};
        const std::string name = ask ? "Asked.kvx" : "Unasked.kvx";
        KMKorvelDocument& document = OpenScript(name, true);
        ASSERT_TRUE(IsModified(document));
        KVAutoSaveMgr manager;
        manager.SetEnabled(true);
        manager.SetInterval(3);
        manager.SetAskBeforeSaving(ask);
        Idle(manager, 3 * 60 - 1);
        EXPECT_FALSE(std::filesystem::exists(mFolder.File(name)));
        EXPECT_EQ(0, mQuestion.runs);
        Idle(manager, 10);
        EXPECT_EQ(ask ? 1 : 0, mQuestion.runs);
        EXPECT_FALSE(IsModified(document));
        EXPECT_NE(std::string::npos, ReadFile(mFolder.File(name)).find("Rain falls."));
        document.Close();
    }
}

TEST_F(KMAutoSaveWindowTest, AnUnchangedScriptIsNeitherSavedNorAskedAbout) {
    OpenScript("Unchanged.kvx", false);
    KVAutoSaveMgr manager;
    manager.SetEnabled(true);
    manager.SetInterval(3);
    manager.SetAskBeforeSaving(true);
    Idle(manager, 4 * 60);
    EXPECT_EQ(0, mQuestion.runs);
    EXPECT_FALSE(std::filesystem::exists(mFolder.File("Unchanged.kvx")));
}

TEST_F(KMAutoSaveWindowTest, TheChosenIntervalHoldsAfterARestart) {
    {
        KVAutoSaveMgr before;
        before.SetEnabled(true);
        before.SetInterval(3);
        before.SetAskBeforeSaving(false);
    }
    KMKorvelDocument& document = OpenScript("Restarted.kvx", true);
    KVAutoSaveMgr after;
    EXPECT_EQ(3, after.GetInterval());
    EXPECT_FALSE(after.GetAskBeforeSaving());
    Idle(after, 3 * 60 + 10);
    EXPECT_EQ(0, mQuestion.runs);
    EXPECT_FALSE(IsModified(document));
    EXPECT_TRUE(std::filesystem::exists(mFolder.File("Restarted.kvx")));
}

}  // namespace
