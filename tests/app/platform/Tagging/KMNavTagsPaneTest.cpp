// The navigator's tags pane and its dialogs over a real script: the three tables, the seven
// buttons and what their tool tips say, the heading, the list menu of the script tags table, and
// the category, tag and scene-tag dialogs, which stay open while the pane refuses their values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMNavTagsPanels.h"
#include "app/platform/Tagging/KMNavTagsPane.h"
#include "app/platform/Tagging/KMTagDialogs.h"
#include "app/platform/Tagging/KMTaggingTables.h"
#include "app/platform/Tagging/KMTagsPicker.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVScriptedAlerts.h"

namespace {

// A fixture with a two-scene script, the categories Props and Cast, and the one tag "car" in the
// first scene. The tag display manager is built over that script and made the active one, and the
// pane is created last, on top of it. Tests change the script, the selection or the tag mode, have
// the pane refreshed and read its tables and buttons. Alerts are answered with 0 and their
// messages are kept in mAlerts.
class KMNavTagsPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory is installed before the shell makes its document and is uninstalled after
        // the shell has gone.
        KVAppScriptPartsFactory::Install();
        mShell = std::make_unique<apptest::StandInShell>();
        // 0 "INT. HALL" 10 "A red car stops." 27 "EXT. ROAD" 37 "The car drives off."
        ScriptTesting::FillParagraphs(Script(), {{"INT. HALL", KVElementTypes::kSceneHeading},
                                                 {"A red car stops.", KVElementTypes::kAction},
                                                 {"EXT. ROAD", KVElementTypes::kSceneHeading},
                                                 {"The car drives off.", KVElementTypes::kAction}});
        Script().ScriptChanged();
        Script().UpdateSceneList();
        // Clearing first means the categories are exactly the two added here, on which the row
        // numbers in the tests depend: All is 0, Props 1 and Cast 2.
        Manager().Clear();
        // Style 5 is bold (1) plus underline (4).
        mProps = Manager().AddCategoryWithNewId("Props", KVFontDesc::MakeStyles(5));
        mCast = Manager().AddCategoryWithNewId("Cast", KVFontDesc());
        mCar = Manager().AddDefinitionWithNewId("car", mProps);
        // The range counts from the start of the text and leaves out its end: the action begins at
        // 10, so "car" takes 16, 17 and 18.
        Manager().AddTag(mCar, {16, 19}, false);
        mDisplay = std::make_unique<KVTagDisplayMgr>(&Script());
        KVTagDisplayMgr::SetActive(mDisplay.get());
        mDisplay->Rebuild();
        // The tag mode is shared by the whole process, so it is reset before and after each test.
        KVTagMode::Reset();
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        mPane = std::make_unique<KMNavTagsPane>();
    }
    void TearDown() override {
        // The pane goes first, while the display manager and the script it shows still exist.
        mPane.reset();
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        KVTagMode::Reset();
        // The active pointer is cleared before the manager is destroyed, or it would point at a
        // dead object. The manager in turn goes before the shell, which owns the script it was
        // built over.
        KVTagDisplayMgr::SetActive(nullptr);
        mDisplay.reset();
        mShell.reset();
        KVAppScriptPartsFactory::Uninstall();
    }

    KVScript& Script() { return *mShell->GetDocument().GetScript(); }
    KVSPText& Text() { return *Script().GetText(); }
    KVTagManager& Manager() { return *Script().GetTagManager(); }
    // Sets the selection and refreshes the pane directly, so a test can read the tables at once
    // without posting a notification. Equal start and end make a caret.
    void Select(int start, int end) {
        Text().SetSelection(KVRangeSpec(KVGenericRange<int>{start, end}), KVFolioText::CaretDisplay::kShown);
        mPane->GetModel().Refresh();
    }
    // Looks at the single character at the offset and gives the ids of the definitions tagged
    // there, or an empty list where there is no tag.
    std::vector<KVUUID> TagsAt(int offset) {
        return Manager().GetDefinitionIds(Manager().GetTagNumberAt({offset, offset + 1}));
    }

    std::unique_ptr<apptest::StandInShell> mShell;
    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    std::unique_ptr<KMNavTagsPane> mPane;
    KVDialogUtils::Presenter mPreviousPresenter;
    std::vector<std::string> mAlerts;
    KVUUID mProps, mCast, mCar;
};

}  // namespace

