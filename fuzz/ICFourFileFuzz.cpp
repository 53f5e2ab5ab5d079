// libFuzzer entry for the version-4 reader: every input is read as a whole document into a new
// screenplay, and its bytes after the first one as the record of each custom key (the first byte
// picks the key), with the program's own parts. Each read ends, whole or refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "engine/stream/TEKeyHandlers.h"
#include "fuzz/FZFuzzTarget.h"
#include "interchange/Legacy/K4PackObjects.h"
#include "interchange/Legacy/KVFourFileReader.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCFuzzProgram.h"

namespace {

void ReadWhole(const std::string& bytes) {
    auto script = std::make_shared<KVSPDocument>(nullptr);
    KVMemObject block(static_cast<int>(bytes.size()));
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream stream(block);
    KVFourFileReader reader;
    if (!reader.IsFourFile(stream)) return;
    try {
        script->ReadForeign([&] { reader.Read(stream, *script); });
    } catch (const KVAssert&) {
        std::abort();
    } catch (const KVException&) {
        // Refused: the program discards the document.
    }
    // After every read the custom keys are gone from the engine's table.
    for (const std::int16_t key : KVFourFileReader::kRegistrationOrder) {
        TextEngine::KeyHandler handler;
        handler.key = key;
        if (TextEngine::GetKeyHandler(KVFolioWrapper::GetEngineGlobals(), &handler) == 0) std::abort();
    }
}

// One key's record converted into a new script as the reader converts it.
void ReadRecord(std::uint8_t selector, const std::string& bytes) {
    auto script = std::make_shared<KVSPDocument>(nullptr);
    const std::int16_t key = KVFourFileReader::kRegistrationOrder[selector % KVFourFileReader::kKeyCount];
    TextEngine::MemoryRef data = TextEngine::NewMemoryFromBytes(
        KVFolioWrapper::GetEngineGlobals()->memory, bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
    try {
        KVFourFileReader::ConvertRecord(*script->GetText(), key, data);
    } catch (const KVAssert&) {
        std::abort();
    } catch (const KVException&) {
        // A record the model refuses fails the read.
    }
    TextEngine::DisposeMemory(data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<scfuzz::SCFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadWhole(bytes);
    if (size > 0) ReadRecord(data[0], bytes.substr(1));
    KVNotificationCenter::GetInstance().Perform();
    return 0;
}
