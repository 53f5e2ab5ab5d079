// The one native save: the core document's own save (automatic saving among others) writes the
// factory's native text through the safe save, and a failure keeps the old file and tells the user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "aids/Alerts/KVDocumentAlerts.h"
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

// Records the failed saves it is told of.
class ReportRecorder : public KMSaveChangesPrompt {
public:
    explicit ReportRecorder(std::vector<std::string>& reported) : mReported(reported) {}
    Answer AskToSave(const std::string&) override { return Answer::kCancel; }
    void ReportSaveFailed(const std::string& name) override { mReported.push_back(name); }

private:
    std::vector<std::string>& mReported;
};

class KMNSDocumentNativeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<FakeDocumentFactory>();
        mFactory = fake.get();
        KMKorvelDocumentFactory::SetInstance(std::move(fake));
        KMSaveChangesPrompt::SetInstance(std::make_unique<ReportRecorder>(mReported));
        mDocument = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
        ASSERT_NE(nullptr, mDocument);
        mCore = mDocument->GetMacDocument()->GetCoreDocument();
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
    FakeDocumentFactory* mFactory = nullptr;
    std::vector<std::string> mReported;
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
// the disk is full, and the old file stays whole.
TEST_F(KMNSDocumentNativeSaveTest, ASaveOntoAFullDiskSaysSoOnceAndKeepsTheOldFile) {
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

    EXPECT_FALSE(mCore->Save());
    EXPECT_EQ("old", ReadFile(path));
    EXPECT_TRUE(mCore->IsModified());
    EXPECT_TRUE(mReported.empty());
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_NE(std::string::npos, alerts.shown[0].message.find("Draft.kvx")) << alerts.shown[0].message;
    EXPECT_EQ(KVDocumentAlerts::DiskFullMessage("Draft.kvx"), alerts.shown[0].message);
    EXPECT_EQ(
        2, std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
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

}  // namespace
