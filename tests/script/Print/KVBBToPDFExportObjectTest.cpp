// The beat-board PDF export over a script whose boards are stand-ins: the board found, the usage
// event, the writer asked; nothing for a script without a beat board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Files/KVFileSpec.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Print/KVBBToPDFExportObject.h"
#include "script/Script/KVScript.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCScriptParts.h"

namespace {

using ScriptTesting::SCScopedPartsFactory;
using ScriptTesting::SCScriptFixture;

// Captures what an export does through two process-wide hooks, the analytics sink and the board
// writer, and keeps it in mEvents and mWritten for the tests to inspect.
class KVBBToPDFExportObjectTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KMPlatform::InstallStrings();
        // The earlier sink is kept so that TearDown can put it back; otherwise later tests would
        // report into this fixture's vector.
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { mEvents.push_back(e); });
        KVBBToPDFExportObject::SetBoardWriter([this](KVDisplayBoard& board, const KVFileSpec& target) {
            mWritten.push_back({&board, target.GetPath()});
            // Read at the time of the call, so a test can switch the writer to failing after it
            // has been installed.
            return mWriterSucceeds;
        });
    }
    void TearDown() override {
        // Both hooks hold this fixture's address, so they are taken out before the base class
        // tears down and the fixture is destroyed.
        KVBBToPDFExportObject::SetBoardWriter({});
        KVUsageAnalytics::SetSink(mPreviousSink);
        SCScriptFixture::TearDown();
    }

    struct Written {
        // Kept for comparing addresses only; the script's board is not owned here.
        KVDisplayBoard* board;
        std::string path;
    };
    std::vector<Written> mWritten;
    std::vector<KVUsageAnalytics::Event> mEvents;
    bool mWriterSucceeds = true;
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KVBBToPDFExportObjectTest, TheBeatBoardWritesItselfAfterTheUsageEvent) {
    // Has to exist before the document is made, since the script gets its boards from this
    // factory. The next test leaves it out and finds no boards.
    SCScopedPartsFactory parts;
    KVSPDocument document(nullptr);
    KVScript& script = *document.GetScript();
    KVBBToPDFExportObject exporter;
    EXPECT_TRUE(exporter.ExportBoard(document, KVFileSpec("/tmp/board.pdf")));
    ASSERT_EQ(1u, mWritten.size());
    EXPECT_EQ(script.GetDisplayBoard(KVScript::kBeatBoardType, 0).get(), mWritten[0].board);
    EXPECT_EQ("/tmp/board.pdf", mWritten[0].path);
    ASSERT_EQ(1u, mEvents.size());
    EXPECT_EQ("CreatePDF", mEvents[0].name);
    EXPECT_EQ("BeatBoard", mEvents[0].category);
    // A writer that fails makes the export fail.
    mWriterSucceeds = false;
    EXPECT_FALSE(exporter.ExportBoard(document, KVFileSpec("/tmp/board.pdf")));
    // With no writer installed the export reports failure and does not call an empty function,
    // which would throw.
    KVBBToPDFExportObject::SetBoardWriter({});
    EXPECT_FALSE(exporter.ExportBoard(document, KVFileSpec("/tmp/board.pdf")));
}

TEST_F(KVBBToPDFExportObjectTest, AScriptWithoutABeatBoardExportsNothing) {
    // Without the boards' factory a script has no boards.
    KVSPDocument document(nullptr);
    ASSERT_TRUE(document.GetScript()->GetDisplayBoards().empty());
    EXPECT_FALSE(KVBBToPDFExportObject().ExportBoard(document, KVFileSpec("/tmp/board.pdf")));
    EXPECT_TRUE(mWritten.empty());
    // The event belongs to an export that found its board, so a script without one leaves no usage
    // trace either.
    EXPECT_TRUE(mEvents.empty());
}

// The save panel the export flow runs, confirming the first format for a fixed file.
class ConfirmingPanel : public KVDocumentSaveAsDialog {
public:
    // Records the request in the caller's vector, because the panel belongs to the export flow and
    // may be gone when the test looks. Its own copy serves RunModal.
    ConfirmingPanel(const Request& request, std::vector<Request>& shown) : mRequest(request) {
        shown.push_back(request);
    }
    bool RunModal(bool flag) override {
        KVDocument& document = *mRequest.document;
        // Looks the format up by the description the request offered. An empty extension means
        // that the document knows no such format, and the panel then acts as if cancelled.
        const KVSaveAsFormat format = document.GetSaveAsFormat(mRequest.descriptions.at(0));
        if (format.GetExtension().empty()) return false;
        format.Save(document, KVFileSpec("/tmp/" + mRequest.defaultName + ".pdf"), flag);
        return true;
    }

private:
    Request mRequest;
};

TEST_F(KVBBToPDFExportObjectTest, TheBeatBoardExportOffersOnlyItsPDFAndWritesTheBoard) {
    SCScopedPartsFactory parts;
    // Declared before the document that points to it, so it is destroyed after that document.
    kvtest::FakePlatformDocument platform;
    platform.title = "Pilot.kvx";
    auto document = std::make_shared<KVSPDocument>(&platform);
    std::vector<KVDocumentSaveAsDialog::Request> shown;
    KVDocumentSaveAsDialog::SetMaker([&shown](const KVDocumentSaveAsDialog::Request& request) {
        return std::make_unique<ConfirmingPanel>(request, shown);
    });
    const bool exported = document->ExportBeatBoard();
    // The maker refers to the local vector and is shared by the whole process. It is removed
    // before the first assertion, since a failing ASSERT returns at once and would leave it
    // installed.
    KVDocumentSaveAsDialog::SetMaker({});
    EXPECT_TRUE(exported);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(std::vector<std::string>{"pdf"}, shown[0].extensions);
    EXPECT_EQ(std::vector<std::string>{KVBBToPDFExportObject().GetDescription()}, shown[0].descriptions);
    ASSERT_EQ(1u, mWritten.size());
    EXPECT_EQ(document->GetScript()->GetDisplayBoard(KVScript::kBeatBoardType, 0).get(), mWritten[0].board);
    // The default name comes from the recorded request, so the check follows the file name through
    // the panel to the writer without fixing how it is derived from the title.
    EXPECT_EQ("/tmp/" + shown[0].defaultName + ".pdf", mWritten[0].path);
    // Outside the export the document offers no such format.
    EXPECT_TRUE(document->GetExportFormats().empty());
    // The same lookup succeeded inside the panel, so the format must have been on offer just while
    // the export ran.
    EXPECT_TRUE(document->GetSaveAsFormat(shown[0].descriptions[0]).GetExtension().empty());
}

}  // namespace