TEST_F(KMNavTagsPaneTest, TablesShowCategoriesAndTagsInTheirStyle) {
    // Offset 12 is in the first scene's action, so the scene's tags are found from a caret outside
    // the heading.
    Select(12, 12);
    QTableWidget& categories = mPane->GetCategoryTable();
    // The two categories and the "All" row before them.
    ASSERT_EQ(3, categories.rowCount());
    EXPECT_EQ(QStringLiteral("All"), categories.item(0, 0)->text());
    EXPECT_EQ(QStringLiteral("Props"), categories.item(1, 0)->text());
    EXPECT_TRUE(categories.item(1, 0)->font().bold());
    EXPECT_TRUE(categories.item(1, 0)->font().underline());
    EXPECT_FALSE(categories.item(2, 0)->font().bold());
    ASSERT_EQ(1, mPane->GetSceneTagTable().rowCount()) << "the first scene holds the car";
    EXPECT_EQ(QStringLiteral("car"), mPane->GetSceneTagTable().item(0, 0)->text());
    // Without categories there is no lone "All" row.
    Manager().Clear();
    // Clearing the manager does not go through the pane, so the pane is refreshed before its rows
    // are counted.
    mPane->GetModel().Refresh();
    EXPECT_EQ(0, categories.rowCount());
}

TEST_F(KMNavTagsPaneTest, CategoryButtonsFollowTheSelectedRow) {
    struct Row {
        int categoryRow;
        bool remove, up, down;
    };
    // "All" is no real category and can be neither removed nor moved. Props is the first real one
    // and can only go down; Cast is the last and can only go up.
    for (const Row& row :
         {Row{0, false, false, false}, Row{1, true, false, true}, Row{2, true, true, false}}) {
        KMNavTagsPane::SelectRow(row.categoryRow, mPane->GetCategoryTable());
        EXPECT_TRUE(mPane->GetAddCategoryButton().isEnabled());
        EXPECT_EQ(row.remove, mPane->GetDeleteCategoryButton().isEnabled()) << row.categoryRow;
        EXPECT_EQ(row.up, mPane->GetCategoryUpButton().isEnabled()) << row.categoryRow;
        EXPECT_EQ(row.down, mPane->GetCategoryDownButton().isEnabled()) << row.categoryRow;
    }
    // Choosing a category clears both tag tables' rows.
    Select(12, 12);
    // A scene tag row is selected first, so that there is something to clear. The selected rows
    // are kept in the display manager's settings, which is why they are read from there.
    KMNavTagsPane::SelectRow(0, mPane->GetCategoryTable());
    KMNavTagsPane::SelectRow(0, mPane->GetSceneTagTable());
    EXPECT_EQ(0, mDisplay->GetSettings().sceneTagRow);
    EXPECT_TRUE(mPane->GetDeleteSceneTagButton().isEnabled());
    KMNavTagsPane::SelectRow(1, mPane->GetCategoryTable());
    // The category row is 1, and -1 in the other two places means that no tag is selected. The
    // delete button follows, since it needs a scene tag row.
    EXPECT_EQ((KVNavTagCtlrSettings{1, -1, -1}), mDisplay->GetSettings());
    EXPECT_FALSE(mPane->GetDeleteSceneTagButton().isEnabled());
}

// The add-scene-tag button once told the writer to turn tag mode on also while it was on.
TEST_F(KMNavTagsPaneTest, AddSceneTagToolTipSaysWhatKeepsItDisabled) {
    struct Case {
        bool tagMode;
        int caret;
        bool enabled;
        const char* tip;
    };
    // Caret 3 is in the first heading and 14 in its action. The first and last cases share the
    // caret, so the tag mode alone makes the difference between them.
    const std::vector<Case> table = {
        {false, 3, false, KMNavTagsPane::kTurnOnTagModeToolTip},
        {true, 14, false, KMNavTagsPane::kPlaceInHeadingToolTip},
        {true, 3, true, KMNavTagsPane::kAddSceneTagToolTip},
    };
    for (const Case& row : table) {
        // The mode is set before the selection, so that the refresh inside Select works from both
        // new values.
        KVTagMode::SetOn(row.tagMode);
        Select(row.caret, row.caret);
        EXPECT_EQ(row.enabled, mPane->GetAddSceneTagButton().isEnabled()) << row.caret;
        EXPECT_EQ(QString::fromUtf8(row.tip), mPane->GetAddSceneTagButton().toolTip()) << row.caret;
    }
}

