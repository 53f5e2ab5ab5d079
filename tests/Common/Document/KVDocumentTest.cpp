// Tests of the document base: list, modified state, titles, delegate rules, save flows, saving
// to a file, close and revert.
#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocumentDelegate.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVNotAKorvelFileException.h"
#include "Common/Document/KVSaveAsFormatImp.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"

using kvtest::FakeDocument;
using kvtest::FakePlatformDocument;

namespace {

// Counts the notifications of one name.
class CountingObserver : public KVObserver {
public:
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

}  // namespace

TEST(KVDocumentTest, TitleModeOneDropsEverythingFromTheLastDot) {
    struct Case {
        const char* title;
        int mode;
        const char* expected;
    };
    // Only the last dot counts: "Act.One.kvx" becomes "Act.One", while ".kvx" has nothing before
    // its dot and becomes empty. A title without a dot is kept, and mode 0 changes nothing.
    const Case cases[] = {
        {"Act.One.kvx", 1, "Act.One"},
        {"Untitled", 1, "Untitled"},
        {".kvx", 1, ""},
        {"Act.One.kvx", 0, "Act.One.kvx"},
        {"", 1, ""},
    };
    FakePlatformDocument platform;
    FakeDocument document(&platform);
    for (const Case& c : cases) {
        platform.title = c.title;
        EXPECT_EQ(document.GetTitle(c.mode), c.expected) << c.title << " mode " << c.mode;
    }
    // The default file name follows the same rule as mode 1.
    platform.title = "Act.One.kvx";
    EXPECT_EQ(document.GetDefaultFileName(), "Act.One");
}

TEST(KVDocumentTest, SetModifiedPostsForBothValuesAndOnlyWithAPlatformDocument) {
    CountingObserver observer;
    // The observer is a local variable registered with a process-wide center, so it has to be
    // removed before this test ends.
    KVNotificationCenter::GetInstance().AddObserver(&observer, "Active Document Was Marked Dirty");
    FakeDocument detached;
    // Without a platform document the call posts nothing, so the count is still 0 when the
    // attached document begins.
    detached.SetModified(true);
    EXPECT_EQ(observer.count, 0);

    FakePlatformDocument platform;
    FakeDocument document(&platform);
    document.SetModified(true);
    document.SetModified(false);
    // One notification comes from true and one from false: the name speaks of marking dirty, yet
    // clearing the flag posts it too.
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(platform.log, (std::vector<std::string>{"modified", "clean"}));
    KVNotificationCenter::GetInstance().RemoveObserver(&observer);
}

TEST(KVDocumentTest, WithoutPlatformDocumentTheSafeOperationsAnswerDefaults) {
    FakeDocument document;
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.GetFileSpec().IsEmpty());
    EXPECT_EQ(document.GetWindow(), nullptr);
    EXPECT_EQ(document.GetWindowState().GetDisplayState(), KVWindowState::kNothingStored);
    document.ApplyWindowState(KVWindowState());
    EXPECT_TRUE(document.CanClose());
    EXPECT_FALSE(document.IsClosed());
    EXPECT_FALSE(document.IsSecured());
    EXPECT_FALSE(document.AreImagesHidden());
    EXPECT_TRUE(document.CreateCommand(KVDocument::kSaveCommand).IsEmpty());
    // The document acts as its own undo manager, which is why its own address is expected.
    EXPECT_EQ(document.GetUndoMgr(), &document);
    // Operations that need a platform document report its absence instead of crashing.
    EXPECT_THROW(document.Close(), KVException);
    EXPECT_THROW(document.GetTitle(1), KVException);
}

