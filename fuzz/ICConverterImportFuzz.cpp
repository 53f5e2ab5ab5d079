// libFuzzer entry for the converter stream reader: every input is read into a new screenplay with
// the program's own parts; the read ends, whole or refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "fuzz/FZFuzzTarget.h"
#include "interchange/Import/KVFileConverterImportObject.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCFuzzProgram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<scfuzz::SCFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        auto script = std::make_shared<KVSPDocument>(nullptr);
        KVMemObject block(static_cast<int>(size));
        if (size > 0) block.Write(data, static_cast<int>(size));
        block.SetPosition(0);
        KVIStream stream(block);
        KVFileConverterImportObject importer(script->GetText(), &stream, "Fuzz.fcf");
        importer.RunImport();
    }
    KVNotificationCenter::GetInstance().Perform();
    return 0;
}
