// The dirty-range set: adding with merging, subtracting, clipping, following edits, and its
// stream form (flag, count, ranges).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeRegion.h"
#include "Common/Text/KVSmartRanges.h"
#include "tests/Common/fakes/KVRangePrinting.h"
#include "tests/support/KVTestSupport.h"

using Range = KVGenericRange<int>;
using Ranges = std::vector<Range>;

namespace {

// One operation on a region that starts with `start`, and the ranges it must leave.
struct RegionCase {
    std::string name;
    Ranges start;
    std::function<void(KVRangeRegion&)> apply;
    Ranges expected;
};

void RunCases(const std::vector<RegionCase>& cases) {
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a region of its own. The constructor takes the list in the order given,
        // so a starting list has to be written in ascending order.
        KVRangeRegion region(c.start);
        c.apply(region);
        EXPECT_EQ(c.expected, region.GetRanges());
    }
}

std::function<void(KVRangeRegion&)> Adds(Ranges ranges) {
    // The ranges are captured by value because the returned function runs after this factory's
    // parameter is gone.
    return [ranges](KVRangeRegion& r) {
        for (const Range& x : ranges) r.Add(x);
    };
}

std::function<void(KVRangeRegion&)> Minus(Range cut) {
    return [cut](KVRangeRegion& r) { r.Subtract(cut); };
}

std::function<void(KVRangeRegion&)> Insert(int offset, int length) {
    return [=](KVRangeRegion& r) { r.AdjustForInsertion(offset, length); };
}

std::function<void(KVRangeRegion&)> Delete(Range deleted) {
    return [deleted](KVRangeRegion& r) { r.AdjustForDeletion(deleted); };
}

kvtest::Bytes BytesOf(KVMemObject& block) {
    const auto* data = static_cast<const std::uint8_t*>(block.GetData());
    return kvtest::Bytes(data, data + block.GetLength());
}

}  // namespace

TEST(KVRangeRegionTest, AddKeepsOrderAndMergesOverlappingAndTouchingRanges) {
    // Ranges are half open, and touching ones merge: {5, 10} and {8, 12} give {5, 12}, and adding
    // {12, 15}, which only meets the end, gives {5, 15}. Ranges with no length, {12, 12}, or with
    // the ends reversed, {20, 18}, leave the set as it was.
    RunCases({
        {"overlap", {}, Adds({{5, 10}, {8, 12}}), {{5, 12}}},
        {"touching", {}, Adds({{5, 10}, {8, 12}, {12, 15}}), {{5, 15}}},
        {"before", {}, Adds({{20, 30}, {1, 3}}), {{1, 3}, {20, 30}}},
        {"between", {{1, 3}, {20, 30}}, Adds({{10, 12}}), {{1, 3}, {10, 12}, {20, 30}}},
        {"bridge", {{1, 3}, {5, 7}}, Adds({{3, 5}}), {{1, 7}}},
        {"inside", {{5, 15}}, Adds({{7, 9}}), {{5, 15}}},
        {"same start", {{5, 10}}, Adds({{5, 20}}), {{5, 20}}},
        {"covering", {{3, 4}, {6, 7}, {9, 10}}, Adds({{2, 11}}), {{2, 11}}},
        {"empty range ignored", {{5, 10}}, Adds({{12, 12}, {20, 18}}), {{5, 10}}},
    });
}

TEST(KVRangeRegionTest, Subtract) {
    // A cut inside a range splits it, {5, 15} without {7, 9} leaving {5, 7} and {9, 15}. A cut
    // over several ranges trims the outer ones and drops those between: {3, 14} shortens {1, 5} to
    // {1, 3}, removes {7, 10} and moves the start of {12, 20} to 14.
    RunCases({
        {"middle", {{5, 15}}, Minus({7, 9}), {{5, 7}, {9, 15}}},
        {"front", {{5, 15}}, Minus({0, 10}), {{10, 15}}},
        {"back", {{5, 15}}, Minus({10, 20}), {{5, 10}}},
        {"all", {{5, 15}}, Minus({0, 20}), {}},
        {"exact", {{5, 15}}, Minus({5, 15}), {}},
        {"touching only", {{5, 10}, {12, 15}}, Minus({10, 12}), {{5, 10}, {12, 15}}},
        {"empty cut", {{5, 15}}, Minus({8, 8}), {{5, 15}}},
        {"several", {{1, 5}, {7, 10}, {12, 20}}, Minus({3, 14}), {{1, 3}, {14, 20}}},
        {"stops after overlap", {{1, 5}, {7, 10}, {30, 40}}, Minus({0, 8}), {{8, 10}, {30, 40}}},
    });
}

