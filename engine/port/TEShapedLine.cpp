/*
 * Packs the glyphs of one shaped line into a single byte store and reads them back. A line made
 * from ready positions keeps its records byte for byte, while one made from font units is scanned
 * first, so that its form bits can leave out what is implied and narrow what fits in 16 bits.
 * Those bits and the glyph count describe the store, so they must stay in step with its bytes. The
 * readers walk the line through its own iteration and get the same glyph records from either form.
 */
#include "engine/port/detail/TEShapedLine.h"

#include <algorithm>
#include <limits>

namespace TextEngine {
namespace {

// Any width but 4 writes the low two bytes. A negative unit survives this: -3 arrives as
// 0xFFFFFFFD and is stored as 0xFFFD, which is -3 again as a signed 16-bit value.
void Put(std::uint8_t* at, std::size_t bytes, std::uint32_t value) {
    if (bytes == 4) {
        std::memcpy(at, &value, 4);
        return;
    }
    const auto narrow = static_cast<std::uint16_t>(value);
    std::memcpy(at, &narrow, 2);
}

}  // namespace

// ---- Building ------------------------------------------------------------------------------

ShapedLine::ShapedLine(const std::vector<ShapedGlyph>& glyphs, double width)
    : mWidth(width), mCount(static_cast<std::uint32_t>(glyphs.size())), mForm(kPoints) {
    mStoreBytes = static_cast<std::uint32_t>(glyphs.size() * sizeof(ShapedGlyph));
    if (mStoreBytes == 0) return;
    mStore = std::make_unique_for_overwrite<std::uint8_t[]>(mStoreBytes);
    std::memcpy(mStore.get(), glyphs.data(), mStoreBytes);
}

ShapedLine ShapedLine::FromUnits(const std::vector<GlyphUnits>& glyphs, double scale, double fixedAdvance) {
    ShapedLine line;
    line.mCount = static_cast<std::uint32_t>(glyphs.size());
    line.mScale = scale;
    line.mFixedAdvance = fixedAdvance;
    // The width is the pen after the last glyph, summed as a walk of the line sums it.
    double pen = 0;
    std::uint32_t glyphBits = 0;    // every glyph index or'ed
    std::uint32_t unitBits = 0;     // every advance and offset, moved up by 2^15, or'ed
    std::uint32_t offsetBits = 0;   // every offset or'ed
    std::uint32_t clusterBits = 0;  // every cluster xor its index, or'ed
    std::int32_t leastAdvance = 1;  // the least advance, while it is positive
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphUnits& glyph = glyphs[i];
        glyphBits |= glyph.glyph;
        // The shift lets one unsigned test catch both ends of the 16-bit range: -32768 becomes 0
        // and 32767 becomes 0xFFFF, while 32768 gives 0x10000 and -32769 wraps to 0xFFFFFFFF.
        unitBits |= (static_cast<std::uint32_t>(glyph.advance) + 0x8000U) |
                    (static_cast<std::uint32_t>(glyph.offset) + 0x8000U);
        offsetBits |= static_cast<std::uint32_t>(glyph.offset);
        // Zero only while each cluster equals its glyph's index; clusters 0, 1, 1 leave 1 ^ 2 = 3,
        // so the column is stored.
        clusterBits |= glyph.cluster ^ static_cast<std::uint32_t>(i);
        leastAdvance = std::min(leastAdvance, glyph.advance);
        pen += AdvanceInPoints(glyph.advance, scale, fixedAdvance);
    }
    std::uint32_t form = 0;
    if (glyphBits > std::numeric_limits<std::uint16_t>::max()) form |= kWideGlyphs;
    if (unitBits > std::numeric_limits<std::uint16_t>::max()) form |= kWideUnits;
    // Without a fixed advance, or with a glyph that does not advance, the advances are stored.
    if (!(fixedAdvance > 0) || !(scale > 0) || leastAdvance <= 0) form |= kAdvances;
    if (offsetBits != 0) form |= kOffsets;
    if (clusterBits != 0) form |= kClusters;
    line.mForm = static_cast<std::uint8_t>(form);
    line.mWidth = pen;
    // The layout is worked out from the line's own fields, so the count and form must be set
    // before this call.
    const Layout layout = line.StoreLayout();
    line.mStoreBytes = static_cast<std::uint32_t>(layout.end);
    if (layout.end == 0) return line;
    line.mStore = std::make_unique_for_overwrite<std::uint8_t[]>(layout.end);
    std::uint8_t* store = line.mStore.get();
    // No wide bit is set here, so the narrowing casts below lose nothing.
    if ((line.mForm & ~kAdvances) == 0) {
        // The common forms: 16-bit glyphs, and 16-bit advances when there are any.
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const auto glyph = static_cast<std::uint16_t>(glyphs[i].glyph);
            std::memcpy(store + 2 * i, &glyph, 2);
        }
        if (line.mForm & kAdvances) {
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                const auto advance = static_cast<std::int16_t>(glyphs[i].advance);
                std::memcpy(store + layout.advances + 2 * i, &advance, 2);
            }
        }
        return line;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphUnits& glyph = glyphs[i];
        Put(store + layout.glyphs + layout.glyphBytes * i, layout.glyphBytes, glyph.glyph);
        if (line.mForm & kClusters) Put(store + layout.clusters + 4 * i, 4, glyph.cluster);
        if (line.mForm & kAdvances)
            Put(store + layout.advances + layout.unitBytes * i, layout.unitBytes,
                static_cast<std::uint32_t>(glyph.advance));
        // Offsets share the advances' width, so a single wide value in either column widens both.
        if (line.mForm & kOffsets)
            Put(store + layout.offsets + layout.unitBytes * i, layout.unitBytes,
                static_cast<std::uint32_t>(glyph.offset));
    }
    return line;
}

