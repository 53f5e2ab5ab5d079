// The paragraphs' margin controls drawn with the screenplay's pages, on screen only.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceImp.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

std::string Sentences(int count) {
    return ScriptTesting::RepeatedSentence("Ana moves to the window and looks out.", count);
}

// Keeps the rectangles it is asked to redraw.
class InvalidationsSurface : public KVPaintSurfaceImp {
public:
    InvalidationsSurface(const Rect& bounds, std::vector<Rect>* invalidated)
        : KVPaintSurfaceImp(this, this, bounds, {0, 0}, 1.0), mInvalidated(invalidated) {}

    Point ViewToScreen(const Point& point) const override { return point; }
    Point ScreenToView(const Point& point) const override { return point; }
    Point ViewToWindow(const Point& point) const override { return point; }
    Point WindowToView(const Point& point) const override { return point; }
    Rect GetWindowFrame() const override { return GetStoredBounds(); }
    void InvalidateViewRect(const Rect& rect) override { mInvalidated->push_back(rect); }

private:
    std::vector<Rect>* mInvalidated;
};

class KVSPTextMarginControlsTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        KVPreferencesFactory::SetInstance(
            std::make_unique<kvtest::BoolPreferencesFactory>("test.script", mPrefs));
        (*mPrefs)[KVPreferenceNames::kAltsShown] = true;
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 700, 900})));
        mText->SetPageView();
        // A page of action, then a cue and its speech on the second page.
        FillParagraphs(
            *mScript,
            {{Sentences(150), Types::kAction}, {"ANA", Types::kCharacter}, {"I stay.", Types::kDialogue}});
        mLine = mText->GetTextLength() - 7;
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        if (!runs.GetRunAt(KVPositionSpec(mLine))) runs.SetRunAt(KVSPParagraphRun(), mLine);
        runs.GetRunAt(KVPositionSpec(mLine))->SetAltIDs({1});
        mText->SetSelection(KVRangeSpec(mLine + 1, mLine + 1), KVFolioText::CaretDisplay::kHidden);
    }
    void TearDown() override {
        KVPreferencesFactory::Reset();
        SCOpenScriptFixture::TearDown();
    }

    std::vector<int> ImagesOnPage(int page, bool printing = false) {
        auto imp = std::make_unique<kvtest::FakeGraphicsImp>();
        imp->printing = printing;
        kvtest::FakeGraphicsImp* calls = imp.get();
        KVGraphics graphics(std::move(imp));
        mText->DrawPageExtras(graphics, page, {0, page * 806, 612, 792}, KVFolioText::PageKind::kOther);
        std::vector<int> images;
        for (const kvtest::GraphicsCall& call : calls->calls)
            if (call.name == "DrawImage") images.push_back(call.number);
        return images;
    }

    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    int mLine = 0;
};

}  // namespace

void PrintTo(const KVSPParagraphRun::ControlArea& area, std::ostream* out) {
    *out << "control " << area.kind << " at " << area.rect.x << "," << area.rect.y << " " << area.rect.width
         << "x" << area.rect.height;
}

TEST_F(KVSPTextMarginControlsTest, ThePageOfTheParagraphDrawsItsControls) {
    ASSERT_EQ(mText->GetText(KVRangeSpec(mLine, mLine + 7), false, false).ToStdString(), "I stay.");
    ASSERT_EQ(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 2);
    EXPECT_TRUE(ImagesOnPage(0).empty());
    EXPECT_EQ(ImagesOnPage(1), (std::vector<int>{2, 8, 7, 6}));
}

TEST_F(KVSPTextMarginControlsTest, APrintedPageHasNoControls) {
    EXPECT_TRUE(ImagesOnPage(1, true).empty());
}

