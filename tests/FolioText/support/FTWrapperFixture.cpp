/*
 * Starts the memory manager, then the engine on top of it, and lends the globals to the wrappers;
 * TearDown undoes these steps in reverse order. The free functions move text and bytes between
 * tests and wrappers.
 */
#include "tests/FolioText/support/FTWrapperFixture.h"

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/edit/TEInsertText.h"

namespace FolioTesting {

void FTWrapperFixture::SetUp() {
    TextEngine::InitMemoryManager(Memory(), 0);
    TextEngine::StartEngine(Globals(), Memory());
    KVFolioWrapper::SetEngineGlobals(Globals());
}

void FTWrapperFixture::TearDown() {
    KVFolioWrapper::SetEngineGlobals(nullptr);
    TextEngine::StopEngine(Globals());
    TextEngine::ShutdownMemoryManager(Memory());
}

void InsertText(TextEngine::MemoryRef document, const std::string& text, std::int64_t offset) {
    // Widens byte by byte, so just ASCII comes through as the same characters.
    const std::u16string units(text.begin(), text.end());
    TextEngine::InsertText(document, units.data(), static_cast<std::int64_t>(units.size()), offset, 0, 0, 1);
}

std::string TextOf(KVFolioWrapper& wrapper) {
    std::string text;
    for (int k = 0; k < wrapper.GetTextSize(); ++k) text += static_cast<char>(wrapper.GetCharacter(k));
    return text;
}

std::vector<std::uint8_t> BytesOf(const KVMemObject& block) {
    return {block.GetData(), block.GetData() + block.GetLength()};
}

std::vector<std::uint8_t> StreamFormOf(KVStreamObject& object) {
    KVMemObject block;
    KVOStream stream(block);
    // Calls Write directly, so the result holds what the object itself writes and no record around
    // it.
    object.Write(stream);
    return BytesOf(block);
}

}  // namespace FolioTesting