TEST_F(KMNavTagsPaneTest, HeadingShowsTheSceneOrSaysSeveral) {
    Select(3, 3);
    EXPECT_EQ(QStringLiteral("INT. HALL"), mPane->GetHeading().text());
    EXPECT_TRUE(mPane->GetHeading().isEnabled());
    // From 3 to 30 the selection reaches from the first heading into the second, which starts at
    // 27.
    Select(3, 30);
    EXPECT_EQ(QString::fromUtf8(KVNavTagsController::kSeveralScenesText), mPane->GetHeading().text());
    EXPECT_FALSE(mPane->GetHeading().isEnabled());
    // A caret in a scene's action stands for that scene.
    Select(40, 40);
    EXPECT_EQ(QStringLiteral("EXT. ROAD"), mPane->GetHeading().text());
    EXPECT_TRUE(mPane->GetHeading().isEnabled());
}

TEST_F(KMNavTagsPaneTest, ScriptTagsHeaderMenuChoosesTheList) {
    bool checkedSceneTags = false;
    // The menu has to be handled while the header click is still in progress, since the results
    // are checked as soon as it returns. The timer fires in the menu's event loop and tries again
    // every 10 ms until the popup is there.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // The timer stops before the action is triggered, so the handler does not run a second
        // time on the same menu.
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Tags in Scene")) checkedSceneTags = action->isChecked();
            if (action->text() == QStringLiteral("All Tags")) {
                action->trigger();
                menu->close();
            }
        }
    });
    poll.start(10);
    mPane->ScriptTagsHeaderClicked();
    EXPECT_TRUE(checkedSceneTags) << "the default list";
    // List type 0 is "All Tags", the entry just chosen.
    EXPECT_EQ(0, KVTagDisplayMgr::GetListType());
    EXPECT_TRUE(
        mPane->GetScriptTagTable().horizontalHeaderItem(0)->text().startsWith(QStringLiteral("All Tags")));
    // The list type is static and outlives the fixture, and TearDown does not touch it. Left on
    // "All Tags", it would change what the script tags table shows in later tests.
    KVTagDisplayMgr::SetListType(KVTagDisplayMgr::kDefaultListType);
}

