// The format assistant's run state: the paragraph moves, the replace and delete of the current
// paragraph (one undo step each, the caret kept within the text), and the rules ignored by range.

#include "script/FormatAssistant/KVProofreaderContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
using Range = KVGenericRange<int>;
using namespace ScriptTesting::ElementShorthands;

// The context asks a function for the front display, and that function reads mFront. Tests
// therefore choose the display by setting mFront and calling UpdateDisplay; until then the context
// has nothing to work on.
class KVProofreaderContextTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mPane = std::make_unique<FolioTesting::FTTestPane>(mText);
        mContext = std::make_unique<KVProofreaderContext>([this] { return mFront; });
    }
    void TearDown() override {
        // The context may be bound to the pane, and the pane stands on the script's text, so they
        // are taken down in that order.
        mContext.reset();
        mPane.reset();
        SCOpenScriptFixture::TearDown();
    }

    // "INT. HALL" 0-10, "He waits." 10-20, "ANN" 20-24, "Hi." 24-27 (the last has no return).
    void Fill() {
        FillParagraphs(*mScript, {{"INT. HALL", SH}, {"He waits.", A}, {"ANN", C}, {"Hi.", D}});
        // Filling is not to count as an edit: the tests expect exactly one undo step after theirs.
        mDocument->ClearAll();
    }
    void Caret(int offset) { mText->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kShown); }
    int CaretAt() { return mText->GetSelection().start; }
    // Makes a replacement out of a copy of the second paragraph, with all its characters
    // exchanged. It needs a bound display and a filled script, and it leaves the caret at 10, so
    // callers place the caret afterwards.
    std::unique_ptr<KVFolioText> TextOf(const std::string& characters) {
        Caret(10);
        std::unique_ptr<KVFolioText> copy = mContext->CopyCurrentParagraph();
        copy->SetText(KVString(characters), KVRangeSpec(0, copy->GetTextSize()));
        return copy;
    }

    KVTextDisplay* mFront = nullptr;
    std::unique_ptr<FolioTesting::FTTestPane> mPane;
    std::unique_ptr<KVProofreaderContext> mContext;
};

TEST_F(KVProofreaderContextTest, BindsToTheFrontDisplayAndAnswersNothingWithout) {
    Fill();
    EXPECT_FALSE(mContext->HasDisplay());
    EXPECT_EQ(nullptr, mContext->GetText());
    EXPECT_EQ(0, mContext->GetTextLength());
    EXPECT_EQ(nullptr, mContext->CopyCurrentParagraph());
    mContext->DeleteCurrentParagraph();  // nothing to work on: nothing happens
    // All 27 units are still there after the delete without a display.
    EXPECT_EQ(27, mText->GetTextSize());

    mFront = mPane.get();
    // The answer tells whether the display changed, so the second call with the same pane says no.
    EXPECT_TRUE(mContext->UpdateDisplay());
    EXPECT_FALSE(mContext->UpdateDisplay());  // the same display again
    EXPECT_EQ(static_cast<KVFolioText*>(mText), mContext->GetText());
    EXPECT_EQ(27, mContext->GetTextLength());
    // Offset 21 lies inside "ANN", which runs from 20 to 24.
    Caret(21);
    EXPECT_EQ(C, mContext->GetElementTypeAtSelection());
}

TEST_F(KVProofreaderContextTest, AdjacentParagraphsWrapAtBothEnds) {
    mFront = mPane.get();
    mContext->UpdateDisplay();
    Fill();
    struct Case {
        int caret;
        bool forward;
        Range selected;
    };
    // The carets stand at the start of a paragraph or inside it. From 12, in the paragraph 10 to
    // 20, forward gives 20 to 24 and backward gives 0 to 10.
    const std::vector<Case> cases = {
        {0, true, {10, 20}},   {12, true, {20, 24}}, {25, true, {0, 10}},   // from the last: the first
        {25, false, {20, 24}}, {12, false, {0, 10}}, {3, false, {24, 27}},  // from the first: the last
    };
    for (const Case& c : cases) {
        Caret(c.caret);
        EXPECT_EQ(c.selected, mContext->SelectAdjacentParagraph(c.forward)) << c.caret << " " << c.forward;
        // The move has to select the paragraph in the text as well as return its range.
        EXPECT_EQ(c.selected, mText->GetSelection());
    }
    Caret(12);
    EXPECT_EQ(Range(10, 20), mContext->SelectCurrentParagraph());
}

