/*
 * Checks how a paragraph handle, and the iterator that gives out such handles, step through a
 * screenplay and what they answer about each paragraph. The fixture fills one text of two scenes,
 * and the tests name its paragraphs by literal offsets. A walk calls Next until an end handle
 * comes back, which happens before the next scene heading or at the end of the text. Handles go by
 * an offset into the living text, so some tests edit the text under a handle and ask it again.
 */
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPParagraphIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using ScriptTesting::SCOpenScriptFixture;

// Two scenes: a heading, an action, a cue, a parenthetical and a speech, then a heading and an
// action.
const char* const kScreenplay =
    "INT. HOUSE - DAY\rShe waits.\rBOB\r(quietly)\rHello.\rEXT. ROAD - NIGHT\rRain.";
// Paired by index with kStarts: Fill applies type i at start i, so both arrays keep the same
// length and order.
const KVElementTypeID kTypes[] = {Types::kSceneHeading,  Types::kAction,   Types::kCharacter,
                                  Types::kParenthetical, Types::kDialogue, Types::kSceneHeading,
                                  Types::kAction};
// Each start is the one before plus the paragraph's length and one for its return: 0 + 16 + 1 =
// 17, then 17 + 10 + 1 = 28. The last paragraph has no return, so the text ends at 67 + 5 = 72. A
// change to kScreenplay shifts these and the offsets written out in the tests.
const int kStarts[] = {0, 17, 28, 32, 42, 49, 67};

class KVSPParagraphTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        Fill();
    }

    // The text goes in while the script has no elements, so that its change events type nothing;
    // then each paragraph gets its element.
    void Fill() {
        // Held by value, since the script's own list is overwritten on the next line.
        KVElementList elements = mScript->GetElements();
        mScript->GetElements() = KVElementList();
        mText->SetText(KVString(kScreenplay), KVRangeSpec(0, 0));
        mScript->GetElements() = elements;
        for (int i = 0; i < 7; ++i)
            mScript->ApplyElementOfType(kTypes[i], KVRangeSpec(kStarts[i]), KVScript::ElementFixups::kApply,
                                        KVScript::Restyle::kYes);
    }

    // The offsets of the handles a walk from the offset makes, up to the end handle.
    std::vector<int> Walk(int offset) {
        std::vector<int> offsets;
        std::unique_ptr<KVSPParagraph> handle = std::make_unique<KVSPParagraph>(offset, mText);
        // The guard turns a walk that never ends into 20 offsets and a failed comparison instead
        // of a hang.
        for (int guard = 0; !handle->IsEnd() && guard < 20; ++guard) {
            offsets.push_back(handle->GetOffset());
            handle = handle->Next();
        }
        return offsets;
    }

    KVSPParagraphRun* RunAt(int offset) {
        // The cast is unchecked: it relies on the runs set in these tests being of this type. Null
        // where a paragraph has no run.
        return static_cast<KVSPParagraphRun*>(mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset)));
    }
    // A run of the manager's kind on the paragraph at the offset.
    template <class Run>
    void AddRunAt(int offset) {
        mText->GetParagraphDataMgr()->SetRunAt(Run(), offset);
    }
};

// The range takes in the paragraph's return and the text leaves it out: {17, 28} is 11 characters
// for the 10 of "She waits."
struct StepCase {
    KVElementTypeID type;
    KVGenericRange<int> range;
    std::string text;
    bool hasRun;
};

