// The font dialog's rows over a screenplay and the one undo step that applying them records.

#include "dialogs/Font/KVFontDialogDataSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/Undo/KVUndoMgr.h"
#include "dialogs/Font/KVFontDialogUndo.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVElementOptions.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
namespace IDs = KVFontDialogIDs;
using Type = KVFontDialogItemType;

// Five paragraphs with two of Action, so a change to that element restyles text in more than one
// place.
class KVFontDialogDataSourceTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        Fill({{"INT. HOUSE - DAY", SH},
              {"Ann walks in.", A},
              {"ANN", C},
              {"Hello there.", D},
              {"She sits.", A}});
    }

    // With no description given, the rows edit the screenplay itself. A caller's description makes
    // the row named by the identifier edit that instead.
    KVFontDialogDataSource Make(std::uint64_t identifier = IDs::kSelectedText, KVFontDesc* desc = nullptr) {
        return KVFontDialogDataSource(mScreenplay.get(), identifier, desc, mPane.get(), mPane.get());
    }

    // Finds a row by identifier, as its position isn't fixed: Apply moves the selected text to the
    // end. The reference belongs to the source and must not outlive it.
    KVFontDialogItem& Row(KVFontDialogDataSource& source, std::uint64_t id) {
        return source.GetItem(source.IndexForIdentifier(id));
    }

    // Gives -1 for a type the list doesn't hold. ElementSize and the row identifiers use the
    // result directly, so ask for existing types.
    int ElementIndex(KVElementTypeID type) {
        const auto& elements = mScriptOf->GetElements().GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].GetTypeID() == type) return static_cast<int>(i);
        return -1;
    }

    int SceneNumberSize() { return mTextOf->GetTextData().GetSceneNumberMgr()->GetFontSpec().GetSize(); }
    int ElementSize(KVElementTypeID type) {
        return mScriptOf->GetElements()
            .GetElements()[static_cast<std::size_t>(ElementIndex(type))]
            .GetFontSpec()
            .GetSize();
    }
    // The size the text shows at an offset.
    int TextSizeAt(int offset) { return mTextOf->GetFontDesc(KVRangeSpec(offset, offset + 1)).GetSize(); }
};

TEST_F(KVFontDialogDataSourceTest, AScreenplayListsItsFeaturesThenOneRowPerElement) {
    KVFontDialogDataSource source = Make();
    // These six rows come first, so the element at index i is found at row 6 + i.
    const std::vector<std::pair<std::string, Type>> features = {
        {"Features", Type::kHeader},        {"Selected Text", Type::kEditable},
        {"Scene Numbers", Type::kEditable}, {"Mores and Continueds", Type::kEditable},
        {"Index Card", Type::kInactive},    {"Script Elements", Type::kHeader}};
    for (std::size_t i = 0; i < features.size(); ++i) {
        EXPECT_EQ(features[i].first, source.GetItem(static_cast<int>(i)).GetName());
        EXPECT_EQ(features[i].second, source.GetItem(static_cast<int>(i)).GetType());
    }
    const auto& elements = mScriptOf->GetElements().GetElements();
    ASSERT_EQ(static_cast<int>(features.size() + elements.size()), source.GetItemCount());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        KVFontDialogItem& row = source.GetItem(static_cast<int>(features.size() + i));
        EXPECT_EQ(elements[i].GetDisplayName(), row.GetName());
        // Identifiers count from the first element, not from the first row, so they don't depend
        // on how many feature rows precede them.
        EXPECT_EQ(IDs::kFirstElement + i, row.GetIdentifier());
        EXPECT_EQ(Type::kEditable, row.GetType());
    }
    EXPECT_THROW(source.GetItem(source.GetItemCount()), std::runtime_error);
}

TEST_F(KVFontDialogDataSourceTest, TheSelectionAloneGreysEveryOtherRow) {
    KVFontDialogDataSource source = Make(IDs::kSelectionOnly);
    for (int i = 0; i < source.GetItemCount(); ++i) {
        const KVFontDialogItem& row = source.GetItem(i);
        // Headers can't be edited in either mode and keep their type.
        if (row.GetType() == Type::kHeader) continue;
        EXPECT_EQ(row.GetIdentifier() == IDs::kSelectionOnly ? Type::kEditable : Type::kInactive,
                  row.GetType())
            << row.GetName();
    }
}

