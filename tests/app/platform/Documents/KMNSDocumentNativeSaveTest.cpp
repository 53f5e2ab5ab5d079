// The one native save: the core document's own save (automatic saving among others) writes the
// factory's native text through the safe save, and a failure keeps the old file and tells the user.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "aids/Alerts/KVDocumentAlerts.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "platform/Document/KMDocument.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/support/KVTestSupport.h"

namespace {

using apptest::FakeDocumentFactory;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records the failed saves it is told of and the questions it was asked (each answered Cancel).
class ReportRecorder : public KMSaveChangesPrompt {
public:
    ReportRecorder(std::vector<std::string>& reported, int& asked) : mReported(reported), mAsked(asked) {}
    Answer AskToSave(const std::string&) override {
        ++mAsked;
        return Answer::kCancel;
    }
    void ReportSaveFailed(const std::string& name) override { mReported.push_back(name); }

private:
    std::vector<std::string>& mReported;
    int& mAsked;
};

class KMNSDocumentNativeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<FakeDocumentFactory>();
        mFactory = fake.get();
        KMKorvelDocumentFactory::SetInstance(std::move(fake));
        KMSaveChangesPrompt::SetInstance(std::make_unique<ReportRecorder>(mReported, mAsked));
        mDocument = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
        ASSERT_NE(nullptr, mDocument);
        mCore = mDocument->GetMacDocument()->GetCoreDocument();
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
    FakeDocumentFactory* mFactory = nullptr;
    std::vector<std::string> mReported;
    int mAsked = 0;
    KMKorvelDocument* mDocument = nullptr;
    KVDocument* mCore = nullptr;
};

// Before, the core document's save wrote its binary stream (or nothing, for a document whose file
// the application document holds) instead of the native file.
TEST_F(KMNSDocumentNativeSaveTest, TheCoreDocumentsSaveWritesTheNativeFile) {
    const std::string path = mFolder.File("Draft.kvx");
    { std::ofstream(path) << "old"; }
    mDocument->SetFileURL(path);
    EXPECT_EQ(path, mCore->GetFileSpec().GetPath());
    EXPECT_TRUE(mCore->HasFile());
    mFactory->written = "<Korvel/>";
    mCore->SetModified(true);

    EXPECT_TRUE(mCore->Save());
    EXPECT_EQ("<Korvel/>", ReadFile(path));
    EXPECT_FALSE(mCore->IsModified());
    EXPECT_TRUE(mReported.empty());
    // Nothing is left beside the file.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mFolder.Path()),
                               std::filesystem::directory_iterator()));
}

TEST_F(KMNSDocumentNativeSaveTest, AFailedSaveKeepsTheOldFileAndTheChangesAndSaysSo) {
    struct Case {
        std::string name;
        bool throws;
        std::optional<std::string> written;
        bool folderGone;
    };
    const std::vector<Case> cases{
        {"the text cannot be made", true, "<Korvel/>", false},
        {"there is no text", false, std::nullopt, false},
        {"the folder is gone", false, "<Korvel/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mReported.clear();
        const std::filesystem::path folder = mFolder.Path() / "scripts";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "Draft.kvx").string();
        { std::ofstream(path) << "old"; }
        mDocument->SetFileURL(c.folderGone ? (mFolder.Path() / "gone" / "Draft.kvx").string() : path);
        mFactory->throws = c.throws;
        mFactory->written = c.written;
        mCore->SetModified(true);

        EXPECT_FALSE(mCore->Save());
        EXPECT_EQ("old", ReadFile(path));
        EXPECT_TRUE(mCore->IsModified());
        EXPECT_EQ(std::vector<std::string>{"Draft.kvx"}, mReported);
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder),
                                   std::filesystem::directory_iterator()));
    }
}

// A small file system of its own, mounted for the test (the superuser's right; skipped without it).
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& folder) : mFolder(folder) {
        std::filesystem::create_directories(folder);
        const std::string command = "mount -t tmpfs -o size=64k tmpfs '" + folder.string() + "' 2>/dev/null";
        mMounted = std::system(command.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mMounted) std::system(("umount '" + mFolder.string() + "'").c_str());
    }
    bool IsMounted() const { return mMounted; }

private:
    std::filesystem::path mFolder;
    bool mMounted = false;
};

