// libFuzzer entry for the RTF reader (tests/interchange/support/ICRTFFuzzEntry.h), with the
// program's own parts; each read ends, and a file that starts with "{" is read to its end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FZFuzzTarget.h"
#include "tests/interchange/support/ICRTFFuzzEntry.h"
#include "tests/script/support/SCFuzzProgram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fzparts::SetUpProgram<scfuzz::SCFuzzProgram>();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!icfuzz::ReadRTF(data, size)) std::abort();
    return 0;
}
