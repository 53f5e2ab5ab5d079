// libFuzzer entry for one of the screenplay readers; the build names the entry function
// (KORVEL_FUZZ_ENTRY, see tests/script/support/SCFuzzEntries.h), which the ordinary tests also run
// over the target's seed corpus. The program is set up once, with the program's own parts
// (FZFuzzTarget.h); each input is read into fresh small objects. A refusal that changed its
// target, or a read whose writes differ, aborts, so that the fuzzer keeps the input.

#include "tests/script/support/SCFuzzEntries.h"
#include "tests/script/support/SCFuzzProgram.h"

#include <cstddef>
#include <cstdint>

#include "fuzz/FZFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<scfuzz::SCFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fzparts::AbortOnFault(scfuzz::KORVEL_FUZZ_ENTRY(data, size));
}