TEST_F(KVFontDialogDataSourceTest, ACallersOwnDescriptionChangesAloneWithoutAnUndoStep) {
    // Starts as a copy of the document's font, which is what lets the checks below tell a change
    // to one from a change to the other.
    KVFontDesc desc(mScriptOf->GetMoreContinued().GetFontSpec());
    const int before = mScriptOf->GetMoreContinued().GetFontSpec().GetSize();
    KVFontDialogDataSource source = Make(IDs::kMoresAndContinueds, &desc);
    KVFontDialogItem& row = Row(source, IDs::kMoresAndContinueds);
    EXPECT_EQ(Type::kEditable, row.GetType());
    EXPECT_EQ(Type::kInactive, Row(source, IDs::kSceneNumbers).GetType());
    KVFontDesc edited = row.GetFontDesc();
    edited.SetSize(before + 6);
    // The edit stays in the row; desc gets the new size when Apply runs.
    row.SetFontDesc(edited);
    const std::size_t steps = UndoMgr().GetUndoCount();
    source.Apply();
    EXPECT_EQ(before + 6, desc.GetSize());
    EXPECT_EQ(before, mScriptOf->GetMoreContinued().GetFontSpec().GetSize());
    EXPECT_EQ(steps, UndoMgr().GetUndoCount());
}

TEST_F(KVFontDialogDataSourceTest, ARowNeverLookedAtIsNotAppliedAndOneLookedAtKeepsItsFont) {
    const std::string before = SavedBytes();
    {
        KVFontDialogDataSource source = Make();
        // Looked at only: applied with the values it read.
        (void)Row(source, IDs::kSceneNumbers).GetFontDesc();
        source.Apply();
    }
    EXPECT_EQ(SceneNumberSize(), mTextOf->GetTextData().GetSceneNumberMgr()->GetFontSpec().GetSize());
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(KVFontDialogDataSourceTest, NothingConfirmedOrNothingChangedLeavesTheDocumentByteForByte) {
    const std::string before = SavedBytes();
    {
        // Without Apply the source has to leave no trace, neither from building its rows nor from
        // its destruction.
        KVFontDialogDataSource cancelled = Make();
        (void)cancelled.GetItemCount();
    }
    EXPECT_EQ(before, SavedBytes());
    KVFontDialogDataSource unchanged = Make();
    const std::size_t steps = UndoMgr().GetUndoCount();
    // No row was read or set here, so there is nothing to apply and an empty undo step must not be
    // recorded.
    unchanged.Apply();
    EXPECT_EQ(before, SavedBytes());
    EXPECT_EQ(steps, UndoMgr().GetUndoCount());
}

TEST_F(KVFontDialogDataSourceTest, UndoRestoresTheSceneNumbersAndTheElementAndRedoAlternatesWithoutLimit) {
    const int numbers = SceneNumberSize();
    const int action = ElementSize(A);
    // The heading has 16 characters and its paragraph end one more, so Action begins at 17.
    const int actionOffset = 17;  // "Ann walks in."
    // The text must show the element's size to begin with; otherwise the comparisons after each
    // undo would say nothing about restyling.
    ASSERT_EQ(action, TextSizeAt(actionOffset));
    const std::size_t steps = UndoMgr().GetUndoCount();
    {
        // The source is gone before the first Undo, so the recorded step has to hold everything it
        // needs by itself.
        KVFontDialogDataSource source = Make();
        KVFontDialogItem& numberRow = Row(source, IDs::kSceneNumbers);
        KVFontDesc n = numberRow.GetFontDesc();
        n.SetSize(numbers + 4);
        numberRow.SetFontDesc(n);
        KVFontDialogItem& actionRow =
            Row(source, IDs::kFirstElement + static_cast<std::uint64_t>(ElementIndex(A)));
        KVFontDesc a = actionRow.GetFontDesc();
        a.SetSize(action + 6);
        actionRow.SetFontDesc(a);
        source.Apply();
    }
    // Two rows changed, yet they are undone together in one step.
    ASSERT_EQ(steps + 1, UndoMgr().GetUndoCount());
    // Each round begins in the applied state and the closing Redo restores it. Values saved
    // wrongly during an undo or redo would show in a later round.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(numbers + 4, SceneNumberSize());
        EXPECT_EQ(action + 6, ElementSize(A));
        EXPECT_EQ(action + 6, TextSizeAt(actionOffset));
        UndoMgr().Undo();
        EXPECT_EQ(numbers, SceneNumberSize());
        EXPECT_EQ(action, ElementSize(A));
        EXPECT_EQ(action, TextSizeAt(actionOffset));
        UndoMgr().Redo();
    }
}

