/*
 * Runs the application's text engine around each test and keeps track of the documents made on it,
 * so that TearDown can dispose them while the engine is still running.
 */
#include "tests/FolioText/support/FTUtilsFixture.h"

#include "FolioText/Utils/KVFolioCharacters.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/edit/TEInsertText.h"

namespace FolioTesting {

void FTUtilsFixture::SetUp() {
    KVFolioUtils::StartTextEngine();
    mDoc = NewDoc();
}

void FTUtilsFixture::TearDown() {
    if (mDoc) TextEngine::DisposeDocument(mDoc);
    for (TextEngine::MemoryRef other : mOthers) TextEngine::DisposeDocument(other);
    KVFolioUtils::StopTextEngine();
}

TextEngine::MemoryRef FTUtilsFixture::NewDoc() {
    TextEngine::MemoryRef doc = TextEngine::NewDocument(
        KVFolioUtils::TextEngineGlobals(), TextEngine::kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    // mDoc is still null while SetUp makes the first document, so that one stays out of the list
    // and isn't disposed twice.
    if (mDoc) mOthers.push_back(doc);
    return doc;
}

void FTUtilsFixture::SetText(TextEngine::MemoryRef doc, const std::u16string& text) {
    // Inserts before any text already there; a second call does not replace the first.
    TextEngine::InsertText(doc, text.data(), static_cast<std::int64_t>(text.size()), 0, 0, 0, 0);
}

std::u16string FTUtilsFixture::TextOf(TextEngine::MemoryRef doc) {
    std::u16string text;
    const std::int64_t length = TextEngine::GetTextLength(doc);
    for (std::int64_t i = 0; i < length; ++i) text.push_back(KVFolioUtils::GetCharacterAt(doc, i));
    return text;
}

}  // namespace FolioTesting