// Before, a full disk was told as any failed save; now one alert names the document and says
// the disk is full, and the old file stays whole. The Save command's writes are made on the save
// thread: a full disk found there is told the same way once the save is taken.
TEST_F(KMNSDocumentNativeSaveTest, ASaveOntoAFullDiskSaysSoOnceAndKeepsTheOldFile) {
    struct Road {
        const char* name;
        // Saves; answers whether the save failed as it should have.
        std::function<bool(KMKorvelDocument&, KVDocument&)> save;
    };
    const std::vector<Road> roads{
        {"the core document's save", [](KMKorvelDocument&, KVDocument& core) { return !core.Save(); }},
        {"the Save command",
         [](KMKorvelDocument& document, KVDocument&) {
             return document.SaveDocument(KMNSDocument::Finishing::kOnSaveThread) &&
                    !document.FinishPendingSave();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        mReported.clear();
        const std::filesystem::path folder = mFolder.Path() / "full";
        const SmallDisk disk(folder);
        if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a small file system here";
        const std::string path = (folder / "Draft.kvx").string();
        { std::ofstream(path) << "old"; }
        {
            // Fills what is left of the disk.
            std::ofstream filler(folder / "filler", std::ios::binary);
            const std::string block(1024, 'x');
            for (int i = 0; i < 128 && filler; ++i) filler << block << std::flush;
        }
        mDocument->SetFileURL(path);
        mFactory->written = std::string(32 * 1024, 'k');
        mCore->SetModified(true);
        kvtest::ScriptedAlerts alerts({0});

        EXPECT_TRUE(road.save(*mDocument, *mCore));
        EXPECT_EQ("old", ReadFile(path));
        EXPECT_TRUE(mCore->IsModified());
        EXPECT_TRUE(mReported.empty());
        ASSERT_EQ(1u, alerts.shown.size());
        EXPECT_NE(std::string::npos, alerts.shown[0].message.find("Draft.kvx")) << alerts.shown[0].message;
        EXPECT_EQ(KVDocumentAlerts::DiskFullMessage("Draft.kvx"), alerts.shown[0].message);
        EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder),
                                   std::filesystem::directory_iterator()));
    }
}

// Automatic saving passes over a document that has no file yet, without asking or reporting.
TEST_F(KMNSDocumentNativeSaveTest, ADocumentWithoutAFileIsNotSavedInPassing) {
    mFactory->written = "<Korvel/>";
    mCore->SetModified(true);
    EXPECT_FALSE(mCore->Save());
    EXPECT_TRUE(mCore->IsModified());
    EXPECT_TRUE(mReported.empty());
}

TEST_F(KMNSDocumentNativeSaveTest, TheSafeWriteFillsTheSaveErrorOnlyForTheNativeType) {
    const std::string path = mFolder.File("gone/Draft.kvx");
    mFactory->written = "<Korvel/>";
    KMDocumentError error;
    EXPECT_FALSE(mDocument->WriteSafelyToURL(path, KVDocumentTypes::kNative,
                                             KMNSDocument::SaveOperation::kSave, &error));
    EXPECT_EQ(KMDocumentError::kSaveErrorDomain, error.domain);
    EXPECT_EQ(KMDocumentError::kSaveErrorCode, error.code);
    KMDocumentError none;
    EXPECT_FALSE(mDocument->WriteSafelyToURL(path, KVDocumentTypes::kRTF,
                                             KMNSDocument::SaveOperation::kSaveTo, &none));
    EXPECT_EQ(0, none.code);
}

// The writer's Save command: the content is written in the call, the flush and the rename
// finish on the save thread, and the document counts as saved only when the main thread hears
// that they have (by itself, from the event loop).
TEST_F(KMNSDocumentNativeSaveTest, ASaveFinishingOnTheSaveThreadCountsAsSavedOnlyOnceItHas) {
    const std::string path = mFolder.File("Draft.kvx");
    { std::ofstream(path) << "old"; }
    mDocument->SetFileURL(path);
    mFactory->written = "<Korvel>new</Korvel>";
    mCore->SetModified(true);

    EXPECT_TRUE(mDocument->SaveDocument(KMNSDocument::Finishing::kOnSaveThread));
    EXPECT_TRUE(mDocument->HasPendingSave());
    EXPECT_TRUE(mCore->IsModified());
    // The content is the file's as soon as the call returns: what the factory makes next is not.
    mFactory->written = "<Korvel>later</Korvel>";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mDocument->HasPendingSave() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(mDocument->HasPendingSave());
    EXPECT_FALSE(mCore->IsModified());
    EXPECT_EQ("<Korvel>new</Korvel>", ReadFile(path));
    EXPECT_TRUE(mReported.empty());
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mFolder.Path()),
                               std::filesystem::directory_iterator()));
}

// An edit after the save took its content keeps the document modified when the save finishes.
TEST_F(KMNSDocumentNativeSaveTest, AnEditAfterTheSaveTookItsContentKeepsTheDocumentModified) {
    const std::string path = mFolder.File("Draft.kvx");
    mDocument->SetFileURL(path);
    mFactory->written = "<Korvel>taken</Korvel>";
    mCore->SetModified(true);
    ASSERT_TRUE(mDocument->SaveDocument(KMNSDocument::Finishing::kOnSaveThread));
    mCore->SetModified(true);
    EXPECT_TRUE(mDocument->FinishPendingSave());
    EXPECT_TRUE(mCore->IsModified());
    EXPECT_EQ("<Korvel>taken</Korvel>", ReadFile(path));
    EXPECT_TRUE(mReported.empty());
}

