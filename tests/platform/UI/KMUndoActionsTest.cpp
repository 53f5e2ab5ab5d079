// The Qt Undo and Redo actions read the undo manager; failures and usage events reach the logs.
#include "platform/UI/KMUndoActions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/UI/KVCommandID.h"
#include "Common/Undo/KVUndoFailureReporter.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "Common/Undo/KVUndoable.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"
#include "tests/support/KVUndoStrings.h"

namespace fs = std::filesystem;

namespace {

// The smallest undoable object: one string, whose earlier values are kept inside the undo actions.
class Document : public KVUndoable {
public:
    KVUndoMgr* GetUndoMgr() override { return &manager; }
    void Type(const std::string& more) {
        KVUndoScope scope(this, "Typing");
        // Has to run before the text changes, because Restore takes its copy at the call. Typing
        // "a" into an empty document stores "", which is what undo brings back.
        SetUndoAction(Restore(text));
        text += more;
    }
    // Undo and redo share this one function: running an action first gives the reverse object an
    // action for the present text, then puts the old text back. With the two steps swapped, redo
    // would restore the text just undone to.
    KVUndoObject::Action Restore(std::string before) {
        return [this, before](KVUndoObject&, KVUndoObject& reverse) {
            reverse.SetAction(Restore(text));
            text = before;
        };
    }
    KVUndoMgr manager;
    std::string text;
};

// Binary mode leaves the "\r\n" line ends as written, which the log checks compare. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KMUndoActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        // Preferences go to a file in the test's own folder, so switching logging or usage events
        // on does not touch the user's settings.
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mHome.File("settings.ini")));
        strings.LoadStringText(kvtest::UndoStringText());
        previousStrings = KVStringResourceMgr::SetOverride(&strings);
        previousReporter =
            KVUndoFailureReporter::SetReporter([this](const std::string& m) { alerts.push_back(m); });
        // Drops a log that an earlier test may have left open, before this test writes to its own
        // folder.
        KVLogStream::Close();
    }
    void TearDown() override {
        // Closed first, while the folder still exists; the fixture's members are destroyed only
        // after TearDown. The string override likewise has to go before the strings it points to.
        KVLogStream::Close();
        KVUndoFailureReporter::SetReporter(std::move(previousReporter));
        KVStringResourceMgr::SetOverride(previousStrings);
        KVPreferencesFactory::Reset();
    }
    fs::path LogsFolder() const { return mHome.Path() / "data/Korvel/Korvel 11/Logs"; }

    kvtest::TempDir mHome;
    // Must follow the folder in declaration order, since its initialiser asks the folder for a
    // path. LogsFolder relies on this redirection.
    kvtest::ScopedEnvironment mDataHome{"XDG_DATA_HOME", mHome.File("data")};
    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* previousStrings = nullptr;
    KVUndoFailureReporter::Reporter previousReporter;
    std::vector<std::string> alerts;
    Document doc;
};

TEST_F(KMUndoActionsTest, ActionsShowWhatTheManagerCanDo) {
    KMUndoActions actions;
    EXPECT_EQ(KVCommandIDs::kUndo, actions.GetUndoAction()->data().toInt());
    EXPECT_EQ(KVCommandIDs::kRedo, actions.GetRedoAction()->data().toInt());
    EXPECT_FALSE(actions.GetUndoAction()->isEnabled());
    EXPECT_EQ("Can't Undo", actions.GetUndoAction()->text().toStdString());

    actions.SetUndoMgr(&doc.manager);
    doc.Type("a");  // "Undo Redo Chnaged" updates the actions
    EXPECT_TRUE(actions.GetUndoAction()->isEnabled());
    EXPECT_EQ("Undo Typing", actions.GetUndoAction()->text().toStdString());
    EXPECT_FALSE(actions.GetRedoAction()->isEnabled());
    EXPECT_EQ("Can't Redo", actions.GetRedoAction()->text().toStdString());
}

TEST_F(KMUndoActionsTest, TriggeringUndoAndRedoRunsTheManager) {
    KMUndoActions actions;
    actions.SetUndoMgr(&doc.manager);
    doc.Type("a");
    // Qt may signal text and enabled state separately, so the test asks for at least one change
    // and not for an exact number.
    QSignalSpy changed(actions.GetRedoAction(), &QAction::changed);
    actions.GetUndoAction()->trigger();
    EXPECT_EQ("", doc.text);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ("Redo Typing", actions.GetRedoAction()->text().toStdString());
    EXPECT_EQ("Can't Undo", actions.GetUndoAction()->text().toStdString());
    actions.GetRedoAction()->trigger();
    EXPECT_EQ("a", doc.text);
    actions.SetUndoMgr(nullptr);
    EXPECT_FALSE(actions.GetUndoAction()->isEnabled());
}

// Before, the log was written from the first start, before the writer had said yes.
TEST_F(KMUndoActionsTest, UndoEventsGoToTheLocalUsageLogOnceTheWriterAllowsIt) {
    KVUsageAnalytics::SetEnabled(false);  // the writer declined at the first launch
    KMUndoActions actions;
    actions.SetUndoMgr(&doc.manager);
    doc.Type("a");
    actions.GetUndoAction()->trigger();
    EXPECT_FALSE(fs::exists(LogsFolder() / KVUsageAnalytics::kLogFileName));
    // Redo puts the step back on the undo side, so that there is something to undo once the log is
    // allowed.
    actions.GetRedoAction()->trigger();
    KVUsageAnalytics::SetEnabled(true);
    actions.GetUndoAction()->trigger();
    const std::string log = ReadFile(LogsFolder() / KVUsageAnalytics::kLogFileName);
    // A record's fields are parted by tabs; this one has two empty fields after the event's name.
    EXPECT_NE(std::string::npos, log.find("\tUndo\t\t\r\n")) << log;

    KVUsageAnalytics::SetEnabled(false);
    actions.GetRedoAction()->trigger();
    // The whole file is compared, so a redo recorded after switching off would show as an extra
    // line.
    EXPECT_EQ(log, ReadFile(LogsFolder() / KVUsageAnalytics::kLogFileName));
}

// Regression: a failing undo cleared the history silently.
TEST_F(KMUndoActionsTest, AFailingUndoIsAlertedAndLogged) {
    KVPreferences().SetBool(KVLogStream::kPreferenceName, true);
    KMUndoActions actions;
    actions.SetUndoMgr(&doc.manager);
    doc.manager.AddUndo(std::make_unique<KVUndoObject>(
        "Paste", [](KVUndoObject&, KVUndoObject&) { throw std::runtime_error("no memory"); }));
    // The step was added straight to the manager, outside any KVUndoScope, so the actions are
    // refreshed by hand. Triggering an action that is still disabled would do nothing.
    actions.Update();
    actions.GetUndoAction()->trigger();
    // Made up of the step's name, "Paste", and the exception's text, "no memory". The alert and
    // the log must carry the same words.
    const std::string message = "Undo Paste failed: no memory. The undo history was cleared.";
    EXPECT_EQ(std::vector<std::string>{message}, alerts);
    EXPECT_FALSE(actions.GetUndoAction()->isEnabled());
    // Closing makes sure that everything written has reached the file before it is read.
    KVLogStream::Close();
    std::string logText;
    // The log's full name is not fixed here, so every file with the prefix is read and joined.
    for (const auto& entry : fs::directory_iterator(LogsFolder()))
        if (entry.path().filename().string().starts_with("Korvel 11 ")) logText += ReadFile(entry.path());
    EXPECT_NE(std::string::npos, logText.find(": " + message + "\r\n")) << logText;
}

}  // namespace
