// The report sheets of a script window and the Production > Reports items of the real window:
// what the sheets show of the stored options, what OK and Cancel do with them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Reports/KMReportFactory.h"
#include "app/platform/Reports/KMReportSheet.h"
#include "app/platform/Reports/KMReportSheets.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "reports/Factory/KVReportKinds.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "reports/Prefs/KVLocationReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "reports/Prefs/KVTagsReportPrefs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Gives each test its own preferences store in a temporary directory, so what a sheet shows at
// first comes from defaults or from what that test stored. Tests follow one path: store options
// through a prefs object, make a sheet for an open script, work its controls, press OK or Cancel,
// then read the store through a new prefs object. The store is global, so it has to be set before
// the first prefs object or sheet is made.
class KMReportSheetsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so mDir already exists when the store's file
    // is placed in it.
    KMReportSheetsTest() {
        KMPlatform::InstallFileSystem();
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(mDir.File("Korvel.ini")));
    }
    // The destructor body runs before the members are destroyed, so the store is let go while mDir
    // and mEnvironment still exist.
    ~KMReportSheetsTest() override { KVPrefsDataStore::SetInstance(nullptr); }

    // Sets mController as well as returning the document, so a test that needs the window must
    // call this first. The typed heading leaves the script with text but no character cue.
    KVSPDocument& OpenScript() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        mController = &controller;
        KVSPDocument& document = *controller.GetKVSPDocument();
        document.GetFolioText()->TypeText(KVString("INT. HOUSE - DAY"));
        return document;
    }
    // Keeps the combo's own order, as the tests choose entries by index and expect the matching
    // text in the store.
    static std::vector<std::string> Items(const QComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
        return items;
    }
    // Returns the value as raw bytes, so comparing two results notices a change to any option kept
    // under the key, not just the one a test touched.
    static KVPrefsDataStore::Bytes Stored(const std::string& key) {
        KVPrefsDataStore::Bytes bytes;
        KVPrefsDataStore::GetInstance().GetData(key, bytes);
        return bytes;
    }

    // Declared first and therefore destroyed last, after mEnvironment.
    kvtest::TempDir mDir;
    apptest::DocumentEnvironment mEnvironment;
    // Null until OpenScript runs.
    KMScriptWindowController* mController = nullptr;
};

TEST_F(KMReportSheetsTest, TheSceneSheetShowsTheStoredSortAndCancelStoresNothingNew) {
    KVSPDocument& document = OpenScript();
    {
        // The block ends this object before the sheet is made, so the sheet can learn of the sort
        // only through the store.
        KVSceneReportPrefs prefs;
        prefs.SetSortOrder("Longest Scenes First");
    }
    const KVPrefsDataStore::Bytes before = Stored(KVSceneReportPrefs::kKey);
    // Without this check, two empty values would compare equal at the end and the test would pass
    // with nothing stored.
    ASSERT_FALSE(before.empty());
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kSceneReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    ASSERT_NE(nullptr, sheet->GetSortCombo());
    EXPECT_EQ((std::vector<std::string>{"Script Order", "Alphabetical by Heading", "Shortest Scenes First",
                                        "Longest Scenes First", "By Location and Time of Day"}),
              Items(*sheet->GetSortCombo()));
    EXPECT_EQ("Longest Scenes First", sheet->GetSortCombo()->currentText().toStdString());
    EXPECT_GT(sheet->GetFontCombo().count(), 0);
    // Index 1 is "Alphabetical by Heading" while the store holds "Longest Scenes First" (index 3),
    // so a Cancel that stored the combo would change the bytes.
    sheet->GetSortCombo()->setCurrentIndex(1);
    sheet->GetCancelButton().click();
    // The sheet still exists after its button is clicked; the test owns it and deletes it.
    delete sheet;
    EXPECT_EQ(before, Stored(KVSceneReportPrefs::kKey));
}

TEST_F(KMReportSheetsTest, TheCastSheetsOKStoresTheBoxesAndOpensTheReport) {
    KVSPDocument& document = OpenScript();
    // Counted after OpenScript, so the script itself is included and the one extra document at the
    // end is the report.
    const std::size_t documents = KMDocumentController::GetShared().GetDocuments().size();
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kCastReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    auto* dialogues = sheet->findChild<QCheckBox*>(QStringLiteral("totalDialogues"));
    ASSERT_NE(nullptr, dialogues);
    // Nothing is stored yet, so this is the default; unticking it makes the stored value differ
    // from what a fresh prefs object would give anyway.
    EXPECT_TRUE(dialogues->isChecked());
    dialogues->setChecked(false);
    sheet->GetSortCombo()->setCurrentIndex(2);
    sheet->GetOKButton().click();
    delete sheet;
    // Made after OK, so it reads what the sheet stored. Index 2 of the sort combo comes back as
    // the text "Most Scenes First".
    KVCastReportPrefs stored;
    EXPECT_FALSE(stored.GetTotalDialogues());
    EXPECT_EQ("Most Scenes First", stored.GetSortOrder());
    EXPECT_EQ(documents + 1, KMDocumentController::GetShared().GetDocuments().size());
}

