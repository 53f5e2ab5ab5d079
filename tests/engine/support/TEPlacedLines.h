#pragma once
// The placed parts of line records (offset, flags, tab info, descent, container, rectangle),
// comparable and printable, for tests that compare lines placed again with a full layout.

#include "engine/core/TEGeometry.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace TextEngine::Testing {

struct PlacedLine {
    std::uint16_t offset = 0;
    std::uint16_t flags = 0;
    std::uint16_t tabInfo = 0;
    std::int16_t descent = 0;
    std::int64_t container = 0;
    Rect rect{};
    friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
    friend void PrintTo(const PlacedLine& p, std::ostream* os) {
        *os << "{@" << p.offset << " flags " << std::hex << p.flags << std::dec << " tab " << p.tabInfo
            << " d " << p.descent << " c" << p.container << " " << p.rect.top << "," << p.rect.left << ","
            << p.rect.bottom << "," << p.rect.right << "}";
    }
};

inline std::vector<PlacedLine> PlacedOf(const std::vector<LineRecord>& records) {
    std::vector<PlacedLine> placed;
    for (const LineRecord& r : records)
        placed.push_back({r.offset, r.flags, r.tabInfo, r.descent, r.container, r.rect});
    return placed;
}

}  // namespace TextEngine::Testing