ShapedLine::ShapedLine(const ShapedLine& other)
    : mWidth(other.mWidth),
      mScale(other.mScale),
      mFixedAdvance(other.mFixedAdvance),
      mCount(other.mCount),
      mStoreBytes(other.mStoreBytes),
      mForm(other.mForm) {
    if (mStoreBytes == 0) return;
    mStore = std::make_unique_for_overwrite<std::uint8_t[]>(mStoreBytes);
    std::memcpy(mStore.get(), other.mStore.get(), mStoreBytes);
}

ShapedLine& ShapedLine::operator=(const ShapedLine& other) {
    // The copy is complete before it is moved in, so a failed allocation leaves this line
    // unchanged.
    if (this != &other) *this = ShapedLine(other);
    return *this;
}

// ---- Reading -------------------------------------------------------------------------------

std::vector<ShapedGlyph> ShapedLine::Glyphs() const {
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(mCount);
    for (const ShapedGlyph glyph : *this) glyphs.push_back(glyph);
    return glyphs;
}

// Takes the first glyph in line order at or past the index: with clusters 0 and 2, index 1 gives
// the second glyph's position. An index beyond every cluster gives the width.
double ShapedLine::OffsetOfIndex(std::uint32_t index) const {
    for (const ShapedGlyph glyph : *this)
        if (glyph.cluster >= index) return glyph.x;
    return mWidth;
}

bool ShapedLine::ClustersRise() const {
    // Without stored clusters each cluster is its glyph's index, so no walk is needed.
    if (!(mForm & (kClusters | kPoints))) return true;
    bool first = true;
    std::uint32_t previous = 0;
    for (const ShapedGlyph glyph : *this) {
        // Equal neighbours pass: 0, 1, 1 rises, 0, 2, 1 does not.
        if (!first && glyph.cluster < previous) return false;
        first = false;
        previous = glyph.cluster;
    }
    return true;
}

}  // namespace TextEngine
