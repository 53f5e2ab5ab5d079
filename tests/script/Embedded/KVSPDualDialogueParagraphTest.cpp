/*
 * Exercises the paragraph handle that stands on a dual-dialogue block of a screenplay: the walk
 * through both columns, the answers about the block's place, the store when a handle goes, and the
 * behaviour when no block can be had. The fixture builds a three-paragraph screenplay and two
 * separate column texts, then registers a block factory that hands out fake blocks over those
 * columns. Handles reach the columns only through that factory, so it has to be in place before a
 * test makes its first handle. The store counter and the failure switch belong to the fixture, and
 * the fake blocks report to it.
 */
#include "script/Embedded/KVSPDualDialogueParagraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using ScriptTesting::SCScriptFixture;

// A block over two column texts that the test keeps; it counts the stores asked of it.
class FakeBlock : public KVSPDualDialogueParagraph::Block {
public:
    // The texts are borrowed, and the counter is a reference so that it can still be read once the
    // block is gone. The failure switch is copied, so changing it later does not reach a block
    // already made.
    FakeBlock(KVFolioText* left, KVFolioText* right, int& stores, bool failStore)
        : mLeft(left), mRight(right), mStores(stores), mFailStore(failStore) {}
    KVFolioText* GetLeftText() override { return mLeft; }
    KVFolioText* GetRightText() override { return mRight; }
    void StoreData() override {
        ++mStores;
        // The count has gone up by now, so a store that fails is still counted as one attempt.
        if (mFailStore) throw std::runtime_error("no memory for the block");
    }

private:
    KVFolioText* mLeft;
    KVFolioText* mRight;
    int& mStores;
    bool mFailStore;
};

// "INT. HOUSE\r[]\rShe waits.": a heading, a dual-dialogue block at 11 and an action. The left
// column holds "BOB\rHi there." (a cue and a speech), the right one "ANN\rBye." (a cue and a
// paragraph without a style sheet).
class KVSPDualDialogueParagraphTest : public SCScriptFixture {
protected:
    // "INT. HOUSE" and its return fill 0 to 11. The block's object takes 11 and 12 and its
    // paragraph's return 13, which puts the action at 14.
    static constexpr int kBlock = 11;
    static constexpr int kAfterBlock = 14;

    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mText = mScript->GetText();
        // Copies of the still empty screenplay text know its style sheets.
        mLeft = std::make_unique<KVFolioText>(static_cast<const KVFolioText&>(*mText));
        // Both copies have to be taken before FillScreenplay, or the columns would start out with
        // the screenplay's characters in them.
        mRight = std::make_unique<KVFolioText>(static_cast<const KVFolioText&>(*mText));
        FillColumn(*mLeft, "BOB\rHi there.", Types::kDialogue);
        FillColumn(*mRight, "ANN\rBye.", Types::kInvalid);
        FillScreenplay();
        // The switch is read when a handle asks for its block, not here, so a test may still set
        // it after SetUp.
        KVSPDualDialogueParagraph::SetBlockFactory([this](KVSPText& text, const KVEmbeddedObjectRef& object) {
            EXPECT_EQ(mText, &text);
            EXPECT_EQ(kBlock, object.GetOffset());
            return std::make_unique<FakeBlock>(mLeft.get(), mRight.get(), mStores, mFailStore);
        });
    }
    void TearDown() override {
        // The factory is held statically and captures this fixture, so it goes first, before the
        // texts it hands out.
        KVSPDualDialogueParagraph::SetBlockFactory(nullptr);
        mScript.reset();
        mLeft.reset();
        mRight.reset();
        SCScriptFixture::TearDown();
    }

    // A cue, then a paragraph of the second type (none: no style sheet).
    void FillColumn(KVFolioText& column, const char* text, KVElementTypeID second) {
        column.SetText(KVString(text), KVRangeSpec(0, 0));
        // Leaves both paragraphs without a style sheet, so that only the ones applied below count.
        column.ClearStyleSheets(KVRangeSpec(0, column.GetTextLength()));
        ApplyElement(column, Types::kCharacter, 0);
        // Offset 4 starts the second paragraph in either column, since "BOB\r" and "ANN\r" are
        // both four units long.
        if (second != Types::kInvalid) ApplyElement(column, second, 4);
    }
    void ApplyElement(KVFolioText& column, KVElementTypeID type, int offset) {
        const KVElement* element = mScript->GetElements().FindByType(type);
        column.ApplyStyleSheetToParagraph(element->GetParagraphSpec().GetStyleSheetID(), KVRangeSpec(offset),
                                          KVFolioText::LineBreaks::kKeep);
    }

    void FillScreenplay() {
        KVElementList elements = mScript->GetElements();
        // The script has no elements while the raw text and the object go in. The saved list must
        // be back before the loop below, which applies elements by type.
        mScript->GetElements() = KVElementList();
        // The two returns in a row leave an empty paragraph at 11, and the object is then inserted
        // in front of its return.
        mText->SetText(KVString("INT. HOUSE\r\rShe waits."), KVRangeSpec(0, 0));
        const char bytes[4] = {1, 2, 3, 4};
        const TextEngine::MemoryRef object =
            TextEngine::NewEmbedObject(Memory(), TextEngine::kEmbedBytes, bytes, 4, 0, 0,
                                       KVSPDualDialogueParagraph::kEmbeddedKind, TextEngine::StartUse::kNo);
        TextEngine::InsertEmbedObject(mText->GetEngineRef(), object, kBlock, 0, nullptr, 0, 0);
        mScript->GetElements() = elements;
        const struct {
            KVElementTypeID type;
            int offset;
        } paragraphs[] = {{Types::kSceneHeading, 0}, {Types::kAction, kBlock}, {Types::kAction, kAfterBlock}};
        for (const auto& p : paragraphs)
            mScript->ApplyElementOfType(p.type, KVRangeSpec(p.offset), KVScript::ElementFixups::kApply,
                                        KVScript::Restyle::kYes);
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::unique_ptr<KVFolioText> mLeft;
    std::unique_ptr<KVFolioText> mRight;
    int mStores = 0;
    bool mFailStore = false;
};