TEST_F(KVSPTextMarginControlsTest, WithTheMarginsOffNoControlIsDrawnOrClicked) {
    KVSPParagraphRun& run = *mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    ImagesOnPage(1);
    mText->SetScrollPosition({0, 300});
    const Rect add = run.GetControlRect(*mText, KVSPParagraphRun::kAddAltControl);
    mText->SetMarginDrawing(KVSPText::MarginDrawing::kHidden);
    EXPECT_TRUE(ImagesOnPage(1).empty());
    EXPECT_FALSE(mText->HandleMarginClick({add.x, add.y - 300}, 1));
    mText->SetMarginDrawing(KVSPText::MarginDrawing::kShown);
    EXPECT_EQ(ImagesOnPage(1), (std::vector<int>{2, 8, 7, 6}));
}

TEST_F(KVSPTextMarginControlsTest, TheCaretsDialogueParagraphShowsTheAddButton) {
    mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine))->SetAltIDs({});
    EXPECT_EQ(ImagesOnPage(1), std::vector<int>{2});
    mText->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    EXPECT_TRUE(ImagesOnPage(1).empty());
}
// Clicks come in document coordinates, which follow the scrolling; drawing does not.
TEST_F(KVSPTextMarginControlsTest, AClickIsMatchedInDocumentCoordinates) {
    KVSPParagraphRun& run = *mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    ImagesOnPage(1);
    mText->SetScrollPosition({0, 300});
    const Rect add = run.GetControlRect(*mText, KVSPParagraphRun::kAddAltControl);
    const std::vector<KVSPParagraphRun::ControlArea> areas =
        run.GetControlAreas(*mText, KVSPParagraphRun::Coordinates::kDocument);
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas[0].kind, KVSPParagraphRun::kAddAltControl);
    EXPECT_EQ(areas[0].rect, Rect(add.x, add.y - 300, add.width, add.height));
    EXPECT_FALSE(run.HandleMarginClick(*mText, {add.x, add.y}, 1));
    EXPECT_TRUE(mText->GetParagraphDataMgr()
                    ->GetRunAt(KVPositionSpec(mLine))
                    ->HandleMarginClick(*mText, {add.x, add.y - 300}, 1));
}

// The control is drawn again, grown as a hovered control is, where the window shows it.
TEST_F(KVSPTextMarginControlsTest, HoveringRedrawsTheControl) {
    std::vector<Rect> invalidated;
    mText->SetPaintSurface(
        KVPaintSurface(std::make_unique<InvalidationsSurface>(Rect{0, 0, 700, 2000}, &invalidated)));
    mText->SetScrollPosition({0, 300});
    KVSPParagraphRun& run = *mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    const Rect next = run.GetControlRect(*mText, KVSPParagraphRun::kNextAltControl);
    invalidated.clear();
    run.SetHoveredControl(*mText, KVSPParagraphRun::kNextAltControl, KVSPParagraphRun::Hover::kEntering);
    EXPECT_EQ(run.GetHoveredControl(), KVSPParagraphRun::kNextAltControl);
    EXPECT_EQ(invalidated, (std::vector<Rect>{{next.x - 2, next.y - 302, 16, 16}}));
    run.SetHoveredControl(*mText, KVSPParagraphRun::kNextAltControl, KVSPParagraphRun::Hover::kLeaving);
    run.SetHoveredControl(*mText, KVSPParagraphRun::kNextAltControl, KVSPParagraphRun::Hover::kLeaving);
    EXPECT_EQ(run.GetHoveredControl(), KVSPParagraphRun::kNoControl);
    EXPECT_EQ(invalidated.size(), 2u);  // leaving once more changes nothing
}
// Controls are drawn with the page, which does not move as the window scrolls; only the places
// matched against clicks follow the scrolling.
TEST_F(KVSPTextMarginControlsTest, ScrollingSidewaysLeavesTheControlsBesideTheParagraph) {
    mText->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 300, 900})));
    KVSPParagraphRun& run = *mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    ImagesOnPage(1);
    const std::vector<KVSPParagraphRun::ControlArea> before =
        run.GetControlAreas(*mText, KVSPParagraphRun::Coordinates::kView);
    mText->SetScrollPosition({100, 50});
    ASSERT_EQ(mText->GetScrollPosition(), (KVGenericPoint<int>{100, 50}));
    EXPECT_EQ(run.GetControlAreas(*mText, KVSPParagraphRun::Coordinates::kView), before);
    std::vector<KVSPParagraphRun::ControlArea> scrolled = before;
    for (KVSPParagraphRun::ControlArea& area : scrolled) {
        area.rect.x -= 100;
        area.rect.y -= 50;
    }
    EXPECT_EQ(run.GetControlAreas(*mText, KVSPParagraphRun::Coordinates::kDocument), scrolled);
}

