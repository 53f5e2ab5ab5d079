#pragma once
// KVLinesChangedLog: the bands of a text's pages its layout changed, numbered as they came.

#include <cstdint>
#include <vector>

// A reader that keeps what it measured of a text's lines (where a scene starts, how tall it is)
// notes the log's serial when it measures; later it asks whether any band told since overlaps
// what it measured, and measures again only there. Every band the layout changes is told (the
// lines where they stood and where they stand now), so lines outside every band stand as they
// stood. Coordinates are the engine's document units, top to bottom; a band or a part reaches
// from its top to just above its bottom, as a line rectangle does, and a band may run from
// kFromStart or to kToEnd. The log keeps a bounded number of bands: the older ones are merged
// into one hull, which answers for all of them.
class KVLinesChangedLog {
public:
    static constexpr std::int64_t kFromStart = INT64_MIN;
    static constexpr std::int64_t kToEnd = INT64_MAX;
    static constexpr std::size_t kMaxBands = 64;

    // One band and the serial it was told under.
    struct Band {
        std::uint64_t serial = 0;
        std::int64_t top = 0;
        std::int64_t bottom = 0;
    };

    // Notes the band from top to bottom (either order).
    void Note(std::int64_t top, std::int64_t bottom);
    // The serial of the last band noted; 0 before any.
    std::uint64_t GetSerial() const { return mSerial; }
    // The bands noted after the serial, merged where they overlap, in order of their tops.
    std::vector<Band> GetBandsSince(std::uint64_t serial) const;
    // Whether one of the bands (as GetBandsSince gives them) overlaps top..bottom.
    static bool Overlaps(const std::vector<Band>& bands, std::int64_t top, std::int64_t bottom);

private:
    std::uint64_t mSerial = 0;
    std::vector<Band> mBands;
};
