// Range specifications resolved against a fake text: the simple kinds, positions, the shared
// specifications, and clones and copies that must stand on their own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "tests/Common/fakes/KVFakeText.h"

using Range = KVGenericRange<int>;

namespace {

// "Hi.\rYo" with the selection {1, 2}.
KVFakeText MakeShortText() {
    KVFakeText text(u"Hi.\rYo");
    text.SetSelection({1, 2});
    return text;
}

}  // namespace

// An unset specification resolves to {INT_MAX, 0}, with its start past its end, so it can't be
// mistaken for the caret {0, 0}. One offset gives a caret: 7 becomes {7, 7}.
TEST(KVRangeSpecTest, BaseKindResolvesToStoredRangeOrPosition) {
    KVFakeText text = MakeShortText();
    EXPECT_EQ(Range(INT_MAX, 0), KVRangeSpec().GetRange(text));
    EXPECT_EQ(Range(7, 7), KVRangeSpec(7).GetRange(text));
    EXPECT_EQ(Range(2, 5), KVRangeSpec(2, 5).GetRange(text));
    EXPECT_EQ(Range(3, 4), KVRangeSpec(Range(3, 4)).GetRange(text));

    const KVPositionSpec position(5);
    // The constructor takes the position by address, so the position has to outlive this object.
    // The position decides the result, while the stored range stays at its unset value even after
    // resolving.
    KVRangeSpec atPosition(&position);
    EXPECT_EQ(Range(5, 5), atPosition.GetRange(text));
    EXPECT_EQ(Range(INT_MAX, 0), atPosition.GetStoredRange());
}

TEST(KVRangeSpecTest, AccessorResolvesThroughTheSpecification) {
    KVFakeText text = MakeShortText();
    EXPECT_EQ(Range(1, 2), text.GetRange(kSelectionRangeSpec));
}

TEST(KVRangeSpecTest, SimpleKindsAskTheText) {
    KVFakeText text(u"abcdefghij", 4);  // lines {0,4} {4,8} {8,10}
    text.SetSelection({2, 6});
    text.SetLinesPerPage(2);
    // The rectangle is left, top, width and height. The height is one less than a line so that the
    // bottom edge still falls in the second line: offsets 4 to 4 + 3 = 7. A full line height would
    // reach the top of the third line.
    text.SetVisibleRect(
        {0, KVFakeText::kLineHeight, 3 * KVFakeText::kCharWidth, KVFakeText::kLineHeight - 1});
    EXPECT_EQ(Range(2, 6), KVSelectionRangeSpec().GetRange(text));
    EXPECT_EQ(Range(0, 10), KVDocumentRangeSpec().GetRange(text));
    EXPECT_EQ(Range(4, 7), KVVisibleRangeSpec().GetRange(text));
    // With two lines to a page, page 0 joins {0, 4} and {4, 8}, and page 1 gets only the short
    // last line {8, 10}.
    EXPECT_EQ(Range(0, 8), KVPageRangeSpec(0).GetRange(text));
    EXPECT_EQ(Range(8, 10), KVPageRangeSpec(1).GetRange(text));
}

// The constructor or getter clamps -3 to 0, and the text must receive the clamped number too,
// which is why the fake's last requested page is checked as well as GetPage().
TEST(KVRangeSpecTest, NegativePageAsksForPageZero) {
    KVFakeText text(u"abc");
    KVPageRangeSpec spec(-3);
    EXPECT_EQ(0, spec.GetPage());
    spec.GetRange(text);
    EXPECT_EQ(0, text.GetLastPageAsked());
}

