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
#include "FolioText/Text/KVFolioText.h"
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
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

class KMReportSheetsTest : public ::testing::Test {
protected:
    KMReportSheetsTest() {
        KMPlatform::InstallFileSystem();
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(mDir.File("Korvel.ini")));
    }
    ~KMReportSheetsTest() override { KVPrefsDataStore::SetInstance(nullptr); }

    KVSPDocument& OpenScript() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        mController = &controller;
        KVSPDocument& document = *controller.GetKVSPDocument();
        document.GetFolioText()->TypeText(KVString("INT. HOUSE - DAY"));
        return document;
    }
    static std::vector<std::string> Items(const QComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
        return items;
    }
    static KVPrefsDataStore::Bytes Stored(const std::string& key) {
        KVPrefsDataStore::Bytes bytes;
        KVPrefsDataStore::GetInstance().GetData(key, bytes);
        return bytes;
    }

    kvtest::TempDir mDir;
    apptest::DocumentEnvironment mEnvironment;
    KMScriptWindowController* mController = nullptr;
};

TEST_F(KMReportSheetsTest, TheSceneSheetShowsTheStoredSortAndCancelStoresNothingNew) {
    KVSPDocument& document = OpenScript();
    {
        KVSceneReportPrefs prefs;
        prefs.SetSortOrder("Longest Scenes First");
    }
    const KVPrefsDataStore::Bytes before = Stored(KVSceneReportPrefs::kKey);
    ASSERT_FALSE(before.empty());
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kSceneReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    ASSERT_NE(nullptr, sheet->GetSortCombo());
    EXPECT_EQ((std::vector<std::string>{"Script Order", "Alphabetical by Heading", "Shortest Scenes First",
                                        "Longest Scenes First", "By Location and Time of Day"}),
              Items(*sheet->GetSortCombo()));
    EXPECT_EQ("Longest Scenes First", sheet->GetSortCombo()->currentText().toStdString());
    EXPECT_GT(sheet->GetFontCombo().count(), 0);
    sheet->GetSortCombo()->setCurrentIndex(1);
    sheet->GetCancelButton().click();
    delete sheet;
    EXPECT_EQ(before, Stored(KVSceneReportPrefs::kKey));
}

TEST_F(KMReportSheetsTest, TheCastSheetsOKStoresTheBoxesAndOpensTheReport) {
    KVSPDocument& document = OpenScript();
    const std::size_t documents = KMDocumentController::GetShared().GetDocuments().size();
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kCastReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    auto* dialogues = sheet->findChild<QCheckBox*>(QStringLiteral("totalDialogues"));
    ASSERT_NE(nullptr, dialogues);
    EXPECT_TRUE(dialogues->isChecked());
    dialogues->setChecked(false);
    sheet->GetSortCombo()->setCurrentIndex(2);
    sheet->GetOKButton().click();
    delete sheet;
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
    KVFolioText& text = *document.GetFolioText();
    // Cues of three characters, one typed in lower case.
    namespace Types = KVElementTypes;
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
        prefs.SetSelectedCharacter("NOBODY");
    }
    KMReportSheet* sheet = KMReportSheets::Make(KVReportKinds::kCharacterReport, document, nullptr);
    ASSERT_NE(nullptr, sheet);
    auto* list = sheet->findChild<QListWidget*>(QStringLiteral("characterListTableView"));
    ASSERT_NE(nullptr, list);
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row) names.push_back(list->item(row)->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{"ANN", "BOB", "ZED"}), names);
    if (!names.empty()) {
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        // A stored name not in the list leaves the first selected.
        ASSERT_EQ(1, list->selectedItems().size());
        EXPECT_EQ(names.front(), list->selectedItems().front()->text().toStdString());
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
    if (!names.empty()) EXPECT_EQ(names.back(), stored.GetSelectedCharacter());
}

TEST_F(KMReportSheetsTest, ACharacterReportOnAScriptWithoutCastAlertsAndOpensNoSheet) {
    KVSPDocument& document = OpenScript();
    ASSERT_NE(nullptr, document.GetWindow());
    KMReportFactory factory;
    const apptest::AlertRecorder alerts;
    const QWidgetList before = QApplication::topLevelWidgets();
    factory.ShowReportDialog(KVReportKinds::kCharacterReport, document.GetWindow(), document);
    EXPECT_EQ((std::vector<std::string>{
                  "The script has no characters yet, so there is no character report to make."}),
              alerts.messages);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!before.contains(widget)) EXPECT_EQ(nullptr, dynamic_cast<KMReportSheet*>(widget));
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
    EXPECT_EQ("By Location", sheet->GetSortCombo()->currentText().toStdString());
    sheet->GetSortCombo()->setCurrentIndex(5);
    sheet->GetOKButton().click();
    delete sheet;
    KVLocationReportPrefs stored;
    EXPECT_EQ("By Time of Day", stored.GetSortOrder());
}

TEST_F(KMReportSheetsTest, TheReportsMenuEnablesOnlyTheReportsThatRun) {
    OpenScript();
    KMCommandValidation validation;
    validation.ValidateMenuBar(mController->GetMenuBar());
    for (const int id : {2600, 2602, 2603, 2604, 2605, 2607}) {
        QAction* item = KMScriptMenuBar::FindItem(mController->GetMenuBar(), id);
        ASSERT_NE(nullptr, item) << id;
        EXPECT_TRUE(item->isEnabled()) << id;
    }
    for (const int id : {2601, 2608}) {
        QAction* item = KMScriptMenuBar::FindItem(mController->GetMenuBar(), id);
        ASSERT_NE(nullptr, item) << id;
        EXPECT_FALSE(item->isEnabled()) << id;
    }
}

}  // namespace