TEST(KVDocumentTest, AttachingMovesTheDocumentToTheEndOfTheListOnce) {
    // The list is shared by the whole process, so the sizes are checked relative to this starting
    // value and not as absolute numbers.
    const std::size_t before = KVDocument::GetDocumentList().size();
    FakePlatformDocument platform;
    auto first = std::make_unique<FakeDocument>();
    auto second = std::make_unique<FakeDocument>();
    // Creation order is first, second. Attaching moves first behind second, and attaching it again
    // must neither move it elsewhere nor add a second entry, so the size stays at before + 2.
    first->Attach(&platform);
    first->Attach(&platform);
    const auto& list = KVDocument::GetDocumentList();
    ASSERT_EQ(list.size(), before + 2);
    EXPECT_EQ(list.back(), first.get());
    EXPECT_EQ(list[list.size() - 2], second.get());
    // Destroying a document takes it off the list. The reference obtained above follows the
    // change, so it is not fetched again.
    first.reset();
    ASSERT_EQ(list.size(), before + 1);
    EXPECT_EQ(list.back(), second.get());
}

TEST(KVDocumentTest, SecurityAndImagesFlagsAndUserData) {
    FakeDocument document;
    document.SetSecured(true);
    EXPECT_TRUE(document.IsSecured());
    EXPECT_EQ(document.GetSecurity(), KVDocumentSecurity(true));
    // The flag and the security object are two ways to the same state: a value set through one is
    // seen through the other.
    document.SetSecurity(KVDocumentSecurity(false));
    EXPECT_FALSE(document.IsSecured());
    document.SetImagesHidden(true);
    EXPECT_TRUE(document.AreImagesHidden());
    // User data exists from the start, as an empty collection and not as null.
    ASSERT_NE(document.GetUserData(), nullptr);
    EXPECT_EQ(document.GetUserData()->GetCount(), 0u);
}

TEST(KVDocumentTest, DestroyingThePlatformDocumentClosesAndDetaches) {
    auto document = std::make_shared<FakeDocument>();
    {
        // The link is made in both directions: the platform document is given the shared document
        // here, and the document learns of the platform through Attach. The outer shared_ptr keeps
        // the document alive past this scope, so its state can be checked after the platform is
        // gone.
        FakePlatformDocument platform(document);
        document->Attach(&platform);
    }
    EXPECT_TRUE(document->IsClosed());
    EXPECT_EQ(document->GetPlatformDocument(), nullptr);
    EXPECT_FALSE(document->IsModified());
}

TEST(KVDocumentTest, CloseKeepsTheDocumentAliveUntilItReturns) {
    auto holder = std::make_unique<FakePlatformDocument>();
    {
        // The local shared_ptr ends with this scope, which leaves the platform document's
        // reference as the sole owner.
        auto document = std::make_shared<FakeDocument>(holder.get());
        holder->SetDocument(document);
    }
    std::weak_ptr<KVDocument> watch = holder->GetDocument();
    // Closing drops the platform document's reference, the last one.
    holder->onClose = [&] { holder->SetDocument(nullptr); };
    // The temporary from lock() lasts to the end of this statement, so the document exists while
    // Close runs and the callback drops the platform's reference. Once the statement is over
    // nobody owns it, and the weak pointer has expired.
    watch.lock()->Close();
    EXPECT_TRUE(watch.expired());
}

TEST(KVDocumentTest, NotAKorvelFileException) {
    KVNotAKorvelFileException e;
    EXPECT_EQ(e.GetMessage(), "File header indicates that this is not a Korvel file.");
    EXPECT_EQ(e.GetErrorCode(), 0);
}

// ---- save flows ---------------------------------------------------------------------------------

namespace {

// A save dialog that records its request and answers a set result.
class FakeSaveDialog : public KVDocumentSaveAsDialog {
public:
    bool RunModal(bool flag) override {
        runFlag = flag;
        return result;
    }
    // Static because the code under test creates and owns the dialog, so a test has no instance to
    // configure or inspect. The values carry over from one test to the next, so each test must set
    // the result it relies on before running a flow.
    static inline bool result = true;
    static inline bool runFlag = false;
    static inline KVDocumentSaveAsDialog::Request last;
};

class KVDocumentSaveFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVDocumentSaveAsDialog::SetMaker([](const KVDocumentSaveAsDialog::Request& request) {
            // The request is copied before the dialog exists, so a test can check it after the
            // flow has ended.
            FakeSaveDialog::last = request;
            return std::make_unique<FakeSaveDialog>();
        });
    }
    // An empty maker uninstalls the fake, so later tests, such as the one that expects SaveAs to
    // throw, do not find it.
    void TearDown() override { KVDocumentSaveAsDialog::SetMaker({}); }
};

}  // namespace

