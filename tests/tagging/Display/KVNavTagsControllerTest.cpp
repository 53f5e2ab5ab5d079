// The tags pane's commands: categories added, renamed, reordered and deleted, tags merged and
// deleted from a scene or the script, categories imported from another file.
#include "tagging/Display/KVNavTagsController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/App/KMPlatform.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// Replaces the parts of the pane that need a window or a file panel: headings are ignored,
// notifications are counted, and the import file is whatever the test put in chosen.
class Pane : public KVNavTagsController {
public:
    void SetHeadingEnabled(bool) override {}
    void SetHeadingText(const std::string&) override {}
    void TagDataChanged() override { ++changes; }
    KVFileSpec ChooseImportFile() override { return chosen; }
    int changes = 0;
    KVFileSpec chosen;
};

// Every test starts with two scenes that share one tag, "car", so that it can tell a change in one
// scene from a change in the whole script.
class KVNavTagsControllerTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        // 0 "INT. A" 7 "A car." 14 "EXT. B" 21 "A car."
        SetParagraphs({{"INT. A", SH}, {"A car.", A}, {"EXT. B", SH}, {"A car.", A}});
        mDisplay = std::make_unique<KVTagDisplayMgr>(mScript.get());
        KVTagDisplayMgr::SetActive(mDisplay.get());
        mCar = AddPropTag("car");
        // The range is the word "car" with an exclusive end: its paragraph starts at 7 and "A "
        // takes two characters, giving 9 to 12. In the second scene the same sum is 21 + 2 = 23.
        Manager().AddTag(mCar, {9, 12}, false);
        Manager().AddTag(mCar, {23, 26}, false);
        // Rebuilt once the tags exist, so the display's lists include them. ClearAll then drops
        // the setup's undo steps, and tests count only their own.
        mDisplay->Rebuild();
        mDocument->ClearAll();
    }
    void TearDown() override {
        // Withdrawn before the display is freed, because SetActive was given a raw pointer that
        // would otherwise dangle. The base fixture is torn down last, since the display was built
        // on its script.
        KVTagDisplayMgr::SetActive(nullptr);
        mDisplay.reset();
        // Removing a file that does not exist is no error, so tests that wrote none pass through
        // here too.
        std::filesystem::remove(mFile);
        TGTaggingFixture::TearDown();
    }
    // A native file holding the "TagData" children.
    KVFileSpec WriteNative(const std::string& tagData) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(mFile)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel Version=\"4\" DocumentType=\"Script\" "
               "Template=\"No\"><Content/>"
            << tagData << "</Korvel>\n";
        return KVFileSpec(mFile.string());
    }

    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    Pane mPane;
    KVUUID mCar;
    std::filesystem::path mFile = std::filesystem::temp_directory_path() / "korvel-tags-import.kvx";
};

}  // namespace

// Names are compared without regard to case or surrounding blanks: " PROPS " collides with the
// "Props" already there.
TEST_F(KVNavTagsControllerTest, CategoryNamesMustBeUnique) {
    std::string error;
    EXPECT_FALSE(mPane.AddCategory(" PROPS ", KVFontDesc(), &error));
    EXPECT_EQ(KVNavTagsController::kDuplicateCategory, error);
    EXPECT_EQ(0u, mDocument->GetUndoCount()) << "a refused name records no step";
    EXPECT_TRUE(mPane.AddCategory("Cast", KVFontDesc(), &error));
    // Brings "Cast" into the list, so that row 1 exists for the edits below.
    mDisplay->RebuildCategoryList();
    EXPECT_TRUE(mPane.EditCategory(0, "Props", KVFontDesc::MakeStyles(2))) << "its own name";
    EXPECT_FALSE(mPane.EditCategory(1, "props", KVFontDesc()));
    // Exactly one alert: the refused edit showed it, while the refused AddCategory only filled in
    // its error text.
    EXPECT_EQ(std::vector<std::string>{KVNavTagsController::kDuplicateCategory}, mAlerts);
}

