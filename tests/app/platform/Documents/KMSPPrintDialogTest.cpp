// The screenplay's print dialog: the common dialog factory gives it to screenplays only; it shows
// the script's characters and revision sets in the options tab, names the job after the document,
// stores the options on OK and prints nothing, saying why, for a scene range that names no scene.
#include "app/platform/Documents/KMSPPrintDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "platform/UI/KMCommonDialogFactory.h"
#include "platform/UI/KMScreenplayPrintAccessory.h"
#include "script/Characters/KVCharacter.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A platform document whose window shows a file's name.
class TitledPlatformDocument : public KVNullPlatformDocument {
public:
    // The extension matters: the job name test expects "Draft", so the dialog has to cut ".kvx"
    // off this title.
    std::string GetWindowTitle(int) override { return "Draft.kvx"; }
};

// The declaration order carries the wiring. mPlatform precedes mDocument, which is given its
// address, and mInfo precedes mSpec, which wraps it, so a test can read from mInfo what the dialog
// wrote through mSpec. KVPrintPrefs is a shared instance, hence the reset on both sides of each
// test.
class KMSPPrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVPrintPrefs::GetInstance().Reset();
        KVSPTextData& data = mDocument.GetText()->GetTextData();
        // Two of the three names differ only in case, so the popup must merge them: alice and
        // ALICE become one entry.
        data.GetSmartTypeCharacters() = {KVCharacter("alice"), KVCharacter("Bob"), KVCharacter("ALICE")};
        KVRevisionMgr& revisions = data.GetRevisionMgr();
        revisions.SetRevisions(
            {KVRevisionObject("Blue", KVColor::Black, 1), KVRevisionObject("Pink", KVColor::Black, 2)});
        // Index 1 is Pink, which the revision popup must show when it opens.
        revisions.SetActiveIndex(1);
        mInfo->SetOutputFile(QString::fromStdString(mFolder.File("draft.pdf")));
        // A recognisable starting value: the cancel and bad scene range tests check that "3" is
        // still there afterwards.
        mSpec.SetPageRangeText("3");
    }
    void TearDown() override {
        // The maker is static state that outlives the fixture. Clearing it keeps the installation
        // done by the factory test from reaching later tests.
        KMCommonDialogFactory::SetPrintDialogMaker({});
        KVPrintPrefs::GetInstance().Reset();
    }

    // Runs the dialog; `answer` works the options tab of the dialog and then answers it.
    bool Run(const std::function<void(QDialog&, KMScreenplayPrintAccessory&)>& answer) {
        // The answer has to be arranged before DoModal, which does not return until the dialog is
        // answered. `answer` must therefore end with accept() or reject(). The ASSERT leaves only
        // this lambda, not the test that called Run.
        kvtest::AnswerNextModal<QDialog>([answer](QDialog& dialog) {
            auto* tab = dialog.findChild<KMScreenplayPrintAccessory*>();
            ASSERT_NE(nullptr, tab);
            answer(dialog, *tab);
        });
        // Each run builds a new dialog, so options shown by a second run come from the stored
        // preferences and not from a dialog that was kept.
        KMSPPrintDialog dialog(mDocument);
        return dialog.DoModal(mSpec);
    }

    apptest::DocumentEnvironment mEnvironment;
    TitledPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    kvtest::TempDir mFolder;
    std::shared_ptr<KMPrintInfo> mInfo = std::make_shared<KMPrintInfo>();
    KVPrintSpec mSpec{std::make_shared<KMPrintSpec>(mInfo)};
};

TEST_F(KMSPPrintDialogTest, TheFactoryGivesScreenplaysTheirOwnDialogAndOtherDocumentsTheGenericOne) {
    KMSPPrintDialog::Install();
    KMCommonDialogFactory factory;
    KVRTDocument text;
    EXPECT_NE(nullptr, dynamic_cast<KMSPPrintDialog*>(factory.CreatePrintDialog(&mDocument).get()));
    // The null pointer is a case of its own: with no document at all the factory must still give
    // the generic dialog.
    for (KVDocument* other : {static_cast<KVDocument*>(&text), static_cast<KVDocument*>(nullptr)}) {
        std::unique_ptr<KVPrintDialog> dialog = factory.CreatePrintDialog(other);
        EXPECT_NE(nullptr, dynamic_cast<KMGenericPrintDialog*>(dialog.get()));
        // Needed beside the check above, because a cast to the generic type also succeeds for a
        // class derived from it.
        EXPECT_EQ(nullptr, dynamic_cast<KMSPPrintDialog*>(dialog.get()));
    }
}