// A rename refused after the command returned (a folder in the file's place): the failure is
// reported as a failed save's when it is known, the folder stays, no temporary is left and the
// document keeps its changes.
TEST_F(KMNSDocumentNativeSaveTest, AFailureAfterTheSaveReturnedIsReportedAndKeepsTheChanges) {
    const std::string path = mFolder.File("Draft.kvx");
    std::filesystem::create_directory(path);
    { std::ofstream(std::filesystem::path(path) / "keep") << "x"; }
    mDocument->SetFileURL(path);
    mFactory->written = "<Korvel/>";
    mCore->SetModified(true);

    EXPECT_TRUE(mDocument->SaveDocument(KMNSDocument::Finishing::kOnSaveThread));
    EXPECT_FALSE(mDocument->FinishPendingSave());
    EXPECT_EQ(std::vector<std::string>{"Draft.kvx"}, mReported);
    EXPECT_TRUE(mCore->IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ("x", ReadFile((std::filesystem::path(path) / "keep").string()));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mFolder.Path()),
                               std::filesystem::directory_iterator()));
    // Told once: nothing is left to finish.
    EXPECT_TRUE(mDocument->FinishPendingSave());
    EXPECT_EQ(1u, mReported.size());
}

// Every road that reads the file or decides on the document's saved state takes a save still
// finishing first: another save, a save elsewhere, the close question, a revert, a close, the
// quit's closing of every document.
TEST_F(KMNSDocumentNativeSaveTest, EveryRoadThatNeedsTheFileTakesAFinishingSaveFirst) {
    using Road = std::function<void(KMKorvelDocument&, const std::string& elsewhere)>;
    struct Case {
        std::string name;
        Road road;
        // Whether the road itself leaves the document open, and saved (a revert reads the file
        // again instead; a second save is one more still finishing).
        bool open;
        bool saved;
    };
    const std::vector<Case> cases{
        {"a second save",
         [](KMKorvelDocument& d, const std::string&) {
             d.SaveDocument(KMNSDocument::Finishing::kOnSaveThread);
         },
         true, false},
        {"a waited save", [](KMKorvelDocument& d, const std::string&) { d.SaveDocument(); }, true, true},
        {"a save to another file",
         [](KMKorvelDocument& d, const std::string& elsewhere) {
             d.WriteSafelyToURL(elsewhere, KVDocumentTypes::kNative, KMNSDocument::SaveOperation::kSaveTo,
                                nullptr);
         },
         true, true},
        {"the close question", [](KMKorvelDocument& d, const std::string&) { EXPECT_TRUE(d.CanClose()); },
         true, true},
        {"a revert", [](KMKorvelDocument& d, const std::string&) { d.RevertDocumentToSaved(); }, true, false},
        {"a close", [](KMKorvelDocument& d, const std::string&) { d.Close(); }, false, true},
        {"the quit",
         [](KMKorvelDocument&, const std::string&) { KMDocumentController::GetShared().CloseAllDocuments(); },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mReported.clear();
        mAsked = 0;
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
        ASSERT_NE(nullptr, document);
        const std::string path = mFolder.File(c.name + ".kvx");
        document->SetFileURL(path);
        mFactory->written = "<Korvel>" + c.name + "</Korvel>";
        document->GetMacDocument()->GetCoreDocument()->SetModified(true);
        ASSERT_TRUE(document->SaveDocument(KMNSDocument::Finishing::kOnSaveThread));
        // The road takes the finishing save itself, before it answers: no event loop runs here.
        c.road(*document, mFolder.File(c.name + " elsewhere.kvx"));
        EXPECT_EQ("<Korvel>" + c.name + "</Korvel>", ReadFile(path));
        if (c.open) {
            EXPECT_EQ(c.name == "a second save", document->HasPendingSave());
            if (c.saved) {
                EXPECT_FALSE(document->GetMacDocument()->GetCoreDocument()->IsModified());
            }
            document->FinishPendingSave();
            document->Close();
        }
        EXPECT_EQ(0, mAsked);
        EXPECT_TRUE(mReported.empty());
        KMDocumentController::GetShared().DestroyRemoved();
    }
}

// The close question after a save that failed on the save thread: the failure is told first,
// and then the question is asked, as the document still has its changes.
TEST_F(KMNSDocumentNativeSaveTest, TheCloseQuestionAfterAFailedFinishTellsTheFailureThenAsks) {
    const std::string path = mFolder.File("Draft.kvx");
    std::filesystem::create_directory(path);
    mDocument->SetFileURL(path);
    mFactory->written = "<Korvel/>";
    mCore->SetModified(true);
    ASSERT_TRUE(mDocument->SaveDocument(KMNSDocument::Finishing::kOnSaveThread));
    EXPECT_FALSE(mDocument->CanClose());
    EXPECT_EQ(std::vector<std::string>{"Draft.kvx"}, mReported);
    EXPECT_EQ(1, mAsked);
    EXPECT_TRUE(mCore->IsModified());
}

}  // namespace
