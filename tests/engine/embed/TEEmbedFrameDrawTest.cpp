// Drawing an object's frame on an image: a box outlines the object, and a frame on one side
// paints the strip of the frame's width outside that side only.

#include "engine/embed/TEEmbedDrawing.h"

#include "engine/embed/TEEmbedObject.h"
#include "tests/engine/support/TEImagePortFixture.h"

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

// The object's rectangle and the frame's width around it.
constexpr Rect kObject{10, 10, 20, 20};
constexpr std::int16_t kWidth = 3;

class EmbedFrameDrawTest : public ImagePortFixture {
protected:
    // Draws the frame of an object framed with type into the image.
    void DrawFramed(std::uint16_t type) {
        MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &kObject, 1, 0, 0, 0, StartUse::kNo);
        SetEmbedFrame(object, type, 0, nullptr, kWidth);
        Paint([&] { DrawEmbedFrame(Doc(), &Doc()->port, object, kObject); });
        DisposeEmbedObject(object);
    }
};

// Which of the strips around the object (the middle of each side, x then y) a frame paints.
struct SideCase {
    std::uint16_t type;
    bool top, bottom, left, right;
};

TEST_F(EmbedFrameDrawTest, AOneSidedFramePaintsTheStripOutsideItsSideOnly) {
    const SideCase cases[] = {
        {kFrameTop, true, false, false, false},   {kFrameBottom, false, true, false, false},
        {kFrameLeft, false, false, true, false},  {kFrameRight, false, false, false, true},
        {kFrameNone, false, false, false, false},
    };
    for (const SideCase& c : cases) {
        mImage.fill(Qt::white);
        DrawFramed(c.type);
        EXPECT_EQ(Dark(15, 8), c.top) << c.type;
        EXPECT_EQ(Dark(15, 7), c.top) << c.type;
        EXPECT_EQ(Dark(15, 21), c.bottom) << c.type;
        EXPECT_EQ(Dark(15, 22), c.bottom) << c.type;
        EXPECT_EQ(Dark(8, 15), c.left) << c.type;
        EXPECT_EQ(Dark(7, 15), c.left) << c.type;
        EXPECT_EQ(Dark(21, 15), c.right) << c.type;
        EXPECT_EQ(Dark(22, 15), c.right) << c.type;
        // Neither the object nor the corners beyond it, nor anything past the frame's width.
        EXPECT_FALSE(Dark(15, 15)) << c.type;
        EXPECT_FALSE(Dark(8, 8)) << c.type;
        EXPECT_FALSE(Dark(21, 21)) << c.type;
        EXPECT_FALSE(Dark(15, 6)) << c.type;
        EXPECT_FALSE(Dark(23, 15)) << c.type;
        // The strip runs the object's whole side, and no further.
        if (c.top) {
            EXPECT_TRUE(Dark(10, 8));
            EXPECT_TRUE(Dark(19, 8));
            EXPECT_FALSE(Dark(20, 8));
        }
        if (c.left) {
            EXPECT_TRUE(Dark(8, 10));
            EXPECT_TRUE(Dark(8, 19));
            EXPECT_FALSE(Dark(8, 20));
        }
    }
}

TEST_F(EmbedFrameDrawTest, ABoxOutlinesTheObjectOnEverySide) {
    DrawFramed(kFrameBox);
    EXPECT_TRUE(Dark(15, 7));
    EXPECT_TRUE(Dark(15, 22));
    EXPECT_TRUE(Dark(7, 15));
    EXPECT_TRUE(Dark(22, 15));
    EXPECT_TRUE(Dark(7, 7));
    EXPECT_FALSE(Dark(15, 15));
}

}  // namespace
}  // namespace TextEngine::Testing
