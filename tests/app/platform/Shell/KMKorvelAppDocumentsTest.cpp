// The application object's documents made from or replaced by native XML text built elsewhere
// (a collaboration host's copy).
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

using apptest::FakeDocumentFactory;

std::string TextOf(KVPlatformDocument* document) {
    auto* mac = dynamic_cast<KMDocument*>(document);
    auto* script = mac ? dynamic_cast<KVSPDocument*>(mac->GetCoreDocument()) : nullptr;
    return script ? script->GetText()->GetText(KVDocumentRangeSpec(), false, false).ToStdString() : "<none>";
}

class KMKorvelAppDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMApplicationParts::Install();
        mApp = std::make_unique<KMKorvelApp>(std::make_unique<KMKorvelLaunchDocuments>());
        mApp->Launch();
        KMKorvelDocumentFactory::SetInstance(std::make_unique<FakeDocumentFactory>());
    }
    // Takes the fake factory away first, then ends the application, and resets the display manager
    // last, once no application is left to use it.
    void TearDown() override {
        KMKorvelDocumentFactory::SetInstance(nullptr);
        mApp.reset();
        KVDisplayMgr::Reset();
    }

    std::unique_ptr<KMKorvelApp> mApp;
};

TEST_F(KMKorvelAppDocumentsTest, ANewDocumentFromTextIsMadeOnlyFromADocument) {
    // Counted against what is open beforehand, so the test holds whatever the launch itself left
    // open.
    const std::size_t before = KMDocumentController::GetShared().GetDocuments().size();
    EXPECT_EQ(nullptr, mApp->NewDocumentFromXML("<not a document"));
    EXPECT_EQ(before, KMDocumentController::GetShared().GetDocuments().size());
    KVPlatformDocument* made = mApp->NewDocumentFromXML(FakeDocumentFactory::kScriptData);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(before + 1, KMDocumentController::GetShared().GetDocuments().size());
}

// Text that does not read leaves the open document with its own text and posts nothing; text
// that reads replaces it, announces the new front document and keeps the active window active.
TEST_F(KMKorvelAppDocumentsTest, ReplacingContentsChecksTheTextFirst) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, document);
    QWidget* window = document->GetFirstWindowController()->GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    KVPlatformDocument* mac = document->GetMacDocument();
    dynamic_cast<KVSPDocument*>(document->GetMacDocument()->GetCoreDocument())
        ->GetText()
        ->PasteString(KVSelectionRangeSpec(), "Bob runs in.");
    // Made only after the window is active and the text is pasted, so posts from that preparation
    // are not mistaken for posts from the replacement.
    apptest::NotificationRecorder posts({KVDisplayMgr::kActiveDocumentChanged});

    EXPECT_EQ(nullptr, mApp->ReplaceDocumentContents(*mac, "<script"));
    EXPECT_EQ(mac, document->GetMacDocument());
    EXPECT_EQ("Bob runs in.", TextOf(mac));
    EXPECT_TRUE(posts.GetPosts().empty());

    KVPlatformDocument* replaced = mApp->ReplaceDocumentContents(*mac, FakeDocumentFactory::kScriptData);
    ASSERT_NE(nullptr, replaced);
    // The outer document stays and now holds the returned one; from here on the checks go through
    // replaced, not mac.
    EXPECT_EQ(replaced, document->GetMacDocument());
    EXPECT_EQ("", TextOf(replaced));
    EXPECT_FALSE(posts.GetPosts().empty());
    EXPECT_TRUE(window->isActiveWindow());
}

TEST_F(KMKorvelAppDocumentsTest, ADocumentThatIsNotOpenIsNotReplaced) {
    // Built directly and never opened through the controller, so it is refused even though the
    // text itself reads.
    KMDocument stray;
    EXPECT_EQ(nullptr, mApp->ReplaceDocumentContents(stray, FakeDocumentFactory::kScriptData));
}

}  // namespace