// End 0 is the anchor and end 1, also the default, is the end that moves. For the selection {10,
// 20}, an anchor at 20 leaves 10 moving. With anchor -1 the start counts as anchored, so 20 moves.
TEST(KVRangeSpecTest, AnchoredEnds) {
    struct Case {
        int anchor;
        Range moving;
        Range anchored;
    };
    const std::vector<Case> cases = {
        {20, {10, 10}, {20, 20}},
        {10, {20, 20}, {10, 10}},
        {-1, {20, 20}, {10, 10}},  // the text knows no anchor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        KVFakeText text(std::u16string(30, u'x'));
        text.SetSelection({10, 20});
        text.SetAnchor(c.anchor);
        EXPECT_EQ(c.moving, KVAnchoredRangeSpec(1).GetRange(text));
        EXPECT_EQ(c.moving, KVAnchoredRangeSpec().GetRange(text));
        EXPECT_EQ(c.anchored, KVAnchoredRangeSpec(0).GetRange(text));
        // The shared positions must agree with the specifications, so both routes are checked
        // against the same table row.
        EXPECT_EQ(c.moving.start, text.GetOffset(kSelectionMovingEnd));
        EXPECT_EQ(c.anchored.start, text.GetOffset(kSelectionAnchor));
    }
}

TEST(KVRangeSpecTest, AccessorWithoutAnchorAnswersMinusOne) {
    KVFakeText text(u"abc");
    text.SetAnchor(2);
    // The qualified call bypasses virtual dispatch and runs the accessor's own implementation, so
    // the anchor 2 set on the fake plays no part. Its -1 is the value the anchored kinds treat as
    // having no anchor.
    EXPECT_EQ(-1, text.KVRangeSpecAccessor::GetSelectionAnchor());
}

// Both corners coincide at column 2 of the second line, offset 4 + 2 = 6. The count proves that
// the text is asked once and the answer used for both ends.
TEST(KVRangeSpecTest, RectangleOfNoSizeMakesOnePointQuery) {
    KVFakeText text(u"abcdefghij", 4);
    const KVRectangleRangeSpec spec({2 * KVFakeText::kCharWidth, KVFakeText::kLineHeight, 0, 0});
    EXPECT_EQ(Range(6, 6), spec.GetRange(text));
    EXPECT_EQ(1, text.GetPointQueryCount());
}

TEST(KVRangeSpecTest, RectangleCornersAreNotReordered) {
    KVFakeText text(u"abcdefghij", 4);
    const KVRectangleRangeSpec forward(
        {KVFakeText::kCharWidth, 0, 2 * KVFakeText::kCharWidth, KVFakeText::kLineHeight});
    EXPECT_EQ(Range(1, 7), forward.GetRange(text));
    EXPECT_EQ(2, text.GetPointQueryCount());
    // Negative sizes put the second corner up and to the left. The first corner is column 3 of
    // line two, 4 + 3 = 7, and the second is column 2 of line one, so the result is {7, 2} with
    // start after end.
    const KVRectangleRangeSpec backward({3 * KVFakeText::kCharWidth, KVFakeText::kLineHeight,
                                         -KVFakeText::kCharWidth, -KVFakeText::kLineHeight});
    EXPECT_EQ(Range(7, 2), backward.GetRange(text));
}

// Which end is taken depends on zero or non-zero, so 7 means the end just as 1 does. The character
// kind uses only the start of its inner range: {12, 20} gives {12, 13}. Without arguments both
// kinds work from the start of the selection.
TEST(KVRangeSpecTest, StartOrEndAndCharacter) {
    KVFakeText text(std::u16string(30, u'x'));
    text.SetSelection({4, 9});
    EXPECT_EQ(Range(4, 4), KVRangeSpecStartOrEnd().GetRange(text));
    EXPECT_EQ(Range(4, 4), KVRangeSpecStartOrEnd(0, kSelectionRangeSpec).GetRange(text));
    EXPECT_EQ(Range(9, 9), KVRangeSpecStartOrEnd(1, kSelectionRangeSpec).GetRange(text));
    EXPECT_EQ(Range(9, 9), KVRangeSpecStartOrEnd(7, kSelectionRangeSpec).GetRange(text));
    EXPECT_EQ(Range(4, 5), KVCharacterRangeSpec().GetRange(text));
    EXPECT_EQ(Range(12, 13), KVCharacterRangeSpec(KVRangeSpec(12, 20)).GetRange(text));
}