// A click in the categories header asks about the import without waiting for the answer.
TEST_F(KMNavTagsPaneTest, TheCategoriesHeaderAsksAboutTheImportWithoutWaiting) {
    kvtest::ScriptedAlerts alerts;
    const std::size_t categories = Manager().GetCategories().size();
    mPane->CategoriesHeaderClicked();
    // The click has already returned while its question is still open, which shows that it does
    // not wait for the answer.
    ASSERT_EQ(alerts.PendingCount(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Import Categories from another file?");
    EXPECT_EQ(alerts.shown[0].informativeText,
              "Importing will overwrite existing categories and delete all tags.");
    // Answer 1 declines the import, so the number of categories stays as it was.
    ASSERT_TRUE(alerts.AnswerPending(1));
    EXPECT_EQ(Manager().GetCategories().size(), categories);
}

TEST_F(KMNavTagsPaneTest, CategoryDialogStaysOpenOnARefusedName) {
    std::vector<bool> openAfterOK;
    // The answer is set up before AddCategory is called, because that call does not return until
    // the dialog has closed.
    kvtest::AnswerNextModal<KMTagCategoryDialog>([&](KMTagCategoryDialog& dialog) {
        EXPECT_EQ(QStringLiteral("New Category"), dialog.windowTitle());
        EXPECT_FALSE(dialog.GetOKButton().isEnabled()) << "no name yet";
        // The name differs from "Props" in case and in the spaces around it, and still counts as a
        // duplicate.
        dialog.GetNameField().setText(QStringLiteral(" props "));
        dialog.GetOKButton().click();
        // Visibility is noted right after each click: true after the refused name, false once
        // "Wardrobe" is accepted.
        openAfterOK.push_back(dialog.isVisible());
        EXPECT_EQ(QStringLiteral(" props "), dialog.GetNameField().text()) << "the writer's values stay";
        dialog.GetNameField().setText(QStringLiteral("Wardrobe"));
        dialog.GetBoldBox().setChecked(true);
        dialog.GetHighlightWell().SetColor(Qt::white);
        dialog.GetOKButton().click();
        openAfterOK.push_back(dialog.isVisible());
    });
    mPane->AddCategory();
    EXPECT_EQ((std::vector<bool>{true, false}), openAfterOK);
    // Exactly one alert: the duplicate raised it, and the accepted name raised none.
    EXPECT_EQ(std::vector<std::string>{KVNavTagsController::kDuplicateCategory}, mAlerts);
    const KVTagCategory* added = Manager().FindCategoryByName("Wardrobe", false);
    ASSERT_NE(nullptr, added);
    // The mask keeps the three low style bits. Bold alone gives 1, so neither italic nor underline
    // slipped in.
    EXPECT_EQ(1, added->GetFormat()->GetStyle() & 7);
    EXPECT_FALSE(added->GetFormat()->IsBackgroundColorValid()) << "white is no highlight";
    // All, Props and Cast take rows 0 to 2, so the new category is selected at row 3.
    EXPECT_EQ(3, mPane->GetCategoryTable().currentRow()) << "the new last row";
}

TEST_F(KMNavTagsPaneTest, EditingACategoryShowsItsStyleAndKeepsIt) {
    kvtest::AnswerNextModal<KMTagCategoryDialog>([&](KMTagCategoryDialog& dialog) {
        EXPECT_EQ(QStringLiteral("Edit Category"), dialog.windowTitle());
        EXPECT_TRUE(dialog.GetBoldBox().isChecked());
        EXPECT_FALSE(dialog.GetItalicBox().isChecked());
        EXPECT_TRUE(dialog.GetUnderlineBox().isChecked());
        dialog.GetOKButton().click();
    });
    // The argument is a table row, counted with "All" at 0, so 1 is Props.
    mPane->EditCategory(1);
    // Confirming without a change must write back the same style, 5 for bold and underline.
    EXPECT_EQ(5, Manager().FindCategory(mProps)->GetFormat()->GetStyle() & 7);
}

TEST_F(KMNavTagsPaneTest, TagDialogLinksPopupListsOtherTagsBySearch) {
    const KVUUID truck = Manager().AddDefinitionWithNewId("Truck", mProps);
    const KVUUID carla = Manager().AddDefinitionWithNewId("Carla", mCast);
    // The new definitions went straight to the manager, so the display lists are rebuilt before
    // the dialog is made.
    mDisplay->Rebuild();
    KMTagDefinitionDialog dialog(mPane->GetModel(), mCar);
    KMTagLinksPopup& popup = dialog.GetLinksPopup();
    popup.Filter(QString());
    // Truck was added first but Carla is listed first, so the order is not that of creation. Tags
    // of other categories are offered too.
    EXPECT_EQ((std::vector<KVUUID>{carla, truck}), popup.GetListed()) << "never the tag itself";
    // The search ignores case and matches inside a name: "RL" is found in "Carla" but not in
    // "Truck".
    popup.Filter(QStringLiteral("RL"));
    ASSERT_EQ(std::vector<KVUUID>{carla}, popup.GetListed());
    popup.GetList().item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(1, dialog.GetLinkedList().count());
    EXPECT_EQ(QStringLiteral("Carla"), dialog.GetLinkedList().item(0)->text());
    popup.GetList().item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(0, dialog.GetLinkedList().count()) << "unchecking shows at once";
    // Checked again, so that there is a link pending when the dialog is cancelled. The pending
    // links belong to the dialog and have not reached the definition.
    popup.GetList().item(0)->setCheckState(Qt::Checked);
    dialog.reject();
    EXPECT_TRUE(Manager().FindDefinition(mCar)->GetLinks().empty()) << "Cancel keeps the links";
}

TEST_F(KMNavTagsPaneTest, TagDialogStaysOpenWhenTheMergeIsCancelled) {
    const KVUUID automobile = Manager().AddDefinitionWithNewId("automobile", mProps);
    mDisplay->Rebuild();
    // This presenter replaces the fixture's own, which would answer 0. TearDown still restores the
    // one from before the fixture, as mPreviousPresenter is left alone.
    KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        mAlerts.push_back(request.message);
        return 1;  // Cancel
    });
    KMTagDefinitionDialog dialog(mPane->GetModel(), automobile);
    // Shown without a modal loop, so the test goes on and can click OK and look at the dialog
    // itself.
    dialog.show();
    // Without its spaces and regardless of case the name equals the existing "car", so OK asks
    // about merging the two tags.
    dialog.GetNameField().setText(QStringLiteral(" CAR "));
    dialog.GetOKButton().click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ("Duplicate tag:", mAlerts.back());
    // A merge would have removed one of the two definitions; after Cancel the edited one is still
    // there.
    EXPECT_NE(nullptr, Manager().FindDefinition(automobile));
}

