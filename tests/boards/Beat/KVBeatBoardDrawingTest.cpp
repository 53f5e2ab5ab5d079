// The beat board's own drawing, read from a recording graphics: the background colour over the
// clip, the grid lines at the half-grid positions, and the hint on an empty board only.
#include "boards/Beat/KVBeatDisplayBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "boards/Items/KVBeatItem.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

// The recording graphics with a clip the test chooses.
class ClippedGraphicsImp : public kvtest::FakeGraphicsImp {
public:
    explicit ClippedGraphicsImp(KVGenericRect<int> clip) : mClip(clip) {}
    // Draw is given no rectangle of its own, so this clip is what limits its fill and its grid
    // lines.
    Rect GetClipRect() const override { return mClip; }

private:
    KVGenericRect<int> mClip;
};

class KVBeatBoardDrawingTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
    }
    void TearDown() override {
        // The script is made after the base set-up and so goes before the base tear-down. mBoard
        // was got from it and must not be used after this.
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    // The calls of the named kind a drawing made.
    static std::vector<kvtest::GraphicsCall> Calls(const ClippedGraphicsImp& imp, const std::string& name) {
        // The copies keep the order of recording, and the tests below compare by that order.
        std::vector<kvtest::GraphicsCall> found;
        for (const kvtest::GraphicsCall& call : imp.calls)
            if (call.name == name) found.push_back(call);
        return found;
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

TEST_F(KVBeatBoardDrawingTest, TheGridLiesAtHalfAStepAndThenEveryStepUpToTheClip) {
    // The graphics owns the recorder through the unique_ptr; the raw pointer is kept to read the
    // calls back and is good only while the graphics lives.
    auto* imp = new ClippedGraphicsImp({0, 0, 130, 100});
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    mBoard->Draw(graphics);
    // Ends the test when nothing was recorded, because front() on an empty vector is undefined.
    ASSERT_FALSE(imp->calls.empty());
    // The fill has to be the very first call, or it would paint over the lines.
    EXPECT_EQ("FillRect", imp->calls.front().name);
    EXPECT_EQ(KVGenericRect<int>(0, 0, 130, 100), imp->calls.front().rect);
    // Lines are recorded as (from.x, from.y, to.x, to.y): vertical ones first, then horizontal.
    const std::vector<KVGenericRect<int>> expected{
        {20, 0, 20, 100}, {60, 0, 60, 100}, {100, 0, 100, 100}, {0, 20, 130, 20}, {0, 60, 130, 60}};
    // The lines are 40 apart and start at 20. Across the width of 130 that gives 20, 60 and 100,
    // the next being 140; down the height of 100 it gives 20 and 60 only, since a line at 100
    // would lie on the clip's far edge, which is left out.
    std::vector<KVGenericRect<int>> lines;
    for (const kvtest::GraphicsCall& call : Calls(*imp, "DrawLine")) lines.push_back(call.rect);
    EXPECT_EQ(expected, lines);
}

TEST_F(KVBeatBoardDrawingTest, AnOddGridRoundsItsLinePositions) {
    ASSERT_TRUE(mBoard->SetGridSize(25));
    auto* imp = new ClippedGraphicsImp({0, 0, 70, 20});
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    mBoard->DrawGrid(graphics, {0, 0, 70, 20});
    std::vector<int> xs;
    // A recorded line keeps its end x in the rectangle's width, so x equal to width picks out the
    // vertical lines. A horizontal one runs from 0 to 70 here and is passed over.
    for (const kvtest::GraphicsCall& call : Calls(*imp, "DrawLine"))
        if (call.rect.x == call.rect.width) xs.push_back(call.rect.x);
    // lround(12.5 + 25k): 13, 38, 63.
    EXPECT_EQ((std::vector<int>{13, 38, 63}), xs);
}

TEST_F(KVBeatBoardDrawingTest, TheHintIsCentredOnAnEmptyBoardAndGoneOnceACardExists) {
    {
        auto* imp = new ClippedGraphicsImp({0, 0, 800, 600});
        KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
        // The rectangle starts at (100, 50) and not at the origin, so a hint placed by the clip or
        // by the origin alone would fail.
        mBoard->DrawBackground(graphics, {100, 50, 800, 600});
        const std::vector<kvtest::GraphicsCall> texts = Calls(*imp, "DrawTextInRect");
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(KVBeatDisplayBoard::kHint, texts[0].text);
        // The top is 50 + 600 / 2 - 14 = 336. The box takes the full width of 800, and the
        // centring across it is left to the paragraph alignment checked next.
        EXPECT_EQ(KVGenericRect<int>(100, 50 + 300 - 14, 800, 24), texts[0].rect);
        EXPECT_EQ(KVParagraphSpec::kAlignCenter, texts[0].number);
    }
    mBoard->NewItemAt({0, 0}, 0);
    auto* imp = new ClippedGraphicsImp({0, 0, 800, 600});
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    mBoard->DrawBackground(graphics, {0, 0, 800, 600});
    // With a card on the board no call of any kind is recorded, not merely no text.
    EXPECT_TRUE(imp->calls.empty());
}

}  // namespace

namespace {

// A card's own drawing: its background, the border inset by half its width when selected, and the
// preview with its title cut at its end.
TEST_F(KVBeatBoardDrawingTest, ACardDrawsItsBackgroundBorderAndPreview) {
    const KVUUID id = mBoard->NewListItem({0, 0}, 0);
    auto card = std::dynamic_pointer_cast<KVBeatItem>(mBoard->GetItem(id));
    ASSERT_NE(nullptr, card);
    mBoard->GetListItem(id)->SetColor(KVColor(0xFFFF, 0, 0));
    mBoard->GetListItem(id)->FindValue(kTitleAttributeKey)->SetValue(KVString("Inciting incident"));
    auto* imp = new ClippedGraphicsImp({0, 0, 240, 100});
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    graphics.SetBounds({0, 0, 240, 100});
    card->Draw(graphics);
    // The border is drawn once before and once after the card is selected, all into one recorder.
    // The checks below depend on this order: frames[0] is the plain border, frames[1] the selected
    // one.
    card->DrawBorder(graphics, card->GetLocalBounds());
    mBoard->SelectItemByID(id);
    card->DrawBorder(graphics, card->GetLocalBounds());
    card->DrawPopup(graphics);
    const auto fills = Calls(*imp, "FillRect");
    ASSERT_EQ(2u, fills.size());
    EXPECT_EQ(KVGenericRect<int>(0, 0, 240, 100), fills[0].rect);
    EXPECT_EQ(KVColor(0xFFFF, 0, 0), fills[0].brush.GetColor());
    const auto frames = Calls(*imp, "DrawRect");
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(KVGenericRect<int>(0, 0, 240, 100), frames[0].rect);
    EXPECT_EQ(1, frames[0].pen.GetWidth());
    EXPECT_EQ(KVColor::Black, frames[0].pen.GetColor());
    // The selected pen is 3 wide, so the frame moves in by 3 / 2 = 1 on each side: 240 by 100
    // becomes 238 by 98 at (1, 1).
    EXPECT_EQ(KVGenericRect<int>(1, 1, 238, 98), frames[1].rect);
    EXPECT_EQ(3, frames[1].pen.GetWidth());
    EXPECT_EQ(KVColor(0x5858, 0x8076, 0xF7F7), frames[1].pen.GetColor());
    const auto texts = Calls(*imp, "DrawTextInRect");
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("Inciting incident", texts[0].text);
    // A margin of 3 on both sides leaves 240 - 6 = 234 for the title's width.
    EXPECT_EQ(KVGenericRect<int>(3, 3, 234, 22), texts[0].rect);
    EXPECT_TRUE(texts[0].flag);
    // The second text begins 3 below the title, at 3 + 22 + 3 = 28, and ends 3 above the card's
    // bottom: 100 - 28 - 3 = 69.
    EXPECT_EQ(KVGenericRect<int>(3, 28, 234, 69), texts[1].rect);
}

}  // namespace
