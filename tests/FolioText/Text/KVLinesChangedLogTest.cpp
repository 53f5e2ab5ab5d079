// The log of changed bands answers what was told after a serial, merged, and whether it reaches
// a measured part; older bands folded into one hull still answer for every one of them.

#include "FolioText/Text/KVLinesChangedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Bands = std::vector<std::pair<std::int64_t, std::int64_t>>;

Bands Since(const KVLinesChangedLog& log, std::uint64_t serial) {
    Bands bands;
    for (const KVLinesChangedLog::Band& band : log.GetBandsSince(serial))
        bands.emplace_back(band.top, band.bottom);
    return bands;
}

TEST(KVLinesChangedLogTest, BandsSinceASerialAreMergedInOrder) {
    KVLinesChangedLog log;
    EXPECT_EQ(0u, log.GetSerial());
    log.Note(100, 120);
    log.Note(300, 280);  // either order
    log.Note(110, 150);
    log.Note(500, 520);
    EXPECT_EQ(4u, log.GetSerial());
    const struct {
        std::uint64_t serial;
        Bands bands;
    } cases[] = {
        {0, {{100, 150}, {280, 300}, {500, 520}}},
        {1, {{110, 150}, {280, 300}, {500, 520}}},
        {3, {{500, 520}}},
        {4, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.bands, Since(log, c.serial)) << "since " << c.serial;
}

TEST(KVLinesChangedLogTest, APartOverlapsTheBandsItShares) {
    KVLinesChangedLog log;
    log.Note(100, 150);
    log.Note(280, 300);
    log.Note(KVLinesChangedLog::kToEnd - 10, KVLinesChangedLog::kToEnd);
    const std::vector<KVLinesChangedLog::Band> bands = log.GetBandsSince(0);
    const struct {
        std::int64_t top;
        std::int64_t bottom;
        bool overlaps;
    } cases[] = {
        {0, 100, false},
        {0, 101, true},
        {149, 200, true},
        {150, 280, false},
        {290, 295, true},
        {300, 1000, false},
        {KVLinesChangedLog::kToEnd - 10, KVLinesChangedLog::kToEnd, true},
        // A part measured as no lines at all (top below bottom) shares nothing.
        {KVLinesChangedLog::kToEnd, KVLinesChangedLog::kFromStart, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.overlaps, KVLinesChangedLog::Overlaps(bands, c.top, c.bottom))
            << c.top << ".." << c.bottom;
    EXPECT_TRUE(
        KVLinesChangedLog::Overlaps({{1, KVLinesChangedLog::kFromStart, KVLinesChangedLog::kToEnd}}, 5, 6));
}

// Typing tells a band per key: a long run folds its older half into one hull, which a reader that
// measured before or among them still sees.
TEST(KVLinesChangedLogTest, FoldedBandsAnswerForEveryOneOfThem) {
    KVLinesChangedLog log;
    for (std::size_t key = 0; key < 3 * KVLinesChangedLog::kMaxBands; ++key) {
        const auto top = static_cast<std::int64_t>(1000 + 40 * key);
        log.Note(top, top + 20);
    }
    const std::int64_t lastTop = 1000 + 40 * static_cast<std::int64_t>(3 * KVLinesChangedLog::kMaxBands - 1);
    for (const std::uint64_t serial : {0ul, 1ul, 50ul, 100ul}) {
        const std::vector<KVLinesChangedLog::Band> bands = log.GetBandsSince(serial);
        ASSERT_FALSE(bands.empty());
        for (std::uint64_t key = serial; key < log.GetSerial(); ++key) {
            const auto top = static_cast<std::int64_t>(1000 + 40 * key);
            EXPECT_TRUE(KVLinesChangedLog::Overlaps(bands, top, top + 20))
                << "since " << serial << ", key " << key;
        }
    }
    EXPECT_EQ((Bands{{lastTop, lastTop + 20}}), Since(log, log.GetSerial() - 1));
}

}  // namespace
