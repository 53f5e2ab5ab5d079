// libFuzzer entry for the plain-text readers: every input is read as a screenplay (element
// detection) and as a text document, with the program's own parts; each read ends.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "fuzz/FZFuzzTarget.h"
#include "interchange/Import/KVTextCleaner.h"
#include "interchange/Import/KVTextImportObject.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCFuzzProgram.h"

namespace {

template <typename Importer, typename Target>
void Read(Target* target, const std::string& bytes) {
    KVMemObject block(static_cast<int>(bytes.size()));
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream stream(block);
    Importer importer(target, &stream, "Fuzz.txt");
    importer.RunImport();
    // Nothing cancels: every file is read to its end.
    if (!importer.IsComplete()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<scfuzz::SCFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        auto script = std::make_shared<KVSPDocument>(nullptr);
        Read<KVTextImportObject>(script->GetText(), bytes);
    }
    {
        KVRTText text;
        Read<KVTextCleaner>(static_cast<KVFolioText*>(&text), bytes);
    }
    KVNotificationCenter::GetInstance().Perform();
    return 0;
}
