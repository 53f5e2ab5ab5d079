/*
 * Checks that a drawing bracket scope opens the bracket when it is built and closes it when it is
 * destroyed, by comparing the events in the fixture's recorder.
 */
#include "engine/draw/detail/TEDrawingBracket.h"

#include "tests/engine/support/TESelectionFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace TextEngine::Testing {
namespace {

using detail::DrawingBracketScope;

class DrawingBracketTest : public SelectionFixture {
protected:
    static std::vector<PortEvent> OpenAndClose() {
        return {{"bracket", kBracketOpen}, {"bracket", kBracketClose}};
    }
};

TEST_F(DrawingBracketTest, OpensOnTheWayInAndClosesOnTheWayOut) {
    // The checks compare the whole list, so earlier events have to go first.
    Recorder().events.clear();
    {
        const DrawingBracketScope bracket(Doc());
        EXPECT_EQ(Recorder().events, (std::vector<PortEvent>{{"bracket", kBracketOpen}}));
    }
    EXPECT_EQ(Recorder().events, OpenAndClose());
}

TEST_F(DrawingBracketTest, FailureInsideTheBracketClosesIt) {
    Recorder().events.clear();
    // The exception is caught outside the block, so unwinding has destroyed the scope before the
    // events are compared.
    EXPECT_THROW(
        {
            const DrawingBracketScope bracket(Doc());
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(Recorder().events, OpenAndClose());
}

}  // namespace
}  // namespace TextEngine::Testing
