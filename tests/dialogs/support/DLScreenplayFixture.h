#pragma once
// The dialogs' tests' fixture: a screenplay document filled with paragraphs, a test display of
// its text, and the document's native file as bytes.

#include <memory>
#include <string>
#include <vector>

#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

class KVScript;
class KVSPDocument;
class KVSPText;
class KVUndoMgr;

namespace DialogTesting {

class DLScreenplayFixture : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the document's script with the paragraphs.
    void Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs);
    // The document written as its native file.
    std::string SavedBytes();
    KVUndoMgr& UndoMgr();

    std::unique_ptr<kvtest::FakePlatformDocument> mPlatform;
    std::shared_ptr<KVSPDocument> mScreenplay;
    KVScript* mScriptOf = nullptr;
    KVSPText* mTextOf = nullptr;
    std::unique_ptr<FolioTesting::FTTestPane> mPane;
};

}  // namespace DialogTesting
