// Reverting a document to its file: the content is read again, and a file that cannot be read
// leaves the document as it was, with its edits and its window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVProgressMessages.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/SplitView/KMTextView.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "platform/UI/KMDocumentWindow.h"
#include "tests/app/platform/Documents/APFakeXMLLayer.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// caller goes on. Opening it truncates: writing "damaged" over "Script" leaves just "damaged".
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The tests use raw document pointers, as the document controller owns what Open adds. Members are
// destroyed in reverse order, so the folder goes first and the environment last.
class KMNSDocumentRevertTest : public ::testing::Test {
protected:
    // The document of the file, in the document controller with its window.
    KMKorvelDocument* Open(const std::string& path) {
        auto document = std::make_unique<KMKorvelDocument>();
        // On a failed read the unique_ptr destroys the document here, before the controller has
        // seen it; callers must check for null.
        if (!document->InitWithContentsOfURL(path, KVDocumentTypes::kNative)) return nullptr;
        // Ownership moves into the controller and the local pointer is empty afterwards, so the
        // code goes on with the returned reference. The downcast holds because the object was
        // created as a KMKorvelDocument above.
        auto& added = static_cast<KMKorvelDocument&>(
            KMDocumentController::GetShared().AddDocument(std::move(document)));
        added.MakeWindowControllers();
        return &added;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::FakeXMLLayer mXML;
    apptest::AlertRecorder mAlerts;
    kvtest::TempDir mFolder;
};

TEST_F(KMNSDocumentRevertTest, ARevertReadsTheFileAgainIntoTheSameWindow) {
    // Each word is both the file's name and its whole content, so the first pass opens Script.kvx
    // containing "Script".
    for (const std::string content : {"Script", "Text"}) {
        SCOPED_TRACE(content);
        const std::string path = mFolder.File(content + ".kvx");
        WriteFile(path, content);
        KMKorvelDocument* document = Open(path);
        ASSERT_NE(nullptr, document);
        KMDocument* before = document->GetMacDocument();
        // Without this edit flag the later check that the document is unmodified would pass even
        // if the revert cleared nothing.
        before->GetCoreDocument()->SetModified(true);
        // Counted after the open, so that only the revert's own read is measured: a count of 1
        // here must become 2.
        const int reads = mXML.log.reads;
        // Created after the open as well, so a progress stop posted while opening cannot be
        // mistaken for the revert's single one.
        apptest::NotificationRecorder recorder({KVProgressMessages::kStopProgress});

        EXPECT_TRUE(document->RevertDocumentToSaved());
        EXPECT_EQ(reads + 1, mXML.log.reads);
        KMDocument* after = document->GetMacDocument();
        // The platform document inside is replaced by a new object, while the outer document, its
        // file and its window controller stay.
        EXPECT_NE(before, after);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(path, document->GetFileURL());
        // The window controller has to follow the replacement, or the window would go on working
        // with the old document.
        EXPECT_EQ(after, document->GetFirstWindowController()->GetMacDocument());
        EXPECT_TRUE(document->GetFirstWindowController()->GetWindow()->isVisible());
        EXPECT_EQ(1u, recorder.GetPosts().size());
        EXPECT_TRUE(mAlerts.messages.empty());
        document->Close();
    }
}

TEST_F(KMNSDocumentRevertTest, AFileThatDoesNotReadKeepsTheDocumentWithItsEdits) {
    // The trace shows these as numbers, counted from 0: "Script 3" is the file that is too large.
    enum class Damage { kFileGone, kNotADocument, kContentDoesNotRead, kTooLarge };
    struct Case {
        std::string content;
        Damage damage;
        std::string alert;
    };
    const std::string cannotOpen = KVStrings::Korvel::kCannotOpenDocument.GetString();
    const std::vector<Case> cases{
        {"Script", Damage::kFileGone, KMNSDocument::kRevertUnreadableMessage},
        {"Script", Damage::kNotADocument, cannotOpen},
        {"Script", Damage::kContentDoesNotRead, cannotOpen},
        {"Text", Damage::kContentDoesNotRead, cannotOpen},
        // Past the largest document (sparse): refused as it is read, not read whole.
        {"Script", Damage::kTooLarge, "The document \"Draft.kvx\" could not be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content + " " + std::to_string(static_cast<int>(c.damage)));
        // The recorder and the fake layer outlive a single case. An old alert would spoil the
        // exact comparison below, and a readThrows left on by the previous case would act on the
        // open as well.
        mAlerts.messages.clear();
        mXML.log.readThrows = false;
        const std::string path = mFolder.File("Draft.kvx");
        // Every case uses the same path, so this also restores a file that the previous case
        // removed, damaged or enlarged.
        WriteFile(path, c.content);
        KMKorvelDocument* document = Open(path);
        ASSERT_NE(nullptr, document);
        KMDocument* before = document->GetMacDocument();
        KVDocument* core = before->GetCoreDocument();
        core->SetModified(true);
        // The damage comes after a good open, so only the revert meets it.
        switch (c.damage) {
            case Damage::kFileGone:
                std::filesystem::remove(path);
                break;
            case Damage::kNotADocument:
                WriteFile(path, "damaged");
                break;
            case Damage::kContentDoesNotRead:
                mXML.log.readThrows = true;
                break;
            case Damage::kTooLarge:
                // 300 shifted left by 20 is 314,572,800 bytes, all but the first few of them zeros
                // added by the resize.
                std::filesystem::resize_file(path, std::uintmax_t{300} << 20);
                break;
        }

        EXPECT_FALSE(document->RevertDocumentToSaved());
        // Comparing the whole list demands exactly one alert, not merely that the right one is
        // among several.
        EXPECT_EQ(std::vector<std::string>{c.alert}, mAlerts.messages);
        // Both layers must be the same objects as before, since a reread copy with equal content
        // would have lost the edits.
        EXPECT_EQ(before, document->GetMacDocument());
        EXPECT_EQ(core, document->GetMacDocument()->GetCoreDocument());
        EXPECT_TRUE(document->IsModified());
        // The window still shows the document's own text.
        KMDocumentWindowController* controller = document->GetFirstWindowController();
        EXPECT_EQ(before, controller->GetMacDocument());
        KMDocumentWindow* window = before->GetDocumentWindow();
        ASSERT_NE(nullptr, window);
        ASSERT_NE(nullptr, window->GetActiveTextPane());
        EXPECT_EQ(dynamic_cast<KMFolioDocument*>(before)->GetFolioDocument()->GetFolioText(),
                  window->GetText());
        // For any other window type the cast gives null and the central widget is not checked.
        if (auto* text = dynamic_cast<KMRTWindow*>(window)) {
            EXPECT_EQ(text->GetPanelView()->GetWidget(), controller->GetWindow()->centralWidget());
        }
        EXPECT_TRUE(controller->GetWindow()->isVisible());
        document->Close();
        // The pointers taken in this pass are not used beyond this point, so the closed document
        // can be destroyed before the next case opens the same path.
        KMDocumentController::GetShared().DestroyRemoved();
    }
}

TEST_F(KMNSDocumentRevertTest, ADocumentWithoutAFileHasNothingToRevertTo) {
    KMKorvelDocument* document =
        KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    ASSERT_NE(nullptr, document);
    KMDocument* before = document->GetMacDocument();
    // Unlike the failures above, this refusal is silent: the revert returns false without an
    // alert.
    EXPECT_FALSE(document->RevertDocumentToSaved());
    EXPECT_EQ(before, document->GetMacDocument());
    EXPECT_TRUE(mAlerts.messages.empty());
}

}  // namespace
