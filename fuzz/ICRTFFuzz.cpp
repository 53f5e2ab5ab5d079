// libFuzzer entry for the RTF reader: every input is read into plain text and into a text
// document, with the program's own parts; each read ends, and a file that starts with "{" is read
// to its end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "fuzz/FZProgramParts.h"
#include "fuzz/ICFuzzDialogs.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "tests/script/support/SCFuzzProgram.h"

namespace {

template <typename Target>
void Read(Target target, const std::string& bytes) {
    KVMemObject block(static_cast<int>(bytes.size()));
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream stream(block);
    KVRTFImportObject importer(target, &stream, "Fuzz.rtf");
    importer.RunImport();
    if (!bytes.empty() && bytes[0] == '{' && !importer.IsComplete()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fzparts::InstallProgramParts();
    static auto* program = new scfuzz::SCFuzzProgram();
    (void)program;
    icfuzz::InstallNoProgressDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string plain;
    Read(&plain, bytes);
    KVRTText text;
    Read(static_cast<KVFolioText*>(&text), bytes);
    return 0;
}