// What the handle must answer at one stop of the walk. Ranges count within the text named by the
// column, so they start again at 0 in each column.
struct DualStep {
    int kind;
    KVElementTypeID type;
    KVGenericRange<int> range;
    std::string text;
    int column;  // 0 the screenplay text, 1 the left column, 2 the right one
};

// The walk starts from a plain paragraph handle, so its Next has to switch to the block's kind and
// back again. "Bye." has no style sheet and is still expected to answer as action.
TEST_F(KVSPDualDialogueParagraphTest, AWalkGoesThroughTheLeftColumnThenTheRightThenOn) {
    const DualStep steps[] = {
        {1, Types::kSceneHeading, {0, 11}, "INT. HOUSE", 0},
        {2, Types::kCharacter, {0, 4}, "BOB", 1},
        {2, Types::kDialogue, {4, 13}, "Hi there.", 1},
        {2, Types::kCharacter, {0, 4}, "ANN", 2},
        {2, Types::kAction, {4, 8}, "Bye.", 2},
        {1, Types::kAction, {14, 24}, "She waits.", 0},
    };
    const KVFolioText* columns[] = {mText, mLeft.get(), mRight.get()};
    std::unique_ptr<KVSPParagraph> handle = std::make_unique<KVSPParagraph>(0, mText);
    for (const DualStep& step : steps) {
        SCOPED_TRACE(step.text);
        ASSERT_FALSE(handle->IsEnd());
        EXPECT_EQ(step.kind, handle->GetKind());
        EXPECT_EQ(step.type, handle->GetElementType());
        EXPECT_EQ(step.range, handle->GetRange());
        EXPECT_EQ(step.text, handle->GetText().StdString());
        EXPECT_EQ(columns[step.column], handle->GetTextObject());
        if (step.column != 0) {
            // Inside a column the range moves on, but the offset stays the block's place in the
            // screenplay.
            EXPECT_EQ(kBlock, handle->GetOffset());
        }
        handle = handle->Next();
    }
    EXPECT_TRUE(handle->IsEnd());
}

