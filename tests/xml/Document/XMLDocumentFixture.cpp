/*
 * Sets up what a test needs to open and save native files, makes the documents, and moves bytes
 * between strings and a temporary folder. SetUp installs a test print factory and a dialog
 * presenter that records alerts, and TearDown takes both away again. The fixture owns its
 * documents and the platform documents they point to, so the references it hands out last until
 * TearDown. OpenAndSave runs the whole path: wrap the children in a root, write, open, save, read
 * back. The other helpers list top-level elements or act on a text as an edit does.
 */
#include "tests/xml/Document/XMLDocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringResourceImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Document/KVXMLFormat.h"
#include "xml/KVXMLUserDataCollection.h"

namespace xmltest {

namespace {

class NativeDescription : public KVStringResourceImp {
public:
    using KVStringResourceImp::KVStringResourceImp;
    std::string GetString() const override {
        return GetID() == KVXMLFormat::kDescriptionResource ? "Korvel Script" : "";
    }
};

}  // namespace

std::unique_ptr<KVStringResourceImp> NativeDescriptionFactory::CreateStringResource(std::int32_t id) {
    return std::make_unique<NativeDescription>(id);
}

void XMLDocumentFixture::SetUp() {
    SCScriptFixture::SetUp();
    KVXMLUserDataCollection::Install();
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    mOldPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        mAlerts.push_back(request.message);
        return 0;
    });
}

void XMLDocumentFixture::TearDown() {
    // The presenter set up here captures this fixture, so the old one must be back before the
    // fixture is gone.
    KVDialogUtils::SetPresenter(mOldPresenter);
    // Documents go before mPlatforms, since each holds a plain pointer into it.
    mDocuments.clear();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    KVStringResourceFactory::Reset();
    SCScriptFixture::TearDown();
}

KVSPDocument& XMLDocumentFixture::MakeScreenplay() {
    // Held by unique_ptr, the platform document keeps its address when the vector grows.
    mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
    auto document = std::make_shared<KVSPDocument>(mPlatforms.back().get());
    mDocuments.push_back(document);
    return *document;
}

KVSPDocument& XMLDocumentFixture::OpenScreenplay(const std::string& path) {
    KVSPDocument& opened = MakeScreenplay();
    EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
    return opened;
}

KVRTDocument& XMLDocumentFixture::MakeRichText() {
    mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
    auto document = std::make_shared<KVRTDocument>(mPlatforms.back().get());
    mDocuments.push_back(document);
    return *document;
}

// Holds only for documents made by this fixture: the cast relies on their platform document being
// the fake one.
kvtest::FakePlatformDocument& XMLDocumentFixture::PlatformOf(const KVDocument& document) {
    return *static_cast<kvtest::FakePlatformDocument*>(document.GetPlatformDocument());
}

std::string XMLDocumentFixture::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string XMLDocumentFixture::ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string XMLDocumentFixture::OpenAndSave(KVFolioDocument& document, const std::string& children) {
    const std::string type = dynamic_cast<KVSPDocument*>(&document) ? "Script" : "Text";
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel Version=\"4\" DocumentType=\"" + type +
        "\" Template=\"No\">" + children + "</Korvel>\n";
    EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(document, KVFile(KVFileSpec(WriteFile("opened.kvx", file)))));
    KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(PathOf("saved.kvx")));
    return ReadFile(PathOf("saved.kvx"));
}

std::vector<std::string> XMLDocumentFixture::TopLevelChildren(const std::string& xml) {
    return ParseOutline(xml).ChildNames();
}

std::vector<std::string> XMLDocumentFixture::BuiltWriteSteps(bool screenplay) {
    std::vector<std::string> names;
    for (const KVXMLDocumentStep& step : KVXMLDocumentSteps::WriteOrder()) {
        // A step without a run function is not built yet and is left out; a rich-text document
        // also skips the steps not meant for every document.
        if (step.run && (screenplay || step.scope == KVXMLStepScope::kEveryDocument))
            names.push_back(step.element);
    }
    return names;
}

void XMLDocumentFixture::SelectClamped(KVSPText& text, int at, int length) {
    const int start = std::clamp(at, 0, text.GetTextLength());
    // With start as the lower bound, a negative length gives a caret: at 5 with length -3 selects
    // 5 to 5. In a text of 10, at 8 with length 5 selects 8 to 10.
    const int end = std::clamp(at + length, start, text.GetTextLength());
    text.SetSelection(KVRangeSpec(start, end), KVFolioText::CaretDisplay::kShown);
}

void XMLDocumentFixture::AfterAction(KVSPText& text) {
    KVNotificationCenter::GetInstance().Perform();
    // The count is dropped; it is asked for because that makes the text lay itself out.
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
}

void XMLDocumentFixture::PressKey(KVSPText& text, const KVKey& key) {
    KVKeyEvent event(false, false, false, 0, key);
    text.CharTyped(event);
    AfterAction(text);
}

}  // namespace xmltest
