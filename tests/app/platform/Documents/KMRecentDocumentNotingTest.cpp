// The recent documents the Open Recent menu follows: each open through the document controller
// that gives a document, and each save or save-as that writes one, puts its file at the front;
// a failed open and a save-to (an export) do not.
#include "app/platform/Documents/KMRecentDocuments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/app/platform/Documents/APOpening.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Display = KMDocumentController::Display;
using SaveOperation = KVDocumentTypes::SaveOperation;

// Members are destroyed in reverse order of declaration, so mFactoryScope goes before mSettings
// and the temporary folder outlasts the scope around the installed preferences factory. Keep that
// order when adding members.
class KMRecentDocumentNotingTest : public ::testing::Test {
protected:
    // The body runs after the member initializers, so mSettings can already give a path and
    // mFactoryScope is already in place when the new factory is installed.
    KMRecentDocumentNotingTest() {
        KVPreferencesFactory::SetInstance(
            std::make_unique<KMPreferencesFactory>(mSettings.File("Korvel.ini")));
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mSettings;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    // Kept by reference so that a test can change the installed factory, as the save test does
    // through `written`.
    apptest::OpeningDocumentFactory& mFactory = apptest::InstallOpeningFactory({"kvx", "rtf"});
    apptest::DocumentFiles mFiles{{"a.kvx", "scene.rtf"}};
    apptest::AlertRecorder mAlerts;
};

TEST_F(KMRecentDocumentNotingTest, EachOpenThatGivesADocumentPutsItsFileAtTheFront) {
    KMDocumentController& controller = KMDocumentController::GetShared();
    ASSERT_NE(controller.OpenDocumentWithContentsOfURL(mFiles.Path("a.kvx"), Display::kHidden), nullptr);
    ASSERT_NE(controller.OpenDocumentWithContentsOfURL(mFiles.Path("scene.rtf"), Display::kHidden), nullptr);
    // Newest first: a.kvx was opened first and scene.rtf second, so scene.rtf leads.
    EXPECT_EQ(controller.GetRecentDocumentURLs(),
              (std::vector<std::string>{mFiles.Path("scene.rtf"), mFiles.Path("a.kvx")}));
    // Opened again (it is open already): at the front again.
    controller.OpenDocumentWithContentsOfURL(mFiles.Path("a.kvx"), Display::kHidden);
    EXPECT_EQ(controller.GetRecentDocumentURLs().front(), mFiles.Path("a.kvx"));
    // A file that does not open is not noted.
    EXPECT_EQ(controller.OpenDocumentWithContentsOfURL(mFiles.Path("missing.kvx"), Display::kHidden),
              nullptr);
    // Three opens that succeed and one that fails leave two entries, so this also shows that
    // reopening a.kvx moved its entry and did not add a second one.
    EXPECT_EQ(controller.GetRecentDocumentURLs().size(), 2u);
}

TEST_F(KMRecentDocumentNotingTest, ASaveOrSaveAsNotesTheWrittenFileAndAnExportDoesNot) {
    mFactory.written = "<script/>";
    KMKorvelDocument* document =
        KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    ASSERT_NE(document, nullptr);
    struct Case {
        const char* name;
        SaveOperation operation;
        bool noted;
    };
    // The export stands between the two noted saves. After it the front must still be Saved.kvx,
    // so an Exported.kvx noted by mistake would show at once.
    const Case cases[] = {
        {"Saved.kvx", SaveOperation::kSave, true},
        {"Exported.kvx", SaveOperation::kSaveTo, false},
        {"Moved.kvx", SaveOperation::kSaveAs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mFiles.Path(c.name);
        ASSERT_TRUE(document->WriteSafelyToURL(path, KVDocumentTypes::kNative, c.operation, nullptr));
        const std::vector<std::string> recent = KMDocumentController::GetShared().GetRecentDocumentURLs();
        // The empty check comes first because front() on an empty vector is undefined.
        EXPECT_EQ(!recent.empty() && recent.front() == path, c.noted);
    }
    // The whole list is compared, read through KMRecentDocuments this time: the later save leads
    // and Exported.kvx is nowhere in it.
    EXPECT_EQ(KMRecentDocuments::GetPaths(),
              (std::vector<std::string>{mFiles.Path("Moved.kvx"), mFiles.Path("Saved.kvx")}));
    document->Close();
    KMDocumentController::GetShared().DestroyRemoved();
}

}  // namespace
