#pragma once
// What every fuzz target that reads documents does around its entry function: the program set up
// once with its own parts, and an input whose verdict is a fault aborted, so that the fuzzer keeps
// it.

#include <cstdio>
#include <cstdlib>

#include "fuzz/FZProgramParts.h"
#include "tests/script/support/SCFuzzEntries.h"

namespace fzparts {

// Installs the program's parts and makes the target's program, kept for the life of the process
// as the application keeps its engine. Answers libFuzzer's initialisation result.
template <typename Program>
int SetUpProgram() {
    InstallProgramParts();
    static auto* program = new Program();
    (void)program;
    return 0;
}

// Aborts on a fault, naming it; answers libFuzzer's result for an input otherwise.
inline int AbortOnFault(scfuzz::Verdict verdict) {
    if (scfuzz::IsFault(verdict)) {
        std::fprintf(stderr, "fault: %s\n", scfuzz::NameOf(verdict));
        std::abort();
    }
    return 0;
}

}  // namespace fzparts
