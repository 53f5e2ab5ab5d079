// The beat board's own drawing, read from a recording graphics: the background colour over the
// clip, the grid lines at the half-grid positions, and the hint on an empty board only.
#include "boards/Beat/KVBeatDisplayBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "script/Script/KVScript.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

// The recording graphics with a clip the test chooses.
class ClippedGraphicsImp : public kvtest::FakeGraphicsImp {
public:
    explicit ClippedGraphicsImp(KVGenericRect<int> clip) : mClip(clip) {}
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
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    // The calls of the named kind a drawing made.
    static std::vector<kvtest::GraphicsCall> Calls(const ClippedGraphicsImp& imp, const std::string& name) {
        std::vector<kvtest::GraphicsCall> found;
        for (const kvtest::GraphicsCall& call : imp.calls)
            if (call.name == name) found.push_back(call);
        return found;
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

TEST_F(KVBeatBoardDrawingTest, TheGridLiesAtHalfAStepAndThenEveryStepUpToTheClip) {
    auto* imp = new ClippedGraphicsImp({0, 0, 130, 100});
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    mBoard->Draw(graphics);
    ASSERT_FALSE(imp->calls.empty());
    EXPECT_EQ("FillRect", imp->calls.front().name);
    EXPECT_EQ(KVGenericRect<int>(0, 0, 130, 100), imp->calls.front().rect);
    // Lines are recorded as (from.x, from.y, to.x, to.y): vertical ones first, then horizontal.
    const std::vector<KVGenericRect<int>> expected{
        {20, 0, 20, 100}, {60, 0, 60, 100}, {100, 0, 100, 100}, {0, 20, 130, 20}, {0, 60, 130, 60}};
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
    for (const kvtest::GraphicsCall& call : Calls(*imp, "DrawLine"))
        if (call.rect.x == call.rect.width) xs.push_back(call.rect.x);
    // lround(12.5 + 25k): 13, 38, 63.
    EXPECT_EQ((std::vector<int>{13, 38, 63}), xs);
}

TEST_F(KVBeatBoardDrawingTest, TheHintIsCentredOnAnEmptyBoardAndGoneOnceACardExists) {
    {
        auto* imp = new ClippedGraphicsImp({0, 0, 800, 600});
        KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
        mBoard->DrawBackground(graphics, {100, 50, 800, 600});
        const std::vector<kvtest::GraphicsCall> texts = Calls(*imp, "DrawTextInRect");
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(KVBeatDisplayBoard::kHint, texts[0].text);
        EXPECT_EQ(KVGenericRect<int>(100, 50 + 300 - 14, 800, 24), texts[0].rect);
        EXPECT_EQ(KVParagraphSpec::kAlignCenter, texts[0].number);
    }
    mBoard->NewItemAt({0, 0}, 0);
    auto* imp = new ClippedGraphicsImp({0, 0, 800, 600});
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    mBoard->DrawBackground(graphics, {0, 0, 800, 600});
    EXPECT_TRUE(imp->calls.empty());
}

}  // namespace
