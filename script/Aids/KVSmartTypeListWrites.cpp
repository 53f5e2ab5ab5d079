/*
 * Keeps one unlocked counter for the whole process, raised by one per note.
 */
#include "script/Aids/KVSmartTypeListWrites.h"

namespace {
std::uint64_t gWrites = 0;
}  // namespace

void KVSmartTypeListWrites::Note() {
    ++gWrites;
}

std::uint64_t KVSmartTypeListWrites::Count() {
    return gWrites;
}
