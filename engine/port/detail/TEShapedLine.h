#pragma once
// A run shaped on one line, as the line cache keeps it. Many thousands of lines are kept while a
// screenplay is drawn, so a line holds what shaping gave in its most compact form: the glyph
// indexes and HarfBuzz's advances and offsets in font units (16 bits each when they fit, no
// advances when every glyph takes the font's fixed advance, no offsets when all are zero, no
// clusters when each glyph stands for the character at its own index). The glyphs' positions in
// points are computed as the line is walked, by the very arithmetic of shaping (points = units
// times the points per unit, pen positions summed from the start), so a line read back is exactly
// the line shaped. A screenplay line takes 2 bytes a glyph; a proportional one 4.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace TextEngine {

// One shaped glyph: its glyph index, the UTF-16 index of the character it stands for (its
// cluster), its pen position from the line's start and its advance, in points.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    float x = 0;
    float advance = 0;
};

// What shaping gave for one glyph, in font units.
struct GlyphUnits {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    std::int32_t advance = 0;
    std::int32_t offset = 0;
};

// Glyphs in visual order and the typographic width, in points. Line breaks are not interpreted.
class ShapedLine {
public:
    // Walks the glyphs in order, each computed as it is reached.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ShapedGlyph;
        using difference_type = std::ptrdiff_t;
        using pointer = const ShapedGlyph*;
        using reference = ShapedGlyph;

        Iterator() = default;
        ShapedGlyph operator*() const { return mGlyph; }
        const ShapedGlyph* operator->() const { return &mGlyph; }
        Iterator& operator++() {
            mPen += mAdvance;
            if (++mIndex < mCount) Load();
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.mIndex == b.mIndex; }

    private:
        friend class ShapedLine;
        Iterator(const ShapedLine& line, std::uint32_t index)
            : mScale(line.mScale), mFixedAdvance(line.mFixedAdvance), mIndex(index), mCount(line.mCount) {
            if (index >= mCount) return;  // the end
            const std::uint8_t* store = line.mStore.get();
            if (line.mForm & kPoints) {
                mPoints = store;
            } else {
                const Layout layout = line.StoreLayout();
                mWideGlyphs = (line.mForm & kWideGlyphs) != 0;
                mWideUnits = (line.mForm & kWideUnits) != 0;
                mGlyphs = store + layout.glyphs;
                if (line.mForm & kClusters) mClusters = store + layout.clusters;
                if (line.mForm & kAdvances) mAdvances = store + layout.advances;
                if (line.mForm & kOffsets) mOffsets = store + layout.offsets;
            }
            Load();
        }

        static std::uint32_t Read(const std::uint8_t* at, bool wide) {
            if (wide) {
                std::uint32_t value;
                std::memcpy(&value, at, 4);
                return value;
            }
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            return value;
        }
        static std::int32_t ReadSigned(const std::uint8_t* at, bool wide) {
            if (wide) return static_cast<std::int32_t>(Read(at, true));
            return static_cast<std::int16_t>(Read(at, false));
        }
        void Load() {
            if (mPoints) {
                std::memcpy(&mGlyph, mPoints + sizeof(ShapedGlyph) * mIndex, sizeof(ShapedGlyph));
                mAdvance = mGlyph.advance;
                return;
            }
            const std::size_t unit = mWideUnits ? 4 : 2;
            mGlyph.glyph = Read(mGlyphs + (mWideGlyphs ? 4 : 2) * mIndex, mWideGlyphs);
            mGlyph.cluster = mClusters ? Read(mClusters + 4 * mIndex, true) : mIndex;
            mAdvance = mAdvances ? AdvanceInPoints(ReadSigned(mAdvances + unit * mIndex, mWideUnits), mScale,
                                                   mFixedAdvance)
                                 : mFixedAdvance;
            const std::int32_t offset = mOffsets ? ReadSigned(mOffsets + unit * mIndex, mWideUnits) : 0;
            mGlyph.x = static_cast<float>(mPen + offset * mScale);
            mGlyph.advance = static_cast<float>(mAdvance);
        }