TEST_F(KMSPPrintDialogTest, TheTabOffersTheScriptsCharactersAndRevisionSetsAndOkStoresTheChoice) {
    const bool printed = Run([](QDialog& dialog, KMScreenplayPrintAccessory& tab) {
        auto* characters = tab.findChild<QComboBox*>(QStringLiteral("characterPopup"));
        // Three items are one leading entry at index 0 and the two merged names, in capitals, at 1
        // and 2.
        ASSERT_EQ(3, characters->count());
        EXPECT_EQ(QStringLiteral("ALICE"), characters->itemText(1));
        EXPECT_EQ(QStringLiteral("BOB"), characters->itemText(2));
        auto* revisions = tab.findChild<QComboBox*>(QStringLiteral("revisionPopup"));
        ASSERT_EQ(2, revisions->count());
        EXPECT_EQ(QStringLiteral("Pink"), revisions->currentText());
        EXPECT_EQ(QStringLiteral("3"), tab.findChild<QLineEdit*>(QStringLiteral("customPageRange"))->text());

        // Emitting the signal stands in for the user's pick, since QComboBox does not emit
        // activated() when its index is set by code. Index 2 is BOB.
        characters->activated(2);
        // QButtonGroup::button takes an id, not a position. Id 1 is the choice that must be stored
        // as kOneRevisionSet.
        tab.findChild<QButtonGroup*>(QStringLiteral("revisionRadio"))->button(1)->click();
        // Index 0 is Blue. The popup opened on Pink, so finding Blue stored proves that the pick
        // was taken and not the initial value.
        revisions->activated(0);
        dialog.accept();
    });
    EXPECT_TRUE(printed);
    EXPECT_EQ(QStringLiteral("Draft"), mInfo->GetJobName());
    EXPECT_EQ("3", mSpec.GetPageRangeText());
    const KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    EXPECT_EQ("BOB", prefs.GetPrintCharacterSides());
    EXPECT_EQ(KVPrintPrefs::kOneRevisionSet, prefs.GetPrintRevisionSet());
    EXPECT_EQ("Blue", prefs.GetRevisionSetName());
}

TEST_F(KMSPPrintDialogTest, OpeningAgainShowsTheOptionsLastConfirmed) {
    ASSERT_TRUE(Run([](QDialog& dialog, KMScreenplayPrintAccessory& tab) {
        // The enum value is passed as an item index, so the popup's items must stay in the order
        // of the KVPrintPrefs values. The check on shownItem below relies on the same match.
        tab.findChild<QComboBox*>(QStringLiteral("oddOrEvenPages"))->activated(KVPrintPrefs::kEvenPages);
        tab.findChild<QCheckBox*>(QStringLiteral("backToFront"))->click();
        dialog.accept();
    }));
    // Both start at values the checks reject, so the test fails if the second dialog never runs
    // its answer.
    int shownItem = -1;
    bool shownBackwards = false;
    Run([&](QDialog& dialog, KMScreenplayPrintAccessory& tab) {
        shownItem = tab.findChild<QComboBox*>(QStringLiteral("oddOrEvenPages"))->currentIndex();
        shownBackwards = tab.findChild<QCheckBox*>(QStringLiteral("backToFront"))->isChecked();
        dialog.reject();
    });
    EXPECT_EQ(KVPrintPrefs::kEvenPages, shownItem);
    EXPECT_TRUE(shownBackwards);
}

TEST_F(KMSPPrintDialogTest, CancelStoresNothing) {
    const bool printed = Run([](QDialog& dialog, KMScreenplayPrintAccessory& tab) {
        tab.findChild<QComboBox*>(QStringLiteral("characterPopup"))->activated(1);
        tab.findChild<QComboBox*>(QStringLiteral("oddOrEvenPages"))->activated(1);
        dialog.reject();
    });
    EXPECT_FALSE(printed);
    EXPECT_EQ("3", mSpec.GetPageRangeText());
    // SetUp reset the preferences, so finding the defaults here means that neither pick made
    // before reject() was stored.
    EXPECT_EQ("", KVPrintPrefs::GetInstance().GetPrintCharacterSides());
    EXPECT_EQ(KVPrintPrefs::kAllPages, KVPrintPrefs::GetInstance().GetPrintWhichPages());
}

