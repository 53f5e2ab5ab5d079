// The search for the last of a unit, eight units at a time, finds what a walk from the end finds,
// at every length and place, also among units that share the wanted one's low or high byte.
#include "Common/Strings/KVUnitScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::ptrdiff_t LastByWalk(const std::u16string& units, std::size_t count, char16_t unit) {
    for (std::size_t i = count; i-- > 0;)
        if (units[i] == unit) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

TEST(KVUnitScanTest, TheLastOfAUnitIsWhereAWalkFromTheEndFindsIt) {
    // The wanted unit, units with its low byte or its high byte, and others.
    const char16_t kinds[] = {u'\r', u'\x010D', u'\x0D00', u'a', u'\x0000', u'\xFFFF'};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        std::u16string units;
        for (std::size_t n = random() % 40; n > 0; --n)
            units += random() % 4 == 0 ? kinds[random() % std::size(kinds)] : u'x';
        for (std::size_t count = 0; count <= units.size(); ++count)
            ASSERT_EQ(LastByWalk(units, count, u'\r'), KVUnitScan::FindLast(units.data(), count, u'\r'))
                << "seed " << seed << " count " << count;
    }
    EXPECT_EQ(-1, KVUnitScan::FindLast(nullptr, 0, u'\r'));
}

}  // namespace
