// The visible range of the screenplay text: the text the paint surface shows at its scroll
// position, in each view.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceImp.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Script/KVScript.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

std::string Sentences(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += "Ana moves to the window and looks out.";
    }
    return text;
}

// A surface with a window behind it, so that the text takes it as valid.
class WindowSurface : public KVPaintSurfaceImp {
public:
    explicit WindowSurface(const Rect& bounds) : KVPaintSurfaceImp(this, this, bounds, {0, 0}, 1.0) {}
    Point ViewToScreen(const Point& point) const override { return point; }
    Point ScreenToView(const Point& point) const override { return point; }
    Point ViewToWindow(const Point& point) const override { return point; }
    Point WindowToView(const Point& point) const override { return point; }
    Rect GetWindowFrame() const override { return GetStoredBounds(); }
};

enum class View { kPage, kNormal, kSpeed };

class KVSPTextVisibleRangeTest : public SCOpenScriptFixture {
protected:
    // The figures below are those of a text with no graphics platform to measure the MORE/CONTINUED
    // lines with, whatever earlier tests in the process installed.
    kvtest::EmptyServiceScope<KVGraphicsFactory> mNoGraphics;

    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 700, 900})));
        mText->SetPageView();
        // A page of action, then a cue and its speech on the second page.
        FillParagraphs(
            *mScript,
            {{Sentences(150), Types::kAction}, {"ANA", Types::kCharacter}, {"I stay.", Types::kDialogue}});
    }

    void Show(View view) {
        if (view == View::kNormal) mText->SetNormalView();
        if (view == View::kSpeed) mText->SetSpeedView();
    }

    KVGenericRange<int> VisibleAt(int scroll) {
        mText->SetScrollPosition({0, scroll});
        return mText->ResolveRange(KVVisibleRangeSpec());
    }
};

struct VisibleCase {
    View view;
    int scroll;
    int first;
    int last;
};

// The surface shows 675 points of text at the display scale of 4/3. In page and normal view the
// lines are 12 high from 72 down on each page, the second page from 806 on; at scroll 9 the
// surface ends on the boundary below the line at 672, which is the last one shown; at 806 the
// text ends within the surface. Speed view lays the text out without pages.
constexpr VisibleCase kVisibleCases[] = {
    {View::kPage, 0, 0, 2981},        {View::kPage, 9, 0, 2981},        {View::kPage, 300, 1109, 3683},
    {View::kPage, 806, 3159, 5861},   {View::kNormal, 0, 0, 2981},      {View::kNormal, 9, 0, 2981},
    {View::kNormal, 300, 1109, 3683}, {View::kNormal, 806, 3159, 5861}, {View::kSpeed, 0, 0, 3332},
    {View::kSpeed, 300, 1460, 4795},
};

TEST_F(KVSPTextVisibleRangeTest, TheVisibleRangeIsTheTextTheSurfaceShowsAtItsScrollPosition) {
    for (const VisibleCase& c : kVisibleCases) {
        SCOPED_TRACE(testing::Message() << "view " << static_cast<int>(c.view) << " scroll " << c.scroll);
        Show(c.view);
        const KVGenericRange<int> visible = VisibleAt(c.scroll);
        EXPECT_EQ(visible.start, c.first);
        EXPECT_EQ(visible.end, c.last);
    }
}

// The first offset shown lies on the line at the top of the surface, the last on the line at its
// bottom; the line just below the surface is not shown (the range ends where it begins).
TEST_F(KVSPTextVisibleRangeTest, TheEndsLieOnTheLinesAtTheEdgesOfTheSurface) {
    const KVGenericRange<int> visible = VisibleAt(9);
    const auto lineTop = [&](int offset) {
        return mText
            ->GetLineRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument,
                          KVRangeSpec(offset))
            .y;
    };
    EXPECT_EQ(lineTop(visible.start), 72);
    EXPECT_EQ(lineTop(visible.end - 1), 672);
    EXPECT_GE(lineTop(visible.end), 672);
}

}  // namespace
// The pages the surface shows follow the scroll position too.
TEST_F(KVSPTextVisibleRangeTest, TheVisiblePagesAreThoseTheSurfaceShowsAtItsScrollPosition) {
    struct PagesCase {
        int scroll;
        int first;
        int last;
    };
    for (const PagesCase& c : {PagesCase{0, 0, 0}, PagesCase{300, 0, 1}, PagesCase{806, 1, 1}}) {
        mText->SetScrollPosition({0, c.scroll});
        EXPECT_EQ(mText->GetFirstVisiblePage(), c.first) << c.scroll;
        EXPECT_EQ(mText->GetLastVisiblePage(), c.last) << c.scroll;
    }
}