TEST_F(KVSPDualDialogueParagraphTest, AColumnParagraphAnswersTheBlocksPlaceInTheScreenplay) {
    KVSPDualDialogueParagraph handle(kBlock, mText);
    // The block's own paragraph was given action; the cue shows that the handle answers for the
    // first paragraph of the left column.
    EXPECT_EQ(mScript->GetElements().FindByType(Types::kCharacter)->GetName(), handle.GetElement().GetName());
    EXPECT_EQ(0, handle.GetInnerOffset());
    EXPECT_EQ(mText, handle.GetSPText());
    EXPECT_NE(nullptr, handle.GetDualDialogue());
    // The run is the one of the block's own paragraph.
    EXPECT_EQ(KVSPParagraph(kBlock, mText).GetParagraphRun(), handle.GetParagraphRun());
    // A caret in the block is not in any of its paragraphs.
    mText->SetSelection(KVRangeSpec(kBlock), false);
    EXPECT_TRUE(KVSPParagraph(kBlock, mText).ContainsCaret());
    EXPECT_FALSE(handle.ContainsCaret());
}

TEST_F(KVSPDualDialogueParagraphTest, HandlesOnOneBlockAreEqualWhateverTheirColumnPosition) {
    KVSPDualDialogueParagraph first(kBlock, mText);
    KVSPDualDialogueParagraph moved(first);
    // The returned handle is dropped, because Next also moves the handle it is called on: from 0
    // to 4, past "BOB\r".
    moved.Next();
    EXPECT_EQ(4, moved.GetInnerOffset());
    EXPECT_EQ(0, first.GetInnerOffset());
    EXPECT_TRUE(first == moved);
    // The copies share one block.
    EXPECT_EQ(first.GetDualDialogue(), moved.GetDualDialogue());
}

TEST_F(KVSPDualDialogueParagraphTest, EachHandleGoneStoresTheBlock) {
    {
        KVSPDualDialogueParagraph handle(kBlock, mText);
        std::unique_ptr<KVSPParagraph> next = handle.Next();
        // Both handles are still alive, and moving alone stores nothing.
        EXPECT_EQ(0, mStores);
    }
    EXPECT_EQ(2, mStores);
    { KVSPDualDialogueParagraph end; }
    // A handle made without a place has no block, so its end adds nothing to the count.
    EXPECT_EQ(2, mStores);
}

TEST_F(KVSPDualDialogueParagraphTest, AFailedStoreDoesNotEndTheProgram) {
    // Must come before the handle is made, as the block takes its copy of the switch then.
    mFailStore = true;
    { KVSPDualDialogueParagraph handle(kBlock, mText); }
    // Getting here at all is half of the check: an exception leaving the destructor would end the
    // program.
    EXPECT_EQ(1, mStores);
}

TEST_F(KVSPDualDialogueParagraphTest, WithoutABlockTheHandleAnswersForTheScreenplayParagraph) {
    KVSPDualDialogueParagraph::SetBlockFactory(nullptr);
    KVSPDualDialogueParagraph handle(kBlock, mText);
    EXPECT_EQ(nullptr, handle.GetDualDialogue());
    EXPECT_EQ(nullptr, handle.GetTextObject());
    // With no columns to enter, the range is that of the screenplay paragraph, 11 to 14, and Next
    // goes straight to the action.
    EXPECT_EQ(KVGenericRange<int>(kBlock, kAfterBlock), handle.GetRange());
    EXPECT_EQ(KVSPParagraph::kDualDialogueKind, handle.GetKind());
    EXPECT_EQ(mScript->GetElements().GetDefaultElement(), handle.GetElement());
    EXPECT_EQ(kAfterBlock, handle.Next()->GetOffset());
}

}  // namespace
