// The new document dialog over folders of the test's own: the categories in their order, the
// templates of a category, the default template selected, OK opening the chosen template and
// making it the default, and OK without a template asking for one.
#include "app/platform/Dialogs/KMNewDocDialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVAppPrefs.h"
#include "dialogs/NewDocument/KVNewDocDialog.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APOwnPreferences.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The stream does not create folders and its failure goes unreported, so the parent folder must
// exist before the call.
void Touch(const fs::path& path) {
    std::ofstream(path) << "<FinalDraft/>";
}

class KMNewDocDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Alerts are recorded instead of shown, each answered with 0. The lambda holds the
        // fixture's address, so TearDown has to put the previous presenter back before the fixture
        // is destroyed.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        mBuiltIn = fs::path(mFolder.File("Templates"));
        // Just a path at this point: the folder is not created here, which lets a test check that
        // the dialog makes it.
        mUser = fs::path(mFolder.File("User")) / "Templates";
        // Created in the reverse of the order the list is expected to have, so the expected order
        // cannot come from the order of creation.
        for (const char* category : {"TV Templates", "Scripts", "Extras"})
            fs::create_directories(mBuiltIn / category);
        Touch(mBuiltIn / "Scripts" / "b.kvxt");
        Touch(mBuiltIn / "Scripts" / "A.kvxt");
        Touch(mBuiltIn / "Scripts" / "c.kvx");
        // A folder with the template ending: a filter that looked at the name alone would list it.
        // The c.kvx file above covers the opposite case, a real file with another ending.
        fs::create_directories(mBuiltIn / "Scripts" / "Sub.kvxt");
        Touch(mBuiltIn / "TV Templates" / "Sitcom.kvxt");
        // Confirming a template changes this application-wide preference, so the value found here
        // is written back in TearDown.
        mDefaultBefore = KVAppPrefs::GetInstance().GetDefaultStationery();
    }
    void TearDown() override {
        KVAppPrefs::GetInstance().SetDefaultStationery(mDefaultBefore);
        KVDialogUtils::SetPresenter(mPrevious);
    }
    // Each call builds a fresh window over the same two folders. The callback stands in for
    // opening a document: it records the path and reports success.
    std::unique_ptr<KMNewDocDialog> Make() {
        return std::make_unique<KMNewDocDialog>(
            std::make_unique<KVNewDocDialog>(mBuiltIn.string(), mUser.string()),
            [this](const KVFileSpec& file) {
                mOpened.push_back(file.GetPath());
                return true;
            });
    }
    static std::vector<std::string> Texts(const QListWidget& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.count(); ++i) texts.push_back(list.item(i)->text().toStdString());
        return texts;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::OwnPreferences mPreferences;
    kvtest::TempDir mFolder;
    fs::path mBuiltIn;
    fs::path mUser;
    KVFileSpec mDefaultBefore;
    std::vector<std::string> mOpened;
    std::vector<std::string> mAlerts;
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KMNewDocDialogTest, CategoriesAreOrderedByKindAndTheUsersFolderIsMadeAndShownFirst) {
    const auto window = Make();
    EXPECT_EQ(
        (std::vector<std::string>{"Extras", KVNewDocDialog::kUserCategoryName, "Scripts", "TV Templates"}),
        Texts(window->GetCategories()));
    EXPECT_TRUE(fs::is_directory(mUser));
    // Row 1 is the user's category: it is the one selected on opening, though "Extras" stands
    // above it. Its folder has just been made and is empty, hence no templates and a disabled OK.
    EXPECT_EQ(1, window->GetCategories().currentRow());
    EXPECT_TRUE(Texts(window->GetTemplates()).empty());
    EXPECT_FALSE(window->GetOkButton().isEnabled());
}

TEST_F(KMNewDocDialogTest, ACategoryListsItsTemplatesByNameWithoutOtherFilesOrFolders) {
    const auto window = Make();
    window->GetCategories().setCurrentRow(2);
    EXPECT_EQ((std::vector<std::string>{"A.kvxt", "b.kvxt"}), Texts(window->GetTemplates()));
    EXPECT_TRUE(window->GetOkButton().isEnabled());
    // Without the default template in the category, the first is chosen.
    EXPECT_EQ(0, window->GetTemplates().currentRow());
}

TEST_F(KMNewDocDialogTest, OkOpensTheChosenTemplateWhichIsThenTheDefaultSelectedNextTime) {
    {
        // The inner scope destroys this window before the second is made, so the row selected
        // there has to come from the stored default and not from a window still open.
        const auto window = Make();
        window->GetCategories().setCurrentRow(2);
        window->GetTemplates().setCurrentRow(1);
        window->GetOkButton().click();
        ASSERT_EQ(1u, mOpened.size());
        EXPECT_TRUE(window->WasOpened());
    }
    EXPECT_EQ(fs::path(mOpened[0]), mBuiltIn / "Scripts" / "b.kvxt");
    EXPECT_EQ(mOpened[0], KVAppPrefs::GetInstance().GetDefaultStationery().GetPath());
    const auto again = Make();
    // The category is picked by hand again; what is checked is the template row inside it, 1 for
    // b.kvxt where 0 would be the fallback.
    again->GetCategories().setCurrentRow(2);
    EXPECT_EQ(1, again->GetTemplates().currentRow());
}

TEST_F(KMNewDocDialogTest, OkWithoutATemplateAsksForOneAndOpensNothing) {
    const auto window = Make();
    window->GetCategories().setCurrentRow(2);
    window->GetTemplates().clearSelection();
    // Clearing the selection leaves the list's current row in place, so OK must go by the
    // selection. The button is enabled by force because click() does nothing on a disabled button,
    // and the message would never be reached.
    window->GetOkButton().setEnabled(true);
    window->GetOkButton().click();
    EXPECT_TRUE(mOpened.empty());
    EXPECT_EQ((std::vector<std::string>{KVNewDocDialog::kSelectTemplateMessage}), mAlerts);
}

TEST_F(KMNewDocDialogTest, WithoutTheProgramsFolderOnlyTheUsersTemplatesAreListed) {
    fs::create_directories(mUser);
    Touch(mUser / "Mine.kvxt");
    // "Missing" is never created in the test folder, so the built-in side has nothing to list. The
    // callback is left empty because nothing is confirmed here.
    KMNewDocDialog window(std::make_unique<KVNewDocDialog>(mFolder.File("Missing"), mUser.string()), {});
    EXPECT_EQ((std::vector<std::string>{KVNewDocDialog::kUserCategoryName}), Texts(window.GetCategories()));
    EXPECT_EQ((std::vector<std::string>{"Mine.kvxt"}), Texts(window.GetTemplates()));
}

}  // namespace
