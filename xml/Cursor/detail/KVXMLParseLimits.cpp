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

namespace {

// Where the text's next `end` starts from `at` on; the text's size when there is none.
std::size_t Find(std::string_view text, std::size_t at, std::string_view end) {
    const std::size_t found = text.find(end, at);
    return found == std::string_view::npos ? text.size() : found;
}

// From just past a start tag's '<': whether the tag holds more attributes than the limit; `at`
// ends past the tag.
bool TagPastLimit(std::string_view text, std::size_t& at) {
    std::size_t equals = 0;
    char quote = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            if (++equals > KVXMLParseLimits::kMaxElementAttributes) return true;
        } else if (c == '>') {
            ++at;
            return false;
        }
    }
    return false;
}

}  // namespace

bool KVXMLParseLimits::HasTagPastAttributeLimit(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) return false;
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("<!--")) {
            at = Find(text, open + 4, "-->") + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            at = Find(text, open + 9, "]]>") + 3;
        } else if (rest.starts_with("<?")) {
            at = Find(text, open + 2, "?>") + 2;
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            at = Find(text, open + 2, ">") + 1;
        } else {
            at = open + 1;
            if (TagPastLimit(text, at)) return true;
        }
    }
    return false;
}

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