TEST_F(KVSPParagraphTest, AWalkGoesThroughTheParagraphsOfOneScene) {
    AddRunAt<KVSPParagraphRun>(17);
    AddRunAt<KVSPParagraphRun>(42);
    const StepCase steps[] = {{Types::kSceneHeading, {0, 17}, "INT. HOUSE - DAY", false},
                              {Types::kAction, {17, 28}, "She waits.", true},
                              {Types::kCharacter, {28, 32}, "BOB", false},
                              {Types::kParenthetical, {32, 42}, "(quietly)", false},
                              {Types::kDialogue, {42, 49}, "Hello.", true}};
    std::unique_ptr<KVSPParagraph> handle = std::make_unique<KVSPParagraph>(0, mText);
    for (const StepCase& step : steps) {
        SCOPED_TRACE(step.text);
        ASSERT_FALSE(handle->IsEnd());
        EXPECT_EQ(step.range.start, handle->GetOffset());
        EXPECT_EQ(step.type, handle->GetElementType());
        EXPECT_EQ(*mScript->GetElements().FindByType(step.type), handle->GetElement());
        EXPECT_EQ(step.range, handle->GetRange());
        EXPECT_EQ(step.text, handle->GetText().StdString());
        EXPECT_EQ(mText, handle->GetTextObject());
        EXPECT_EQ(KVSPParagraph::kPlainKind, handle->GetKind());
        EXPECT_EQ(step.hasRun, handle->GetParagraphRun() != nullptr);
        // Compares pointers: the handle gives out the manager's own run, or null where there is
        // none.
        EXPECT_EQ(RunAt(step.range.start), handle->GetParagraphRun());
        handle = handle->Next();
    }
    // The end handle keeps the last paragraph's offset and the text.
    EXPECT_TRUE(handle->IsEnd());
    EXPECT_EQ(42, handle->GetOffset());
    EXPECT_EQ(mText, handle->GetSPText());
}

TEST_F(KVSPParagraphTest, AWalkEndsAtTheNextSceneOrTheEndOfTheText) {
    EXPECT_EQ((std::vector<int>{0, 17, 28, 32, 42}), Walk(0));
    // 35 lies inside the parenthetical; the handle keeps it as given, and the next step goes to
    // the following paragraph's start.
    EXPECT_EQ((std::vector<int>{35, 42}), Walk(35));
    // A heading ends a walk that steps onto it, not one that starts on it.
    EXPECT_EQ((std::vector<int>{49, 67}), Walk(49));
    EXPECT_EQ((std::vector<int>{70}), Walk(70));
}

TEST_F(KVSPParagraphTest, StepsPastTheEndStayAtTheEnd) {
    std::unique_ptr<KVSPParagraph> end = KVSPParagraph(67, mText).Next();
    ASSERT_TRUE(end->IsEnd());
    std::unique_ptr<KVSPParagraph> again = end->Next();
    EXPECT_TRUE(again->IsEnd());
    EXPECT_EQ(67, again->GetOffset());
    EXPECT_EQ(mText, again->GetSPText());
}

TEST_F(KVSPParagraphTest, TheDefaultHandleIsAnEmptyEndHandle) {
    KVSPParagraph handle;
    EXPECT_TRUE(handle.IsEnd());
    EXPECT_EQ(0, handle.GetOffset());
    EXPECT_EQ(nullptr, handle.GetTextObject());
    EXPECT_EQ(KVElement::GetNullElement(), handle.GetElement());
    EXPECT_EQ(KVGenericRange<int>(0, 0), handle.GetRange());
    EXPECT_TRUE(handle.GetText().IsEmpty());
    EXPECT_EQ(nullptr, handle.GetParagraphRun());
    EXPECT_FALSE(handle.ContainsCaret());
    EXPECT_TRUE(handle.Next()->IsEnd());
}

TEST_F(KVSPParagraphTest, AHandleAnswersFromTheTextAsItIsNow) {
    KVSPParagraph handle(17, mText);
    // Seven characters go in at 27, just before the action's return, so they belong to the action:
    // its end moves from 28 to 35.
    mText->SetText(KVString(" Still."), KVRangeSpec(27, 27));
    EXPECT_EQ("She waits. Still.", handle.GetText().StdString());
    EXPECT_EQ(KVGenericRange<int>(17, 35), handle.GetRange());
    mScript->ApplyElementOfType(Types::kTransition, KVRangeSpec(17), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes);
    EXPECT_EQ(Types::kTransition, handle.GetElementType());
    // The cue and the parenthetical go: the action is followed by the speech.
    mText->DeleteText(KVRangeSpec(35, 49));
    // The insertion had moved the cue to 35. Cue and parenthetical take 4 + 10 characters with
    // their returns, so the deletion ran to 49 and the speech now begins at 35.
    EXPECT_EQ(35, handle.Next()->GetOffset());
    EXPECT_EQ("Hello.", handle.Next()->GetText().StdString());
}