// A scene range naming no scene became an empty page range, and the whole script printed.
TEST_F(KMSPPrintDialogTest, ASceneRangeThatNamesNoScenePrintsNothingAndSaysSo) {
    apptest::AlertRecorder alerts;
    // Holding the shared pointer keeps the old printer alive, so equality at the end means the
    // same session and not a new object at a reused address.
    const std::shared_ptr<QPrinter> session = mInfo->GetSession();
    // A range of 2 to 2 is set beforehand so that a refused print which still touched the page
    // range would be noticed.
    mInfo->SetPageRange(2, 2);
    const bool printed = Run([](QDialog& dialog, KMScreenplayPrintAccessory& tab) {
        QTest::keyClicks(tab.findChild<QLineEdit*>(QStringLiteral("customSceneRange")), "99");
        // A valid option is changed together with the bad range: the refusal must hold back all
        // the options, so kAllPages is expected at the end.
        tab.findChild<QComboBox*>(QStringLiteral("oddOrEvenPages"))->activated(2);
        dialog.accept();
    });
    EXPECT_FALSE(printed);
    ASSERT_EQ(1u, alerts.messages.size());
    EXPECT_EQ("No scene matches the scene range.", alerts.messages[0]);
    EXPECT_NE(std::string::npos, alerts.Reasons()[0].find("\"99\""));
    EXPECT_EQ("3", mSpec.GetPageRangeText());
    EXPECT_EQ(2, mInfo->GetFirstPage());
    EXPECT_EQ(session, mInfo->GetSession());
    EXPECT_EQ(KVPrintPrefs::kAllPages, KVPrintPrefs::GetInstance().GetPrintWhichPages());
}

}  // namespace

namespace {

TEST(KMSPPrintDialogJobName, TheJobIsNamedUpToTheLastDot) {
    struct Case {
        const char* file;
        const char* job;
    };
    // Only the last dot counts: "My.Second.Draft.kvx" loses ".kvx" and keeps its inner dots. A
    // name without a dot, or an empty one, comes back unchanged.
    for (const Case& c : {Case{"Draft.kvx", "Draft"}, Case{"My.Second.Draft.kvx", "My.Second.Draft"},
                          Case{"Draft", "Draft"}, Case{"", ""}})
        EXPECT_EQ(c.job, KMSPPrintDialog::JobNameOf(c.file)) << c.file;
}

// Before, every set was offered whatever set was flagged as a full revision.
TEST_F(KMSPPrintDialogTest, TheRevisionSetsOfferedStartAtTheLastFullRevision) {
    struct Case {
        int full;  // -1: none flagged
        int active;
        std::vector<std::string> offered;
        const char* selected;
    };
    // Indexes count from 0. With set 2 flagged, the offer starts at "Three"; active set 4 is
    // "Five" and stays selected, while active set 0 lies before the offer, so the selection falls
    // to its first item, "Three". With none flagged, all five are offered and index 1 selects
    // "Two".
    const std::vector<Case> cases = {
        {2, 4, {"Three", "Four", "Five"}, "Five"},
        {2, 0, {"Three", "Four", "Five"}, "Three"},
        {-1, 1, {"One", "Two", "Three", "Four", "Five"}, "Two"},
    };
    const char* names[] = {"One", "Two", "Three", "Four", "Five"};
    for (const Case& c : cases) {
        KVRevisionMgr& revisions = mDocument.GetText()->GetTextData().GetRevisionMgr();
        std::vector<KVRevisionObject> sets;
        for (int i = 0; i < 5; ++i) {
            sets.emplace_back(names[i], KVColor::Black, i + 1);
            // For a `full` of -1 this comparison is false for each set, which is how the last case
            // flags none.
            sets.back().SetFullRevision(i == c.full);
        }
        revisions.SetRevisions(sets);
        // Set after the list is replaced, because the index refers to the new sets and not to the
        // fixture's Blue and Pink.
        revisions.SetActiveIndex(c.active);
        std::vector<std::string> offered;
        std::string selected;
        // The texts are copied out while the dialog is up, since the popup is gone once Run
        // returns.
        Run([&](QDialog& dialog, KMScreenplayPrintAccessory& tab) {
            auto* popup = tab.findChild<QComboBox*>(QStringLiteral("revisionPopup"));
            for (int i = 0; i < popup->count(); ++i) offered.push_back(popup->itemText(i).toStdString());
            selected = popup->currentText().toStdString();
            dialog.reject();
        });
        EXPECT_EQ(c.offered, offered) << c.full << " " << c.active;
        EXPECT_EQ(c.selected, selected) << c.full << " " << c.active;
    }
}

TEST_F(KMSPPrintDialogTest, ScreenplayJobsHaveTheirOwnDocumentType) {
    KMSPPrintDialog dialog(mDocument);
    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ("com.korvel.print.documenttype.screenplay", dialog.GetPrintDocumentType());
    KMGenericPrintDialog generic;
    EXPECT_STREQ("com.korvel.print.documenttype.text", generic.GetPrintDocumentType());
}

}  // namespace
