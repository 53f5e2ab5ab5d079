// The character picker's window: the script's cast sorted by name, the first chosen, OK disabled
// without a cast, the chosen name on OK and nothing on Cancel; and, in the program's assembly,
// the navigator's scenes table adding the column of the character the writer picked.

#include "app/platform/Characters/KMCharacterPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVContextMenuItem.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;
using Delegate = KVCastListDynamicTableDelegate;

// Keeps the list's own order, so comparing the result checks the sorting as well as the names. A
// list without entries gives an empty vector.
std::vector<std::string> Entries(const QComboBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) entries.push_back(list.itemText(i).toStdString());
    return entries;
}

// Holds a two-scene script shown in a script pane. ZED speaks in the first scene, bob and ANNA in
// the second, so the order of speaking differs from the order by name that the tests expect.
class KMCharacterPickerTest : public ScriptTesting::SCScriptFixture {
protected:
    // The services go in before the script is made. After that each object is built on the one
    // before it: the pane on the script, the active-pane scope on the pane.
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPeriodicActionFactory::SetInstance(std::make_unique<KMPeriodicActionFactory>());
        // The preferences live in a file of the fixture's own temporary directory, so each test
        // starts with settings of its own.
        KVPreferencesFactory::SetInstance(
            std::make_unique<KMPreferencesFactory>(mSettings.File("Korvel.ini")));
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVAppScriptPartsFactory::Install();
        mScript = MakeScriptWithSceneList();
        // One cue is in lower case with an extension, "bob (O.S.)". The tests expect it as plain
        // BOB, so changing this text changes what they prove.
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"ZED", C},
                                                 {"Hi.", D},
                                                 {"EXT. PARK - NIGHT", SH},
                                                 {"bob (O.S.)", C},
                                                 {"Yo.", D},
                                                 {"ANNA", C},
                                                 {"Hm.", D}});
        mScript->ScriptChanged();
        // Comes after ScriptChanged, once the paragraphs are in place. A test that fills the
        // script anew repeats both calls in this order.
        mScript->RebuildSceneCastLists();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
    }
    // Takes things down in the reverse order of their making. The scope holds a plain pointer to
    // the pane and the pane one to the script, so releasing the script earlier would leave them
    // pointing at a destroyed object. The services go after their users.
    void TearDown() override {
        mWindow.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVAppScriptPartsFactory::Uninstall();
        KVPrintFactory::Reset();
        KVPeriodicActionFactory::Reset();
        SCScriptFixture::TearDown();
    }

    // Declared before mFactoryScope and therefore destroyed after it, so the directory with the
    // preferences file is still there while that scope ends.
    kvtest::TempDir mSettings;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    // Filled by the navigator test alone. For the others it stays null, and resetting it in
    // TearDown does nothing.
    std::unique_ptr<KMNavigatorWindow> mWindow;
};

TEST_F(KMCharacterPickerTest, TheWindowOffersTheCastByNameAndAnswersTheChoice) {
    // This picker is built but never run, so its title, list and button can be read directly in
    // their opening state.
    KMCharacterPicker picker(mScript.get(), "Show Character");
    EXPECT_EQ(QStringLiteral("Show Character"), picker.windowTitle());
    EXPECT_EQ((std::vector<std::string>{"ANNA", "BOB", "ZED"}), Entries(picker.GetCastList()));
    EXPECT_EQ(0, picker.GetCastList().currentIndex());
    EXPECT_TRUE(picker.GetOKButton().isEnabled());

    // The answer has to be prepared before Pick, which returns the outcome of the window and so
    // leaves no later moment to click. Index 2 of ANNA, BOB, ZED is ZED.
    kvtest::AnswerNextModal<KMCharacterPicker>([](KMCharacterPicker& shown) {
        shown.GetCastList().setCurrentIndex(2);
        QTest::mouseClick(&shown.GetOKButton(), Qt::LeftButton);
    });
    EXPECT_EQ("ZED", KMCharacterPicker::Pick("Show Character", mScript.get()));
    // The choice is moved to BOB before Cancel, so the empty answer shows that a selection alone
    // does not count.
    kvtest::AnswerNextModal<KMCharacterPicker>([](KMCharacterPicker& shown) {
        shown.GetCastList().setCurrentIndex(1);
        QTest::mouseClick(&shown.GetCancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ("", KMCharacterPicker::Pick("Show Character Arc", mScript.get()));
    kvtest::AnswerNextModal<KMCharacterPicker>([](KMCharacterPicker& shown) { shown.reject(); });
    EXPECT_EQ("", KMCharacterPicker::Pick("Show Character", mScript.get()));
    // No answer is prepared here. A window opened for a null script would find nobody to close it.
    EXPECT_EQ("", KMCharacterPicker::Pick("Show Character", nullptr));
}

TEST_F(KMCharacterPickerTest, AScriptWithoutCharactersLeavesNothingToConfirm) {
    // A heading and an action line hold no character cue, so the rebuilt cast is empty.
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH}, {"Rain.", A}});
    mScript->ScriptChanged();
    mScript->RebuildSceneCastLists();
    kvtest::AnswerNextModal<KMCharacterPicker>([](KMCharacterPicker& shown) {
        EXPECT_EQ(0, shown.GetCastList().count());
        EXPECT_FALSE(shown.GetOKButton().isEnabled());
        // Return presses the default button, disabled here: the window stays.
        QTest::keyClick(&shown, Qt::Key_Return);
        EXPECT_TRUE(shown.isVisible());
        // With OK disabled, rejecting is how this answer ends the window and lets Pick return.
        shown.reject();
    });
    EXPECT_EQ("", KMCharacterPicker::Pick("Show Character", mScript.get()));
}

