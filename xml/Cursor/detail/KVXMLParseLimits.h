#pragma once
// KVXMLParseLimits: the bounds every parse of a document keeps, and the memory budget that holds
// the XML libraries to them.

#include <xercesc/framework/MemoryManager.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "xml/Cursor/KVXMLFactory.h"

// A parse takes memory in proportion to its input and never more than these allow: a damaged or
// hostile file is refused long before it could exhaust the machine, and no file the program
// writes comes near them. The documents have no document type (the format never writes one), so
// every reader refuses one: its entities could make a few bytes expand to gigabytes.
namespace KVXMLParseLimits {

// A larger input is refused unread.
inline constexpr std::size_t kMaxDocumentBytes = KVXMLFactory::kMaxDocumentBytes;
// An attribute holds a name, a number or a short title; a longer value (UTF-8) is damage.
inline constexpr std::size_t kMaxAttributeBytes = std::size_t{1} << 20;
// The nodes and attributes of one document; a real screenplay has some tens of thousands.
inline constexpr std::size_t kMaxItems = 4'000'000;
// The attributes of one element; the format's elements have a few dozen at most.
inline constexpr std::size_t kMaxElementAttributes = 10'000;

// Whether a start tag of the UTF-8 text holds more attributes than one element may (its '='
// outside quotes counted, past comments, CDATA sections and processing instructions), found in
// one pass over the bytes and without memory, before a parser builds the attributes.
bool HasTagPastAttributeLimit(std::string_view text);

// The bytes an XML library may hold at once while it parses an input of the length: a fixed
// allowance for its tables and buffers and a few times the input, for the copies it makes
// (UTF-16 copies of its texts, buffers grown by doubling, a DOM's nodes).
std::size_t ParseBudget(std::size_t inputBytes);
}  // namespace KVXMLParseLimits

// Xerces-C's allocations through a budget: while a parse runs, an allocation that would take the
// memory held past the budget throws the library's own OutOfMemoryException, which the parsers
// unwind from as from a failed allocation and the readers answer as a refused document. Outside
// a parse there is no limit. One parser's manager; used by one thread at a time.
class KVXercesMemoryBudget : public xercesc::MemoryManager {
public:
    KVXercesMemoryBudget() = default;
    KVXercesMemoryBudget(const KVXercesMemoryBudget&) = delete;
    KVXercesMemoryBudget& operator=(const KVXercesMemoryBudget&) = delete;

    // Allows this many more bytes than are held now, until End.
    void Begin(std::size_t budget);
    void End();
    // The most bytes held at once since the last Begin, beyond what was held then.
    std::size_t GetPeakSinceBegin() const { return mPeak - mHeldAtBegin; }

    xercesc::MemoryManager* getExceptionMemoryManager() override;
    void* allocate(XMLSize_t size) override;
    void deallocate(void* p) override;

private:
    std::size_t mHeld = 0;
    std::size_t mHeldAtBegin = 0;
    std::size_t mPeak = 0;
    std::size_t mLimit = std::numeric_limits<std::size_t>::max();
};

// Begins the budget for one parse and ends it when the scope ends, however the parse ends.
class KVXercesBudgetScope {
public:
    KVXercesBudgetScope(KVXercesMemoryBudget& budget, std::size_t inputBytes) : mBudget(budget) {
        mBudget.Begin(KVXMLParseLimits::ParseBudget(inputBytes));
    }
    ~KVXercesBudgetScope() { mBudget.End(); }
    KVXercesBudgetScope(const KVXercesBudgetScope&) = delete;
    KVXercesBudgetScope& operator=(const KVXercesBudgetScope&) = delete;

private:
    KVXercesMemoryBudget& mBudget;
};
