// The reformat walk over a screenplay: the element given to each paragraph, moving on, Delete,
// the wrap at the end, and each change an undo step of its own.

#include "dialogs/Reformat/KVReformatDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoMgr.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCParagraph;

class KVReformatDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        // Records each message and answers 0, so no window opens; the earlier presenter is kept
        // for TearDown.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        Fill(kParagraphs);
    }
    void TearDown() override {
        // The presenter set up above captures this fixture, so leaving it in place would let a
        // later alert call into a destroyed object.
        KVDialogUtils::SetPresenter(mPrevious);
        KVTagMode::Reset();
        DLScreenplayFixture::TearDown();
    }

    // ApplyElement takes a position in the script's element list, not a type id, so tests
    // translate here; -1 means the type is not in the list.
    int IndexOf(KVElementTypeID type) {
        const auto& elements = mScriptOf->GetElements().GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].GetTypeID() == type) return static_cast<int>(i);
        return -1;
    }
    std::vector<KVElementTypeID> Types() {
        std::vector<KVElementTypeID> types;
        for (const SCParagraph& paragraph : ParagraphsOf(*mScriptOf)) types.push_back(paragraph.type);
        return types;
    }

    const std::vector<SCParagraph> kParagraphs = {
        {"INT. HOUSE - DAY", A}, {"Ann walks in.", A}, {"ANN", A}, {"Hello there.", A}};
    KVDialogUtils::Presenter mPrevious;
    std::vector<std::string> mAlerts;
};

TEST_F(KVReformatDialogTest, EachChoiceTypesTheParagraphAndMovesOnAsAStepOfItsOwn) {
    const std::size_t steps = UndoMgr().GetUndoCount();
    KVReformatDialog dialog(*mPane);
    dialog.SetCurrentParagraph(0);
    // "INT. HOUSE - DAY" has 16 characters. The paragraph's range counts its carriage return and
    // ends at 17, while the selection shown stops before it at 16.
    EXPECT_EQ((KVGenericRange<int>{0, 17}), dialog.GetCurrent());
    EXPECT_EQ((KVGenericRange<int>{0, 16}), mPane->GetSelection());
    dialog.ApplyElement(IndexOf(SH));
    // Applying the heading has already moved on to paragraph 1, so this skips it and the next
    // choice lands on "ANN", giving SH, A, C, A.
    dialog.Next();
    dialog.ApplyElement(IndexOf(C));
    EXPECT_EQ((std::vector<KVElementTypeID>{SH, A, C, A}), Types());
    EXPECT_EQ(steps + 2, UndoMgr().GetUndoCount());
    UndoMgr().Undo();
    EXPECT_EQ((std::vector<KVElementTypeID>{SH, A, A, A}), Types());
}

TEST_F(KVReformatDialogTest, TheLastParagraphTypedTellsTheWriterAndStartsAgainAtTheTop) {
    KVReformatDialog dialog(*mPane);
    // Any offset inside a paragraph selects it; two before the end lies in the last one.
    dialog.SetCurrentParagraph(mTextOf->GetTextLength() - 2);
    dialog.ApplyElement(IndexOf(D));
    EXPECT_EQ(D, Types().back());
    ASSERT_EQ(1u, mAlerts.size());
    // After the alert the walk is back at offset 0, so a further choice would retype the first
    // paragraph.
    EXPECT_EQ(0, dialog.GetCurrent().start);
}

TEST_F(KVReformatDialogTest, PreviousOnTheFirstParagraphStaysThere) {
    KVReformatDialog dialog(*mPane);
    // The first paragraph takes up 0 to 17, so offset 20 lies in the second.
    dialog.SetCurrentParagraph(20);
    dialog.Previous();
    EXPECT_EQ(0, dialog.GetCurrent().start);
    dialog.Previous();
    EXPECT_EQ(0, dialog.GetCurrent().start);
}

TEST_F(KVReformatDialogTest, DeleteMakesTheFollowingParagraphCurrentAndIsItsOwnStep) {
    const std::size_t steps = UndoMgr().GetUndoCount();
    KVReformatDialog dialog(*mPane);
    dialog.SetCurrentParagraph(20);
    dialog.DeleteParagraph();
    EXPECT_EQ("ANN", ParagraphsOf(*mScriptOf)[1].text);
    // "ANN" moves up to 17, where the deleted paragraph began, and becomes current without a call
    // to Next.
    EXPECT_EQ(17, dialog.GetCurrent().start);
    dialog.ApplyElement(IndexOf(C));
    EXPECT_EQ(steps + 2, UndoMgr().GetUndoCount());
    // Two undos, one for the element and one for the deletion, must bring back both the text and
    // the types.
    UndoMgr().Undo();
    UndoMgr().Undo();
    EXPECT_EQ(kParagraphs, ParagraphsOf(*mScriptOf));
}

TEST_F(KVReformatDialogTest, AnEmptyParagraphShowsItsCarriageReturnSelected) {
    Fill({{"One.", A}, {"", A}, {"Three.", A}});
    KVReformatDialog dialog(*mPane);
    dialog.SetCurrentParagraph(5);
    // "One." and its return fill 0 to 5, so the empty paragraph is just the return at 5. Leaving
    // it out, as for other paragraphs, would select nothing.
    EXPECT_EQ((KVGenericRange<int>{5, 6}), mPane->GetSelection());
}

TEST_F(KVReformatDialogTest, TagModeIsOffWhileTheDialogIsOpenAndComesBack) {
    KVTagMode::SetAllowed(true);
    KVTagMode::SetOn(true);
    {
        // The constructor turns tag mode off and the end of the scope restores it, so the flag is
        // checked on both sides of the brace.
        KVReformatDialog dialog(*mPane);
        EXPECT_FALSE(KVTagMode::IsOn());
    }
    EXPECT_TRUE(KVTagMode::IsOn());
}

TEST_F(KVReformatDialogTest, ButtonsAreTitledByShortcutAndNameAndAWalkChangingNothingLeavesTheFile) {
    const KVElement& action = mScriptOf->GetElements().GetElements()[static_cast<std::size_t>(IndexOf(A))];
    EXPECT_EQ("[" + action.GetShortcut() + "]" + action.GetDisplayName(),
              KVReformatDialog::GetElementTitle(action));
    const std::string before = SavedBytes();
    // Kept so the selection can be put back before the bytes are compared; otherwise the walk's
    // own selection could make them differ.
    const KVGenericRange<int> selection = mTextOf->GetRange(KVSelectionRangeSpec());
    {
        KVReformatDialog dialog(*mPane);
        dialog.SetCurrentParagraph(0);
        dialog.Next();
        dialog.Next();
        // An index beyond the element list changes nothing, so the walk still leaves the file as
        // it was.
        dialog.ApplyElement(99);
    }
    // The walk selects the paragraphs it shows; nothing else of the file changes.
    mTextOf->SetSelection(KVRangeSpec(selection), KVFolioText::CaretDisplay::kShown);
    EXPECT_TRUE(before == SavedBytes());
}

}  // namespace