TEST_F(KVFontDialogDataSourceTest, TheSelectedTextGoesLastAndIsRestoredFirst) {
    // Covers "Ann", the first word of the first Action paragraph.
    mTextOf->SetSelection(KVRangeSpec(17, 20), KVFolioText::CaretDisplay::kShown);
    const int action = ElementSize(A);
    {
        KVFontDialogDataSource source = Make();
        KVFontDialogItem& selection = Row(source, IDs::kSelectedText);
        // The description holds bold and no size, so the selection still takes its size from the
        // element, as the size check below expects.
        selection.SetFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold));
        KVFontDialogItem& actionRow =
            Row(source, IDs::kFirstElement + static_cast<std::uint64_t>(ElementIndex(A)));
        KVFontDesc a = actionRow.GetFontDesc();
        a.SetSize(action + 2);
        actionRow.SetFontDesc(a);
        source.Apply();
        // The selection row was set first, but Apply has moved it behind the element rows.
        EXPECT_EQ(IDs::kSelectedText, source.GetItem(source.GetItemCount() - 1).GetIdentifier());
    }
    // The element's new font re-styles its paragraphs; the selection's bold, applied after it,
    // stays.
    EXPECT_TRUE(mTextOf->GetFontDesc(KVRangeSpec(17, 20)).HasStyle(KVFontSpec::kBold));
    EXPECT_EQ(action + 2, TextSizeAt(17));
    // Undo works through the rows in reverse: the bold goes first, then the element's size, so the
    // selection's earlier font isn't restyled over.
    UndoMgr().Undo();
    EXPECT_FALSE(mTextOf->GetFontDesc(KVRangeSpec(17, 20)).HasStyle(KVFontSpec::kBold));
    EXPECT_EQ(action, TextSizeAt(17));
    UndoMgr().Redo();
    // Redo goes forward again with the selection last, or the element's restyle could take the
    // bold away.
    EXPECT_TRUE(mTextOf->GetFontDesc(KVRangeSpec(17, 20)).HasStyle(KVFontSpec::kBold));
    EXPECT_EQ(action + 2, TextSizeAt(17));
}

// Scene numbers lie outside the paragraphs' own fonts, so a step that holds them and no text
// change must not be dropped as empty.
TEST_F(KVFontDialogDataSourceTest, AnUndoStepOfScenesNumbersAloneIsKept) {
    const std::size_t steps = UndoMgr().GetUndoCount();
    {
        KVFontDialogDataSource source = Make();
        KVFontDialogItem& numberRow = Row(source, IDs::kSceneNumbers);
        KVFontDesc n = numberRow.GetFontDesc();
        n.SetSize(20);
        numberRow.SetFontDesc(n);
        source.Apply();
    }
    EXPECT_EQ(steps + 1, UndoMgr().GetUndoCount());
    EXPECT_NE(std::string::npos, UndoMgr().GetUndoTitle().find("Font"));
}

TEST_F(KVFontDialogDataSourceTest, AnUndoStepOutlivingAnElementItChangedRestoresTheRest) {
    // Before: the step's element row wrote past the end of the shrunk element list.
    std::vector<KVElement>& elements = mScriptOf->GetElements().GetElements();
    KVElement montage = elements[static_cast<std::size_t>(ElementIndex(A))];
    montage.SetName("Montage");
    // Clears the ID copied from Action, so that Montage doesn't share its style sheet and a change
    // to one can't reach the other.
    montage.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());
    elements.push_back(montage);
    // The pointer is taken after push_back, as growing the vector can move its elements.
    mScriptOf->DefineElementStyle(&elements.back(), KVElementRestyle::kYes);
    // Montage is the last element, so its identifier is the first element's plus size minus one.
    // It is worked out now, while the list still has its full length.
    const std::uint64_t row = IDs::kFirstElement + elements.size() - 1;
    const int numbers = SceneNumberSize();
    {
        KVFontDialogDataSource source = Make();
        for (const std::uint64_t id : {IDs::kSceneNumbers, row}) {
            KVFontDialogItem& item = Row(source, id);
            KVFontDesc desc = item.GetFontDesc();
            desc.SetSize(20);
            item.SetFontDesc(desc);
        }
        source.Apply();
    }
    // Takes Montage away while the font step that refers to its index is still waiting in the undo
    // history.
    KVElementList shrunk = mScriptOf->GetElements();
    shrunk.GetElements().pop_back();
    mTextOf->SetElements(shrunk, KVElementRestyle::kYes);
    // Counted after the shrink, so the last check also requires that undoing the font step doesn't
    // add an entry to the list.
    const std::size_t count = mScriptOf->GetElements().GetElements().size();
    // Undo the element change, then the font step.
    while (UndoMgr().CanUndo() && SceneNumberSize() != numbers) UndoMgr().Undo();
    EXPECT_EQ(numbers, SceneNumberSize());
    EXPECT_EQ(count, mScriptOf->GetElements().GetElements().size());
}

}  // namespace