TEST_F(KMNavTagsPaneTest, SceneTagGoesOnEverySelectedHeading) {
    KVTagMode::SetOn(true);
    KVNavTagCtlrSettings settings = mDisplay->GetSettings();
    // The category is chosen through the display settings instead of a click, and the refresh in
    // Select follows it.
    settings.categoryRow = 2;  // Cast
    mDisplay->SetSettings(settings);
    Select(3, 30);
    std::string heading;
    kvtest::AnswerNextModal<KMTagSceneDialog>([&](KMTagSceneDialog& dialog) {
        heading = dialog.GetHeading().text().toStdString();
        dialog.GetNameField().setText(QStringLiteral("Ann"));
        dialog.GetOKButton().click();
    });
    mPane->AddSceneTag();
    EXPECT_EQ(KVNavTagsController::kSeveralScenesText, heading);
    // One definition is found at both headings, so the new tag was made once and applied twice.
    // The sizes are asserted first because front() needs a list that is not empty.
    ASSERT_EQ(1u, TagsAt(3).size());
    ASSERT_EQ(1u, TagsAt(30).size());
    EXPECT_EQ(TagsAt(3), TagsAt(30));
    EXPECT_EQ("Ann", Manager().FindDefinition(TagsAt(3).front())->GetName());
    EXPECT_TRUE(TagsAt(10).empty()) << "only the heading paragraphs";
}

// Before, "Tags in Scene" showed the first scene's tags unless the caret stood on a heading.
TEST_F(KMNavTagsPaneTest, TheSceneTagsAreThoseOfTheCaretsScene) {
    const KVUUID road = Manager().AddDefinitionWithNewId("road", mProps);
    // The range lies inside the second heading, which runs from 27 to 36, and gives the second
    // scene a tag of its own. No rebuild follows: the refresh in Select must be enough to show it.
    Manager().AddTag(road, {31, 35}, false);
    struct Case {
        int caret;
        QStringList tags;
    };
    const std::vector<Case> table = {
        {12, {QStringLiteral("car")}},   // the first scene's action
        {40, {QStringLiteral("road")}},  // the second scene's action
        {3, {QStringLiteral("car")}},    // the first scene's heading
        {30, {QStringLiteral("road")}},  // the second scene's heading
    };
    for (const Case& row : table) {
        Select(row.caret, row.caret);
        // With the default list type the script tags table also lists the tags of the scene, so
        // both tables must show the same names.
        for (QTableWidget* list : {&mPane->GetSceneTagTable(), &mPane->GetScriptTagTable()}) {
            QStringList shown;
            for (int i = 0; i < list->rowCount(); ++i) shown << list->item(i, 0)->text();
            EXPECT_EQ(row.tags, shown) << row.caret << " " << list->objectName().toStdString();
        }
    }
}

// Before, the pane showed what it found when it was made until the writer clicked in it: tags
// added, undone or redone and a caret moved to another scene did not show.
TEST_F(KMNavTagsPaneTest, ThePaneFollowsTheScriptWhileShown) {
    // The selection is set directly and not through Select, which would refresh the pane itself
    // and hide whether the notification does.
    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{40, 40}), KVFolioText::CaretDisplay::kShown);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // The table is read straight after the post, so the pane has to react while the notification
    // is being delivered.
    center.PostNotification("Buffered Selection Change Message");
    EXPECT_EQ(0, mPane->GetSceneTagTable().rowCount()) << "the second scene has no tags yet";
    const KVUUID road = Manager().AddDefinitionWithNewId("road", mProps);
    Manager().AddTag(road, {31, 35}, false);
    center.PostNotification("Buffered Text Changed Message");
    ASSERT_EQ(1, mPane->GetSceneTagTable().rowCount());
    EXPECT_EQ(QStringLiteral("road"), mPane->GetSceneTagTable().item(0, 0)->text());
    // What commands and undo call reaches the pane the navigator shows, at once.
    const KVUUID sign = Manager().AddDefinitionWithNewId("sign", mProps);
    // The range covers the word "car" in the second scene's action. The scene now has "road" in
    // its heading and "sign" in its action, two rows in all.
    Manager().AddTag(sign, {41, 44}, false);
    KVTagDisplayMgr::RefreshActive();
    EXPECT_EQ(2, mPane->GetSceneTagTable().rowCount());
    mPane.reset();
    EXPECT_EQ(nullptr, KVNavTagsController::GetShown()) << "a pane gone is not shown";
    // With the pane destroyed, this refresh must get by without one; it would crash if a pointer
    // to the old pane were still held.
    KVTagDisplayMgr::RefreshActive();
}

