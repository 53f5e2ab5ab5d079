// The revision marks of a printed page kept while its lines are drawn and drawn together after.
#include "script/Revisions/KVPrintedMarksScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "tests/Common/fakes/KVFakeGraphics.h"

namespace {

using Point = KVGenericPoint<int>;

KVFontSpec MarkFont(int size) {
    return KVFontSpec("Courier Korvel", size, 0, KVColor::Black, KVColor::White);
}

// The texts drawn, as "text@x,y".
std::vector<std::string> Drawn(const kvtest::FakeGraphicsImp& imp) {
    std::vector<std::string> drawn;
    for (const kvtest::GraphicsCall& call : imp.calls)
        if (call.name == "DrawText")
            drawn.push_back(call.text + "@" + std::to_string(call.point.x) + "," +
                            std::to_string(call.point.y));
    return drawn;
}

// Marks reach the scope's graphics when it ends, where they were asked for, those of one font
// together in the order the fonts were first met; another graphics, and any graphics without a
// scope, is left to draw its marks at once; an inner scope keeps only its own graphics' marks.
TEST(KVPrintedMarksScopeTest, AScopesMarksAreDrawnWhenItEndsByFont) {
    auto* pageImp = new kvtest::FakeGraphicsImp;
    KVGraphics page(pageImp);
    auto* otherImp = new kvtest::FakeGraphicsImp;
    KVGraphics other(otherImp);
    EXPECT_FALSE(KVPrintedMarksScope::Keep(page, "*", Point{1, 2}, MarkFont(12)));
    {
        const KVPrintedMarksScope scope(page);
        EXPECT_TRUE(KVPrintedMarksScope::Keep(page, "*", Point{550, 10}, MarkFont(12)));
        EXPECT_TRUE(KVPrintedMarksScope::Keep(page, "#", Point{550, 22}, MarkFont(10)));
        EXPECT_TRUE(KVPrintedMarksScope::Keep(page, "*", Point{550, 34}, MarkFont(12)));
        EXPECT_FALSE(KVPrintedMarksScope::Keep(other, "*", Point{1, 1}, MarkFont(12)));
        {
            const KVPrintedMarksScope inner(other);
            EXPECT_TRUE(KVPrintedMarksScope::Keep(other, "+", Point{5, 5}, MarkFont(12)));
            EXPECT_TRUE(KVPrintedMarksScope::Keep(page, "*", Point{550, 46}, MarkFont(12)));
        }
        EXPECT_EQ(Drawn(*otherImp), std::vector<std::string>{"+@5,5"});
        EXPECT_TRUE(Drawn(*pageImp).empty());
    }
    EXPECT_EQ(Drawn(*pageImp), (std::vector<std::string>{"*@550,10", "*@550,34", "*@550,46", "#@550,22"}));
    EXPECT_FALSE(KVPrintedMarksScope::Keep(page, "*", Point{1, 2}, MarkFont(12)));
}

// A page whose drawing was given up on (an exception left the scope) gets none of its marks.
TEST(KVPrintedMarksScopeTest, AScopeLeftByAnExceptionDrawsNothing) {
    auto* imp = new kvtest::FakeGraphicsImp;
    KVGraphics page(imp);
    EXPECT_THROW(
        {
            const KVPrintedMarksScope scope(page);
            KVPrintedMarksScope::Keep(page, "*", Point{550, 10}, MarkFont(12));
            throw std::runtime_error("the page could not be drawn");
        },
        std::runtime_error);
    EXPECT_TRUE(Drawn(*imp).empty());
    EXPECT_FALSE(KVPrintedMarksScope::Keep(page, "*", Point{550, 10}, MarkFont(12)));
}

}  // namespace
