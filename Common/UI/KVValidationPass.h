#pragma once
// KVValidationPass: one pass of command validation (a menu about to show, a refresh of the
// toolbars), during which validation only reads the texts it asks about.

#include <cstdint>

// Opened on the stack around a pass; passes nest, the outermost one counts. While a pass is open,
// what a text answers to a read of its formats may be kept and answered again within the same
// pass (every style, font, size and colour item asks for the selection's format). Main thread
// only.
class KVValidationPass {
public:
    KVValidationPass();
    ~KVValidationPass();
    KVValidationPass(const KVValidationPass&) = delete;
    KVValidationPass& operator=(const KVValidationPass&) = delete;

    // The number of the open outermost pass, new for each one; 0 while none is open.
    static std::uint64_t Current();
};
