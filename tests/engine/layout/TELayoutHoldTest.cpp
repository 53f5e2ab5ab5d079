// Holding a document's layout: the depth of the holds and the span left waiting.

#include "engine/layout/TELayoutHold.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "tests/engine/support/TETextFixture.h"

#include <string>

namespace TextEngine::Testing {
namespace {

// The fixture's document is made as the engine makes every document: zero-filled.
class LayoutHoldTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        SetText(std::u16string(100, u'x'));
    }
    const HeldLayout& Held() const { return Doc()->heldLayout; }
};

TEST_F(LayoutHoldTest, OnlyAHeldLayoutWithoutDrawingWaits) {
    EXPECT_FALSE(Held().waiting);
    EXPECT_FALSE(IsLayoutHeld(DocRef()));
    EXPECT_FALSE(detail::DeferLayout(Doc(), 10, 20, kDrawLayoutOnly));
    HoldLayout(DocRef());
    EXPECT_TRUE(IsLayoutHeld(DocRef()));
    EXPECT_FALSE(detail::DeferLayout(Doc(), 10, 20, kDrawLineByLine));
    EXPECT_FALSE(Held().waiting);
    EXPECT_TRUE(detail::DeferLayout(Doc(), 10, 20, kDrawLayoutOnly));
    ReleaseLayout(DocRef());
    EXPECT_FALSE(IsLayoutHeld(DocRef()));
}

// The end is kept from the text's end; spans out of the text are clamped to it.
TEST_F(LayoutHoldTest, TheWaitingSpanCoversEveryHeldChange) {
    HoldLayout(DocRef());
    detail::DeferLayout(Doc(), 40, 60, kDrawLayoutOnly);
    detail::DeferLayout(Doc(), 10, 20, kDrawLayoutOnly);
    EXPECT_EQ(Held().start, 10);
    EXPECT_EQ(Held().tail, 40);
    detail::DeferLayout(Doc(), 90, 500, kDrawLayoutOnly);
    EXPECT_EQ(Held().start, 10);
    EXPECT_EQ(Held().tail, 0);
    ReleaseLayout(DocRef());
    EXPECT_FALSE(Held().waiting);
    EXPECT_EQ(Held().depth, 0);
}

TEST_F(LayoutHoldTest, HoldsNestAndAReleaseWithoutHoldIsHarmless) {
    ReleaseLayout(DocRef());
    EXPECT_EQ(Held().depth, 0);
    HoldLayout(DocRef());
    HoldLayout(DocRef());
    detail::DeferLayout(Doc(), 10, 20, kDrawLayoutOnly);
    ReleaseLayout(DocRef());
    EXPECT_TRUE(IsLayoutHeld(DocRef()));
    EXPECT_EQ(Held().start, 10);
    ReleaseLayout(DocRef());
    EXPECT_FALSE(IsLayoutHeld(DocRef()));
    EXPECT_FALSE(Held().waiting);
    HoldLayout(nullptr);
    ReleaseLayout(nullptr);
    EXPECT_FALSE(IsLayoutHeld(nullptr));
}

}  // namespace
}  // namespace TextEngine::Testing
