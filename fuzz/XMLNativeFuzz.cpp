// libFuzzer entry for the whole native file reader: parse, read into a document, lay out, and for
// what reads whole save and read again (tests/xml/support/XMLFuzzEntry.h; the ordinary tests run the
// same entry over the seed corpus). The program is set up once, as for the screenplay readers, with
// the program's own parts (FZProgramParts.h). A read whose saves differ aborts, so that the fuzzer
// keeps the input.

#include "tests/xml/support/XMLFuzzEntry.h"

#include <cstddef>
#include <cstdint>

#include "fuzz/FZFuzzTarget.h"
#include "tests/script/support/SCFuzzProgram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<scfuzz::SCFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fzparts::AbortOnFault(xmlfuzz::KORVEL_FUZZ_ENTRY(data, size));
}