TEST_F(KMReportSheetsTest, TheStatisticsSheetShowsTheStoredSectionsAndOKStoresThem) {
    KVSPDocument& document = OpenScript();
    const std::size_t documents = KMDocumentController::GetShared().GetDocuments().size();
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kStatisticsReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    // This sheet has no sort choice and returns null for it, so code that handles any sheet must
    // test the pointer before using it.
    EXPECT_EQ(nullptr, sheet->GetSortCombo());
    auto* character = sheet->findChild<QCheckBox*>(QStringLiteral("character"));
    auto* scene = sheet->findChild<QCheckBox*>(QStringLiteral("scene"));
    auto* profanity = sheet->findChild<QCheckBox*>(QStringLiteral("profanity"));
    ASSERT_TRUE(character && scene && profanity);
    // The first use shows the defaults: characters and scenes on, profanity off.
    EXPECT_TRUE(character->isChecked());
    EXPECT_TRUE(scene->isChecked());
    EXPECT_FALSE(profanity->isChecked());
    scene->setChecked(false);
    // A mixed state is stored as on.
    profanity->setTristate(true);
    // Qt counts a partly checked box as checked: isChecked() is false only for Qt::Unchecked.
    profanity->setCheckState(Qt::PartiallyChecked);
    sheet->GetOKButton().click();
    delete sheet;
    KVStatisticsReportPrefs stored;
    EXPECT_TRUE(stored.GetIncludeCharacters());
    EXPECT_FALSE(stored.GetIncludeScenes());
    EXPECT_TRUE(stored.GetIncludeProfanity());
    EXPECT_EQ(documents + 1, KMDocumentController::GetShared().GetDocuments().size());
}

TEST_F(KMReportSheetsTest, TheCharacterSheetListsTheCastInByteOrderAndStoresTheChoice) {
    KVSPDocument& document = OpenScript();
    // Cues of three characters, one typed in lower case.
    namespace Types = KVElementTypes;
    // The cues are neither sorted nor all in capitals, so the expected list proves both steps.
    // Upper-case letters come before lower-case ones in byte order: sorted as typed, the list
    // would be ANN, ZED, bob, but with the name in capitals it is ANN, BOB, ZED.
    ScriptTesting::FillParagraphs(*document.GetScript(), {{"INT. HOUSE - DAY", Types::kSceneHeading},
                                                          {"bob", Types::kCharacter},
                                                          {"Hi.", Types::kDialogue},
                                                          {"ZED", Types::kCharacter},
                                                          {"Yo.", Types::kDialogue},
                                                          {"ANN", Types::kCharacter},
                                                          {"Hey.", Types::kDialogue}});
    document.GetScript()->ScriptChanged();
    {
        KVCharacterReportPrefs prefs;
        // Matches none of the three cues, to reach the case where the stored character cannot be
        // selected.
        prefs.SetSelectedCharacter("NOBODY");
    }
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kCharacterReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    auto* list = sheet->findChild<QListWidget*>(QStringLiteral("characterListTableView"));
    ASSERT_NE(nullptr, list);
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row) names.push_back(list->item(row)->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{"ANN", "BOB", "ZED"}), names);
    // The comparison above does not stop the test when it fails, and front() on an empty vector is
    // undefined.
    if (!names.empty()) {
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        // A stored name not in the list leaves the first selected.
        ASSERT_EQ(1, list->selectedItems().size());
        EXPECT_EQ(names.front(), list->selectedItems().front()->text().toStdString());
        // Moves from ANN, selected at the start, to ZED, so the name stored by OK can only come
        // from this choice.
        list->setCurrentRow(static_cast<int>(names.size()) - 1);
    }
    auto* dialogue = sheet->findChild<QCheckBox*>(QStringLiteral("includeDialogue"));
    ASSERT_NE(nullptr, dialogue);
    EXPECT_TRUE(dialogue->isChecked());
    dialogue->setChecked(false);
    sheet->GetOKButton().click();
    delete sheet;
    KVCharacterReportPrefs stored;
    EXPECT_FALSE(stored.GetIncludeDialogue());
    if (!names.empty()) {
        EXPECT_EQ(names.back(), stored.GetSelectedCharacter());
    }
}

