#pragma once
// The editing fixture with a page 200 wide and a view onto it, for the tests that drive the caret
// and the selection with keys and the mouse: every unit is 10 wide and every line 10 high, and
// the port and visual origins are 0 until scrolling moves the latter, so that window points are
// document points.

#include "tests/engine/support/TEEditFixture.h"

#include "engine/core/TEGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextEngine::Testing {

inline constexpr std::int64_t kPageWidth = 200;

class PointerFixture : public EditFixture {
protected:
    void SetUp() override;

    // Replaces the text (bulk insertion), lays it all out and puts the caret at 0.
    void Write(const std::u16string& text);
    void SetView(const Rect& view);

    // One mouse event at the window point {v, h}; moves carry the anchored bit as the listener adds it.
    std::int64_t Down(std::int64_t v, std::int64_t h, std::int64_t flags = 0);
    std::int64_t Move(std::int64_t v, std::int64_t h, std::int64_t flags = 0);
    std::int64_t Up(std::int64_t flags = 0);
    // A press and a release at the point.
    void Click(std::int64_t v, std::int64_t h, std::int64_t flags = 0);

    // The selected ranges in list order (points 2k, 2k+1), or the caret as one empty range.
    std::vector<OffsetRange> Selection();
};

}  // namespace TextEngine::Testing
