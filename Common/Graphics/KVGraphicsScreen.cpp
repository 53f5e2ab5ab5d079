// The screen helpers of KVGraphics: answers of the graphics factory and the placing rules of
// KVGraphicsScreens.
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVGraphicsScreens.h"

namespace {

const KVGraphicsFactory& Factory() {
    return KVGraphicsFactory::GetInstance();
}

}  // namespace

// Passes the flag straight to the factory; the helpers below ask with true, so they place
// rectangles in the bounds without the menu bar.
KVGraphics::Rect KVGraphics::GetScreenBounds(bool withoutMenuBar) {
    return Factory().GetScreenBounds(withoutMenuBar);
}

KVGraphics::Rect KVGraphics::GetScreenFrame(int index, bool visible) {
    return Factory().GetScreenFrame(index, visible);
}

KVGraphics::Rect KVGraphics::GetScreenForRect(const Rect& rect) {
    const KVGraphicsFactory& factory = Factory();
    const int count = factory.GetScreenCount();
    // With no screens there is nothing to choose from, so the factory's own answer for index 0 is
    // returned.
    if (count <= 0) return factory.GetScreenFrame(0, true);
    std::vector<Rect> frames;
    frames.reserve(static_cast<std::size_t>(count));
    // Frames are collected in index order, which matters: on equal overlap or distance ChooseFrame
    // keeps the earlier one, and its last resort is the first.
    for (int index = 0; index < count; ++index) frames.push_back(factory.GetScreenFrame(index, true));
    return KVGraphicsScreens::ChooseFrame(frames, rect);
}

KVGraphics::Rect KVGraphics::MoveRectInside(const Rect& rect, const Rect& area) {
    return KVGraphicsScreens::MoveInside(rect, area);
}

KVGraphics::Rect KVGraphics::ConstrainToScreens(const Rect& rect) {
    return MoveRectInside(rect, GetScreenBounds(true));
}

// Only y depends on upperThird: in bounds 900 high, a rectangle 300 high gets y 300 when centred
// and 200 with upperThird.
KVGraphics::Rect KVGraphics::CenterOnScreen(const Rect& rect, bool upperThird) {
    const auto placement =
        upperThird ? KVGraphicsScreens::Placement::kUpperThird : KVGraphicsScreens::Placement::kCentered;
    return KVGraphicsScreens::Center(rect, GetScreenBounds(true), placement);
}

float KVGraphics::GetScreenResolution() {
    return Factory().GetScreenResolution();
}
