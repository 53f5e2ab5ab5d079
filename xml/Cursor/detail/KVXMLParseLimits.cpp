#include "xml/Cursor/detail/KVXMLParseLimits.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Each block starts with its size, in a header that keeps the caller's memory aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

std::size_t KVXMLParseLimits::ParseBudget(std::size_t inputBytes) {
    constexpr std::size_t kAllowance = std::size_t{64} << 20;
    return kAllowance + 8 * std::min(inputBytes, kMaxDocumentBytes);
}

void KVXercesMemoryBudget::Begin(std::size_t budget) {
    mHeldAtBegin = mHeld;
    mPeak = mHeld;
    mLimit = mHeld + budget;
}

void KVXercesMemoryBudget::End() {
    mLimit = std::numeric_limits<std::size_t>::max();
}

xercesc::MemoryManager* KVXercesMemoryBudget::getExceptionMemoryManager() {
    // The exceptions' own texts are never refused: the library's manager makes them.
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

void* KVXercesMemoryBudget::allocate(XMLSize_t size) {
    if (size > mLimit - mHeld) throw xercesc::OutOfMemoryException();
    void* block = std::malloc(kHeader + size);
    if (!block) throw xercesc::OutOfMemoryException();
    *static_cast<std::size_t*>(block) = size;
    mHeld += size;
    mPeak = std::max(mPeak, mHeld);
    return static_cast<char*>(block) + kHeader;
}

void KVXercesMemoryBudget::deallocate(void* p) {
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    mHeld -= *static_cast<std::size_t*>(block);
    std::free(block);
}
