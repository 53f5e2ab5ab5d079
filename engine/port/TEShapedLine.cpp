#include "engine/port/detail/TEShapedLine.h"

#include <algorithm>
#include <limits>

namespace TextEngine {
namespace {

bool FitsInt16(std::int32_t value) {
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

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
    mStore = std::make_unique<std::uint8_t[]>(mStoreBytes);
    std::memcpy(mStore.get(), glyphs.data(), mStoreBytes);
}

ShapedLine ShapedLine::FromUnits(const std::vector<GlyphUnits>& glyphs, double scale, double fixedAdvance) {
    ShapedLine line;
    line.mCount = static_cast<std::uint32_t>(glyphs.size());
    line.mScale = scale;
    line.mFixedAdvance = fixedAdvance;
    // The width is the pen after the last glyph, summed as a walk of the line sums it.
    double pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphUnits& glyph = glyphs[i];
        if (glyph.glyph > std::numeric_limits<std::uint16_t>::max()) line.mForm |= kWideGlyphs;
        if (!FitsInt16(glyph.advance) || !FitsInt16(glyph.offset)) line.mForm |= kWideUnits;
        const double advance = AdvanceInPoints(glyph.advance, scale, fixedAdvance);
        // Without a fixed advance, or for a glyph that does not take it, the advances are needed.
        if (advance != fixedAdvance || !(fixedAdvance > 0)) line.mForm |= kAdvances;
        if (glyph.offset != 0) line.mForm |= kOffsets;
        if (glyph.cluster != i) line.mForm |= kClusters;
        pen += advance;
    }
    line.mWidth = pen;
    const Layout layout = line.StoreLayout();
    line.mStoreBytes = static_cast<std::uint32_t>(layout.end);
    if (layout.end == 0) return line;
    line.mStore = std::make_unique<std::uint8_t[]>(layout.end);
    std::uint8_t* store = line.mStore.get();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphUnits& glyph = glyphs[i];
        Put(store + layout.glyphs + layout.glyphBytes * i, layout.glyphBytes, glyph.glyph);
        if (line.mForm & kClusters) Put(store + layout.clusters + 4 * i, 4, glyph.cluster);
        if (line.mForm & kAdvances)
            Put(store + layout.advances + layout.unitBytes * i, layout.unitBytes,
                static_cast<std::uint32_t>(glyph.advance));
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
    mStore = std::make_unique<std::uint8_t[]>(mStoreBytes);
    std::memcpy(mStore.get(), other.mStore.get(), mStoreBytes);
}

ShapedLine& ShapedLine::operator=(const ShapedLine& other) {
    if (this != &other) *this = ShapedLine(other);
    return *this;
}

// ---- Reading -------------------------------------------------------------------------------

std::vector<ShapedGlyph> ShapedLine::Glyphs() const {
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(mCount);
    for (const ShapedGlyph& glyph : *this) glyphs.push_back(glyph);
    return glyphs;
}

double ShapedLine::OffsetOfIndex(std::uint32_t index) const {
    for (const ShapedGlyph& glyph : *this)
        if (glyph.cluster >= index) return glyph.x;
    return mWidth;
}

bool ShapedLine::ClustersRise() const {
    if (!(mForm & (kClusters | kPoints))) return true;
    bool first = true;
    std::uint32_t previous = 0;
    for (const ShapedGlyph& glyph : *this) {
        if (!first && glyph.cluster < previous) return false;
        first = false;
        previous = glyph.cluster;
    }
    return true;
}

}  // namespace TextEngine
