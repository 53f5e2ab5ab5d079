// Tests of the document base against the real file system: saving to a file and reverting.
#include <gtest/gtest.h>

#include <QWidget>
#include <fstream>
#include <sstream>
#include "Common/Core/KVException.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/App/KMPlatform.h"
#include "platform/Document/KMDocument.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/support/KVTestSupport.h"

using kvtest::FakeDocument;
using kvtest::FakePlatformDocument;

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class KMDocumentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
    }
};

}  // namespace

// ---- saving to a file ---------------------------------------------------------------------------

TEST_F(KMDocumentFilesTest, SaveToFileWritesTheFileThroughThePlatformDocument) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Act.kvx");
    FakePlatformDocument platform;
    platform.writer = [](KVFile& file) { std::ofstream(file.GetPath(), std::ios::binary) << "new data"; };
    FakeDocument document(&platform);
    document.SaveToFile(KVFileSpec(path));
    EXPECT_EQ(ReadWhole(path), "new data");
    EXPECT_FALSE(KVFileSpec(dir.File(".Act.kvx.saving")).Exists());
}

TEST_F(KMDocumentFilesTest, SaveToFileAFailedWriteLeavesTheOldFileAndNoTemporary) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Act.kvx");
    std::ofstream(path, std::ios::binary) << "good data";
    FakePlatformDocument platform;
    platform.writer = [](KVFile& file) {
        std::ofstream(file.GetPath(), std::ios::binary) << "half";
        throw KVFileException(-36);
    };
    FakeDocument document(&platform);
    EXPECT_THROW(document.SaveToFile(KVFileSpec(path)), KVFileException);
    EXPECT_EQ(ReadWhole(path), "good data");
    EXPECT_FALSE(KVFileSpec(dir.File(".Act.kvx.saving")).Exists());
}

// ---- revert -------------------------------------------------------------------------------------

TEST_F(KMDocumentFilesTest, RevertAMissingFileIsReportedAndTheDocumentKept) {
    kvtest::TempDir dir;
    std::vector<std::string> alerts;
    KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        alerts.push_back(request.message);
        return 0;
    });
    FakePlatformDocument platform;
    platform.fileSpec = KVFileSpec(dir.File("Gone.kvx"));
    auto document = std::make_shared<FakeDocument>(&platform);
    document->SetModified(true);
    document->Revert();
    KVDialogUtils::SetPresenter({});
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(document->IsClosed());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(platform.log, (std::vector<std::string>{"modified"}));
}

TEST_F(KMDocumentFilesTest, RevertAReadableFileClosesTheDocument) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Here.kvx");
    std::ofstream(path, std::ios::binary) << "data";
    FakePlatformDocument platform;
    platform.fileSpec = KVFileSpec(path);
    auto document = std::make_shared<FakeDocument>(&platform);
    document->Revert();
    EXPECT_TRUE(document->IsClosed());
    EXPECT_EQ(platform.log, (std::vector<std::string>{"close"}));
}

// ---- the Qt platform document -------------------------------------------------------------------

namespace {

// A document whose data is one fixed text.
class TextDocument : public FakeDocument {
public:
    void Write(KVOStream& stream) override { stream << std::string("payload"); }
};

}  // namespace

TEST_F(KMDocumentFilesTest, QtDocumentKeepsTitleAndModifiedStateOnTheWidget) {
    QWidget widget;
    auto document = std::make_shared<TextDocument>();
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    document->SetWindowTitle("Act.One.kvx");
    EXPECT_EQ(document->GetTitle(1), "Act.One");
    document->SetModified(true);
    EXPECT_TRUE(widget.isWindowModified());
    EXPECT_TRUE(document->IsModified());
    document->SetModified(false);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetWindow() != nullptr, true);
}

TEST_F(KMDocumentFilesTest, QtDocumentSavesThroughTheDocumentAndRemembersTheFile) {
    kvtest::TempDir dir;
    QWidget widget;
    auto document = std::make_shared<TextDocument>();
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    EXPECT_FALSE(document->Save());  // no file yet
    document->SetModified(true);
    const std::string path = dir.File("Act.kvx");
    EXPECT_TRUE(platform.SaveToFileSpec(KVFileSpec(path)));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->HasFile());
    EXPECT_NE(ReadWhole(path).find("payload"), std::string::npos);
}

TEST_F(KMDocumentFilesTest, QtDocumentWithoutItsWidgetAnswersDefaults) {
    auto document = std::make_shared<TextDocument>();
    auto widget = std::make_unique<QWidget>();
    KMDocument platform(document, widget.get());
    document->Attach(&platform);
    widget.reset();
    EXPECT_EQ(document->GetWindow(), nullptr);
    EXPECT_EQ(document->GetWindowTitle(0), "");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetWindowState().GetDisplayState(), KVWindowState::kNothingStored);
}