// The text hands a click to its paragraphs; the first whose drawn control is under it takes it.
TEST_F(KVSPTextMarginControlsTest, TheTextGivesAClickToTheParagraphInViewUnderIt) {
    KVSPParagraphRun& run = *mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    ImagesOnPage(1);
    mText->SetScrollPosition({0, 300});
    const Rect add = run.GetControlRect(*mText, KVSPParagraphRun::kAddAltControl);
    EXPECT_FALSE(mText->HandleMarginClick({add.x - 200, add.y - 300}, 1));
    EXPECT_TRUE(mText->HandleMarginClick({add.x, add.y - 300}, 1));
}

namespace {

// Graphics whose calls outlive them: each context hands its calls to the factory's list as it
// goes away.
class KeptCallsImp : public kvtest::FakeGraphicsImp {
public:
    explicit KeptCallsImp(std::shared_ptr<std::vector<kvtest::GraphicsCall>> kept) : mKept(std::move(kept)) {}
    ~KeptCallsImp() override { mKept->insert(mKept->end(), calls.begin(), calls.end()); }

private:
    std::shared_ptr<std::vector<kvtest::GraphicsCall>> mKept;
};

class KeptCallsFactory : public kvtest::FakeGraphicsFactory {
public:
    explicit KeptCallsFactory(std::shared_ptr<std::vector<kvtest::GraphicsCall>> kept)
        : mKept(std::move(kept)) {}
    std::unique_ptr<KVGraphicsImp> CreateGraphicsImp() override {
        return std::make_unique<KeptCallsImp>(mKept);
    }

private:
    std::shared_ptr<std::vector<kvtest::GraphicsCall>> mKept;
};

}  // namespace

// A notification draws the controls of the paragraphs the window shows, also when the window
// takes the place of an offscreen surface of the same size.
TEST_F(KVSPTextMarginControlsTest, ANotificationRedrawsTheControlsOfAParagraphInView) {
    const auto kept = std::make_shared<std::vector<kvtest::GraphicsCall>>();
    KVGraphicsFactory::SetInstance(std::make_unique<KeptCallsFactory>(kept));
    std::vector<Rect> invalidated;
    mText->SetPaintSurface(
        KVPaintSurface(std::make_unique<InvalidationsSurface>(Rect{0, 0, 700, 900}, &invalidated)));
    const auto imagesDrawnAt = [&](int scroll) {
        mText->SetScrollPosition({0, scroll});
        kept->clear();
        Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
        std::vector<int> images;
        for (const kvtest::GraphicsCall& call : *kept)
            if (call.name == "DrawImage") images.push_back(call.number);
        return images;
    };
    EXPECT_TRUE(imagesDrawnAt(0).empty());  // the speech is on the second page, out of view
    EXPECT_EQ(imagesDrawnAt(806), (std::vector<int>{2, 8, 7, 6}));
    KVGraphicsFactory::Reset();
}

