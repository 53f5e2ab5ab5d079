// The program's assembly: every seam a library declares is filled once the program has started as
// its entry starts it, and what the assembly fills behaves as the program needs it to.
#include "app/platform/Shell/KMApplicationParts.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVSeams.h"
#include "Common/Fonts/KVFontDesc.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVStoryMapCommands.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Shell/KMEntryPoint.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Tagging/KMNavTagsPane.h"
#include "app/platform/Tagging/KMTaggingTables.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "boards/StoryMap/KVStoryMapCommandHandler.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVRebuildNavigator.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"
#include "tagging/Undo/KVTagsUndo.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/support/KVSeamSwap.h"

namespace {

// The seams the program leaves open still, each a fault of the running program; none now. The
// list only shrinks: a seam filled fails this test until it leaves the list, and a seam added
// without its part in the assembly fails it at once.
const std::vector<std::string> kStillOpen = {};

bool IsDeclared(const std::string& name) {
    const std::vector<KVSeams::Seam> seams = KVSeams::GetAll();
    return std::any_of(seams.begin(), seams.end(),
                       [&name](const KVSeams::Seam& seam) { return seam.name == name; });
}

}  // namespace

// Started as the program's entry starts it (the Qt application's assembly, then the application
// object the entry makes, launched as will-finish-launching launches it), the program leaves no
// declared seam open but those listed above: a seam added without its part in the assembly fails
// here.
TEST(KMApplicationPartsTest, EverySeamTheLibrariesDeclareIsFilledOnceTheProgramHasStarted) {
    KMApplicationParts::Install();
    {
        const std::unique_ptr<KMKorvelApp> app = KMEntryPoint::CreateApplicationObject({"korvel"});
        app->Launch();
        EXPECT_EQ(KVSeams::GetUnfilled(), kStillOpen);
    }
    // The launch made the display manager, which would follow the windows of the tests after and
    // tell their application delegates of every window they open: it goes with the application.
    KVAbstractSingleton<KVDisplayMgr>::Reset();
    // The libraries' seams are listed from the start, whichever of them is filled.
    for (const char* name : {"tagging.KVTagsUndo.Refresh", "app.KVDisplayMgr",
                             "Common.KVDialogUtils.Presenter", "navigator.KVNavigatorSingleton.WindowMaker",
                             "script.KVScriptPartsFactory", "script.KVSmartTypeHooks.Manager"})
        EXPECT_TRUE(IsDeclared(name)) << name;
}

// Before, the display manager followed the windows only from the end of the program's launch and
// the navigator's active pane, the story map's commands and the buffered messages came with the
// application object's start: a test or a benchmark on the assembly alone had a smaller program
// than the one the writer runs.
TEST(KMApplicationPartsTest, TheAssemblyAloneGivesWhatTheApplicationObjectsStartGaveBefore) {
    KVDisplayMgr::Reset();
    KMApplicationParts::Install();
    const std::vector<std::string> open = KVSeams::GetUnfilled();
    for (const char* name : {"app.KVDisplayMgr", "navigator.KVNavigatorPanes.ActivePaneSource",
                             "boards.KVStoryMapCommandHandler.Installed"})
        EXPECT_EQ(0, std::count(open.begin(), open.end(), name)) << name;
    // The story map's menu runs the target length and Hide Story Map through the handler.
    const KVStoryMapCommandHandler* handler = KVStoryMapCommandHandler::Get();
    EXPECT_NE(nullptr, dynamic_cast<const KVStoryMapCommands*>(handler));
    ASSERT_NE(nullptr, handler);
    EXPECT_TRUE(handler->HandlesCommand(KVStoryMapDisplayBoard::kTargetLengthCommand));
    EXPECT_TRUE(handler->HandlesCommand(KVStoryMapDisplayBoard::kHideStoryMapCommand));
    EXPECT_FALSE(handler->HandlesCommand(KVStoryMapDisplayBoard::kShowCommand));
    // The buffered messages run with or without the navigator window.
    const std::weak_ptr<KVRebuildNavigator> buffering = KVRebuildNavigator::GetShared();
    EXPECT_FALSE(buffering.expired());
    // The display manager is made at once (the story map strip's tests find that it follows the
    // document windows); installed again, the assembly keeps it, with its front window.
    KMDisplayMgr* displays = dynamic_cast<KMDisplayMgr*>(KVDisplayMgr::PeekInstance());
    ASSERT_NE(nullptr, displays);
    KMApplicationParts::Install();
    EXPECT_EQ(displays, KVDisplayMgr::PeekInstance());
}

