/*
 * Answers false for every offset, leaving exceptions to derived classes.
 */
#include "Common/Spelling/KVIgnoreUncapPolicy.h"

bool KVIgnoreUncapPolicy::ShouldIgnore(int) const {
    return false;
}