TEST(KVRangeSpecTest, PositionsAbsoluteAndRelative) {
    KVFakeText text(std::u16string(30, u'x'));
    text.SetSelection({4, 9});
    const KVPositionSpec absolute(17);
    EXPECT_FALSE(absolute.IsRelative());
    EXPECT_EQ(17, absolute.GetOffset(text));
    // An absolute position still has a specification to return, and its end selector is 0.
    EXPECT_EQ(0, absolute.GetSpec().GetWhich());

    const KVPositionSpec relative(KVRangeSpecStartOrEnd(1, kSelectionRangeSpec));
    EXPECT_TRUE(relative.IsRelative());
    EXPECT_EQ(9, relative.GetOffset(text));
    // A relative position keeps the specification, not a computed offset, so moving the selection
    // changes its answer from 9 to 3.
    text.SetSelection({2, 3});
    EXPECT_EQ(3, relative.GetOffset(text));
}

TEST(KVRangeSpecTest, SharedSpecificationsFollowTheText) {
    KVFakeText text(u"Hi.\rYo there.\r");
    // The second paragraph starts at 4, after the first return, and its own return is at 13. Hence
    // the paragraph is {4, 14}, while its text and its sentence stop at 13.
    text.SetSelection({6, 8});
    text.SetVisibleRect({0, 0, 2 * KVFakeText::kCharWidth, 0});
    EXPECT_EQ(Range(6, 8), text.GetRange(kSelectionRangeSpec));
    EXPECT_EQ(6, text.GetOffset(kSelectionStart));
    EXPECT_EQ(8, text.GetOffset(kSelectionEnd));
    EXPECT_EQ(Range(0, 14), text.GetRange(kDocumentRangeSpec));
    EXPECT_EQ(Range(0, 0), text.GetRange(kDocumentStart));
    EXPECT_EQ(Range(14, 14), text.GetRange(kDocumentEnd));
    EXPECT_EQ(Range(4, 14), text.GetRange(kSelectionParagraph));
    EXPECT_EQ(Range(4, 4), text.GetRange(kSelectionParagraphStart));
    EXPECT_EQ(Range(14, 14), text.GetRange(kSelectionParagraphEnd));
    EXPECT_EQ(Range(4, 13), text.GetRange(kSelectionParagraphText));
    EXPECT_EQ(Range(4, 4), text.GetRange(kSelectionParagraphTextStart));
    EXPECT_EQ(Range(13, 13), text.GetRange(kSelectionParagraphTextEnd));
    EXPECT_EQ(Range(4, 13), text.GetRange(kSelectionSentence));
    EXPECT_EQ(Range(0, 2), text.GetRange(kVisibleRangeSpec));
    for (const KVPositionSpec* p :
         {&kSelectionStart, &kSelectionEnd, &kSelectionMovingEnd, &kSelectionAnchor}) {
        // Relative positions report 0 as their absolute offset, so callers have to check
        // IsRelative() before using that number.
        EXPECT_EQ(0, p->GetAbsoluteOffset());
        EXPECT_TRUE(p->IsRelative());
    }
}

// ---- Clones and copies ----

