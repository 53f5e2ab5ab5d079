// Drawing data of embedded objects: outlines recorded as edges, regions scaled into a rectangle,
// element lists placed by their flags, pixel maps, and their stream forms (round trips, and
// damaged sizes refused).

#include "engine/embed/TEDrawingDataStream.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/embed/TEEdgeList.h"
#include "engine/embed/TEElementList.h"
#include "engine/embed/TEPixelMap.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

using Edge = std::pair<Point, Point>;

// Reads the recorded points in pairs, start then end, in the order they were stored, so a
// comparison with an expected list checks both the order of the edges and the direction of each
// one. A list with no points gives an empty vector.
std::vector<Edge> EdgesOf(MemoryRef list) {
    std::vector<Edge> edges;
    const RegionHeader header = GetRegionHeader(list);
    // The test on i + 1 keeps both reads inside the list: with three points only the pair 0 and 1
    // is read, and the unpaired last point is left out.
    for (std::int64_t i = 0; i + 1 < header.pointCount; i += 2)
        edges.push_back({GetRegionPoint(list, i), GetRegionPoint(list, i + 1)});
    return edges;
}

// RoundTrip serves the tests whose stream must read back, ReadStatus those whose reading must
// fail. ElementList builds the packed list that both drawing and streaming take as input.
class DrawingDataTest : public TextFixture {
protected:
    void TearDown() override {
        // Several tests look at the list while it still sits in the port and never take it, so it
        // is released here. This comes before the base TearDown because the port is reached
        // through the document.
        Doc()->port.edgeList = DisposeMemoryIfAny(Doc()->port.edgeList);
        TextFixture::TearDown();
    }

    // Points into the document itself, so what a test records through it is what TearDown finds in
    // the same port.
    PortRecord* State() { return &Doc()->port; }

    // Writes with write into a fresh buffer and reads it back with read.
    template <class Write, class Read>
    auto RoundTrip(Write write, Read read) {
        // Starts as an empty buffer of one-byte elements. The caller receives it together with the
        // result and has to dispose of both.
        MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        {
            // The writing scope ends before the reading one opens on the same buffer, and
            // FinishItems runs while the writer is still open. Reading then starts again at offset
            // 0.
            ItemStreamScope out(buffer, 0);
            write(out.Get());
            FinishItems(out.Get());
        }
        ItemStreamScope in(buffer, 0);
        auto result = read(in.Get());
        return std::make_pair(result, buffer);
    }

    // Reads with read under a frame; answers the status.
    template <class Write, class Read>
    Status ReadStatus(Write write, Read read) {
        // Writing happens outside Protect, so the status returned can only come from opening the
        // stream again and reading it.
        MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        {
            ItemStreamScope out(buffer, 0);
            write(out.Get());
            FinishItems(out.Get());
        }
        const Status status = Protect(Memory(), [&] {
            ItemStreamScope in(buffer, 0);
            // Reached past the read only when reading succeeds. A result that was not expected is
            // then disposed of, and the caller sees a status that differs from the failure it
            // asked for.
            DisposeMemoryIfAny(read(in.Get()));
        });
        DisposeMemory(buffer);
        return status;
    }

