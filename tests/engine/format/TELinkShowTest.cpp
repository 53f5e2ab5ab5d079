// Finding a link by name and showing it: the view scrolls until the link's first character sits
// inside the visible area inset by 8 and 16, at the inset area's top-left corner on each axis
// that had to move. Fixed-width fixture: units 10 wide, lines 10 high.

#include "engine/format/TELinks.h"

#include "engine/draw/TEScroll.h"
#include "tests/engine/support/TEPointerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace TextEngine::Testing {
namespace {

struct ShowCase {
    const char* what;
    Rect view;
    std::int64_t linkStart;
    LinkShow show;
    Point scroll;  // the scroll position afterwards
};

class LinkShowTest : public PointerFixture, public ::testing::WithParamInterface<ShowCase> {};

// Thirty lines "abcdefghijklmn" and a break: line n starts at 15 n.
std::u16string Lines() {
    std::u16string text;
    for (int i = 0; i < 30; ++i) text += u"abcdefghijklmn\r";
    return text;
}

TEST_P(LinkShowTest, FindingALinkByNameShowsItWhenAsked) {
    const ShowCase& c = GetParam();
    Write(Lines());
    SetView(c.view);
    const OffsetRange range{c.linkStart, c.linkStart + 3};
    AddLinkSource(DocRef(), &range, u"Wanted", nullptr, nullptr, 1, 2, 3, LinkRedraw::kNo);
    std::int64_t end = 0;
    EXPECT_EQ(FindLinkSourceByName(DocRef(), 0, &end, u"wan", LinkNameMatch::kPrefix,
                                   LinkNameCase::kIgnoreAsciiCase, c.show),
              c.linkStart);
    EXPECT_EQ(end, c.linkStart + 3);
    Point scroll{};
    GetScrollPosition(DocRef(), &scroll);
    EXPECT_EQ(scroll, c.scroll);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkShowTest,
    ::testing::Values(
        ShowCase{"Visible", Rect{0, 0, 100, kPageWidth}, 15 * 3, LinkShow::kYes, Point{0, 0}},
        ShowCase{"NotAsked", Rect{0, 0, 100, kPageWidth}, 15 * 20, LinkShow::kNo, Point{0, 0}},
        ShowCase{"Below", Rect{0, 0, 100, kPageWidth}, 15 * 20, LinkShow::kYes, Point{184, 0}},
        ShowCase{"InTheTopMargin", Rect{0, 0, 100, kPageWidth}, 15, LinkShow::kYes, Point{0, 0}},
        ShowCase{"RightOfTheView", Rect{0, 0, 100, 50}, 15 * 2 + 10, LinkShow::kYes, Point{0, 92}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace TextEngine::Testing
