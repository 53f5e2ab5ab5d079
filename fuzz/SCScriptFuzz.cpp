// libFuzzer entry for one of the screenplay readers; the build names the entry function
// (KORVEL_FUZZ_ENTRY, see tests/script/support/SCFuzzEntries.h), which the ordinary tests also run
// over the target's seed corpus. The program is set up once, with the program's own parts
// (FZProgramParts.h); each input is read into fresh small objects. A refusal that changed its
// target, or a read whose writes differ, aborts, so that the fuzzer keeps the input.

#include "tests/script/support/SCFuzzEntries.h"
#include "tests/script/support/SCFuzzProgram.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FZProgramParts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fzparts::InstallProgramParts();
    // Kept for the life of the process, as the application keeps its engine.
    static auto* program = new scfuzz::SCFuzzProgram();
    (void)program;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const scfuzz::Verdict verdict = scfuzz::KORVEL_FUZZ_ENTRY(data, size);
    if (scfuzz::IsFault(verdict)) {
        std::fprintf(stderr, "fault: %s\n", scfuzz::NameOf(verdict));
        std::abort();
    }
    return 0;
}