TEST(KVRangeRegionTest, AdjustForInsertion) {
    // An insertion at either edge counts as part of the range and makes it longer; only one before
    // the start shifts it. With {1, 3} and {5, 10}, two units inserted at 3 touch the end of the
    // first, which grows to {1, 5}, and push the second to {7, 12}.
    RunCases({
        {"at start grows", {{5, 10}}, Insert(5, 3), {{5, 13}}},
        {"before shifts", {{5, 10}}, Insert(4, 3), {{8, 13}}},
        {"at end grows", {{5, 10}}, Insert(10, 3), {{5, 13}}},
        {"after leaves", {{5, 10}}, Insert(11, 3), {{5, 10}}},
        {"later ranges shift", {{1, 3}, {5, 10}}, Insert(3, 2), {{1, 5}, {7, 12}}},
        {"nothing inserted", {{5, 10}}, Insert(5, 0), {{5, 10}}},
    });
}

TEST(KVRangeRegionTest, AdjustForDeletion) {
    // Positions inside the deleted part fall back to its start, and those after it move down by
    // its length: deleting {3, 7} turns {5, 10} into {3, 6}. Ranges brought together this way
    // merge. In the last case {2, 4} shrinks to {2, 3}, {6, 8} becomes {3, 4}, and the two join as
    // {2, 4}, while {20, 25} moves down by 4.
    RunCases({
        {"inside", {{5, 10}}, Delete({6, 8}), {{5, 8}}},
        {"whole", {{5, 10}}, Delete({0, 20}), {}},
        {"before", {{5, 10}}, Delete({0, 3}), {{2, 7}}},
        {"tail", {{5, 10}}, Delete({7, 12}), {{5, 7}}},
        {"head", {{5, 10}}, Delete({3, 7}), {{3, 6}}},
        {"after", {{5, 10}}, Delete({12, 14}), {{5, 10}}},
        {"gap closes", {{2, 4}, {6, 8}}, Delete({4, 6}), {{2, 6}}},
        {"later shift", {{2, 4}, {6, 8}, {20, 25}}, Delete({3, 7}), {{2, 4}, {16, 21}}},
    });
}

TEST(KVRangeRegionTest, IntersectsAndClipIgnoreTouchingRanges) {
    const KVRangeRegion region(Ranges{{0, 5}, {7, 10}, {12, 20}});
    // {5, 7} fills the gap exactly and shares no unit with either neighbour, so it does not
    // intersect.
    EXPECT_FALSE(region.Intersects({5, 7}));
    EXPECT_TRUE(region.Intersects({4, 6}));
    EXPECT_TRUE(region.Intersects({13, 14}));
    EXPECT_FALSE(region.Intersects({20, 30}));
    EXPECT_FALSE(KVRangeRegion().Intersects({0, 100}));

    // Clipping to {4, 12} cuts {0, 5} down to {4, 5} and keeps {7, 10} whole. The range that
    // starts at 12 is left out altogether instead of staying as an empty one.
    const KVRangeRegion clipped(region, {4, 12});
    EXPECT_EQ((Ranges{{4, 5}, {7, 10}}), clipped.GetRanges());
    EXPECT_EQ(region.size(), 3u);  // the source is unchanged
}

TEST(KVRangeRegionTest, VectorConstructorKeepsTheGivenOrder) {
    // This constructor does not sort, so whoever passes a list is responsible for its order.
    const KVRangeRegion region(Ranges{{9, 10}, {1, 2}});
    EXPECT_EQ((Ranges{{9, 10}, {1, 2}}), region.GetRanges());
    EXPECT_FALSE(region.GetFlag());
}

TEST(KVRangeRegionTest, RemoveEmptyRangesOfTheBaseOnlyDropsEmptyOnes) {
    // The base drops only {4, 4} and the reversed {6, 1}; {3, 5} and {4, 9} overlap and still stay
    // apart, in their old order. The region further down merges as well: once {3, 3} is gone, {1,
    // 3} and {3, 6} become {1, 6}.
    KVSmartRanges<Range> base(Ranges{{3, 5}, {4, 4}, {1, 2}, {6, 1}, {4, 9}}, true);
    base.RemoveEmptyRanges();
    EXPECT_EQ((Ranges{{3, 5}, {1, 2}, {4, 9}}), base.GetRanges());

    KVRangeRegion region(Ranges{{1, 3}, {3, 3}, {3, 6}, {8, 9}});
    region.RemoveEmptyRanges();
    EXPECT_EQ((Ranges{{1, 6}, {8, 9}}), region.GetRanges());
}

