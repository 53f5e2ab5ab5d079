#pragma once
// Grapheme clusters for the tests of text with combining marks, surrogate pairs, emoji sequences
// and conjuncts: the boundaries ICU's character break iterator gives, worked out apart from the
// engine's own use of it.

#include <cstdint>
#include <set>
#include <string>

namespace TextEngine::Testing {

// The grapheme-cluster boundaries of the text, its start and end included.
std::set<std::int64_t> ClusterBoundaries(const std::u16string& text);

// The piece, times times over.
std::u16string Repeat(const std::u16string& piece, int times);

}  // namespace TextEngine::Testing
