#pragma once
// KVXMLByteScan: the words of eight bytes the printer looks at closer (Common/Strings/KVByteScan.h).

#include <cstdint>

#include "Common/Strings/KVByteScan.h"

namespace KVXMLByteScan {

// Words that may hold a byte a text escapes: & < > and carriage return.
inline bool MayHoldTextEscape(std::uint64_t word) {
    using namespace KVByteScan;
    return (Has(word, '&') | Has(word, '<') | Has(word, '>') | Has(word, '\r')) != 0;
}

// Words that may hold a byte an attribute value escapes: & < " and the three white space controls.
inline bool MayHoldAttributeEscape(std::uint64_t word) {
    using namespace KVByteScan;
    return (Has(word, '&') | Has(word, '<') | Has(word, '"') | HasLess(word, 0x20)) != 0;
}

}  // namespace KVXMLByteScan