        const std::uint8_t* mPoints = nullptr;  // the glyphs of a line in points
        const std::uint8_t* mGlyphs = nullptr;
        const std::uint8_t* mClusters = nullptr;  // null: each glyph's cluster is its index
        const std::uint8_t* mAdvances = nullptr;  // null: every glyph takes the fixed advance
        const std::uint8_t* mOffsets = nullptr;   // null: no offsets
        double mScale = 0;
        double mFixedAdvance = 0;
        double mPen = 0;      // the pen position before the glyph at mIndex, in points
        double mAdvance = 0;  // its advance, unrounded
        std::uint32_t mIndex = 0;
        std::uint32_t mCount = 0;
        bool mWideGlyphs = false;
        bool mWideUnits = false;
        ShapedGlyph mGlyph;
    };

    // The advance of a glyph in points, as shaping makes it: units times the points per unit, or
    // the fixed advance for every glyph that advances at all when there is one.
    static double AdvanceInPoints(std::int32_t units, double scale, double fixedAdvance) {
        const double points = units * scale;
        return (fixedAdvance > 0 && points > 0) ? fixedAdvance : points;
    }

    ShapedLine() = default;
    // A line of glyphs already in points (lines made by hand: tests).
    ShapedLine(const std::vector<ShapedGlyph>& glyphs, double width);
    // The line of what shaping gave, in font units: scale points per unit; fixedAdvance, when not
    // 0, is the advance of every glyph that advances at all (the screenplay face's strict pitch).
    static ShapedLine FromUnits(const std::vector<GlyphUnits>& glyphs, double scale, double fixedAdvance);

    ShapedLine(const ShapedLine& other);
    ShapedLine& operator=(const ShapedLine& other);
    ShapedLine(ShapedLine&&) noexcept = default;
    ShapedLine& operator=(ShapedLine&&) noexcept = default;
    ~ShapedLine() = default;

    std::size_t GlyphCount() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    double Width() const { return mWidth; }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, mCount); }
    // Every glyph as it is walked (tests and callers that want them all at once).
    std::vector<ShapedGlyph> Glyphs() const;
    // Calls visit(glyph) for the glyphs in order, as a walk gives them, in a loop made for the
    // line's form when it is one of the common ones (the measuring and drawing of every run go
    // through here).
    template <class Visit>
    void ForEachGlyph(Visit&& visit) const;

    // The pen position of the first glyph of string index i or later; the width past the end.
    double OffsetOfIndex(std::uint32_t index) const;
    // Whether the clusters never fall from one glyph to the next (a left-to-right run).
    bool ClustersRise() const;
    // Whether each glyph is its own character's, the glyph at index i for the character at i.
    bool ClustersAreIndexes() const { return (mForm & (kPoints | kClusters)) == 0; }
    // The bytes of the glyph store, which the line holds on the heap.
    std::size_t StoreBytes() const { return mStoreBytes; }

private:
    enum Form : std::uint8_t {
        kPoints = 0x01,      // the store holds ShapedGlyphs (no units)
        kWideGlyphs = 0x02,  // glyph indexes of 32 bits
        kWideUnits = 0x04,   // advances and offsets of 32 bits
        kAdvances = 0x08,    // advances stored (else every glyph takes the fixed advance)
        kOffsets = 0x10,     // offsets stored (else all 0)
        kClusters = 0x20,    // clusters stored (else each glyph's cluster is its index)
    };

    // Where each array starts in the store (clusters first, for their alignment).
    struct Layout {
        std::size_t glyphBytes;
        std::size_t unitBytes;
        std::size_t clusters;
        std::size_t glyphs;
        std::size_t advances;
        std::size_t offsets;
        std::size_t end;
    };
    Layout StoreLayout() const {
        Layout layout{};
        layout.glyphBytes = (mForm & kWideGlyphs) ? 4 : 2;
        layout.unitBytes = (mForm & kWideUnits) ? 4 : 2;
        layout.clusters = 0;
        layout.glyphs = (mForm & kClusters) ? 4 * std::size_t{mCount} : 0;
        layout.advances = layout.glyphs + layout.glyphBytes * mCount;
        layout.offsets = layout.advances + ((mForm & kAdvances) ? layout.unitBytes * mCount : 0);
        layout.end = mCount == 0 ? 0 : layout.offsets + ((mForm & kOffsets) ? layout.unitBytes * mCount : 0);
        return layout;
    }

    std::unique_ptr<std::uint8_t[]> mStore;
    double mWidth = 0;
    double mScale = 0;
    double mFixedAdvance = 0;
    std::uint32_t mCount = 0;
    std::uint32_t mStoreBytes = 0;
    std::uint8_t mForm = 0;
};

template <class Visit>
void ShapedLine::ForEachGlyph(Visit&& visit) const {
    const std::uint8_t* store = mStore.get();
    if (mForm == 0) {
        // A screenplay line: every glyph at the fixed advance, each for its own character.
        double pen = 0;
        for (std::uint32_t i = 0; i < mCount; ++i, pen += mFixedAdvance) {
            std::uint16_t glyph;
            std::memcpy(&glyph, store + 2 * i, 2);
            visit(ShapedGlyph{glyph, i, static_cast<float>(pen), static_cast<float>(mFixedAdvance)});
        }
        return;
    }
    if (mForm == kAdvances) {
        // A proportional line: the advances in 16-bit units, no offsets, each glyph for its own
        // character.
        const std::uint8_t* advances = store + 2 * std::size_t{mCount};
        double pen = 0;
        for (std::uint32_t i = 0; i < mCount; ++i) {
            std::uint16_t glyph;
            std::int16_t units;
            std::memcpy(&glyph, store + 2 * i, 2);
            std::memcpy(&units, advances + 2 * i, 2);
            const double advance = AdvanceInPoints(units, mScale, mFixedAdvance);
            visit(ShapedGlyph{glyph, i, static_cast<float>(pen), static_cast<float>(advance)});
            pen += advance;
        }
        return;
    }
    for (const ShapedGlyph glyph : *this) visit(glyph);
}

}  // namespace TextEngine