// ---- Stream form ----

TEST(KVRangeRegionStreamTest, WritesFlagCountAndRanges) {
    const KVRangeRegion region(Ranges{{1, 2}, {300, 65536}});
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        KVRangeRegion(region).Write(out);
    }
    // The layout is a two-byte flag, a four-byte count, then a four-byte start and end per range,
    // with the high byte first: 300 is 0000012c and 65536 is 00010000.
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("0000 00000002 00000001 00000002 0000012c 00010000")),
              kvtest::ToHex(BytesOf(block)));

    KVSmartRanges<Range> flagged(Ranges{{7, 8}}, true);
    KVMemObject flaggedBlock(0, 256);
    {
        KVOStream out(flaggedBlock);
        flagged.Write(out);
    }
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("0001 00000001 00000007 00000008")),
              kvtest::ToHex(BytesOf(flaggedBlock)));
}

TEST(KVRangeRegionStreamTest, RoundTrip) {
    KVRangeRegion written;
    written.Add({5, 10});
    written.Add({20, 25});
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        written.Write(out);
    }
    // The target holds three ranges and the stream two, so both appending to the old list and
    // leaving a leftover at its end would show.
    KVRangeRegion read(Ranges{{1, 2}, {3, 4}, {5, 6}});
    KVIStream in(block);
    read.Read(in);
    EXPECT_EQ(written.GetRanges(), read.GetRanges());
    EXPECT_FALSE(read.GetFlag());
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(KVRangeRegionStreamTest, DamagedCountsLoseNothing) {
    struct Case {
        std::string name;
        std::string hex;
    };
    // Counts larger than the data that follows: huge, one too many.
    for (const Case& c : std::vector<Case>{{"huge", "0000 7fffffff 00000001 00000002"},
                                           {"one too many", "0000 00000002 00000001 00000002"}}) {
        SCOPED_TRACE(c.name);
        // In the second text the count says two, but the eight bytes after it hold a single range.
        const kvtest::Bytes bytes = kvtest::HexBytes(c.hex);
        KVMemObject block(0, 256);
        {
            KVOStream out(block);
            out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
        }
        KVRangeRegion region(Ranges{{1, 2}});
        KVIStream in(block);
        // A try block is used instead of EXPECT_THROW because the message is checked too. Only
        // KVException is caught, so a failed allocation for the huge count would not pass as the
        // expected error.
        try {
            region.Read(in);
            ADD_FAILURE() << "no exception";
        } catch (const KVException& e) {
            EXPECT_EQ("Corrupted file", e.GetMessage());
        }
        // The old range must survive the failure, so Read may not clear or overwrite the list
        // before it knows that the data is complete.
        EXPECT_EQ((Ranges{{1, 2}}), region.GetRanges());
    }
}

TEST(KVRangeRegionStreamTest, NegativeCountReadsNoRange) {
    // The count ffffffff is -1 as a signed number. It is not treated as damage: the old ranges go,
    // and the flag before the count is still taken over.
    const kvtest::Bytes bytes = kvtest::HexBytes("0001 ffffffff");
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    KVSmartRanges<Range> ranges(Ranges{{1, 2}}, false);
    KVIStream in(block);
    ranges.Read(in);
    EXPECT_TRUE(ranges.empty());
    EXPECT_TRUE(ranges.GetFlag());
}

// ---- The quick edits against the whole walk ----

