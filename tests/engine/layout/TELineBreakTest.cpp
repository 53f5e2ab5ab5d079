// The default break procedure called directly on the fixed-width fixture.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TEPositionCache.h"

namespace TextEngine::Testing {
namespace {

// Each test puts a text in the block, asks where a line with a given start and overflow breaks,
// and checks the offset that comes back. Break() collects what the procedure needs: the character
// positions and classes, a run walker and the locked text. One variable carries both ends of the
// exchange: breakOffset goes in as the overflow and comes out as the break.
class LineBreakTest : public LayoutFixture {
protected:
    struct Answer {
        std::int64_t breakOffset = 0;
        std::int64_t split = 0;
        std::int64_t widthBefore = 0;
    };

    Answer Break(std::int64_t start, std::int64_t overflow, bool freeIntervals = false) {
        TextBlock* block = Block();
        MemoryRef positionsRef = nullptr;
        MemoryRef classesRef = nullptr;
        const float* positions = GetCharPositions(Doc(), block, &positionsRef, &classesRef);
        RunWalker walker;
        OpenRunWalker(DocRef(), block->begin, &walker, WalkerParagraphs::kWith);
        Answer answer;
        answer.breakOffset = overflow;
        {
            // Both locks end with this scope, before the walker is closed and the positions are
            // given back.
            MemoryLock text(block->text);
            MemoryLock classes(classesRef);
            answer.split = DefaultLineBreak(Doc(), block, &walker, text.As<char16_t>(), start,
                                            &answer.breakOffset, 0, 50, positions,
                                            classes.As<std::uint16_t>(), &answer.widthBefore, freeIntervals);
        }
        CloseRunWalker(&walker);
        ReleaseCharPositions(Doc(), positionsRef);
        return answer;
    }
};

TEST_F(LineBreakTest, BreaksBeforeTheSpacesBeforeTheOverflow) {
    SetText(u"abc  defg");
    const Answer answer = Break(0, 7);
    EXPECT_EQ(answer.breakOffset, 3);  // the spaces are the line builder's to hang
    EXPECT_EQ(answer.split, 0);
}

TEST_F(LineBreakTest, WithoutAnOpportunityTheWordIsSplitAtTheOverflow) {
    SetText(u"abcdefgh");
    const Answer answer = Break(0, 5);
    EXPECT_EQ(answer.breakOffset, 5);
    EXPECT_EQ(answer.split, 1);
    // One unit's width, not the 50 of the five units that stay on the line.
    EXPECT_EQ(answer.widthBefore, 10);
}

TEST_F(LineBreakTest, ABreakAtTheLineStartCountsAsNone) {
    // The only space is at 0, and a break there would leave the line empty.
    SetText(u" abcdef");
    EXPECT_EQ(Break(0, 4).breakOffset, 4);
    // In free intervals the interval takes nothing instead.
    EXPECT_EQ(Break(0, 4, true).breakOffset, 0);
}

TEST_F(LineBreakTest, TheForcedBreakKeepsACharacterWithItsCombiningMark) {
    SetText(std::u16string(u"ab") + kCombiningAcute + u"cd");
    // Offset 2 is the mark itself, so a cut there would part it from the b at 1; the pair moves
    // down together.
    EXPECT_EQ(Break(0, 2).breakOffset, 1);
    // At least one whole character stays on the line.
    EXPECT_EQ(Break(0, 0).breakOffset, 1);
}

TEST_F(LineBreakTest, AnUnbreakableRunMovesWholeToTheNextLine) {
    SetText(u"ab cdefg");
    StyleRecord whole = BaseStyle();
    whole.classFlags |= kClassUnbreakable;
    StartStyleRun(3, AddTestStyle(whole));
    // The break is the run's own start, 3, and not the space before it at 2.
    EXPECT_EQ(Break(0, 6).breakOffset, 3);
}

TEST_F(LineBreakTest, OffsetsOutsideTheBlockAreHeldToIt) {
    SetText(u"ab cd");
    // The offsets act as 0 and 5, the ends of the text, and the break is found before the space at
    // 2.
    EXPECT_EQ(Break(-4, 99).breakOffset, 2);
    EXPECT_EQ(DefaultLineBreak(Doc(), Block(), nullptr, nullptr, 0, nullptr, 0, 0, nullptr, nullptr, nullptr,
                               false),
              0);
}

}  // namespace
}  // namespace TextEngine::Testing
