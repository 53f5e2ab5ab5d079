#pragma once
// Grapheme-cluster boundaries of UTF-16 text, by ICU's character break rules: where text may be
// cut without splitting a surrogate pair, a letter from its marks or an emoji sequence.

#include <cstdint>
#include <vector>

namespace TextEngine::detail {

// The units [from, to) of chars, from a cluster boundary on. Indexes are clamped to them; where
// ICU cannot read the text, every unit counts as a boundary.
struct ClusterText {
    const char16_t* chars;
    std::int64_t from;
    std::int64_t to;
};

// The last cluster boundary at or before index.
std::int64_t ClusterBoundaryAtOrBefore(const ClusterText& text, std::int64_t index);
// The first cluster boundary at or after index.
std::int64_t ClusterBoundaryAtOrAfter(const ClusterText& text, std::int64_t index);
// Every cluster boundary from text.from to text.to, both included, ascending.
std::vector<std::int64_t> ClusterBoundaries(const ClusterText& text);

}  // namespace TextEngine::detail