// Before, a replacement without a return took the paragraph's return with it, joining the
// paragraph to the next one.
TEST_F(KVProofreaderContextTest, AReplacementKeepsTheParagraphsReturnInOneUndoStep) {
    mFront = mPane.get();
    mContext->UpdateDisplay();
    struct Case {
        const char* what;
        int caret;
        std::string replacement;
        Paragraphs after;
    };
    // The first two cases must end alike, so a return in the replacement is not doubled. In the
    // last case the return is dropped, or an empty fifth paragraph would follow. "Bye." stays a
    // speech although its text was copied from an action paragraph.
    const std::vector<Case> cases = {
        {"without a return",
         12,
         "She waits.",
         {{"INT. HALL", SH}, {"She waits.", A}, {"ANN", C}, {"Hi.", D}}},
        {"with its own return",
         12,
         "She waits.\r",
         {{"INT. HALL", SH}, {"She waits.", A}, {"ANN", C}, {"Hi.", D}}},
        {"the last paragraph, given a return",
         25,
         "Bye.\r",
         {{"INT. HALL", SH}, {"He waits.", A}, {"ANN", C}, {"Bye.", D}}},
    };
    for (const Case& c : cases) {
        // Every case edits the script, so each starts from a fresh text and an empty undo history.
        Fill();
        std::unique_ptr<KVFolioText> replacement = TextOf(c.replacement);
        Caret(c.caret);
        mContext->ReplaceCurrentParagraph(*replacement);
        const Paragraphs after = ParagraphsOf(*mScript);
        ASSERT_EQ(c.after.size(), after.size()) << c.what;
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(c.after[i], after[i]) << c.what << " " << i;
        // Only the bounds of the caret are checked, not its exact place.
        EXPECT_GE(CaretAt(), 0) << c.what;
        EXPECT_LE(CaretAt(), mText->GetTextSize()) << c.what;
        EXPECT_EQ(1U, mDocument->GetUndoCount()) << c.what;
        mDocument->Undo();
        const Paragraphs undone = ParagraphsOf(*mScript);
        ASSERT_EQ(4U, undone.size()) << c.what;
        // The cases edit paragraph 1 or 3, so looking at both after the undo covers each of them.
        EXPECT_EQ("He waits.", undone[1].text) << c.what;
        EXPECT_EQ("Hi.", undone[3].text) << c.what;
    }
}

// Before, a replacement of the first paragraph put the caret at -1.
TEST_F(KVProofreaderContextTest, TheCaretAfterAnEditStaysWithinTheText) {
    mFront = mPane.get();
    mContext->UpdateDisplay();
    Fill();
    std::unique_ptr<KVFolioText> replacement = TextOf("EXT. YARD");
    // TextOf has left the caret at 10, so without this the second paragraph would be replaced.
    Caret(0);
    mContext->ReplaceCurrentParagraph(*replacement);
    EXPECT_EQ("EXT. YARD", ParagraphsOf(*mScript)[0].text);
    EXPECT_GE(CaretAt(), 0);

    // Filling again also drops the undo step of the replacement, which lets the count below stand
    // for the delete alone.
    Fill();
    Caret(0);
    mContext->DeleteCurrentParagraph();
    EXPECT_EQ(0, CaretAt());
    EXPECT_EQ("He waits.", ParagraphsOf(*mScript)[0].text);
    EXPECT_EQ(1U, mDocument->GetUndoCount());
}

TEST_F(KVProofreaderContextTest, ARuleIsIgnoredOnlyInsideARememberedRange) {
    // Nothing has been remembered yet, so no rule is ignored anywhere.
    EXPECT_FALSE(mContext->IsRuleIgnoredAt("noEmptyElement", {0, 1}));
    mContext->IgnoreRuleAt("noEmptyElement", {10, 20});
    mContext->IgnoreRuleAt("noEmptyElement", {5, 5});  // empty: dropped
    struct Case {
        const char* rule;
        Range range;
        bool ignored;
    };
    // A range counts as ignored only when it lies wholly inside the remembered 10 to 20: 12 to 15
    // does, while 5 to 15 and 15 to 25 each stick out at one end. The rule has to match too, so
    // another rule at 12 to 15 is still reported.
    const std::vector<Case> cases = {
        {"noEmptyElement", {10, 20}, true}, {"noEmptyElement", {12, 15}, true},
        {"noEmptyElement", {5, 15}, false}, {"noEmptyElement", {15, 25}, false},
        {"noEmptyElement", {5, 5}, false},  {"noInitialSpace", {12, 15}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ignored, mContext->IsRuleIgnoredAt(c.rule, c.range)) << c.rule << " " << c.range.start;
}

}  // namespace
