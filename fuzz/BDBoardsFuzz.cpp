// libFuzzer entry for one of the boards' readers of outside data; the build names the entry
// function (KORVEL_FUZZ_ENTRY, see tests/boards/support/BDFuzzEntries.h), which the ordinary tests
// also run over the target's seed corpus. The program is set up once, with the program's own
// parts (FZProgramParts.h). A refusal that changed the board aborts, so that the fuzzer keeps the
// input.

#include "tests/boards/support/BDFuzzEntries.h"

#include <cstddef>
#include <cstdint>

#include "fuzz/FZFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<bdfuzz::BDFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fzparts::AbortOnFault(bdfuzz::KORVEL_FUZZ_ENTRY(data, size));
}