TEST_F(KVDocumentSaveFlowTest, ExportWithoutFormatsStillRunsTheDialog) {
    FakePlatformDocument platform;
    platform.title = "Act.One.kvx";
    FakeDocument document(&platform);
    // The dialog's false must come back as the result of Export, while the request is still
    // recorded in full.
    FakeSaveDialog::result = false;
    EXPECT_FALSE(document.Export());
    EXPECT_EQ(FakeSaveDialog::last.document, &document);
    EXPECT_TRUE(FakeSaveDialog::last.descriptions.empty());
    EXPECT_TRUE(FakeSaveDialog::last.extensions.empty());
    EXPECT_EQ(FakeSaveDialog::last.title, "Export");
    // The name offered is the title without its extension, "Act.One" from "Act.One.kvx".
    EXPECT_EQ(FakeSaveDialog::last.defaultName, "Act.One");
    EXPECT_TRUE(FakeSaveDialog::runFlag);
}

TEST_F(KVDocumentSaveFlowTest, PlainSaveAsFlowHasNoNameNoTitleAndFlagFalse) {
    FakePlatformDocument platform;
    platform.title = "Act.One.kvx";
    FakeDocument document(&platform);
    FakeSaveDialog::result = true;
    EXPECT_TRUE(document.RunSaveAsFlow());
    // Unlike Export, this flow passes neither title nor name, although the platform document has a
    // title it could have used.
    EXPECT_EQ(FakeSaveDialog::last.title, "");
    EXPECT_EQ(FakeSaveDialog::last.defaultName, "");
    EXPECT_FALSE(FakeSaveDialog::runFlag);
}

// Uses no fixture, so no maker is installed and SaveAs has to throw KVException instead of
// returning false.
TEST(KVDocumentSaveAsTest, WithoutAnInstalledDialogSaveAsFailsClearly) {
    FakePlatformDocument platform;
    FakeDocument document(&platform);
    EXPECT_THROW(document.SaveAs({}, "a", "b", false), KVException);
}

namespace {

// A format that only names itself.
class NamedFormat : public KVSaveAsFormatImp {
public:
    NamedFormat(std::string extension, std::string description)
        : mExtension(std::move(extension)), mDescription(std::move(description)) {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(KVDocument&, const KVFileSpec&, bool) override {}

private:
    std::string mExtension;
    std::string mDescription;
};

}  // namespace

TEST_F(KVDocumentSaveFlowTest, SaveAsListsDescriptionsAndExtensionsInFormatOrder) {
    FakePlatformDocument platform;
    FakeDocument document(&platform);
    const std::vector<KVSaveAsFormat> formats = {KVSaveAsFormat(new NamedFormat("pdf", "PDF Document")),
                                                 KVSaveAsFormat(new NamedFormat("txt", "Plain Text"))};
    FakeSaveDialog::result = true;
    EXPECT_TRUE(document.SaveAs(formats, "Name", "Title", true));
    // The two lists run in parallel: index 0 is the PDF format in both and index 1 the text
    // format, so a choice by index means the same format in either.
    EXPECT_EQ(FakeSaveDialog::last.descriptions, (std::vector<std::string>{"PDF Document", "Plain Text"}));
    EXPECT_EQ(FakeSaveDialog::last.extensions, (std::vector<std::string>{"pdf", "txt"}));
    EXPECT_EQ(FakeSaveDialog::last.title, "Title");
    EXPECT_EQ(FakeSaveDialog::last.defaultName, "Name");
}
