// A long text of many blocks on repeating pages, edited and laid out after each edit the way the
// editor does it: the lines of every block must be where a fresh layout of the whole text puts
// them, and a move that settles at a page break must not place the blocks after it again.

#include "tests/engine/support/TEEditFixture.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineLayout.h"
#include "engine/text/TEOffsetQueries.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::int64_t kPageHeight = 60;  // six lines of 10
constexpr std::int64_t kPageWidth = 50;   // five units
constexpr std::uint16_t kBreakBefore = 0x0004;
constexpr int kParagraphs = 60;
constexpr int kBreakEvery = 4;  // every fourth paragraph starts a page: pages have room to spare

// One line segment as the layout placed it, with its block.
struct PlacedLine {
    std::int64_t begin = 0;
    LineRecord line;
    bool operator==(const PlacedLine& o) const {
        return begin == o.begin && line.offset == o.line.offset && line.flags == o.line.flags &&
               line.container == o.line.container && line.rect == o.line.rect;
    }
    friend void PrintTo(const PlacedLine& p, std::ostream* os) {
        *os << "block " << p.begin << " +" << p.line.offset << " page " << p.line.container << " ["
            << p.line.rect.top << ", " << p.line.rect.bottom << "] flags " << p.line.flags;
    }
};

// The first line where the two layouts part, for a readable failure.
void ExpectSameLayout(const std::vector<PlacedLine>& edited, const std::vector<PlacedLine>& fresh) {
    ASSERT_EQ(edited.size(), fresh.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        if (edited[i] == fresh[i]) continue;
        ADD_FAILURE() << "line " << i << " of " << edited.size() << ": "
                      << ::testing::PrintToString(edited[i]) << ", fresh "
                      << ::testing::PrintToString(fresh[i]);
        return;
    }
}

class FollowBlockMoveTest : public EditFixture {
public:
    void Insert(std::int64_t offset, const std::u16string& units) { Put(units, offset); }
    void Delete(std::int64_t from, std::int64_t to) {
        const OffsetRange range{from, to};
        DeleteRanges(DocRef(), &range, 0);
    }
    void Lay() { LayoutText(Doc()); }

protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
        SetRecordCount(Doc()->pageArea, 2);
        {
            MemoryLock lock(Doc()->pageArea);
            lock.As<Rect>()[0] = lock.As<Rect>()[1] = Rect{0, 0, kPageHeight, kPageWidth};
        }
        Doc()->docInfo.flags |= kPagesRepeatDown;
        Doc()->docInfo.verticalGap = 0;
        Globals()->largestBlock = 48;
    }

    // Paragraphs of one to three lines; every fourth one begins a page.
    void PutLongText() {
        std::u16string text;
        std::vector<std::int64_t> starts;
        for (int p = 0; p < kParagraphs; ++p) {
            starts.push_back(static_cast<std::int64_t>(text.size()));
            text += std::u16string(static_cast<std::size_t>(3 + (p * 7) % 9),
                                   u'a' + static_cast<char16_t>(p % 26));
            text += u'\r';
        }
        text.pop_back();  // no empty line after the text: the last line is a paragraph's
        Put(text);
        ParagraphRecord breaking = BaseParagraph();
        breaking.paragraphFlags = kBreakBefore;
        const std::int64_t breakingIndex = AddTestParagraph(breaking);
        const std::int64_t plainIndex = AddTestParagraph(BaseParagraph());
        for (int p = 0; p < kParagraphs; ++p)
            StartParagraphRun(starts[static_cast<std::size_t>(p)],
                              p % kBreakEvery == 0 ? breakingIndex : plainIndex);
        RecountUses();
        InvalidateAll(DocRef(), false, true);
        LayoutText(Doc());
        ASSERT_GT(GetRecordCount(Doc()->blocks), 8);
    }

    std::vector<PlacedLine> Placed() {
        std::vector<PlacedLine> placed;
        const std::int64_t count = GetRecordCount(Doc()->blocks);
        for (std::int64_t b = 0; b < count; ++b) {
            TextBlock block;
            GetRecord(Doc()->blocks, b, &block);
            for (const LineRecord& line : BlockLines(b)) placed.push_back({block.begin, line});
        }
        return placed;
    }
    std::vector<PlacedLine> FreshLayout() {
        InvalidateAll(DocRef(), false, true);
        LayoutText(Doc());
        return Placed();
    }
};

struct EditCase {
    std::string name;
    std::function<void(FollowBlockMoveTest&, std::int64_t length)> edit;
    bool widowControl = false;
};

class FollowBlockMoveCases : public FollowBlockMoveTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FollowBlockMoveCases, EveryLineIsWhereAFreshLayoutPutsIt) {
    if (GetParam().widowControl) Doc()->docInfo.widowLines = Doc()->docInfo.orphanLines = 2;
    PutLongText();
    GetParam().edit(*this, Doc()->textLength);
    LayoutText(Doc());
    const std::vector<PlacedLine> edited = Placed();
    ExpectSameLayout(edited, FreshLayout());
}

void Grow(FollowBlockMoveTest& t, std::int64_t) {
    t.Insert(5, u"bbbbbbbbbb");
    t.Lay();
}
void Shrink(FollowBlockMoveTest& t, std::int64_t) {
    t.Delete(20, 28);
    t.Lay();
}
// Enough new lines to push the next page start on by a page.
void MoveAPageBreak(FollowBlockMoveTest& t, std::int64_t) {
    t.Insert(30, std::u16string(40, u'z'));
    t.Lay();
}
void OnTheLastPage(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(length - 3, u"yyyyyyy");
    t.Lay();
}
// Several edits, each laid out: growing and shrinking back, and edits far apart.
void SeveralLaidOut(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(12, u"qqqqq");
    t.Lay();
    t.Insert(length / 2, u"rrrrrrrrrr");
    t.Lay();
    t.Delete(12, 17);
    t.Lay();
    t.Insert(3, u"s");
    t.Lay();
    t.Delete(3, 4);
    t.Lay();
}
// Two edits before one layout: the later one's block moves first when its own text is asked for.
void FarApartBeforeOneLayout(FollowBlockMoveTest& t, std::int64_t length) {
    t.Insert(length - 40, u"tttttttttttt");
    t.Insert(8, u"uuuuuuuuuu");
    t.Lay();
}

INSTANTIATE_TEST_SUITE_P(Edits, FollowBlockMoveCases,
                         ::testing::Values(EditCase{"Grow", Grow}, EditCase{"Shrink", Shrink},
                                           EditCase{"MoveAPageBreak", MoveAPageBreak},
                                           EditCase{"OnTheLastPage", OnTheLastPage},
                                           EditCase{"SeveralLaidOut", SeveralLaidOut},
                                           EditCase{"FarApartBeforeOneLayout", FarApartBeforeOneLayout},
                                           EditCase{"GrowWithWidowControl", Grow, true},
                                           EditCase{"SeveralWithWidowControl", SeveralLaidOut, true}),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

}  // namespace
}  // namespace TextEngine::Testing