TEST_F(KMReportSheetsTest, ACharacterReportOnAScriptWithoutCastAlertsAndOpensNoSheet) {
    KVSPDocument& document = OpenScript();
    // The window is passed to ShowReportDialog below, so a missing one stops the test here.
    ASSERT_NE(nullptr, document.GetWindow());
    KMReportFactory factory;
    // Has to exist before the report is asked for, as the alert is raised during that call.
    const apptest::AlertRecorder alerts;
    // The document's own window is already open, so only widgets that appear after this point are
    // examined. Other new top-level widgets are allowed; just a report sheet fails the test.
    const QWidgetList before = QApplication::topLevelWidgets();
    factory.ShowReportDialog(KVReportKinds::kCharacterReport, document.GetWindow(), document);
    EXPECT_EQ((std::vector<std::string>{
                  "The script has no characters yet, so there is no character report to make."}),
              alerts.messages);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget)) {
            EXPECT_EQ(nullptr, dynamic_cast<KMReportSheet*>(widget));
        }
    }
}

TEST_F(KMReportSheetsTest, TheLocationSheetOffersTheSixSortsAndStoresTheChosenOne) {
    KVSPDocument& document = OpenScript();
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kLocationReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    ASSERT_NE(nullptr, sheet->GetSortCombo());
    EXPECT_EQ((std::vector<std::string>{"Headings in Script Order", "By Location",
                                        "By Location, Most Scenes First", "By Location, Fewest Scenes First",
                                        "By Interior and Exterior", "By Time of Day"}),
              Items(*sheet->GetSortCombo()));
    // The default is the second entry, not the first, so a combo left at index 0 would fail here.
    EXPECT_EQ("By Location", sheet->GetSortCombo()->currentText().toStdString());
    sheet->GetSortCombo()->setCurrentIndex(5);
    sheet->GetOKButton().click();
    delete sheet;
    KVLocationReportPrefs stored;
    EXPECT_EQ("By Time of Day", stored.GetSortOrder());
}

TEST_F(KMReportSheetsTest, TheReportsMenuEnablesEveryReportOfAScriptWithText) {
    // The returned document is not needed; the call is made for the open window and for
    // mController.
    OpenScript();
    KMCommandValidation validation;
    // Item states are read only after validation, which sets them for the current script.
    validation.ValidateMenuBar(mController->GetMenuBar());
    for (const int id : {2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608}) {
        QAction* item = KMScriptMenuBar::FindItem(mController->GetMenuBar(), id);
        ASSERT_NE(nullptr, item) << id;
        EXPECT_TRUE(item->isEnabled()) << id;
    }
}

