/*
 * Lays out block 0 on fixed metrics and reads the resulting line records back. A test sets the
 * text and styles, calls Layout or LayOutNewText, and then looks at whole records, line starts or
 * their offsets.
 */
#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/port/TEPortTestFonts.h"

namespace TextEngine::Testing {

void LayoutFixture::SetUp() {
    TextFixture::SetUp();
    SetStyleMetrics(0, kAscent, kDescent, 0);
}

void LayoutFixture::SetStyleMetrics(std::int64_t styleIndex, std::int64_t ascent, std::int64_t descent,
                                    std::int64_t leading) {
    MemoryLock lock(Doc()->styles);
    StyleRecord& style = lock.As<StyleRecord>()[styleIndex];
    style.ascent = static_cast<std::int16_t>(ascent);
    style.descent = static_cast<std::int16_t>(descent);
    style.leading = static_cast<std::int16_t>(leading);
}

// Replaces font 0 and rebuilds style 0 from it. The font has to be prepared before the style's
// init procedure reads it, and the inner scope gives up the font lock between the two steps.
void LayoutFixture::UsePortFace(const std::u16string& family) {
    {
        MemoryLock fonts(Doc()->fonts);
        FontRecord& font = fonts.As<FontRecord>()[0];
        font = PortTest::NamedFont(family);
        PrepareFontRecord(Doc(), &font);
    }
    MemoryLock styles(Doc()->styles);
    MemoryLock fonts(Doc()->fonts);
    StyleRecord& style = styles.As<StyleRecord>()[0];
    // The engine's default procedures replace those the style had, so that the init call below
    // goes to the default one.
    style.procs = Globals()->defaultStyle.procs;
    style.pointSize = 12 * kFixedOne;
    style.procs.init(Doc(), &style, &fonts.As<FontRecord>()[0]);
}

void LayoutFixture::Layout(bool force) {
    ComputeLines(Doc(), Block(), &mResult, force);
}

// Order matters: the text goes in first, then the cached positions are dropped and the lines
// reduced to a single new-block record, and the block is flagged as edited before layout reads all
// of this.
void LayoutFixture::LayOutNewText(const std::u16string& text) {
    SetText(text);
    InvalidateBlockCache(Doc(), Block());
    LineRecord first;
    first.flags = kLineNewBlockFlags;
    SetLines({first});
    Block()->flags = kBlockEditedFlags;
    Layout();
}

std::vector<LineRecord> LayoutFixture::Records() {
    std::vector<LineRecord> records;
    TextBlock* block = Block();
    const std::int64_t count = GetRecordCount(block->lines);
    MemoryLock lock(block->lines);
    const LineRecord* lines = lock.As<LineRecord>();
    // The end record closes the list; the count is a second bound in case there is none.
    for (std::int64_t i = 0; i < count && lines[i].flags != kLineEndRecord; ++i) records.push_back(lines[i]);
    return records;
}

std::vector<LineRecord> LayoutFixture::LineStarts() {
    std::vector<LineRecord> starts;
    for (const LineRecord& record : Records()) {
        // A line may consist of several segment records, and only its first carries this flag, so
        // one entry is kept per line.
        if (record.flags & kLineFirstSegment) starts.push_back(record);
    }
    return starts;
}

std::vector<std::uint16_t> LayoutFixture::LineOffsets() {
    std::vector<std::uint16_t> offsets;
    for (const LineRecord& line : LineStarts()) offsets.push_back(line.offset);
    return offsets;
}

}  // namespace TextEngine::Testing
