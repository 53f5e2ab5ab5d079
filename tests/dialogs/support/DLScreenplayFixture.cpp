/*
 * Builds a screenplay document on a fake platform document for each dialog test, with a test pane
 * over its text. The script and text pointers are borrowed from the document and are valid only
 * until TearDown.
 */
#include "tests/dialogs/support/DLScreenplayFixture.h"

#include <gtest/gtest.h>

#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace DialogTesting {

void DLScreenplayFixture::SetUp() {
    SCScriptFixture::SetUp();
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    mPlatform = std::make_unique<kvtest::FakePlatformDocument>();
    mScreenplay = std::make_shared<KVSPDocument>(mPlatform.get());
    mScriptOf = mScreenplay->GetScript();
    mTextOf = mScreenplay->GetText();
    mPane = std::make_unique<FolioTesting::FTTestPane>(mTextOf);
}

// Releases in reverse order of creation: the pane was built on the document's text, and the
// document was given a raw pointer to the platform object.
void DLScreenplayFixture::TearDown() {
    mPane.reset();
    mScreenplay.reset();
    mPlatform.reset();
    SCScriptFixture::TearDown();
}

void DLScreenplayFixture::Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
    ScriptTesting::FillParagraphs(*mScriptOf, paragraphs);
}

std::string DLScreenplayFixture::SavedBytes() {
    return KVFolioXMLFile::GetXMLString(*mScreenplay);
}

KVUndoMgr& DLScreenplayFixture::UndoMgr() {
    return *mScreenplay->GetUndoMgr();
}

}  // namespace DialogTesting