TEST_F(KMReportSheetsTest, TheScriptNoteSheetMeetsTheStoredColumnsInColumnOrderAndStoresTheUnticked) {
    KVSPDocument& document = OpenScript();
    // The cast relies on a script document's folio text being a KVSPText, as it is not checked at
    // run time.
    KVScriptNoteMgr& notes = static_cast<KVSPText*>(document.GetFolioText())->GetScriptNoteMgr();
    notes.AddNoteType("Idea");
    notes.AddNoteType("Fix");
    // The flags in ticked follow the order of boxes below, and false means the column is excluded.
    const struct {
        std::vector<std::string> stored;
        std::vector<bool> ticked;
    } cases[] = {
        {{"Type", "Page"}, {true, false, true, false, true, true, true}},
        // Out of column order: the cursor waits at "Page" while Type passes.
        {{"Page", "Type"}, {true, true, true, false, true, true, true}},
    };
    // This order is the column order that the stored names are matched against. For {"Page",
    // "Type"} the walk passes name, type and scene while looking for "Page", unticks page, then
    // looks for "Type", which has already gone by, so type stays ticked.
    const char* boxes[] = {"nameCheckBox",        "typeCheckBox",         "sceneCheckBox", "pageCheckBox",
                           "dateCreatedCheckBox", "dateModifiedCheckBox", "textCheckBox"};
    for (const auto& test : cases) {
        {
            KVScriptNoteReportPrefs prefs;
            prefs.SetExcludedColumns(test.stored);
            // "Fix" is a type of this script and "Gone" is not, so one name has a row to untick
            // and the other has none.
            prefs.SetExcludedNoteTypes({"Fix", "Gone"});
        }
        KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kScriptNoteReport, document, nullptr);
        ASSERT_NE(nullptr, sheet);
        for (std::size_t i = 0; i < 7; ++i) {
            auto* box = sheet->findChild<QCheckBox*>(QString::fromLatin1(boxes[i]));
            ASSERT_NE(nullptr, box) << boxes[i];
            EXPECT_EQ(test.ticked[i], box->isChecked()) << boxes[i] << " " << test.stored.front();
        }
        delete sheet;
    }
    // Opens on what the last case stored, {"Page", "Type"}, so page is the only column box
    // unticked at this point.
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kScriptNoteReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    ASSERT_NE(nullptr, sheet->GetSortCombo());
    EXPECT_EQ((std::vector<std::string>{"Script Order", "Name", "Type", "Page", "Scene #", "Date Created",
                                        "Date Modified"}),
              Items(*sheet->GetSortCombo()));
    EXPECT_EQ("Script Order", sheet->GetSortCombo()->currentText().toStdString());
    auto* types = sheet->findChild<QTableWidget*>(QStringLiteral("elementListTableView"));
    ASSERT_NE(nullptr, types);
    // The two added types follow a "None" row. The count must hold before the rows are read,
    // because item() returns null for a cell that does not exist.
    ASSERT_EQ(3, types->rowCount());
    std::vector<std::string> names;
    // Column 1 holds the type's name and column 0 its check box.
    for (int row = 0; row < 3; ++row) names.push_back(types->item(row, 1)->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{"None", "Idea", "Fix"}), names);
    EXPECT_EQ(Qt::Checked, types->item(1, 0)->checkState());
    EXPECT_EQ(Qt::Unchecked, types->item(2, 0)->checkState());
    types->item(0, 0)->setCheckState(Qt::Unchecked);
    sheet->findChild<QCheckBox*>(QStringLiteral("textCheckBox"))->setChecked(false);
    sheet->GetSortCombo()->setCurrentIndex(4);
    sheet->GetOKButton().click();
    delete sheet;
    KVScriptNoteReportPrefs stored;
    // A type no longer in the script is dropped; the columns are stored in column order.
    EXPECT_EQ((std::vector<std::string>{"None", "Fix"}), stored.GetExcludedNoteTypes());
    // Page was unticked from the start and Note Text was unticked above. "Type" was in the old
    // list but its box was ticked, so OK removes it from the exclusions.
    EXPECT_EQ((std::vector<std::string>{"Page", "Note Text"}), stored.GetExcludedColumns());
    EXPECT_EQ("Scene #", stored.GetSortOrder());
}

TEST_F(KMReportSheetsTest, TheTagsSheetEnablesTheSceneHeadingsOnlyByTagAndKeepsTheirState) {
    KVSPDocument& document = OpenScript();
    {
        KVTagsReportPrefs prefs;
        // Format 1 is by scene and, as OK stores further down, 2 is by tag.
        prefs.SetReportFormat(1);
        prefs.SetIncludeSceneHeadings(1);
    }
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kTagsReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    auto* byScene = sheet->findChild<QRadioButton*>(QStringLiteral("byScene"));
    auto* byTag = sheet->findChild<QRadioButton*>(QStringLiteral("byTag"));
    auto* scenes = sheet->findChild<QCheckBox*>(QStringLiteral("includeScenes"));
    ASSERT_TRUE(byScene && byTag && scenes);
    EXPECT_TRUE(byScene->isChecked());
    EXPECT_FALSE(scenes->isEnabled());
    // Disabled yet ticked: the stored choice is shown even while it has no effect.
    EXPECT_TRUE(scenes->isChecked());
    // No font is offered.
    EXPECT_FALSE(sheet->GetFontCombo().isVisibleTo(sheet));
    byTag->setChecked(true);
    EXPECT_TRUE(scenes->isEnabled());
    scenes->setChecked(false);
    // Going to by scene and back must neither tick the box again nor lose the change just made, so
    // the 0 read after OK is the writer's own choice.
    byScene->setChecked(true);
    EXPECT_FALSE(scenes->isEnabled());
    EXPECT_FALSE(scenes->isChecked());
    byTag->setChecked(true);
    sheet->GetOKButton().click();
    delete sheet;
    {
        KVTagsReportPrefs stored;
        EXPECT_EQ(2, stored.GetReportFormat());
        EXPECT_EQ(0, stored.GetIncludeSceneHeadings());
        // 7 is neither of the two formats the sheet stores, and the block ends this object before
        // the next sheet is made.
        stored.SetReportFormat(7);
    }
    // Any stored value but 1 opens by tag.
    sheet = KMReportSheets::Make(KVReportKinds::kTagsReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    EXPECT_TRUE(sheet->findChild<QRadioButton*>(QStringLiteral("byTag"))->isChecked());
    EXPECT_TRUE(sheet->findChild<QCheckBox*>(QStringLiteral("includeScenes"))->isEnabled());
    sheet->GetCancelButton().click();
    delete sheet;
}

}  // namespace
