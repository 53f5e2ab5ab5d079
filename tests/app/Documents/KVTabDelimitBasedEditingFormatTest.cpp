// The tab-delimited save-as format: its extension and description, and a save that hands the
// exporter of its type a stream on the new file, or fails cleanly when there is no exporter.
#include "app/Documents/KVTabDelimitBasedEditingFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Document/KVExportObject.h"
#include "Common/Document/KVExportObjectFactory.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Strings/KVStringResource.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Saves an empty document through the tab-delimited format, with the shared export factory
// replaced by one the test controls. SetUp installs a factory that has no exporters, and the test
// of a successful save puts OneExporterFactory in its place. That factory records what Save asked
// for and returns an exporter that writes fixed bytes, so both the request and the resulting file
// can be checked.
class BareDocument : public KVDocument {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
};

// Knows one exporter, of the tab-delimited type, which writes one line.
class OneExporterFactory : public KVExportObjectFactory {
public:
    class Exporter : public KVExportObject {
    public:
        // Keeps only a reference, so the stream must outlive the exporter and still be open when
        // Run is called.
        explicit Exporter(KVFileStream& stream) : mStream(stream) {}
        // Four bytes: A, a tab, B and a line feed.
        void Run() override { mStream.Write("A\tB\n", 4); }

    private:
        KVFileStream& mStream;
    };

    bool HasExporter(const std::string& type) const override { return type == "com.korvel.tabdelimited.txt"; }
    std::unique_ptr<KVExportObject> CreateExporter(const std::string& type, KVDocument& document,
                                                   const std::string& directoryName,
                                                   KVFileStream& stream) override {
        // The arguments are noted for the test to compare once Save has returned; the document is
        // kept as a plain pointer and only its address is looked at.
        asked = type;
        folder = directoryName;
        documentSeen = &document;
        return std::make_unique<Exporter>(stream);
    }

    std::string asked;
    std::string folder;
    KVDocument* documentSeen = nullptr;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KVTabDelimitBasedEditingFormatTest : public ::testing::Test {
protected:
    // A factory without exporters, as before the application installs its own (an earlier
    // test's application leaves its creator installed, which a reset would call).
    void SetUp() override {
        KMPlatform::Install();
        KVExportObjectFactory::SetInstance(std::make_unique<KVExportObjectFactory>());
    }
    void TearDown() override { KVExportObjectFactory::Reset(); }

    kvtest::TempDir mFolder;
    BareDocument mDocument;
    KVTabDelimitBasedEditingFormat mFormat;
};

TEST_F(KVTabDelimitBasedEditingFormatTest, ATextFileDescribedByItsStringResource) {
    EXPECT_EQ(mFormat.GetExtension(), "txt");
    // Checked against the string resource and then against the literal text, so a change to the
    // wording of the resource is noticed too.
    EXPECT_EQ(mFormat.GetDescription(), KVStringResource(61618).GetString());
    EXPECT_EQ(mFormat.GetDescription(), "Tab-Delimited Text");
}

TEST_F(KVTabDelimitBasedEditingFormatTest, TheExporterOfTheTypeWritesTheNewFile) {
    auto factory = std::make_unique<OneExporterFactory>();
    // Taken before the move, which leaves the unique_ptr empty. The factory object itself stays
    // where it is, so the reference holds until another factory is installed or TearDown resets
    // it.
    OneExporterFactory& installed = *factory;
    KVExportObjectFactory::SetInstance(std::move(factory));
    const std::filesystem::path target = mFolder.Path() / "Script.txt";
    mFormat.Save(mDocument, KVFileSpec(target.string()), false);
    EXPECT_EQ(installed.asked, "com.korvel.tabdelimited.txt");
    // The exporter is given just the last part of the folder's path, not the full path.
    EXPECT_EQ(installed.folder, mFolder.Path().filename().string());
    EXPECT_EQ(installed.documentSeen, &mDocument);
    // The file is read right after Save returns, so the bytes must have left the stream by then.
    EXPECT_EQ(ReadFile(target), "A\tB\n");
}

TEST_F(KVTabDelimitBasedEditingFormatTest, WithoutAnExporterNothingIsWrittenAndTheSaveFails) {
    const std::filesystem::path target = mFolder.Path() / "Script.txt";
    // The factory from SetUp is still installed here. Save must find that it has no exporter
    // before it creates the file, or leave none behind, as the next check shows.
    EXPECT_THROW(mFormat.Save(mDocument, KVFileSpec(target.string()), false), KVException);
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