TEST_F(KVNavTagsControllerTest, ReorderingSwapsWithTheNeighbour) {
    mPane.AddCategory("Cast", KVFontDesc(), nullptr);
    mDisplay->Rebuild();
    // Row 0 is "All", so row 1 is the first category, GetCategoryAt(0).
    mDisplay->SetSettings({1, -1, -1});
    mPane.ReorderCategory(true);
    EXPECT_EQ("Props", mDisplay->GetCategoryAt(0)->GetName()) << "the first does not move up";
    mPane.ReorderCategory(false);
    EXPECT_EQ("Cast", mDisplay->GetCategoryAt(0)->GetName());
    // The selection follows the moved category: "Props" went from row 1 to row 2.
    EXPECT_EQ(2, mDisplay->GetSettings().categoryRow);
    mDisplay->SetSettings({0, -1, -1});
    // Counted here because the move above may have recorded steps; only a further one would
    // matter.
    const std::size_t steps = mDocument->GetUndoCount();
    mPane.ReorderCategory(true);
    EXPECT_EQ(steps, mDocument->GetUndoCount()) << "\"All\" does not move";
}

TEST_F(KVNavTagsControllerTest, EditingATagToAnotherTagsNameMergesThem) {
    const KVUUID auto_ = AddPropTag("auto");
    // Tags the single letter "A" at offset 7, beside the "car" tag at 9, so the merged tag has a
    // place in the text that can be checked.
    Manager().AddTag(auto_, {7, 8}, false);
    EXPECT_TRUE(mPane.EditTag(auto_, " CAR ", mProps, {}));
    // The edited tag disappears and the existing one takes over its text; the alert tells the user
    // of the duplicate.
    EXPECT_EQ(nullptr, Manager().FindDefinition(auto_));
    EXPECT_EQ((std::vector<KVUUID>{mCar}), IdsOf(NumberAt(7)));
    EXPECT_EQ("Duplicate tag:", mAlerts.back());
}

// Deleting a tag from one scene once took it from every run of its numbers elsewhere too.
TEST_F(KVNavTagsControllerTest, DeletingFromTheSceneLeavesTheOtherScene) {
    // Scene 0 holds the "car" at offset 9; the one at 23 belongs to the second scene and must
    // survive.
    mDisplay->SetSceneIndex(0);
    mDisplay->Rebuild();
    mDisplay->SetSettings({0, 0, -1});
    // Answer 0 is the "Scene Only" button. The lambda puts the previous presenter back before it
    // returns, so the same swap is needed again around DeleteTag.
    EXPECT_EQ(KVNavTagsController::DeleteScope::kSceneOnly, [] {
        const KVDialogUtils::Presenter previous =
            KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        const auto scope = KVNavTagsController::AskDeleteScope(true);
        KVDialogUtils::SetPresenter(previous);
        return scope;
    }());
    const KVDialogUtils::Presenter previous =
        KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
    mPane.DeleteTag(true);
    KVDialogUtils::SetPresenter(previous);
    EXPECT_EQ('.', NumbersOf(*mText)[9]);
    EXPECT_NE('.', NumbersOf(*mText)[23]);
    // The definition stays, because the other scene still uses it.
    EXPECT_NE(nullptr, Manager().FindDefinition(mCar));
    EXPECT_EQ(1, mPane.changes);
}

TEST_F(KVNavTagsControllerTest, DeleteScopeQuestionOffersSceneOnlyOnlyForATagInTheScene) {
    for (const bool inScene : {true, false}) {
        KVAlertRequest seen;
        const KVDialogUtils::Presenter previous =
            KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
                // Copied out, so the checks after the call do not depend on the lifetime of the
                // request.
                seen = request;
                // Answers with the default of the three buttons, as pressing Return would.
                return request.GetDefaultButton(3);
            });
        const auto scope = KVNavTagsController::AskDeleteScope(inScene);
        KVDialogUtils::SetPresenter(previous);
        // The titles are the same in both passes: for a tag outside the scene, "Scene Only" is
        // still listed but disabled, and the default moves to "Entire Script".
        EXPECT_EQ((std::vector<std::string>{"Scene Only", "Entire Script", "Cancel"}),
                  KVDialogUtils::GetButtonTitles(seen));
        EXPECT_EQ(inScene, seen.IsButtonEnabled(0));
        EXPECT_EQ(inScene ? KVNavTagsController::DeleteScope::kSceneOnly
                          : KVNavTagsController::DeleteScope::kEntireScript,
                  scope)
            << "Return's choice";
    }
}