// Before, the program left the scenes table without a picker: "Show Character..." added nothing.
TEST_F(KMCharacterPickerTest, InTheProgramTheScenesTableAddsTheColumnOfThePickedCharacter) {
    KMApplicationParts::Install();
    // The assembly's navigator follows the front window; this one the test's script pane.
    const NVActivePaneScope active(mPane.get());
    mWindow = std::make_unique<KMNavigatorWindow>();
    mWindow->ChooseTab(0);
    // The cast gives null when the first tab's top panel is of another type. The assertion then
    // ends the test before the panel is used.
    auto* panel = dynamic_cast<KMNavTablePanel*>(mWindow->GetTopPanel());
    ASSERT_NE(nullptr, panel);
    KMDynamicTable& table = panel->GetTable();
    // Reads the table anew at each call, so the same lambda serves before and after a column is
    // added.
    const auto columns = [&table] {
        std::vector<std::string> names;
        for (const KVTableColumn& column : table.GetColumns()) names.push_back(column.name);
        return names;
    };
    // The starting columns are counted rather than named, so the test does not depend on which
    // ones the table opens with.
    const std::size_t before = columns().size();
    std::vector<std::string> titles;
    // Index 1 is BOB. The title is kept to show later which command opened which window.
    kvtest::AnswerNextModal<KMCharacterPicker>([&titles](KMCharacterPicker& shown) {
        titles.push_back(shown.windowTitle().toStdString());
        shown.GetCastList().setCurrentIndex(1);
        shown.GetOKButton().click();
    });
    // The picker opens and is answered within this call, so the new column can be checked as soon
    // as it returns.
    table.HeaderMenuItemChosen(KVContextMenuItem(Delegate::kShowCharacter, 0, true, false), "Page");
    ASSERT_EQ(before + 1, columns().size());
    EXPECT_EQ("BOB", columns().back());
    // Leaves the list as it opens, at its first entry ANNA, which gives the column "ANNA'S ARC".
    kvtest::AnswerNextModal<KMCharacterPicker>([&titles](KMCharacterPicker& shown) {
        titles.push_back(shown.windowTitle().toStdString());
        shown.GetOKButton().click();
    });
    table.HeaderMenuItemChosen(KVContextMenuItem(Delegate::kShowCharacterArc, 0, true, false), "Page");
    ASSERT_EQ(before + 2, columns().size());
    EXPECT_EQ("ANNA'S ARC", columns().back());
    EXPECT_EQ((std::vector<std::string>{"Show Character", "Show Character Arc"}), titles);
    // The scene BOB speaks in shows it in his column, the other nothing.
    table.Rebuild();
    // Row 0 is the house scene, where ZED alone speaks. Row 1 is the park scene with the cue "bob
    // (O.S.)", found here under the column name BOB.
    EXPECT_NE(9.0f, table.GetCell(0, "BOB").number);
    EXPECT_EQ(9.0f, table.GetCell(1, "BOB").number);
}

}  // namespace