    // Lays out one header followed by the elements end to end, each a record with its payload
    // directly behind it. No padding is added: a 3-byte payload makes an element of
    // sizeof(ElementRecord) + 3 bytes, and the next record starts right there. That is why records
    // are copied in with memcpy and not written through a typed pointer.
    MemoryRef ElementList(const std::vector<std::pair<ElementRecord, std::vector<std::uint8_t>>>& elements,
                          std::int16_t width, std::int16_t height) {
        std::vector<std::uint8_t> bytes(sizeof(ElementListHeader));
        ElementListHeader header{width, height, 0, static_cast<std::int16_t>(elements.size())};
        std::memcpy(bytes.data(), &header, sizeof(header));
        // Takes each pair by value, since size is filled in here and the caller's records stay as
        // they were given. Callers therefore never set size themselves.
        for (auto [element, payload] : elements) {
            element.size = static_cast<std::int64_t>(sizeof(ElementRecord) + payload.size());
            // Kept as an index because the resize may move the bytes, which would leave a pointer
            // taken earlier dangling.
            const std::size_t at = bytes.size();
            bytes.resize(at + static_cast<std::size_t>(element.size));
            std::memcpy(bytes.data() + at, &element, sizeof(element));
            // An empty vector may answer null from data(), and memcpy may not be given a null
            // pointer even for zero bytes.
            if (!payload.empty())
                std::memcpy(bytes.data() + at + sizeof(element), payload.data(), payload.size());
        }
        return NewMemoryFromBytes(Memory(), bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
    }
};

// Rectangles are top, left, bottom, right and points are vertical, horizontal, so this one is 10
// high and 20 wide. With a pen of 1 the far sides lie at 20 - 1 = 19 and 10 - 1 = 9. The sides run
// top, right, bottom, left, each starting where the last ended. The list's size is still the full
// 20 by 10 that recording began with.
TEST_F(DrawingDataTest, ARectangleOutlineIsRecordedAsItsFourSides) {
    BeginEdgeRecording(Memory(), Rect{0, 0, 10, 20}, State());
    RecordRectOutline(Doc(), State(), Rect{0, 0, 10, 20}, 0, kOutlineRect, 1);
    MemoryRef list = TakeEdgeList(State());
    const std::vector<Edge> expected = {
        {{0, 0}, {0, 19}}, {{0, 19}, {9, 19}}, {{9, 19}, {9, 0}}, {{9, 0}, {0, 0}}};
    EXPECT_EQ(EdgesOf(list), expected);
    std::int64_t width = 0;
    std::int64_t height = 0;
    GetEdgeListSize(list, &width, &height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 10);
    DisposeMemory(list);
}

// Recording has begun, so a list exists and can be read; it simply holds no points.
TEST_F(DrawingDataTest, AnOutlineOfKindThreeRecordsNothing) {
    BeginEdgeRecording(Memory(), Rect{0, 0, 10, 20}, State());
    RecordRectOutline(Doc(), State(), Rect{0, 0, 10, 20}, 0, kOutlineNone, 1);
    EXPECT_TRUE(EdgesOf(State()->edgeList).empty());
}

// The region is 100 wide and 50 high, the target 200 wide and 50 high with its corner at 5, 7.
// Horizontally 20 becomes 7 + 20 * 2 = 47 and 90 becomes 7 + 90 * 2 = 187. Vertically the factor
// is 1, so 10 and 40 only move down by 5, to 15 and 45.
TEST_F(DrawingDataTest, ARegionDrawnIntoAWiderRectangleScalesOnlyHorizontally) {
    MemoryRef region = NewRegion(Memory(), 100, 50);
    AppendEdge(region, {10, 20}, {40, 90});
    BeginEdgeRecording(Memory(), Rect{0, 0, 50, 200}, State());
    RecordRegionEdges(State(), region, Rect{5, 7, 55, 207});
    const std::vector<Edge> expected = {{{15, 47}, {45, 187}}};
    EXPECT_EQ(EdgesOf(State()->edgeList), expected);
    DisposeMemory(region);
}

TEST_F(DrawingDataTest, AOneBitPixelMapHasRowsOfTwelveBytesFilledFromTheIndex) {
    MemoryRef map = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
    const std::uint8_t* pixels = NewPixelMap(*State(), Rect{0, 0, 10, 32}, 1, false, 9, 1, map);
    // The map comes back locked and the pointer leads into it, so the 120 bytes (10 rows of 12)
    // are copied out before it is unlocked. Although 32 one-bit pixels fill only 4 bytes, the
    // whole 12-byte row is expected to be filled.
    std::vector<std::uint8_t> copy(pixels, pixels + 120);
    UnlockMemory(map);
    const PixelMapHeader header = ReadPixelMapHeader(map);
    EXPECT_EQ(header.kind, kPixelMapKind);
    EXPECT_EQ(header.rowBytes, 12);
    EXPECT_EQ(header.width, 32);
    EXPECT_EQ(header.height, 10);
    EXPECT_EQ(header.horizontalResolution, 72 << 16);
    EXPECT_EQ(GetByteSize(map), 120 + kPixelMapExtraBytes);
    EXPECT_EQ(copy, std::vector<std::uint8_t>(120, 0xFF));
    DisposeMemory(map);
}

struct PlacementCase {
    std::uint16_t flags;
    Rect placed;
};

// The destination is 200 wide and 100 high, so both factors are 2. Without flags the left edge
// goes to 200 + 10 * 2 = 220 and the right to 200 + 30 * 2 = 260. With the keep flags the offsets
// stay 10 and 30, giving 210 and 230. With kElementScaleFarEdge the near edge stays at 210 and
// only the width doubles, from 20 to 40, giving 250. A pinned edge takes the destination's own
// edge while the others scale as usual.
TEST_F(DrawingDataTest, ElementFlagsKeepOrPinEdgesWhileScaling) {
    // An element at {10, 10, 20, 30} of a 100 x 50 list drawn into {100, 200, 200, 400}.
    const ElementListHeader header{100, 50, 0, 1};
    const Rect destination{100, 200, 200, 400};
    const PlacementCase cases[] = {
        {0, {120, 220, 140, 260}},
        {kElementKeepHorizontal | kElementKeepVertical, {110, 210, 120, 230}},
        {kElementScaleFarEdge, {110, 210, 130, 250}},
        {kElementRightAtRight | kElementTopAtTop, {100, 220, 140, 400}},
        {kElementLeftAtLeft | kElementBottomAtBottom, {120, 200, 200, 260}},
    };
    for (const PlacementCase& c : cases) {
        ElementRecord element;
        element.rect = Rect{10, 10, 20, 30};
        element.flags = c.flags;
        EXPECT_EQ(PlaceElementRect(element, header, destination, ScaleAxis::kYes, ScaleAxis::kYes), c.placed)
            << c.flags;
    }
    ElementRecord pinned;
    pinned.rect = Rect{10, 10, 20, 30};
    pinned.flags = kElementRightAtRight;
    const Rect unscaled = PlaceElementRect(pinned, header, destination, ScaleAxis::kNo, ScaleAxis::kNo);
    EXPECT_EQ(unscaled, (Rect{110, 210, 120, 230}));  // edge flags act only in a scaled direction
}

TEST_F(DrawingDataTest, AnElementListDrawsOutlinesLinesAndPenWidthsAsEdges) {
    ElementRecord pen;
    pen.type = kElementPenWidth;
    // A pen element carries its width in the top field of its rectangle. It stands first in the
    // list because it governs the elements after it: with a pen of 2 the 10 by 10 box gets its far
    // sides at 10 - 2 = 8. The line's end stays at 5, 5.
    pen.rect = Rect{2, 0, 0, 0};
    ElementRecord box;
    box.type = 0;
    box.flags = kElementRecordOutline;
    box.rect = Rect{0, 0, 10, 10};
    ElementRecord line;
    line.type = kElementLine;
    line.rect = Rect{0, 0, 5, 5};
    MemoryRef list = ElementList({{pen, {}}, {box, {}}, {line, {}}}, 10, 10);
    BeginEdgeRecording(Memory(), Rect{0, 0, 10, 10}, State());
    DrawElementList(Doc(), State(), list, Rect{0, 0, 10, 10}, ScaleAxis::kYes, ScaleAxis::kYes,
                    ClipToDestination::kNo);
    const std::vector<Edge> expected = {
        {{0, 0}, {0, 8}}, {{0, 8}, {8, 8}}, {{8, 8}, {8, 0}}, {{8, 0}, {0, 0}}, {{0, 0}, {5, 5}}};
    EXPECT_EQ(EdgesOf(State()->edgeList), expected);
    DisposeMemory(list);
}

// Puts differently shaped payloads into one list, so an element read with the wrong length would
// also spoil those behind it. The result is compared byte for byte, which covers the sizes and
// flags as well as the payloads.
TEST_F(DrawingDataTest, AnElementListReadsBackWithItsElementsAndPayloads) {
    ElementRecord number;
    number.type = kElementNumber;
    number.value = 12;
    number.rect = Rect{1, 2, 3, 4};
    ElementRecord colour;
    colour.type = kElementColour;
    colour.flags = kElementKeepVertical;
    ElementRecord counted;
    counted.type = kElementCounted;
    ElementRecord raw;
    raw.type = 3;
    // Room for the header and exactly two points, matching the count of 2 in the header below.
    std::vector<std::uint8_t> regionPayload(sizeof(RegionHeader) + 2 * sizeof(Point));
    const RegionHeader regionHeader{10, 10, 0, 2};
    const Point points[2] = {{1, 2}, {3, 4}};
    std::memcpy(regionPayload.data(), &regionHeader, sizeof(regionHeader));
    std::memcpy(regionPayload.data() + sizeof(regionHeader), points, sizeof(points));
    ElementRecord region;
    region.type = kElementRegion;
    const std::int64_t seven = 7;
    std::vector<std::uint8_t> longPayload(8);
    std::memcpy(longPayload.data(), &seven, 8);
    // The byte lists spell 16-bit values low byte first: 3, 0 is a count of three for the three
    // letters that follow. They therefore suit a little-endian machine.
    MemoryRef list = ElementList({{number, longPayload},
                                  {colour, {1, 0, 2, 0, 3, 0, 0, 0}},
                                  {counted, {3, 0, 'a', 'b', 'c'}},
                                  {raw, {9, 8, 7}},
                                  {region, regionPayload},
                                  {ElementRecord{kElementMark}, {}}},
                                 40, 20);
    auto [read, buffer] = RoundTrip([&](ItemStream* s) { WriteElementList(s, list); },
                                    [&](ItemStream* s) { return ReadElementList(s); });
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(EqualMemory(read, list));
    DisposeMemory(read);
    DisposeMemory(buffer);
    DisposeMemory(list);
}

TEST_F(DrawingDataTest, RegionsAndPixelMapsReadBackAsWritten) {
    MemoryRef region = NewRegion(Memory(), 30, 40);
    AppendEdge(region, {1, 2}, {3, 4});
    auto [readRegion, regionBuffer] = RoundTrip([&](ItemStream* s) { WriteRegion(s, region); },
                                                [&](ItemStream* s) { return ReadRegion(s); });
    EXPECT_TRUE(EqualMemory(readRegion, region));
    MemoryRef map = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
    NewPixelMap(*State(), Rect{0, 0, 4, 16}, 2, true, 0, 3, map);
    UnlockMemory(map);
    MemoryRef table = NewMemoryFromBytes(Memory(), "colours!", 1, 8);
    MemoryRef readTable = nullptr;
    auto [readMap, mapBuffer] = RoundTrip([&](ItemStream* s) { WritePixelMap(s, map, table); },
                                          [&](ItemStream* s) { return ReadPixelMap(s, &readTable); });
    ASSERT_NE(readMap, nullptr);
    // The map is compared field by field, not as a whole, because its header does not come back
    // unchanged.
    EXPECT_EQ(ReadPixelMapHeader(readMap).rowBytes, ReadPixelMapHeader(map).rowBytes);
    EXPECT_EQ(ReadPixelMapHeader(readMap).hasColourTable, 0u);  // cleared on reading
    EXPECT_TRUE(EqualMemory(readTable, table));
    for (MemoryRef ref : {readRegion, regionBuffer, region, readMap, mapBuffer, map, table, readTable})
        DisposeMemory(ref);
}

// Regression: sizes and counts read from the stream were trusted, so a region, list or map
// claiming more than the record holds was read past its end.
TEST_F(DrawingDataTest, SizesThatDisagreeWithTheRecordAreRefused) {
    // Size and count agree with each other here, 8 + 16 * 1000 bytes for 1000 points, but only the
    // 8-byte header follows. Reading the points runs out of data, hence kEndOfFile.
    EXPECT_EQ(ReadStatus(
                  [](ItemStream* s) {
                      WriteNumber(s, kItemLong, 8 + 16 * 1000);  // a thousand points announced
                      const std::int16_t header[4] = {10, 10, 0, 1000};
                      WriteNumberArray(s, header, 4, kShortKind);
                  },
                  [](ItemStream* s) { return ReadRegion(s); }),
              kEndOfFile);
    EXPECT_EQ(ReadStatus(
                  [](ItemStream* s) {
                      // Some data does follow the header, and the refusal is kNotEngineStream, not
                      // the kEndOfFile of the region above.
                      WriteNumber(s, kItemLong, 1 << 30);  // a gigabyte of elements
                      const std::int16_t header[4] = {10, 10, 0, 1};
                      WriteNumberArray(s, header, 4, kShortKind);
                      for (int i = 0; i < 8; ++i) WriteNumber(s, kItemLong, 0);
                  },
                  [](ItemStream* s) { return ReadElementList(s); }),
              kNotEngineStream);
    EXPECT_EQ(ReadStatus(
                  [](ItemStream* s) {
                      PixelMapHeader header;
                      header.rowBytes = 400;
                      header.height = 400;  // 160,000 pixel bytes announced in a 100-byte map
                      std::vector<std::uint8_t> bytes(100);
                      std::memcpy(bytes.data(), &header, sizeof(header));
                      WriteNumber(s, kItemLong, 100);
                      WriteBytes(s, bytes.data(), 100);
                      WriteNumber(s, kItemLong, 0);
                  },
                  [](ItemStream* s) { return ReadPixelMap(s, nullptr); }),
              kNotEngineStream);
    EXPECT_EQ(ReadStatus(
                  [](ItemStream* s) {
                      // One row of 4 bytes fits easily into the 100-byte map, so the total alone
                      // gives no ground for refusal. What disagrees is the row: 64 pixels of 8
                      // bits need 64 bytes.
                      PixelMapHeader header;
                      header.width = 64;
                      header.height = 1;
                      header.bitsPerPixel = 8;
                      header.rowBytes = 4;  // rows of 4 bytes for 64 eight-bit pixels
                      std::vector<std::uint8_t> bytes(100);
                      std::memcpy(bytes.data(), &header, sizeof(header));
                      WriteNumber(s, kItemLong, 100);
                      WriteBytes(s, bytes.data(), 100);
                      WriteNumber(s, kItemLong, 0);
                  },
                  [](ItemStream* s) { return ReadPixelMap(s, nullptr); }),
              kNotEngineStream);
}

}  // namespace
}  // namespace TextEngine::Testing
