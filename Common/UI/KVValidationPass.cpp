/*
 * Numbers outermost validation passes using a shared depth and counter.
 */
#include "Common/UI/KVValidationPass.h"

namespace {

int gDepth = 0;
std::uint64_t gLastPass = 0;
std::uint64_t gCurrent = 0;

}  // namespace

KVValidationPass::KVValidationPass() {
    // A nested pass keeps the outer number; gLastPass is never reset.
    if (gDepth++ == 0) gCurrent = ++gLastPass;
}

KVValidationPass::~KVValidationPass() {
    if (--gDepth == 0) gCurrent = 0;
}

std::uint64_t KVValidationPass::Current() {
    return gCurrent;
}