// Wherever the window scrolls, a notification draws the controls exactly when the paragraph is
// in view: when none is near, that is told from the pages round the view.
TEST_F(KVSPTextMarginControlsTest, ANotificationDrawsTheControlsOnlyWhileTheirParagraphIsInView) {
    FillParagraphs(*mScript, {{Sentences(150), Types::kAction},
                              {"ANA", Types::kCharacter},
                              {"I stay.", Types::kDialogue},
                              {Sentences(300), Types::kAction}});
    const int speech = mText->GetParagraphRange(mText->GetTextLength()).start - 8;
    KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
    if (!runs.GetRunAt(KVPositionSpec(speech))) runs.SetRunAt(KVSPParagraphRun(), speech);
    KVSPParagraphRun* run = runs.GetRunAt(KVPositionSpec(speech));
    run->SetAltIDs({1});
    mText->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    const auto kept = std::make_shared<std::vector<kvtest::GraphicsCall>>();
    KVGraphicsFactory::SetInstance(std::make_unique<KeptCallsFactory>(kept));
    std::vector<Rect> invalidated;
    mText->SetPaintSurface(
        KVPaintSurface(std::make_unique<InvalidationsSurface>(Rect{0, 0, 700, 900}, &invalidated)));
    const int pages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    ASSERT_GE(pages, 4);
    int shown = 0;
    for (int scroll = 0; scroll < pages * 806; scroll += 150) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll);
        mText->SetScrollPosition({0, scroll});
        const std::vector<KVAbstractParagraphRun*> inView = runs.GetRunsInRange(KVVisibleRangeSpec());
        const bool expected = std::find(inView.begin(), inView.end(), run) != inView.end();
        kept->clear();
        Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
        const bool drawn = std::any_of(kept->begin(), kept->end(), [](const kvtest::GraphicsCall& call) {
            return call.name == "DrawImage";
        });
        EXPECT_EQ(expected, drawn);
        shown += expected ? 1 : 0;
    }
    EXPECT_GT(shown, 0);
    KVGraphicsFactory::Reset();
}

// The controls were drawn where the paragraph would be with the window unscrolled: the view's
// graphics draw where the window shows the lines, so a scrolled window showed the add button far
// from its speech, or not at all. Each is drawn beside the speech's last line as the window shows it.
TEST_F(KVSPTextMarginControlsTest, TheControlsAreDrawnBesideTheSpeechWhereverTheWindowScrolled) {
    KVSPParagraphRun& run = *mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    const int last = run.GetRange().end;
    for (const KVGenericPoint<int> scroll :
         {KVGenericPoint<int>{0, 0}, KVGenericPoint<int>{0, 806}, KVGenericPoint<int>{40, 700}}) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x << "," << scroll.y);
        mText->SetScrollPosition(scroll);
        const Rect line = mText->GetLineRect(KVFolioText::RectOrigin::kDocument,
                                             KVFolioText::RectUnits::kDocument, KVRangeSpec(last, last));
        const Rect add = run.GetControlRect(*mText, KVSPParagraphRun::kAddAltControl);
        auto imp = std::make_unique<kvtest::FakeGraphicsImp>();
        kvtest::FakeGraphicsImp* calls = imp.get();
        KVGraphics graphics(std::move(imp));
        mText->DrawPageExtras(graphics, 1, {0, 806, 612, 792}, KVFolioText::PageKind::kOther);
        std::vector<Rect> drawn;
        for (const kvtest::GraphicsCall& call : calls->calls)
            if (call.name == "DrawImage" && call.number == 2) drawn.push_back(call.rect);
        ASSERT_EQ(1u, drawn.size());
        EXPECT_EQ(Rect(add.x - scroll.x, add.y - scroll.y, add.width, add.height), drawn[0]);
        // Its bottom row is the line's, less a point.
        EXPECT_EQ(line.Bottom() - 1, drawn[0].Bottom());
    }
}

