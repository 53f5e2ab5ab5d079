#pragma once
// The fixed-width text fixture with a page area and helpers to lay block 0 out and read its
// lines: every unit is 10 wide and style 0 is 8 + 2 high (no leading), so line geometry is exact.

#include "tests/engine/support/TETextFixture.h"

#include "engine/core/TEFailure.h"
#include "engine/layout/TELineLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextEngine::Testing {

inline constexpr std::int64_t kAscent = 8;
inline constexpr std::int64_t kDescent = 2;
inline constexpr std::int64_t kLineHeight = kAscent + kDescent;

class LayoutFixture : public TextFixture {
protected:
    void SetUp() override;

    void SetStyleMetrics(std::int64_t styleIndex, std::int64_t ascent, std::int64_t descent,
                         std::int64_t leading);
    // Style 0 measures and classifies through the real port, in the named family at 12 points.
    void UsePortFace(const std::u16string& family);

    void Layout(bool force = true);
    // Makes the text block 0's new text, with no positions measured and no lines kept from
    // before, and lays it out: every line is built anew.
    void LayOutNewText(const std::u16string& text);
    const EditResult& Result() const { return mResult; }

    // Block 0's records before the end record, and the first segments of its lines.
    std::vector<LineRecord> Records();
    std::vector<LineRecord> LineStarts();
    std::vector<std::uint16_t> LineOffsets();

private:
    EditResult mResult{};
};

}  // namespace TextEngine::Testing