namespace {

// The factory builds a fresh object on each call, and the name labels failures through
// SCOPED_TRACE.
struct CloneCase {
    std::string name;
    std::function<std::unique_ptr<KVRangeSpec>()> make;
};

// Takes temporaries by reference and returns their clone. A temporary argument lives until the end
// of the calling expression, so this helper shows that state is carried over; the scoped tests
// further down cover lifetime.
std::unique_ptr<KVRangeSpec> Own(const KVRangeSpec& spec) {
    return spec.Clone();
}

// One object of every kind, with non-default flags, modes and ends.
std::vector<CloneCase> EveryKind() {
    // A kind is covered by the clone test only if it is listed here. Each lambda makes a
    // unique_ptr to the concrete class, which std::function converts to the base pointer.
    return {
        {"base range", [] { return std::make_unique<KVRangeSpec>(3, 9); }},
        {"selection", [] { return std::make_unique<KVSelectionRangeSpec>(); }},
        {"document", [] { return std::make_unique<KVDocumentRangeSpec>(); }},
        {"visible", [] { return std::make_unique<KVVisibleRangeSpec>(); }},
        {"page", [] { return std::make_unique<KVPageRangeSpec>(1); }},
        {"anchored", [] { return std::make_unique<KVAnchoredRangeSpec>(0); }},
        {"rectangle",
         [] {
             // The rectangle type is spelled out because make_unique can't deduce a type from a
             // bare braced list.
             return std::make_unique<KVRectangleRangeSpec>(KVGenericRect<int>{10, 12, 30, 12});
         }},
        {"end of selection", [] { return std::make_unique<KVRangeSpecStartOrEnd>(1, kSelectionRangeSpec); }},
        {"paragraph text", [] { return std::make_unique<KVParagraphRangeSpec>(1, KVRangeSpec(2)); }},
        {"word keep", [] { return std::make_unique<KVWordRangeSpec>(KVRangeSpec(4), true); }},
        {"word", [] { return std::make_unique<KVWordRangeSpec>(KVRangeSpec(4), false); }},
        {"sentence", [] { return std::make_unique<KVSentenceRangeSpec>(KVRangeSpec(16)); }},
        {"line", [] { return std::make_unique<KVLineRangeSpec>(KVRangeSpec(13)); }},
        {"character", [] { return std::make_unique<KVCharacterRangeSpec>(KVRangeSpec(5, 8)); }},
        {"smart extend", [] { return std::make_unique<KVSmartExtendRangeSpec>(KVRangeSpec(0, 4), true); }},
        {"smart extend plain",
         [] { return std::make_unique<KVSmartExtendRangeSpec>(KVRangeSpec(0, 4), false); }},
    };
}

KVFakeText MakeCloneText() {
    KVFakeText text(u"Once a day.\rTwo dogs ran. Far away\rEnd", 8);
    text.SetSelection({14, 17});
    // The anchor is the selection's end, so the anchored kind built with end 0 resolves to 17,
    // whereas its default end would give 14.
    text.SetAnchor(17);
    text.SetLinesPerPage(2);
    text.SetVisibleRect({0, 0, 20, 24});
    return text;
}

}  // namespace

TEST(KVRangeSpecCloneTest, EveryKindClonesToTheSameClassAndResult) {
    for (const CloneCase& c : EveryKind()) {
        SCOPED_TRACE(c.name);
        KVFakeText text = MakeCloneText();
        const std::unique_ptr<KVRangeSpec> original = c.make();
        const std::unique_ptr<KVRangeSpec> clone = original->Clone();
        const KVRangeSpec& o = *original;
        const KVRangeSpec& k = *clone;
        // On references to a polymorphic class typeid yields the dynamic type, so a clone sliced
        // to the base class fails here even if its range happens to match.
        EXPECT_EQ(typeid(o), typeid(k));
        EXPECT_EQ(original->GetRange(text), clone->GetRange(text));
    }
}

TEST(KVRangeSpecCloneTest, FlagsModesAndEndsSurviveCloning) {
    KVFakeText text(u"a bad day\rnext");
    text.SetSelection({2, 5});
    // Each pair differs only in its flag, mode or end, so a clone that lost it would resolve as the other.
    EXPECT_EQ(Range(2, 6), Own(KVSmartExtendRangeSpec(kSelectionRangeSpec, false))->GetRange(text));
    EXPECT_EQ(Range(5, 5), Own(KVRangeSpecStartOrEnd(1, kSelectionRangeSpec))->GetRange(text));
    // Mode 0 keeps the return at offset 9 and ends at 10, while mode 1 ends before it.
    EXPECT_EQ(Range(0, 10), Own(KVParagraphRangeSpec(0, kSelectionRangeSpec))->GetRange(text));
    EXPECT_EQ(Range(0, 9), Own(KVParagraphRangeSpec(1, kSelectionRangeSpec))->GetRange(text));
    // The caret at 2 sits on the first letter of "bad". Keeping it gives {2, 2}, and not keeping
    // it gives the whole word.
    EXPECT_EQ(Range(2, 2), Own(KVWordRangeSpec(KVRangeSpec(2), true))->GetRange(text));
    EXPECT_EQ(Range(2, 5), Own(KVWordRangeSpec(KVRangeSpec(2), false))->GetRange(text));
    EXPECT_EQ(Range(2, 2), Own(KVAnchoredRangeSpec(0))->GetRange(text));
    EXPECT_EQ(Range(5, 5), Own(KVAnchoredRangeSpec(1))->GetRange(text));
    EXPECT_EQ(Range(0, 10), Own(KVSmartExtendRangeSpec(KVRangeSpec(0, 9), true))->GetRange(text));
    EXPECT_EQ(Range(0, 9), Own(KVSmartExtendRangeSpec(KVRangeSpec(0, 9), false))->GetRange(text));
}