// A speech broken across two pages has its controls beside its last line, on the second page:
// a repaint of that page alone drew the page over them and not the controls, which only the
// first page drew.
TEST_F(KVSPTextMarginControlsTest, ASpeechBrokenAcrossPagesIsDrawnWithEitherPage) {
    FillParagraphs(*mScript,
                   {{Sentences(70), Types::kAction},
                    {"ANA", Types::kCharacter},
                    {ScriptTesting::RepeatedSentence("I stay here with you.", 40), Types::kDialogue}});
    const int speech = mText->GetParagraphRange(mText->GetTextLength()).start;
    ASSERT_GE(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 2);
    const int secondPage = mText->GetPageStartOffset(1);
    ASSERT_GT(secondPage, speech);
    ASSERT_LT(secondPage, mText->GetTextLength());
    mText->SetSelection(KVRangeSpec(speech + 1, speech + 1), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(ImagesOnPage(1), std::vector<int>{2});
}

namespace {

// A speech without a paragraph run of its own, on the second page, the caret in it, in a window
// scrolled to that page.
class KVSPTextRunlessSpeechTest : public KVSPTextMarginControlsTest {
protected:
    void SetUp() override {
        KVSPTextMarginControlsTest::SetUp();
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        auto& all = runs.GetRuns();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const KVSPParagraphRun& run) { return run.GetRange().start == mLine; }),
                  all.end());
        ASSERT_EQ(runs.GetRunAt(KVPositionSpec(mLine)), nullptr);
        mRunCount = runs.GetRunCount();
        KVGraphicsFactory::SetInstance(std::make_unique<KeptCallsFactory>(mKept));
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<InvalidationsSurface>(Rect{0, 0, 700, 900}, &mInvalidated)));
        mText->SetScrollPosition({0, 806});
        mKept->clear();
    }
    void TearDown() override {
        KVGraphicsFactory::Reset();
        KVSPTextMarginControlsTest::TearDown();
    }

    // What the window was drawn since the last call, up to a selection change: the images, and
    // the rectangles filled.
    std::vector<int> ImagesOnSelectionChange(std::vector<Rect>* filled = nullptr) {
        Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
        std::vector<int> images;
        for (const kvtest::GraphicsCall& call : *mKept) {
            if (call.name == "DrawImage") images.push_back(call.number);
            if (call.name == "FillRect" && filled) filled->push_back(call.rect);
        }
        mKept->clear();
        return images;
    }

    const std::shared_ptr<std::vector<kvtest::GraphicsCall>> mKept =
        std::make_shared<std::vector<kvtest::GraphicsCall>>();
    std::vector<Rect> mInvalidated;
    int mRunCount = 0;
};

}  // namespace

// A speech without a run of its own showed no add button, and Add Alternate could not give it a
// first version.
TEST_F(KVSPTextRunlessSpeechTest, TheCaretsSpeechShowsTheAddButtonWithoutGainingARun) {
    EXPECT_EQ(ImagesOnSelectionChange(), std::vector<int>{2});
    EXPECT_EQ(ImagesOnPage(1), std::vector<int>{2});
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), mRunCount);
    ASSERT_NE(mText->GetMarginStandIn(), nullptr);
    EXPECT_EQ(mText->GetMarginControlsRun(mLine), mText->GetMarginStandIn());

    // The caret leaves: the button is erased where it was drawn and the stand-in put away.
    const Rect add = mText->GetMarginStandIn()->GetDrawnControlRect(*mText, KVSPParagraphRun::kAddAltControl);
    mText->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    std::vector<Rect> filled;
    EXPECT_TRUE(ImagesOnSelectionChange(&filled).empty());
    EXPECT_NE(std::find(filled.begin(), filled.end(), add), filled.end());
    EXPECT_EQ(mText->GetMarginStandIn(), nullptr);
    EXPECT_TRUE(ImagesOnPage(1).empty());
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), mRunCount);
}

TEST_F(KVSPTextRunlessSpeechTest, AClickOnItsAddButtonStoresTheFirstVersionInARunOfItsOwn) {
    ImagesOnSelectionChange();
    ASSERT_NE(mText->GetMarginStandIn(), nullptr);
    const std::vector<KVSPParagraphRun::ControlArea> areas =
        mText->GetMarginStandIn()->GetControlAreas(*mText, KVSPParagraphRun::Coordinates::kDocument);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].kind, KVSPParagraphRun::kAddAltControl);
    EXPECT_TRUE(mText->HandleMarginClick({areas[0].rect.x + 1, areas[0].rect.y + 1}, 1));
    const KVSPParagraphRun* run = mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(mLine));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetAltIDs().size(), 1u);
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), mRunCount + 1);
}

TEST_F(KVSPTextRunlessSpeechTest, TheMarginsOffShowNoStandIn) {
    mText->SetMarginDrawing(KVSPText::MarginDrawing::kHidden);
    EXPECT_TRUE(ImagesOnSelectionChange().empty());
    EXPECT_EQ(mText->GetMarginStandIn(), nullptr);
}