// A test's stand-in in a seam goes back to the program's part at the end of its scope.
TEST(KMApplicationPartsTest, AStandInInASeamGivesWayToTheProgramsPartAfterItsScope) {
    KMApplicationParts::Install();
    std::vector<std::string> open = KVSeams::GetUnfilled();
    ASSERT_EQ(std::count(open.begin(), open.end(), "tagging.KVTagsUndo.Refresh"), 0);
    {
        const kvtest::SeamSwap standIn(&KVTagsUndo::SetRefresh, KVTagsUndo::Refresh{});
        std::vector<std::string> withStandIn = KVSeams::GetUnfilled();
        std::erase(withStandIn, "tagging.KVTagsUndo.Refresh");
        EXPECT_EQ(withStandIn, open);
        EXPECT_NE(KVSeams::GetUnfilled(), open);
    }
    EXPECT_EQ(KVSeams::GetUnfilled(), open);
}

namespace {

// A script with a tag manager in a window of its own, its tag display the front window's, and
// the tags pane over it, on the program's parts.
class TagsUndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMApplicationParts::Install();
        // The application object installs the script parts when it starts.
        KVAppScriptPartsFactory::Install();
        mShell = std::make_unique<apptest::StandInShell>();
        ASSERT_NE(nullptr, Script().GetTagManager());
        Manager().Clear();
        Manager().AddCategoryWithNewId("Props", KVFontDesc());
        mDisplay = std::make_unique<KVTagDisplayMgr>(&Script());
        KVTagDisplayMgr::SetActive(mDisplay.get());
        mDisplay->Rebuild();
        KVTagMode::Reset();
        mShell->GetDocument().ClearAll();
        mPane = std::make_unique<KMNavTagsPane>();
    }
    void TearDown() override {
        mPane.reset();
        KVTagMode::Reset();
        KVTagDisplayMgr::SetActive(nullptr);
        mDisplay.reset();
        mShell.reset();
        KVAppScriptPartsFactory::Uninstall();
    }

    KVScript& Script() { return *mShell->GetDocument().GetScript(); }
    KVTagManager& Manager() { return *Script().GetTagManager(); }

    std::unique_ptr<apptest::StandInShell> mShell;
    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    std::unique_ptr<KMNavTagsPane> mPane;
};

}  // namespace

// Before, the tag undo record's refresh was filled only by tests: after a category was added and
// undone the tag display still listed it, and the tag editor's tables, reading it back as null,
// ended the program as soon as tag mode and a selection opened them.
TEST_F(TagsUndoTest, UndoingAnAddedCategoryLeavesTheTagDisplayWithTheScriptsCategoriesOnly) {
    std::string error;
    ASSERT_TRUE(mPane->GetModel().AddCategory("Locations", KVFontDesc(), &error)) << error;
    ASSERT_EQ(2, mDisplay->GetCategoryCount());

    mShell->GetDocument().Undo();

    ASSERT_EQ(1u, Manager().GetCategories().size());
    ASSERT_EQ(1, mDisplay->GetCategoryCount());
    for (int i = 0; i < mDisplay->GetCategoryCount(); ++i)
        ASSERT_NE(nullptr, mDisplay->GetCategoryAt(i)) << i;
    // The tag editor's tables, as tag mode and a selection open them.
    QListWidget categories;
    QListWidget tags;
    QLineEdit name;
    KMTaggingTables tables(*mDisplay, categories, tags, name, {});
    tables.ReloadCategories();
    ASSERT_EQ(2, categories.count());
    EXPECT_EQ(QStringLiteral("Props"), categories.item(1)->text());

    mShell->GetDocument().Redo();
    EXPECT_EQ(2, mDisplay->GetCategoryCount());
    tables.ReloadCategories();
    EXPECT_EQ(3, categories.count());
}