// Regression: a clone of a position-based specification pointed at the caller's position, which
// is usually a stack object gone by the time the clone is resolved.
TEST(KVRangeSpecCloneTest, CloneOfPositionSpecOwnsItsPosition) {
    KVFakeText text(std::u16string(30, u'x'));
    text.SetSelection({4, 9});
    std::unique_ptr<KVRangeSpec> clone;
    KVRangeSpec copy;
    {
        auto position = std::make_unique<KVPositionSpec>(KVRangeSpecStartOrEnd(1, kSelectionRangeSpec));
        auto original = std::make_unique<KVRangeSpec>(position.get());
        // Cloning and assignment are separate copying routes, so both are taken from the same
        // original. The originals are then destroyed before either result is resolved, the
        // specification first because it points at the position.
        clone = original->Clone();
        copy = *original;
        original.reset();
        position.reset();
    }
    ASSERT_NE(nullptr, clone->GetPosition());
    EXPECT_EQ(Range(9, 9), clone->GetRange(text));
    EXPECT_EQ(Range(9, 9), copy.GetRange(text));
    // Moving the selection shows that the clone holds a live position and not the offset 9 it
    // resolved to earlier.
    text.SetSelection({1, 2});
    EXPECT_EQ(Range(2, 2), clone->GetRange(text));

    // A clone of the clone is just as independent.
    std::unique_ptr<KVRangeSpec> second = clone->Clone();
    clone.reset();
    EXPECT_EQ(Range(2, 2), second->GetRange(text));
}

TEST(KVRangeSpecCloneTest, NestedCloneOutlivesTheCallersInner) {
    KVFakeText text(u"a bad day");
    std::unique_ptr<KVRangeSpec> word;
    {
        const KVRangeSpec inner(3);
        // Both the word specification, a temporary, and its inner one are gone after this block,
        // so the clone needs its own copy of the inner caret at 3 to find "bad".
        word = KVWordRangeSpec(inner, false).Clone();
    }
    EXPECT_EQ(Range(2, 5), word->GetRange(text));
}

// The target must be of the source's own class. A base object can't be copied into a page
// specification even though that derives from it, and a null target is refused in the same way.
TEST(KVRangeSpecCloneTest, CopyToAnotherClassIsAnAssertion) {
    KVPageRangeSpec page(2);
    KVSelectionRangeSpec selection;
    KVRangeSpec base;
    EXPECT_THROW(page.CopyTo(&selection), KVAssert);
    EXPECT_THROW(base.CopyTo(&page), KVAssert);
    EXPECT_THROW(page.CopyTo(nullptr), KVAssert);
}

TEST(KVRangeSpecCloneTest, NewInstanceIsTheDefaultState) {
    KVFakeText text(std::u16string(10, u'x'));
    text.SetSelection({3, 6});
    EXPECT_EQ(Range(INT_MAX, 0), KVRangeSpec(2, 4).NewInstance()->GetRange(text));
    // NewInstance keeps the class but drops the state. A retained end would give 6 and a retained
    // document range 0, so 3 shows that both went back to the defaults.
    EXPECT_EQ(Range(3, 3), KVRangeSpecStartOrEnd(1, kDocumentRangeSpec).NewInstance()->GetRange(text));
    EXPECT_EQ(Range(3, 4), KVCharacterRangeSpec(KVRangeSpec(7)).NewInstance()->GetRange(text));
    // Nested kinds without a default inner have none; resolving one is a programming error.
    const std::unique_ptr<KVRangeSpec> paragraph = KVParagraphRangeSpec(1, kSelectionRangeSpec).NewInstance();
    // Creating the instance succeeds; the assertion comes only when it is resolved.
    EXPECT_THROW(paragraph->GetRange(text), KVAssert);
}
