// Line segments end where links start and end, on the fixed-width fixture.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/layout/TELineLayout.h"

#include <vector>

namespace TextEngine::Testing {
namespace {

// Writes link ranges straight into the document's source and target lists, lays the text out and
// compares the offsets at which line records begin. The page is 500 wide and a unit takes 10, so
// these short lines break only at a return. Text has to be set before links, because the list's
// end marker is computed from the current text length.
class LinkSegmentsTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 1000, 500});
    }

    // The list becomes the links over the ranges, then its end marker (at text length + 2).
    void SetLinks(MemoryRef list, const std::vector<OffsetRange>& ranges) {
        // One record more than there are ranges, so an empty set of links still leaves the end
        // marker in the list.
        SetRecordCount(list, static_cast<std::int64_t>(ranges.size()) + 1);
        MemoryLock lock(list);
        LinkRecord* links = lock.As<LinkRecord>();
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            links[i] = LinkRecord{};
            links[i].start = ranges[i].start;
            links[i].end = ranges[i].end;
        }
        LinkRecord& marker = links[ranges.size()];
        marker = LinkRecord{};
        marker.start = marker.end = Doc()->textLength + kLinkEndMarkerExtra;
    }

    std::vector<std::uint16_t> SegmentOffsets() {
        std::vector<std::uint16_t> offsets;
        for (const LineRecord& r : Records()) offsets.push_back(r.offset);
        return offsets;
    }
};

TEST_F(LinkSegmentsTest, SegmentsEndAtTheStartAndEndOfEveryLink) {
    struct Case {
        const char* name;
        std::vector<OffsetRange> sources;
        std::vector<OffsetRange> targets;
        std::vector<std::uint16_t> segments;
    };
    // A link starting at the line start adds no empty segment, so {0, 3} gives 0 and 3. A target
    // ending at 10 leaves the return as a segment of its own.
    const Case cases[] = {
        {"no link", {}, {}, {0}},
        {"a source inside the line", {{2, 5}}, {}, {0, 2, 5}},
        {"a source at the line start", {{0, 3}}, {}, {0, 3}},
        {"a target up to the break", {}, {{6, 10}}, {0, 6, 10}},
        {"a source and a target", {{1, 3}}, {{4, 8}}, {0, 1, 3, 4, 8}},
        {"a link on another line", {{20, 22}}, {}, {0}},
    };
    for (const Case& c : cases) {
        SetText(u"abcdefghij\rklmnopqrstuv");
        SetLinks(Doc()->linkSources, c.sources);
        SetLinks(Doc()->linkTargets, c.targets);
        // SetLinks leaves the block's flags alone, so the block is marked edited here before the
        // layout.
        Block()->flags = kBlockEditedFlags;
        Layout();
        std::vector<std::uint16_t> firstLine;
        for (const LineRecord& r : Records()) {
            // Ten letters and the return fill offsets 0 to 10; the second line starts at 11.
            if (r.offset < 11) firstLine.push_back(r.offset);
        }
        EXPECT_EQ(firstLine, c.segments) << c.name;
    }
}

TEST_F(LinkSegmentsTest, ALinkAcrossALineBreakCutsBothLines) {
    SetText(u"abcdefghij\rklmnop");
    SetLinks(Doc()->linkSources, {{8, 13}});
    Layout();
    // The cuts at 8 and 13 are the link's edges, while 11 is the second line's start.
    EXPECT_EQ(SegmentOffsets(), (std::vector<std::uint16_t>{0, 8, 11, 13}));
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 4u);
    // Lefts count from each line's own start: eight units in gives 80, and offset 13 is two units
    // past 11, giving 20.
    EXPECT_EQ(records[1].rect.left, 80);
    EXPECT_EQ(records[3].rect.left, 20);
}

}  // namespace
}  // namespace TextEngine::Testing