// Before, a category added and then undone left the category list with an entry the script no
// longer had, and the tag editor's list read it on the next selection in tag mode.
TEST_F(KMNavTagsPaneTest, ListsBuiltBeforeACategoryWentShowTheScriptsCategories) {
    const KVUUID added = Manager().AddCategoryWithNewId("Vehicles", KVFontDesc());
    mDisplay->Rebuild();
    // This count leaves out "All": Props, Cast and Vehicles.
    ASSERT_EQ(3, mDisplay->GetCategoryCount());
    // Removing a category from the manager does not update the list built above, so that list now
    // has one entry too many, and the next check expects the display manager to notice.
    Manager().RemoveCategory(added);
    EXPECT_FALSE(mDisplay->IsCategoryListCurrent());
    QListWidget categories;
    QListWidget tags;
    QLineEdit name;
    KMTaggingTables tables(*mDisplay, categories, tags, name, {});
    // The reload has to rebuild the outdated list before filling the widget. Otherwise there would
    // be four rows, one of them for the category that has gone.
    tables.ReloadCategories();
    ASSERT_EQ(3, categories.count()) << "All and the two categories left";
    EXPECT_EQ(QStringLiteral("Props"), categories.item(1)->text());
    EXPECT_EQ(QStringLiteral("Cast"), categories.item(2)->text());
    EXPECT_TRUE(mDisplay->IsCategoryListCurrent());
    // The tags pane reloaded without a rebuild keeps an empty row rather than reading it.
    Manager().AddCategoryWithNewId("Animals", KVFontDesc());
    mDisplay->Rebuild();
    Manager().RemoveCategory(Manager().FindCategoryByName("Animals", false)->GetId());
    // Unlike the reload of the tagging tables above, this one leaves the outdated list in place:
    // All, Props, Cast and the empty row for Animals make four.
    mPane->ReloadCategories();
    EXPECT_EQ(4, mPane->GetCategoryTable().rowCount());
}

// The Tags tab's panels as the navigator window takes them: the lower one's pane is refreshed as
// every lower pane is, the upper one is the tags table, which no other tab's filter reaches.
TEST_F(KMNavTagsPaneTest, TheTabsPanelsAreTheTagsTableAndThePane) {
    // The fixture's pane is dropped first, so that the panel's own pane is the only one alive. The
    // panels are locals and are destroyed before TearDown takes the display manager away.
    mPane.reset();
    KMNavTagsPanePanel lower;
    ASSERT_NE(nullptr, lower.GetPane());
    EXPECT_EQ(lower.GetPane(), lower.GetView());
    KVNavBottomPaneController* pane = lower.GetBottomPane();
    // The navigator's interface to the lower pane is the pane's own model, the same object and not
    // a wrapper, so refreshing through it fills the pane's tables.
    ASSERT_EQ(&lower.GetPane()->GetModel(), pane);
    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{40, 40}), KVFolioText::CaretDisplay::kShown);
    Manager().AddTag(Manager().AddDefinitionWithNewId("road", mProps), {31, 35}, false);
    pane->RefreshData();
    ASSERT_EQ(1, lower.GetPane()->GetSceneTagTable().rowCount());
    EXPECT_EQ(QStringLiteral("road"), lower.GetPane()->GetSceneTagTable().item(0, 0)->text());

    KMNavTagsDynamicController upper;
    EXPECT_EQ("Tags", upper.GetDynamic()->GetTable()->GetName());
    upper.SetFilterText("car");
    EXPECT_EQ("", upper.GetDynamic()->GetTable()->GetFilter());
}

// Before, the picker listed the tags as the window's lists held them when last built: a tag made
// since was missing, and one undone since was read after it had gone.
TEST_F(KMNavTagsPaneTest, ThePickerListsTheScriptsTagsAsTheyAreNow) {
    // The display lists are deliberately not rebuilt after this, so "road" can be offered only if
    // the picker reads the script's present tags.
    Manager().AddDefinitionWithNewId("road", mProps);
    QStringList offered;
    kvtest::AnswerNextModal<KMTagsPicker>([&offered](KMTagsPicker& picker) {
        // The entries are copied out while the dialog is open, as the picker is not available to
        // the test once Choose has returned.
        for (int i = 0; i < picker.GetList().count(); ++i) offered << picker.GetList().itemText(i);
        picker.reject();
    });
    EXPECT_EQ("", KMTagsPicker::Choose(false));
    EXPECT_EQ((QStringList{QStringLiteral("car"), QStringLiteral("road")}), offered);
}
