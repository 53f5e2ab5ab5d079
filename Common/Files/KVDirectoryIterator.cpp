/*
 * Puts iterator syntax over a shared KVFileSysObjIterator, which does the actual walking.
 */
#include "Common/Files/KVDirectoryIterator.h"

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"

KVDirectoryIterator::KVDirectoryIterator(const KVDirectory& directory, int flags)
    : KVDirectoryIterator(directory, flags != 0 ? KVFileSysObjIterator::Mode::kRecursive
                                                : KVFileSysObjIterator::Mode::kFlat) {}

KVDirectoryIterator::KVDirectoryIterator(const KVDirectory& directory, KVFileSysObjIterator::Mode mode)
    : mIterator(std::make_shared<KVFileSysObjIterator>(directory, mode)) {}

KVDirectoryIterator::KVDirectoryIterator(const KVDirectory& directory)
    : mIterator(std::make_shared<KVFileSysObjIterator>(directory)) {}

// Moves the shared walk, so copies taken earlier move along with it; a copy does not save a
// position.
KVDirectoryIterator& KVDirectoryIterator::operator++() {
    mIterator->Advance();
    return *this;
}

KVFileSysObj& KVDirectoryIterator::operator*() const {
    KVFileSysObj* current = mIterator->GetCurrent();
    // GetCurrent is null at the end, where there is no entry to refer to.
    KV_ASSERT(current);
    return *current;
}

KVFileSysObj* KVDirectoryIterator::operator->() const {
    // Goes through operator* so that the check for the end applies here as well.
    return &**this;
}