TEST_F(KVSPParagraphTest, AHandleWhoseOffsetTheTextLostAnswersTheLastParagraph) {
    // What is left ends with the action's return: the last paragraph is the empty one after it.
    KVSPParagraph handle(70, mText);
    mText->DeleteText(KVRangeSpec(28, 72));
    EXPECT_TRUE(handle.GetText().IsEmpty());
    EXPECT_EQ(KVGenericRange<int>(28, 28), handle.GetRange());
    EXPECT_TRUE(handle.Next()->IsEnd());
}

TEST_F(KVSPParagraphTest, TheCaretCountsFromTheParagraphsStartToBeforeItsReturn) {
    const struct {
        int caret;
        bool inside;
    } cases[] = {{16, false}, {17, true}, {22, true}, {27, true}, {28, false}};
    // The handle sits at 20, yet the caret is measured from the paragraph's start, so 17 is
    // inside. 27 is just before the return; 28 already belongs to the cue.
    KVSPParagraph handle(20, mText);
    for (const auto& c : cases) {
        mText->SetSelection(KVRangeSpec(c.caret), false);
        EXPECT_EQ(c.inside, handle.ContainsCaret()) << c.caret;
    }
    // Only the selection's start counts.
    mText->SetSelection(KVRangeSpec(10, 20), false);
    EXPECT_FALSE(handle.ContainsCaret());
}

TEST_F(KVSPParagraphTest, HandlesOnTheSameOffsetAndTextAreEqual) {
    EXPECT_EQ(KVSPParagraph(17, mText), KVSPParagraph(17, mText));
    // 17 and 18 lie in the same paragraph, but the offsets are compared as given.
    EXPECT_FALSE(KVSPParagraph(17, mText) == KVSPParagraph(18, mText));
    EXPECT_FALSE(KVSPParagraph(17, mText) == KVSPParagraph(17, nullptr));
}

TEST_F(KVSPParagraphTest, AnIteratorWalksAsTheHandlesDoAndMeetsTheEndIterator) {
    for (const int start : {0, 35, 49, 70}) {
        SCOPED_TRACE(start);
        std::vector<int> offsets;
        const KVSPParagraphIterator end;
        for (KVSPParagraphIterator it(mScript.get(), start); it != end && offsets.size() < 20; ++it)
            offsets.push_back(it->GetOffset());
        EXPECT_EQ(Walk(start), offsets);
    }
}

TEST_F(KVSPParagraphTest, IteratorsCompareByTheirHandles) {
    const KVSPParagraphIterator end;
    EXPECT_TRUE(end == KVSPParagraphIterator());
    KVSPParagraphIterator atAction(mScript.get(), 17);
    EXPECT_TRUE(atAction != end);
    EXPECT_TRUE(atAction == KVSPParagraphIterator(mScript.get(), 17));
    EXPECT_TRUE(atAction != KVSPParagraphIterator(mScript.get(), 28));
    EXPECT_EQ(mText, atAction.GetTextInterface());
    EXPECT_EQ(nullptr, end.GetTextInterface());
    // The last paragraph of the text: one step gives the end.
    KVSPParagraphIterator last(mScript.get(), 70);
    ++last;
    // A handle that steps off the end keeps its offset and text, while a default one has 0 and no
    // text. The iterators must still be equal here, or a loop against a default end iterator would
    // not stop.
    EXPECT_TRUE(last == end);
}

}  // namespace