namespace {

// The set as it was kept before edits took the quick form: the base's walks, with the merge
// and the subtraction of the region written out over the whole list.
class WalkedRegion : public KVSmartRanges<Range> {
public:
    WalkedRegion() : KVSmartRanges(false) {}
    void RemoveEmptyRanges() override {
        KVSmartRanges::RemoveEmptyRanges();
        Ranges& ranges = MutableRanges();
        // Without this return the resize at the end would turn an empty list into one holding a
        // single default range.
        if (ranges.empty()) return;
        // Merges in place. Index current marks the last range kept and is always below i at the
        // start of a pass, so a write to the next slot never destroys a range that has yet to be
        // read.
        std::size_t current = 0;
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            Range& kept = ranges[current];
            const Range& next = ranges[i];
            // Both comparisons include equality, which makes touching ranges merge: {1, 3} and {3,
            // 6} become {1, 6}, while {1, 3} and {4, 6} stay separate because 3 is less than 4.
            if (kept.start <= next.end && kept.end >= next.start) {
                kept = {std::min(kept.start, next.start), std::max(kept.end, next.end)};
            } else {
                ranges[++current] = next;
            }
        }
        ranges.resize(current + 1);
    }
    void Subtract(const Range& cut) {
        if (cut.start >= cut.end) return;
        Ranges kept;
        for (const Range& range : GetRanges()) {
            // Each range gives up to two pieces, the part before the cut and the part after it.
            // {5, 15} with the cut {7, 9} passes both tests and yields {5, 7} and {9, 15}. A range
            // clear of the cut passes just one and is copied whole, and a covered one passes
            // neither and disappears.
            if (range.start < cut.start) kept.push_back({range.start, std::min(range.end, cut.start)});
            if (range.end > cut.end) kept.push_back({std::max(range.start, cut.end), range.end});
        }
        MutableRanges() = kept;
        RemoveEmptyRanges();
    }
};

}  // namespace

// Seeded random edits, in runs that move forwards through the text as a replace-all does and
// at random places, with reads and copies between them: the ranges equal the whole walk's after
// every step. Before the pending shift was applied on every read path, a copy or a read by
// index after an edit saw the ranges where they were before it.
TEST(KVRangeRegionTest, QuickEditsEqualTheWholeWalkOverRandomEdits) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Both bounds are included, so pick(0, 5) reaches every branch of the switch, the default
        // standing for 5.
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        KVRangeRegion region;
        WalkedRegion walked;
        // Follows the length of an imagined text, so that insertions and deletions start within
        // it.
        int length = 2000;
        int sweep = 0;
        for (int step = 0; step < 600; ++step) {
            const bool forwards = pick(0, 3) != 0;
            // About three steps in four go on from the last edit by at most 12 units; the rest
            // jump anywhere, and the next forward run then starts from there.
            const int at = forwards ? std::min(length, sweep + pick(0, 12)) : pick(0, length);
            sweep = at;
            switch (pick(0, 5)) {
                case 0:
                case 1: {
                    const int count = pick(1, 4);
                    region.AdjustForInsertion(at, count);
                    walked.AdjustForInsertion(at, count);
                    length += count;
                    // Steps past the inserted units, so a forward run goes on behind its own
                    // insertion.
                    sweep += count;
                    break;
                }
                case 2: {
                    // The end is held to the text's length, so a deletion near the end is
                    // shortened, possibly to nothing, and length cannot drop below zero.
                    const Range deleted{at, std::min(length, at + pick(0, 6))};
                    region.AdjustForDeletion(deleted);
                    walked.AdjustForDeletion(deleted);
                    length -= deleted.end - deleted.start;
                    break;
                }
                case 3:
                case 4: {
                    // The end can fall at or before the start, for example {at, at - 1}, so empty
                    // and reversed ranges are tried too. Near the front the start may be negative.
                    const Range added{at - pick(0, 3), at + pick(-1, 5)};
                    region.Add(added);
                    walked.Add(added);
                    break;
                }
                default: {
                    const Range cut{at, at + pick(0, 40)};
                    region.Subtract(cut);
                    walked.Subtract(cut);
                    break;
                }
            }
            // The three kinds of read happen only now and then, which lets several edits pass with
            // no read between them. Their order matters: a whole read placed first could settle a
            // pending shift, and the copy and the read by index would then not meet one.
            if (pick(0, 9) == 0) {
                const KVRangeRegion copy(region);
                ASSERT_EQ(walked.GetRanges(), copy.GetRanges()) << "step " << step;
            }
            if (pick(0, 4) == 0 && !region.empty()) {
                const std::size_t i = static_cast<std::size_t>(pick(0, static_cast<int>(region.size()) - 1));
                ASSERT_EQ(walked.GetRanges()[i], region[i]) << "step " << step;
            }
            if (pick(0, 2) == 0) {
                ASSERT_EQ(walked.GetRanges(), region.GetRanges()) << "step " << step;
            }
        }
        // The last steps of a run may have passed without a read, so the final state is compared
        // once more.
        EXPECT_EQ(walked.GetRanges(), region.GetRanges());
    }
}
