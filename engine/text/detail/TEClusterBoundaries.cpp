#include "engine/text/detail/TEClusterBoundaries.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace TextEngine::detail {
namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// One character break iterator per thread, opened on first use (opening one loads the rules),
// set to the text for each question. Null when ICU cannot open one.
UBreakIterator* IteratorOver(const ClusterText& text) {
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(U_SUCCESS(status) ? opened : nullptr);
    }();
    if (!iterator || !text.chars || text.to <= text.from) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator.get(), reinterpret_cast<const UChar*>(text.chars + text.from),
                 static_cast<std::int32_t>(text.to - text.from), &status);
    return U_SUCCESS(status) ? iterator.get() : nullptr;
}

std::int32_t Relative(const ClusterText& text, std::int64_t index) {
    return static_cast<std::int32_t>(std::clamp(index, text.from, text.to) - text.from);
}

// Printable ASCII: no break rule joins such a character to its neighbour (none is a control, an
// extender, a joiner, a prepended mark or part of a Hangul or regional-indicator sequence).
bool IsPrintableAscii(char16_t unit) {
    return unit >= u' ' && unit <= u'~';
}

// Whether the text's own ends or two printable ASCII characters surround the relative index: a
// boundary there without asking ICU, which lines of plain text ask about at every forced break.
bool IsPlainBoundary(const ClusterText& text, std::int32_t at) {
    if (at <= 0 || text.from + at >= text.to) return true;
    if (!text.chars) return false;
    const char16_t* start = text.chars + text.from;
    return IsPrintableAscii(start[at - 1]) && IsPrintableAscii(start[at]);
}

enum class Towards : bool { kStart, kEnd };

// The index when a boundary stands there, else the nearest boundary towards the given end (the
// text's end on that side when there is none).
std::int64_t BoundaryAtOrNext(const ClusterText& text, std::int64_t index, Towards towards) {
    const std::int32_t at = Relative(text, index);
    if (IsPlainBoundary(text, at)) return text.from + at;
    UBreakIterator* iterator = IteratorOver(text);
    if (!iterator) return text.from + at;
    if (ubrk_isBoundary(iterator, at)) return text.from + at;
    if (towards == Towards::kStart) {
        const std::int32_t before = ubrk_preceding(iterator, at);
        return before == UBRK_DONE ? text.from : text.from + before;
    }
    const std::int32_t after = ubrk_following(iterator, at);
    return after == UBRK_DONE ? text.to : text.from + after;
}

}  // namespace

std::int64_t ClusterBoundaryAtOrBefore(const ClusterText& text, std::int64_t index) {
    return BoundaryAtOrNext(text, index, Towards::kStart);
}

std::int64_t ClusterBoundaryAtOrAfter(const ClusterText& text, std::int64_t index) {
    return BoundaryAtOrNext(text, index, Towards::kEnd);
}

std::vector<std::int64_t> ClusterBoundaries(const ClusterText& text) {
    std::vector<std::int64_t> boundaries;
    if (text.to < text.from) return boundaries;
    UBreakIterator* iterator = IteratorOver(text);
    if (!iterator) {
        boundaries.resize(static_cast<std::size_t>(text.to - text.from + 1));
        std::iota(boundaries.begin(), boundaries.end(), text.from);
        return boundaries;
    }
    for (std::int32_t at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator))
        boundaries.push_back(text.from + at);
    return boundaries;
}

}  // namespace TextEngine::detail