// An import from a file without categories once cleared every tag and category and reported
// success.
TEST_F(KVNavTagsControllerTest, ImportingNothingLeavesTheScriptAlone) {
    // Filled with a different message first, so the check below proves that the import replaced
    // it.
    std::string error = KVNavTagsController::kCouldNotOpen;
    EXPECT_FALSE(mPane.ImportCategories(WriteNative("<TagData/>"), error));
    EXPECT_EQ(KVNavTagsController::kNoCategories, error);
    EXPECT_NE(nullptr, Manager().FindDefinition(mCar));
    EXPECT_EQ(0u, mDocument->GetUndoCount());
}

TEST_F(KVNavTagsControllerTest, ImportingReplacesCategoriesAsOneStep) {
    std::string error;
    ASSERT_TRUE(
        mPane.ImportCategories(WriteNative("<TagData><TagCategories><TagCategory "
                                           "Id=\"00000000-0000-4000-8000-00000000000a\" Name=\"Weapons\" "
                                           "Number=\"4\" Style=\"Bold\"/></TagCategories></TagData>"),
                               error));
    // One category in total, so "Props" was replaced and not merely joined by "Weapons". Its tag
    // and the numbers in the text go with it, and a single Undo brings them back.
    ASSERT_EQ(1u, Manager().GetCategories().size());
    EXPECT_EQ("Weapons", Manager().GetCategories().begin()->second.GetName());
    EXPECT_TRUE(Manager().GetDefinitions().empty());
    EXPECT_EQ(std::string(NumbersOf(*mText).size(), '.'), NumbersOf(*mText));
    mDocument->Undo();
    EXPECT_NE(nullptr, Manager().FindDefinition(mCar));
    EXPECT_NE('.', NumbersOf(*mText)[9]);
}

// The question does not wait: the file is chosen and read only once Continue answers it.
TEST_F(KVNavTagsControllerTest, TheImportQuestionImportsOnlyOnceItIsAnsweredContinue) {
    mPane.chosen = WriteNative(
        "<TagData><TagCategories><TagCategory Id=\"00000000-0000-4000-8000-00000000000a\" "
        "Name=\"Weapons\" Number=\"4\" Style=\"Bold\"/></TagCategories></TagData>");
    kvtest::ScriptedAlerts alerts;
    struct Case {
        int answer;
        bool imported;
    };
    // Cancel has to come first: it must leave the "car" tag in place for the second pass, whose
    // check before the answer would fail if Continue had already replaced it.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        mPane.ImportCategoriesFromFile();
        // In the second pass this also shows that the first question is no longer waiting.
        ASSERT_EQ(alerts.PendingCount(), 1u);
        EXPECT_EQ(alerts.shown.back().message, "Import Categories from another file?");
        EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.shown.back()),
                  (std::vector<std::string>{"Continue", "Cancel"}));
        EXPECT_NE(nullptr, Manager().FindDefinition(mCar)) << "before the answer";
        ASSERT_TRUE(alerts.AnswerPending(c.answer));
        EXPECT_EQ(c.imported, Manager().FindDefinition(mCar) == nullptr) << c.answer;
    }
    EXPECT_EQ("Weapons", Manager().GetCategories().begin()->second.GetName());
}

TEST_F(KVNavTagsControllerTest, AnImportQuestionAnsweredAfterThePaneWentDoesNothing) {
    kvtest::ScriptedAlerts alerts;
    {
        // The inner scope destroys the pane while its question is still pending. Its file is a
        // valid one, so an import that went ahead all the same would remove "car" and be noticed.
        auto gone = std::make_unique<Pane>();
        gone->chosen = WriteNative(
            "<TagData><TagCategories><TagCategory "
            "Id=\"00000000-0000-4000-8000-00000000000a\" Name=\"Weapons\" "
            "Number=\"4\"/></TagCategories></TagData>");
        gone->ImportCategoriesFromFile();
    }
    // Answers Continue, which runs the completion the destroyed pane left behind.
    ASSERT_TRUE(alerts.AnswerPending(0));
    EXPECT_NE(nullptr, Manager().FindDefinition(mCar));
}

TEST_F(KVNavTagsControllerTest, TheTagListMenuChecksTheCurrentType) {
    const KVContextMenuItem::ItemList items = mPane.BuildTagListMenu();
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("All Tags", items[0]->title);
    EXPECT_EQ("Tags in Scene", items[1]->title);
    EXPECT_TRUE(items[1]->marked) << "the default type";
    EXPECT_EQ("Tags with Category", items[2]->title);
    // A type that has no title gives an empty string.
    EXPECT_EQ("", KVNavTagsController::GetTagListTitle(4));
}
